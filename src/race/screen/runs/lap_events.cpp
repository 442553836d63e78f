/*
 * Turns the timing-line crossings of one tick into messages for one or two player displays. `tick`
 * reads a single source, the field, a machine test's marks or the solo track, and the chosen
 * handler sorts its messages into each display's pending lists. `deliver` then hands them over in
 * a fixed order, steps the displays and empties the lists, so nothing delivered is shown twice.
 * Lap lists, passing order and best splits build up from tick to tick and start again in `reset`,
 * while the session's best lap outlasts a run.
 */
#include "race/screen/runs/lap_events.h"

#include <algorithm>
#include <cmath>

#include "race/hud/events/lap_texts.h"
#include "race/track/race_track.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

constexpr std::size_t kRecentLaps = 8;
// Goes with every queued text; lap-downs and gaps are handed to the display without a duration.
constexpr float kMessageSeconds = 3;
/// Of each kind of message waiting for a display, more than one tick brings.
constexpr std::size_t kPendingRoom = 8;
/// Every gap a tick can take: each line's cars.
constexpr std::size_t kGapRoom = race::PassingOrder::kLines * race::PassingOrder::kCars;

race::EventDisplay::Message lap_message(std::string text) {
    race::EventDisplay::Message message;
    message.text = std::move(text);
    message.big = true;
    return message;
}

race::EventDisplay::Message plain_message(std::string text) {
    race::EventDisplay::Message message;
    message.text = std::move(text);
    return message;
}

}  // namespace

// `count` and `total` cover all laps since the last clear, `recent` only the newest eight. After
// ten laps `count` is 10 and `recent` holds laps three to ten, so an average has to come from
// `total` and `count`.
void LapList::add(double seconds) {
    // Room for one lap more than it keeps, taken once, so that later laps allocate nothing.
    recent.reserve(kRecentLaps + 1);
    recent.push_back(seconds);
    if (recent.size() > kRecentLaps) {
        recent.erase(recent.begin());
    }
    ++count;
    total += seconds;
}

void LapList::clear() {
    recent.clear();
    count = 0;
    total = 0;
}

// Leaves `session_best_lap_` alone, since it spans several runs and has its own reset.
void LapEvents::reset() {
    for (race::EventDisplay& display : event_displays_) {
        display.clear();
    }
    for (LapList& list : lap_lists_) {
        list.clear();
    }
    order_.reset();
    best_splits_.begin_run();
    replay_laps_done_ = false;
    licence_time_shown_ = false;
    run_new_best_ = false;
    race_messages_.clear();
    for (Pending& waiting : pending_) {
        waiting.clear();
    }
    make_room();
}

void LapEvents::make_room() {
    for (Pending& waiting : pending_) {
        waiting.make_room();
    }
    for (LapList& list : lap_lists_) {
        list.recent.reserve(kRecentLaps + 1);
    }
    race_messages_.reserve(kPendingRoom);
    gaps_.reserve(kGapRoom);
}

// The texts are copied and wait for the next `deliver`, which shows them on each display in use.
void LapEvents::add_messages(const std::vector<std::string>& messages) {
    race_messages_.insert(race_messages_.end(), messages.begin(), messages.end());
}

void LapEvents::Pending::clear() {
    laps.clear();
    splits.clear();
    others.clear();
    lap_downs.clear();
    gaps.clear();
}

void LapEvents::Pending::make_room() {
    for (auto* messages : {&laps, &splits, &others}) {
        messages->reserve(kPendingRoom);
    }
    lap_downs.reserve(kPendingRoom);
    gaps.reserve(kPendingRoom);
}

void LapEvents::tick(const LapEventTick& in) {
    const race::LapEventRules rules = race::lap_event_rules(in.run, in.play);
    // Silent play leaves the crossings unread, yet `deliver` below still runs, so the displays
    // keep stepping and messages from other parts still get out.
    if (in.play != race::HudPlay::silent) {
        if (in.field) {
            field_crossings(in, rules);
        } else if (in.machine_crossings) {
            machine_crossings(in, rules);
        } else if (in.track) {
            solo_crossings(in, rules);
        }
    }
    deliver(in.two_displays ? 2 : 1);
}

void LapEvents::field_crossings(const LapEventTick& in, const race::LapEventRules& rules) {
    const race::RaceField& field = *in.field;
    for (const race::RaceField::CarCrossing& each : field.last_crossings()) {
        const race::LapCrossing& crossing = each.crossing;
        const int display = race::event_display_of(each.car, in.play, in.followed);
        const int list = race::lap_list_of(each.car, in.play, in.followed);
        // Taken from any car's lap, before asking whether a display shows it. The test for a
        // negative value is needed because `std::min` would otherwise hold on to the -1 that
        // stands for no lap.
        if (crossing.lap_line && rules.best_splits) {
            session_best_lap_ = session_best_lap_ < 0
                                    ? crossing.time_ms
                                    : std::min(session_best_lap_, crossing.time_ms);
        }
        // The lap list is looked up separately from the display, so a lap can be counted without
        // being shown.
        if (crossing.lap_line && list >= 0) {
            lap_lists_[list].add(static_cast<double>(crossing.time_ms) / 1000);
        }
        if (display >= 0) {
            if (crossing.lap_line) {
                pending_[display].laps.push_back(
                    lap_message(race::lap_time_text(crossing.time_ms)));
            } else {
                // Splits are numbered from 0 in the crossing and from 1 on the screen.
                pending_[display].splits.push_back(
                    plain_message(race::split_text(crossing.split + 1, crossing.time_ms)));
            }
        }
        // Every car's crossing goes into the passing order, shown or not, because the gaps and
        // lap-downs of a watched car depend on the cars around it.
        const int behind = order_.pass(each.car, crossing.lap, crossing.split,
                                       static_cast<std::int64_t>(crossing.at_ms));
        if (display >= 0 && behind > 0) {
            pending_[display].lap_downs.push_back(race::lap_diff_text(behind, in.lap_down_format));
        }
    }
    const std::vector<race::RaceField::Standing>& standings = field.standings();
    // Taken after the loop, so that all of the tick's crossings have gone into the order first.
    order_.take_gaps(gaps_);
    for (const race::PassingOrder::Gap& gap : gaps_) {
        const int display = race::event_display_of(gap.car, in.play, in.followed);
        if (display < 0) {
            continue;
        }
        // The sign picks the car named beside the gap: zero or more names the first in the
        // standings, a negative gap the second. A gap of -350 with only one car standing has no
        // second place to name, so `known` is false and the car number 0 is mere filler.
        const std::size_t place = gap.gap >= 0 ? 0 : 1;
        const bool known = standings.size() > place;
        pending_[display].gaps.push_back({gap.gap, known, known ? standings[place].car : 0});
    }
}

void LapEvents::solo_crossings(const LapEventTick& in, const race::LapEventRules& rules) {
    // Crossings before the start do not count, and a watched replay that has shown its last lap
    // stays quiet for the rest of the run.
    if (!in.countdown_over || replay_laps_done_) {
        return;
    }
    if (in.run == race::HudRun::license) {
        licence_crossings(*in.track);
    } else {
        timed_crossings(in, rules);
    }
    if (rules.final_time) {
        licence_final_time(in);
    }
}

void LapEvents::timed_crossings(const LapEventTick& in, const race::LapEventRules& rules) {
    for (const race::LapCrossing& crossing : in.track->lap_crossings()) {
        std::optional<std::int64_t> best_gap;
        if (crossing.lap_line) {
            if (rules.best_gaps) {
                // The gap is asked for before `lap_done` below stores this lap; the other way
                // round, a new best would be compared with itself.
                best_gap = best_splits_.lap_gap(crossing.time_ms);
            }
            pending_[0].laps.push_back(lap_message(race::lap_time_text(crossing.time_ms)));
            if (rules.best_splits) {
                // Also has to read the old best before `lap_done`. A first lap counts as a new
                // best, as `best_lap` is negative until then.
                if (in.free_run &&
                    (best_splits_.best_lap() < 0 || crossing.time_ms < best_splits_.best_lap())) {
                    run_new_best_ = true;
                }
                best_splits_.lap_done(crossing.time_ms);
            }
            lap_lists_[0].add(static_cast<double>(crossing.time_ms) / 1000);
            // The flag takes effect from the next tick, so this last lap is still shown. With
            // `laps` at 0 the replay has no last lap and goes on showing them.
            if (in.replay_playing && in.laps > 0 && in.track->laps_completed() >= in.laps) {
                replay_laps_done_ = true;
            }
        } else {
            if (rules.best_gaps) {
                best_gap = best_splits_.split_gap(crossing.split, crossing.time_ms);
            }
            pending_[0].splits.push_back(
                plain_message(race::split_text(crossing.split + 1, crossing.time_ms)));
            if (rules.best_splits) {
                best_splits_.split(crossing.split, crossing.time_ms);
            }
        }
        if (best_gap) {
            // The player's car is named only when the gap is zero or more; a negative gap, a gain
            // on the best, goes without a car.
            pending_[0].gaps.push_back({*best_gap, *best_gap >= 0, race::RaceField::kPlayer});
        }
    }
}

void LapEvents::licence_crossings(const race::RaceTrack& track) {
    // Marks in one lap: the split points and the finish line, so two split points make three
    // marks.
    const int marks = static_cast<int>(track.split_points().size()) + 1;
    for (const race::LapCrossing& crossing : track.lap_crossings()) {
        const int number =
            race::license_split_number(crossing.lap_line, crossing.lap, crossing.split, marks);
        pending_[0].splits.push_back(plain_message(race::split_text(number, crossing.time_ms)));
    }
}

void LapEvents::licence_final_time(const LapEventTick& in) {
    const LicenceEnd& end = in.licence_end;
    if (licence_time_shown_ || end.at < 0 || in.race_clock < end.at) {
        return;
    }
    // Set before looking at `failed`, so a failed test uses up its turn without showing a time.
    licence_time_shown_ = true;
    if (!end.failed) {
        // Rounded to the nearest millisecond rather than cut off: 83.4567 s becomes 83457 ms.
        pending_[0].laps.push_back(lap_message(race::lap_time_text(std::llround(end.time * 1000))));
    }
}

// Each crossing gives at most one message. At the finish the top speed goes before the time when
// the rules allow both, and a crossing that no rule wants is dropped.
void LapEvents::machine_crossings(const LapEventTick& in, const race::LapEventRules& rules) {
    Pending& waiting = pending_[0];
    for (const race::MachineTest::Crossing& crossing : *in.machine_crossings) {
        if (crossing.finish && rules.top_speed) {
            waiting.others.push_back(
                race::machine_speed_message(in.top_speed_kmh, in.speed_in_miles));
        } else if (crossing.finish && rules.finish_marks) {
            waiting.laps.push_back(race::machine_test_message(crossing));
        } else if (!crossing.finish && rules.split_marks) {
            waiting.splits.push_back(race::machine_test_message(crossing));
        }
    }
}

// The order of the loops is the order in which a display receives a tick's messages: laps, splits,
// others, lap-downs, gaps, then the texts of other parts. The display steps only after it has them
// all.
void LapEvents::deliver(int displays) {
    for (int d = 0; d < displays; ++d) {
        race::EventDisplay& display = event_displays_[d];
        Pending& waiting = pending_[d];
        for (const race::EventDisplay::Message& message : waiting.laps) {
            display.queue(message, kMessageSeconds);
        }
        for (const race::EventDisplay::Message& message : waiting.splits) {
            display.queue(message, kMessageSeconds);
        }
        for (const race::EventDisplay::Message& message : waiting.others) {
            display.queue(message, kMessageSeconds);
        }
        for (const std::string& text : waiting.lap_downs) {
            display.lap_down(text);
        }
        for (const Pending::Gap& gap : waiting.gaps) {
            display.gap(gap.ms, gap.with_car, gap.car);
        }
        for (const std::string& text : race_messages_) {
            display.queue(plain_message(text), kMessageSeconds);
        }
        display.tick();
        waiting.clear();
    }
    // Cleared outside the loop because both displays show the same texts.
    race_messages_.clear();
}

}  // namespace trov::race_screen
