// The pinned races: recorded races on the sample discs, played headless, which must come out bit
// for bit as they were recorded. A change that is meant to alter races records them again with
// scripts/pin-races, and its commit says why. A record made on other sample data than the disc now
// gives fails too, even while its race plays alike: a race that cannot be told from a change of the
// data would judge nothing, so every change to the data that the races are built from re-records
// them in the commit that makes it.

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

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

/// What of the disc differs from what the race was pinned on, or "" when nothing does.
std::string changed_content(const PinnedScenario& scenario, const RaceRecord& record) {
    const DiscRaceData& data = disc_data(scenario.disc);
    if (record.program_fingerprint != data.program().fingerprint()) {
        return "the sample disc's program";
    }
    if (record.data_fingerprint != data.data_fingerprint(record, record.course_name)) {
        return "the sample disc's cars or course";
    }
    return "";
}

/// A pinned race as its files hold it.
struct Pinned {
    RaceRecord record;
    RaceTrace trace;
    std::string summary;
};

std::optional<Pinned> read_pinned(const PinnedScenario& scenario) {
    const std::optional<Bytes> record_bytes = read_host_file(race_file(scenario, ".xrcd"));
    const std::optional<Bytes> trace_bytes = read_host_file(race_file(scenario, ".trace"));
    if (!record_bytes || !trace_bytes) {
        return std::nullopt;
    }
    return Pinned{.record = RaceRecord::parse(*record_bytes),
                  .trace = RaceTrace::parse(*trace_bytes),
                  .summary = read_host_text(race_file(scenario, ".txt")).value_or("")};
}

/// Everything that fails the pinned race, empty when it plays as pinned on the data it was pinned
/// on and still shows what it is there for.
std::vector<std::string> pinned_faults(const PinnedScenario& scenario, const Pinned& pinned) {
    std::vector<std::string> faults;
    const Played played = play_race(scenario, pinned.record);
    if (const std::string changed = changed_content(scenario, pinned.record); !changed.empty()) {
        faults.push_back(changed + " changed since " + scenario.name +
                         " was pinned, so it could not tell a change of the code from one of the "
                         "data: if the data's change is meant, scripts/pin-races records the "
                         "races again, and the commit that changes the data carries them");
    }
    if (const std::string difference = pinned.trace.first_difference(played.trace);
        !difference.empty()) {
        faults.push_back(difference);
    }
    if (played.final_hash != pinned.record.final_hash) {
        faults.push_back("the final race hash differs from the record's");
    }
    if (played.trace.summary() != pinned.summary) {
        faults.push_back("the summary differs from " + scenario.name + ".txt");
    }
    if (const std::string shortfall = played.seen.shortfall(scenario.shows); !shortfall.empty()) {
        faults.push_back(shortfall);
    }
    return faults;
}

class PinnedRace : public testing::TestWithParam<PinnedScenario> {};

TEST_P(PinnedRace, PlaysBitForBitAsRecorded) {
    const PinnedScenario& scenario = GetParam();
    if (env_is_set(kRecordVariable)) {
        pin(scenario);
        return;
    }
    const std::optional<Pinned> pinned = read_pinned(scenario);
    ASSERT_TRUE(pinned) << scenario.name << " is not recorded";
    EXPECT_THAT(pinned_faults(scenario, *pinned), testing::IsEmpty()) << scenario.name;
}

const PinnedScenario& scenario_named(const std::string& name) {
    for (const PinnedScenario& scenario : pinned_scenarios()) {
        if (scenario.name == name) {
            return scenario;
        }
    }
    throw std::invalid_argument("no pinned race " + name);
}

/// The shortest race, whose faults the checks below read.
constexpr const char* kShortRace = "crestpark_wall_scrape";

TEST(PinnedRecord, ARecordOfOtherDataFailsEvenWhenItsRacePlaysAlike) {
    const PinnedScenario& scenario = scenario_named(kShortRace);
    std::optional<Pinned> pinned = read_pinned(scenario);
    ASSERT_TRUE(pinned);
    ASSERT_THAT(pinned_faults(scenario, *pinned), testing::IsEmpty());
    pinned->record.data_fingerprint ^= 1;
    EXPECT_THAT(pinned_faults(scenario, *pinned),
                testing::ElementsAre(
                    testing::AllOf(testing::StartsWith("the sample disc's cars or course changed"),
                                   testing::HasSubstr("scripts/pin-races"))));
    pinned->record.data_fingerprint ^= 1;
    pinned->record.program_fingerprint ^= 1;
    EXPECT_THAT(pinned_faults(scenario, *pinned),
                testing::ElementsAre(testing::StartsWith("the sample disc's program changed")));
}

TEST(PinnedRecord, ARaceThatPlaysOtherwiseFailsWhateverElseChanged) {
    const PinnedScenario& scenario = scenario_named(kShortRace);
    std::optional<Pinned> pinned = read_pinned(scenario);
    ASSERT_TRUE(pinned);
    pinned->record.data_fingerprint ^= 1;
    std::vector<PadFrame>& pads = pinned->record.pads.at(0);
    ASSERT_GT(pads.size(), 600U);
    pads[600] = PadFrame{};
    EXPECT_THAT(pinned_faults(scenario, *pinned),
                testing::IsSupersetOf({testing::StartsWith("the sample disc's cars or course"),
                                       testing::StartsWith("the race hash first differs")}));
}

INSTANTIATE_TEST_SUITE_P(, PinnedRace, testing::ValuesIn(pinned_scenarios()),
                         [](const testing::TestParamInfo<PinnedScenario>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace trov::test
