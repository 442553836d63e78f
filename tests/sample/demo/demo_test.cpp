// The sample disc's demonstration runs, read back and raced again.

#include <gmock/gmock.h>

#include "sample/demo/demo_file.h"
#include "sim/race/exact_race.h"
#include "sim/record/race_playback.h"

namespace trov::sample {
namespace {

using race::DemoReplay;

// Each parameter is a code that goes both to drive_demo, which makes the run, and to demo_race,
// which rebuilds it from the parsed file. The run is thus checked twice: as data read back, then
// as a race stepped again from that data.
class SampleDemo : public testing::TestWithParam<const char*> {};

TEST_P(SampleDemo, ReadsBackItsPadsAndFinishesInItsTime) {
    const DemoRun run = drive_demo(GetParam());
    std::string error;
    const std::optional<DemoReplay> demo = DemoReplay::parse(demo_file(run), &error);
    ASSERT_TRUE(demo) << error;
    // The loop below indexes by the run's pads, so the counts must agree first.
    ASSERT_EQ(demo->frames.size(), run.pads.size());
    for (std::size_t step = 0; step < run.pads.size(); ++step) {
        ASSERT_EQ(demo->pad_frame(step), run.pads[step]) << step;
    }
    EXPECT_EQ(demo->time_ms, run.replay.time_ms);
    EXPECT_EQ(demo->car_record, run.replay.car_record);

    const sim::exact::RaceRecord record = demo_race(*demo, GetParam(), 180);
    EXPECT_EQ(record.frames, run.pads.size() + 180);
    sim::exact::ExactRace race(demo_setup(record));
    // The playback keeps a pointer to the record, which must outlive it.
    sim::exact::RacePlayback playback{.record = &record};
    // The frame bound ends the loop even if the car never finishes; stopping at the finish leaves
    // the race at that step for run_time.
    for (std::uint32_t frame = 0; frame < record.frames && !race.cars[0].finished; ++frame) {
        race.step(playback.next(race));
    }
    EXPECT_TRUE(race.cars[0].finished);
    EXPECT_EQ(run_time(race), run.replay.time_ms);
    EXPECT_GT(run.replay.time_ms, 20'000u);
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleDemo, testing::Values("AT010001", "L0B0001", "L0B0002"));

// The text stays "parsed" unless the parser writes an error over it.
std::string failure(Bytes file) {
    std::string error = "parsed";
    DemoReplay::parse(file, &error);
    return error;
}

TEST(DemoReplay, NamesWhatIsWrongWithAFile) {
    const DemoRun run{.pads = std::vector<sim::exact::PadFrame>(3)};
    const Bytes good = demo_file(run);
    EXPECT_EQ(failure(good), "parsed");
    EXPECT_EQ(failure(Bytes(good.begin(), good.begin() + 63)), "too small");

    Bytes bad = good;
    bad[0] = 15;
    EXPECT_EQ(failure(bad), "bad envelope");
    // Starting again from the good bytes leaves one fault in each case.
    bad = good;
    store_le<std::uint32_t>(bad, 4, static_cast<std::uint32_t>(good.size() - 63));
    EXPECT_EQ(failure(bad), "bad envelope");
    bad = good;
    // Inverting the byte changes it whatever it held.
    bad[64 + 4] = ~bad[64 + 4];
    EXPECT_EQ(failure(bad), "not a version-3 ZV2K replay");
    bad = good;
    bad[64 + 6428] = ~1;
    EXPECT_EQ(failure(bad), "recorder mode is not a single input stream");

    // A few bytes must not ask for days of frames.
    bad = good;
    store_le<std::uint32_t>(bad, 64 + 6432, ~5'184'001u);
    EXPECT_EQ(failure(bad), "bad stream length");
    bad = good;
    // Fields here are stored inverted: this one reads as 5,184,000, the largest length accepted,
    // and one more is refused above.
    store_le<std::uint32_t>(bad, 64 + 6432, ~5'184'000u);
    EXPECT_EQ(failure(bad), "parsed");
    bad = good;
    store_le<std::uint32_t>(bad, 64 + 6436, ~7u);
    EXPECT_EQ(failure(bad), "bad stream length");
}

}  // namespace
}  // namespace trov::sample
