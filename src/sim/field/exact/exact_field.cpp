/*
 * Builds an exact race from its plan and answers for the race as a whole: its time, the standings,
 * the player's position and each car's laps. Cars have two numberings here: an entry indexes the
 * race's own cars, while the callers' numbers are mapped to entries through `FieldCars`. Where
 * remote cars take part, the finishes their owners reported override what this race saw, so
 * position and order are then worked out here instead of read from the race.
 */
#include "sim/field/exact/exact_field.h"

#include <algorithm>

#include "core/log/log.h"
#include "sim/build/constant_blocks.h"
#include "sim/field/views/car_views.h"
#include "sim/program/program_data.h"

namespace trov::race {
namespace {

using namespace sim::exact;

// Gives the length of the wait before the start, which `race_time` reports as a negative time
// until the first step has run; any other start type has no wait.
double countdown_seconds(const RaceSetup& setup) {
    switch (setup.start_type) {
    case kStartAfterCountdown:
        return setup.countdown;
    case kStartAfterFourSeconds:
        return 4;
    case kStartAfterTenSeconds:
        return 10;
    default:
        return 0;
    }
}

/// Orders the rows by `ranks_ahead`, equal rows in the order they came, as a stable sort would but
/// without the buffer it takes: a field has at most a few dozen rows.
void order_by_rank(std::vector<RaceField::Standing>& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const RaceField::Standing row = rows[i];
        std::size_t place = i;
        // A row moves up only while it ranks ahead of its neighbour, so equal rows keep their
        // order. With A, B, C where C is ahead of B but not of A, B shifts to the last place and C
        // lands in the middle.
        for (; place > 0 && ranks_ahead(row, rows[place - 1]); --place) {
            rows[place] = rows[place - 1];
        }
        rows[place] = row;
    }
}

}  // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// `plan` must come before `cars` and `tape`, which read it, and `race_plan` is moved from by then.
// The grid pose is taken before the first step, so it stays that of the start.
ExactField::ExactField(const FieldConfig& config, RacePlan race_plan)
    : options(config.options),
      plan(std::move(race_plan)),
      cars(plan),
      tape(*cars.race, plan, options),
      remotes(cars),
      frames(cars.count()),
      pad_constants_(pad_constants(*plan.program)),
      player_grid_(pose_of(cars.views.front())) {
    log_summary(config.event_id);
}

// Only a live free run hands on its recorders. The body runs before the members are destroyed, so
// the race can still be read.
ExactField::~ExactField() {
    const bool live_free_run = !tape.playing() && options.mode == Conductor::free_run;
    if (live_free_run && options.solo_recorders && cars.race->recorders) {
        *options.solo_recorders = *cars.race->recorders;
        options.solo_recorders->end();
    }
}

void ExactField::log_summary(const std::string& event_id) const {
    const RaceSetup& setup = plan.setup;
    log_message(LogLevel::info,
                "Race (exact): %s, %d cars (%d opponents), event %s, course %s, %d laps, start "
                "type %d, player on slot %d; %s rules on the %s program, %d steps a second",
                conductor_name(setup.mode), cars.count(), opponents_.count() - plan.remotes,
                event_id.c_str(), options.course_name.c_str(), setup.laps, setup.start_type,
                setup.entries.front().slot, sim::program_name(plan.program->behaviour.program),
                sim::program_name(plan.program->program), static_cast<int>(tick_hz()));
    if (plan.playback) {
        log_message(LogLevel::info, "Race (exact): playing a recorded race of %u frames",
                    plan.playback->frames);
    }
}

// Time runs through three phases: the whole countdown before the first step, the remaining start
// ticks, then the race clock. With 180 ticks left at 60 a second it is -3 s.
double ExactField::race_time() const {
    if (!started_) {
        return -countdown_seconds(plan.setup);
    }
    if (const std::int32_t ticks_left = cars.race->start.ticks; ticks_left >= 1) {
        return -ticks_left / tick_hz();
    }
    return cars.race->flow.clock / (1000.0 * kClockPerMs);
}

RaceField::Standing ExactField::standing_of(int entry) const {
    const Car& car = cars.race->cars[entry];
    Standing row = {.car = cars.field_index(entry),
                    .finished = car.finished != 0,
                    .finish_time = car.finished ? cars.views[entry].finish : 0,
                    .laps = laps_done(car),
                    .distance = cars.distance(car)};
    // A remote car's laps and distance still come from this race; only its finish is taken from
    // its owner.
    if (const RemoteCars::Remote* reported = remotes.find(entry); reported && reported->finished) {
        row.finished = true;
        row.finish_time = reported->finish_time;
    }
    return row;
}

// Each call refills the same vector, so a reference from an earlier call shows the new rows.
const std::vector<RaceField::Standing>& ExactField::standings() const {
    std::vector<Standing>& rows = standings_;
    rows.clear();
    for (const int entry : cars.race->order) {
        if (cars.listed(entry)) {
            rows.push_back(standing_of(entry));
        }
    }
    // The race has ranked the remote cars by what it saw of them; their owners know better.
    if (remotes.any()) {
        order_by_rank(rows);
    }
    return rows;
}

// With remote cars this rebuilds the standings, and a player at index 2 is third. A player who is
// not listed counts as first.
std::int32_t ExactField::player_position() const {
    if (!remotes.any()) {
        return cars.race->cars.front().rank;
    }
    const std::vector<Standing>& rows = standings();
    const auto found = std::ranges::find(rows, kPlayer, &Standing::car);
    return found != rows.end() ? found - rows.begin() + 1 : 1;
}

CarLaps ExactField::car_laps(int who) const {
    if (who == kPlayer) {
        return cars.laps_of(0, race_time());
    }
    if (who == kSecond && second_.present()) {
        return cars.laps_of(1, race_time());
    }
    if (who >= 0 && who < opponents_.count()) {
        return cars.laps_of(cars.opponent_entry(who), race_time());
    }
    return {};
}

std::int32_t ExactField::car_message(int who) const {
    if (who == 2) {
        return second_.present() ? cars.race->cars[1].x51c : 0;
    }
    return cars.race->cars.front().x51c;
}

// Leaves an empty list behind, so each entry into the pits is handed out once.
std::vector<std::int32_t> ExactField::take_pit_entries() {
    return std::exchange(news.pit_entries, {});
}

}  // namespace trov::race
