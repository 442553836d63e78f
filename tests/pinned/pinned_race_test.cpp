// The pinned races: recorded races on the sample discs, played headless, which must come out bit
// for bit as they were recorded. A change that is meant to alter races records them again with
// scripts/pin-races, and its commit says why.

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "sample/driver/line_driver.h"
#include "sim/course/ai_course.h"
#include "sim/program/program_data.h"
#include "sim/record/race_change.h"
#include "sim/record/race_hash.h"
#include "sim/record/race_playback.h"
#include "sim/record/race_record.h"
#include "tests/pinned/disc_race_data.h"
#include "tests/pinned/pinned_scenarios.h"
#include "tests/pinned/race_sightings.h"
#include "tests/pinned/race_trace.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using namespace sim::exact;

/// Set to re-record every pinned race into the checkout instead of checking them.
constexpr const char* kRecordVariable = "TROV_PIN_RACES";
/// Set to fail a race that differs even when the disc's content changed since it was pinned: a
/// mutation run plays on the discs of the unchanged code, so only the code can have moved it.
constexpr const char* kStrictVariable = "TROV_PINS_STRICT";
constexpr int kTicksPerSecond = 60;
/// The scripted driver aims this far along the racing line.
constexpr float kLookAhead = 14;
/// A ramming driver goes for a car at most this far ahead along the lap, in metres.
constexpr float kRammingReach = 40;

std::string race_file(const PinnedScenario& scenario, const char* extension) {
    return source_path("tests/pinned/races/" + scenario.name + extension);
}

DiscRaceData& disc_data(const std::string& disc) {
    static std::map<std::string, std::unique_ptr<DiscRaceData>> loaded;
    std::unique_ptr<DiscRaceData>& data = loaded[disc];
    if (!data) {
        data = std::make_unique<DiscRaceData>(sample_disc_path(disc));
    }
    return *data;
}

/// The vector from a car to the next one ahead of it along the lap, if that is within reach.
std::optional<std::pair<float, float>> to_car_ahead(const ExactRace& race, const Car& car) {
    const float lap = ee::to_host(race.course->ai_course.length);
    const Car* nearest = nullptr;
    float nearest_gap = kRammingReach;
    for (const Car& other : race.cars) {
        const float gap = std::fmod(ee::to_host(other.f3e4) - ee::to_host(car.f3e4) + lap, lap);
        if (&other != &car && gap > 0 && gap < nearest_gap) {
            nearest = &other;
            nearest_gap = gap;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    return std::pair(ee::to_host(nearest->pos.x - car.pos.x),
                     ee::to_host(nearest->pos.y - car.pos.y));
}

/// The point `beside` metres to the left of the racing line where the script aims, from the car.
std::pair<float, float> beside_line(const ExactRace& race, const Car& car, float beside) {
    const auto [x, y] = sample::to_line(race, car, line::racing, kLookAhead);
    const auto [next_x, next_y] = sample::to_line(race, car, line::racing, kLookAhead + 1);
    const float along = std::hypot(next_x - x, next_y - y);
    if (along <= 0) {
        return {x, y};
    }
    return {x - (next_y - y) / along * beside, y + (next_x - x) / along * beside};
}

/// A scripted player holds a speed along the racing line, or beside it, or rams the car ahead.
void drive(const ExactRace& race, std::size_t car, const PinnedScenario& scenario, float speed,
           PadFrame& pad) {
    const Car& driven = race.cars.at(car);
    const float too_slow = speed - ee::to_host(driven.speed);
    const bool first = car == 0;
    const float beside = first ? scenario.beside_line : 0;
    const auto to_line = beside_line(race, driven, beside);
    const bool rams = first && scenario.rams;
    const auto target = rams ? to_car_ahead(race, driven).value_or(to_line) : to_line;
    sample::steer_for(pad, driven, target, too_slow);
}

/// The pads of the scripted players, the first car's and a split screen's second.
std::vector<PadFrame> scripted_pads(const ExactRace& race, const PinnedScenario& scenario,
                                    std::vector<PadFrame> pads) {
    pads.resize(scenario.second_driven > 0 ? 2 : 1);
    if (scenario.driven > 0) {
        drive(race, 0, scenario, scenario.driven, pads[0]);
    }
    if (scenario.second_driven > 0) {
        drive(race, 1, scenario, scenario.second_driven, pads[1]);
    }
    return pads;
}

struct Recording {
    RaceRecord record;
    RaceTrace trace;
};

Recording record_race(const PinnedScenario& scenario, const RaceRecord* ghost = nullptr) {
    const RaceSetup setup = disc_data(scenario.disc).setup(scenario, ghost);
    Recording made{.record = RaceRecord::of(setup, scenario.course)};
    ExactRace race(setup);
    const RaceChange countdown{.kind = RaceChange::Kind::start_countdown};
    apply_change(race, countdown);
    made.record.add_change(countdown);
    std::vector<PadFrame> pads;
    const int ticks = scenario.seconds * kTicksPerSecond;
    for (int tick = 0; tick < ticks; ++tick) {
        pads = scripted_pads(race, scenario, std::move(pads));
        made.record.add_frame(pads);
        race.step(pads);
        made.trace.take(race, tick + 1 == ticks);
    }
    made.record.final_hash = race_hash(race);
    made.record.data_fingerprint =
        disc_data(scenario.disc).data_fingerprint(made.record, scenario.course);
    return made;
}

/// A time trial's ghost is an earlier run of the same race, alone and at its own speed.
Recording record_with_ghost(const PinnedScenario& scenario) {
    if (scenario.ghost_driven <= 0) {
        return record_race(scenario);
    }
    PinnedScenario alone = scenario;
    alone.driven = scenario.ghost_driven;
    alone.ghost_driven = 0;
    const Recording ghost = record_race(alone);
    return record_race(scenario, &ghost.record);
}

struct Played {
    RaceTrace trace;
    RaceSightings seen;
    std::uint64_t final_hash = 0;  ///< `race_hash` at the end, as replays check it.
};

Played play_race(const PinnedScenario& scenario, const RaceRecord& record) {
    const DiscRaceData& data = disc_data(scenario.disc);
    ExactRace race(record.setup(data.program(), data.cars(), data.course(record.course_name)));
    RacePlayback playback{.record = &record};
    RaceTrace trace;
    RaceWatch watch;
    for (std::uint32_t frame = 0; frame < record.frames; ++frame) {
        race.step(playback.next(race));
        trace.take(race, frame + 1 == record.frames);
        watch.take(race);
    }
    return {.trace = std::move(trace), .seen = watch.seen(), .final_hash = race_hash(race)};
}

void pin(const PinnedScenario& scenario) {
    const Recording made = record_with_ghost(scenario);
    const Played played = play_race(scenario, made.record);
    ASSERT_EQ(made.trace.first_difference(played.trace), "")
        << scenario.name << " does not play back as it was recorded";
    ASSERT_EQ(played.seen.shortfall(scenario.shows), "") << scenario.name;
    ASSERT_TRUE(write_host_file(race_file(scenario, ".xrcd"), made.record.serialize()));
    ASSERT_TRUE(write_host_file(race_file(scenario, ".trace"), made.trace.serialize()));
    ASSERT_TRUE(write_host_text(race_file(scenario, ".txt"), made.trace.summary()));
}

/// The pins guard the code. What the sample disc gives the race to run on is its own matter: a
/// race that changed with it is named, and waits to be pinned again.
std::string changed_content(const PinnedScenario& scenario, const RaceRecord& record) {
    const DiscRaceData& data = disc_data(scenario.disc);
    if (record.program_fingerprint != data.program().fingerprint()) {
        return "the sample disc's program changed";
    }
    if (record.data_fingerprint != data.data_fingerprint(record, record.course_name)) {
        return "the sample disc's cars or course changed";
    }
    return "";
}

class PinnedRace : public testing::TestWithParam<PinnedScenario> {};

TEST_P(PinnedRace, PlaysBitForBitAsRecorded) {
    const PinnedScenario& scenario = GetParam();
    if (env_is_set(kRecordVariable)) {
        pin(scenario);
        return;
    }
    const std::optional<Bytes> record_bytes = read_host_file(race_file(scenario, ".xrcd"));
    const std::optional<Bytes> trace_bytes = read_host_file(race_file(scenario, ".trace"));
    ASSERT_TRUE(record_bytes && trace_bytes) << scenario.name << " is not recorded";
    const RaceRecord record = RaceRecord::parse(*record_bytes);
    const RaceTrace pinned = RaceTrace::parse(*trace_bytes);
    const Played played = play_race(scenario, record);
    const std::string difference = pinned.first_difference(played.trace);
    if (const std::string changed = changed_content(scenario, record);
        !difference.empty() && !changed.empty() && !env_is_set(kStrictVariable)) {
        GTEST_SKIP() << scenario.name << ": " << difference << ", but " << changed
                     << " since the race was pinned; scripts/pin-races records it again";
    }
    EXPECT_EQ(difference, "") << scenario.name;
    EXPECT_EQ(played.final_hash, record.final_hash);
    EXPECT_EQ(read_host_text(race_file(scenario, ".txt")), played.trace.summary()) << scenario.name;
    EXPECT_EQ(played.seen.shortfall(scenario.shows), "") << scenario.name;
}

INSTANTIATE_TEST_SUITE_P(, PinnedRace, testing::ValuesIn(pinned_scenarios()),
                         [](const testing::TestParamInfo<PinnedScenario>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace trov::test
