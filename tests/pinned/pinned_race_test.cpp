// The pinned races: recorded races on the sample discs, played headless, which must come out bit
// for bit as they were recorded. A change that is meant to alter races records them again with
// scripts/pin-races, and its commit says why.

#include <gmock/gmock.h>

#include <map>
#include <memory>

#include "core/environment.h"
#include "core/host_files.h"
#include "sample/race/line_driver.h"
#include "sim/course/ai_course.h"
#include "sim/program/program_data.h"
#include "sim/record/race_change.h"
#include "sim/record/race_playback.h"
#include "sim/record/race_record.h"
#include "tests/pinned/disc_race_data.h"
#include "tests/pinned/pinned_scenarios.h"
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

std::string race_file(const PinnedScenario& scenario, const char* extension) {
    return source_path("tests/pinned/races/" + scenario.name + extension);
}

const DiscRaceData& disc_data(const std::string& disc) {
    static std::map<std::string, std::unique_ptr<DiscRaceData>> loaded;
    std::unique_ptr<DiscRaceData>& data = loaded[disc];
    if (!data) {
        data = std::make_unique<DiscRaceData>(sample_disc_path(disc));
    }
    return *data;
}

/// The scripted player holds a speed along the racing line.
PadFrame scripted_pad(const ExactRace& race, const PinnedScenario& scenario, PadFrame pad) {
    const Car& car = race.cars[0];
    const float too_slow = scenario.driven - ee::to_host(car.speed);
    sample::steer_for(pad, car, sample::to_line(race, car, line::racing, kLookAhead), too_slow);
    return pad;
}

struct Recording {
    RaceRecord record;
    RaceTrace trace;
};

Recording record_race(const PinnedScenario& scenario) {
    const RaceSetup setup = disc_data(scenario.disc).setup(scenario);
    Recording made{.record = RaceRecord::of(setup, scenario.course)};
    ExactRace race(setup);
    const RaceChange countdown{.kind = RaceChange::Kind::start_countdown};
    apply_change(race, countdown);
    made.record.add_change(countdown);
    PadFrame pad;
    const int ticks = scenario.seconds * kTicksPerSecond;
    for (int tick = 0; tick < ticks; ++tick) {
        if (scenario.driven > 0) {
            pad = scripted_pad(race, scenario, pad);
        }
        const PadFrame pads[] = {pad};
        made.record.add_frame(pads);
        race.step(pads);
        made.trace.take(race, tick + 1 == ticks);
    }
    made.record.final_hash = made.trace.hashes.back();
    made.record.data_fingerprint =
        disc_data(scenario.disc).data_fingerprint(made.record, scenario.course);
    return made;
}

RaceTrace play_race(const PinnedScenario& scenario, const RaceRecord& record) {
    const DiscRaceData& data = disc_data(scenario.disc);
    ExactRace race(record.setup(data.program(), data.cars(), data.course(record.course_name)));
    RacePlayback playback{.record = &record};
    RaceTrace trace;
    for (std::uint32_t frame = 0; frame < record.frames; ++frame) {
        race.step(playback.next(race));
        trace.take(race, frame + 1 == record.frames);
    }
    return trace;
}

void pin(const PinnedScenario& scenario) {
    const Recording made = record_race(scenario);
    ASSERT_EQ(made.trace.first_difference(play_race(scenario, made.record)), "")
        << scenario.name << " does not play back as it was recorded";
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
    const RaceTrace played = play_race(scenario, record);
    const std::string difference = pinned.first_difference(played);
    if (const std::string changed = changed_content(scenario, record);
        !difference.empty() && !changed.empty()) {
        GTEST_SKIP() << scenario.name << ": " << difference << ", but " << changed
                     << " since the race was pinned; scripts/pin-races records it again";
    }
    EXPECT_EQ(difference, "") << scenario.name;
    EXPECT_EQ(played.hashes.back(), record.final_hash);
    EXPECT_EQ(read_host_text(race_file(scenario, ".txt")), played.summary()) << scenario.name;
}

INSTANTIATE_TEST_SUITE_P(, PinnedRace, testing::ValuesIn(pinned_scenarios()),
                         [](const testing::TestParamInfo<PinnedScenario>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace trov::test
