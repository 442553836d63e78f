// The sample disc's demonstrations, read and made into races.

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "race/screen/replays/demonstrations/demonstration.h"
#include "race/screen/replays/demonstrations/licence_runs.h"
#include "sample/program/program.h"
#include "sim/program/program_data.h"
#include "tests/data/sample_car_database.h"
#include "tests/race/pictures/canvas.h"
#include "tests/race/screen/demo_stage.h"
#include "tests/support/log_capture.h"

namespace trov::race_screen {
namespace {

// A demonstration has two parts, the driven frames and a race record, and the record needs the
// program data. A name the disc lacks leaves both empty and a warning in the log, and the caller
// goes on.
TEST(Demonstration, TheDiscsLicenceTestBecomesARaceAndAMissingOneIsNoError) {
    const Vfs& vfs = race::test::sample_vfs();
    const data::CarDatabase database = test::sample_car_database();
    const sample::SampleProgram image = sample::make_program(sim::Program::ntsc_u);
    // The program data is read from a sample program made in memory.
    const sim::exact::ProgramData program =
        sim::exact::ProgramData::load(image.image, image.base, image.base);

    const test::LogCapture log;
    const Demonstration demo = load_demonstration(vfs, "L0B0001", database, &program, {});
    ASSERT_TRUE(demo.replay);
    EXPECT_FALSE(demo.replay->frames.empty());
    ASSERT_TRUE(demo.record);
    // The record goes on after the last driven frame, so the two lengths must not be taken as
    // equal.
    EXPECT_GT(demo.record->frames, demo.replay->frames.size());
    EXPECT_NE(log.text().find("Demo L0B0001: "), std::string::npos);

    const Demonstration none = load_demonstration(vfs, "L0B0009", database, &program, {});
    EXPECT_FALSE(none.replay);
    EXPECT_FALSE(none.record);
    EXPECT_NE(log.warnings().find("Demo L0B0009: no demo run (cannot read demo/L0B0009)"),
              std::string::npos);

    const data::Event* event = database.event("L0B0001");
    ASSERT_NE(event, nullptr);
    // A run made from the event starts out running and has at least one lap, so the code that
    // follows it never begins with a finished test.
    const race::LicenseRun run = licence_run_for(*event, true);
    EXPECT_GE(run.laps, 1);
    EXPECT_FALSE(run.timed_from_signal);
    EXPECT_EQ(run.state, race::LicenseRun::State::running);
    log_licence_end("L0B0001",
                    {.state = race::LicenseRun::State::failed, .reason = "out of the course"}, -1);
    EXPECT_NE(log.text().find("Licence L0B0001: FAIL (out of the course)"), std::string::npos);

    // Without program data the demonstration still drives, from its frames alone.
    EXPECT_FALSE(load_demonstration(vfs, "L0B0001", database, nullptr, {}).record);
}

// The names are tried in the order of the arguments and the first that is not empty wins. In the
// last case the only name given is not used, because the flag is false, and the answer is empty.
TEST(Demonstration, ARunLooksForItsLicenceTestThenTheTheatersThenItsTimeTrial) {
    EXPECT_EQ(demo_name_of("L0B0001", "AT020001", "AT010001", true), "L0B0001");
    EXPECT_EQ(demo_name_of("", "AT020001", "AT010001", true), "AT020001");
    EXPECT_EQ(demo_name_of("", "", "AT010001", true), "AT010001");
    EXPECT_EQ(demo_name_of("", "", "M400", false), "");
}

TEST(Demonstration, ADriveEndsOneIdleStepPastItsFramesAndSteersByTheSign) {
    DemoDrive drive;
    // A drive that holds nothing is never past its end; otherwise a run without a demonstration
    // would count as finished at once.
    EXPECT_FALSE(drive.past_end()) << "nothing to drive, nothing to end";
    const Vfs& vfs = race::test::sample_vfs();
    const data::CarDatabase database = test::sample_car_database();
    const Demonstration found = load_demonstration(vfs, "L0B0001", database, nullptr, {});
    drive.hold(found);
    ASSERT_TRUE(drive.holds());
    const race::DemoReplay& replay = *found.replay;
    // Looks for the first frame that steers, since a steer of 0 would look the same under either
    // sign.
    std::size_t turning = 0;
    while (turning < replay.frames.size() && replay.inputs(turning).steer == 0) {
        ++turning;
    }
    ASSERT_LT(turning, replay.frames.size()) << "the demonstration never steers";
    const float disc = replay.inputs(turning).steer;
    // The second argument multiplies the recorded steer: -1 mirrors it and 1 leaves it as the disc
    // has it.
    EXPECT_FLOAT_EQ(drive.inputs(turning, -1).steer, -disc);
    EXPECT_FLOAT_EQ(drive.inputs(turning, 1).steer, disc);

    // With n frames, positions 0 to n - 1 drive, position n runs one more step with neutral
    // steering, and n + 1 is past the end.
    test::DemoStage::seek(drive, replay.frames.size());
    EXPECT_FALSE(drive.past_end()) << "the step after the last frame still runs, idle";
    EXPECT_EQ(drive.inputs(replay.frames.size(), -1).steer, 0);
    test::DemoStage::seek(drive, replay.frames.size() + 1);
    EXPECT_TRUE(drive.past_end());
}

// One set of frames serves two readers, the demonstration's own run and the preset's drive, each
// with its own counter. The first flag of take_inputs asks for the own run and the second for the
// preset.
TEST(Demonstration, ItsOwnRunAndThePresetsDriveEachKeepTheirPlace) {
    DemoDrive drive;
    EXPECT_FALSE(drive.take_inputs(true, true, -1)) << "nothing found, nothing driven";
    const Vfs& vfs = race::test::sample_vfs();
    const data::CarDatabase database = test::sample_car_database();
    drive.hold(load_demonstration(vfs, "L0B0001", database, nullptr, {}));
    ASSERT_TRUE(drive.holds());

    // With neither flag set nothing is handed out, even though a demonstration is held.
    EXPECT_FALSE(drive.take_inputs(false, false, -1));
    // The own run is moved to 40 so that the two counters cannot be confused: taking one step
    // brings it to 41 while the preset's stays at 0.
    test::DemoStage::seek(drive, 40);
    ASSERT_TRUE(drive.take_inputs(true, true, -1)) << "its own run comes first";
    EXPECT_EQ(test::DemoStage::frame(drive), 41u);
    EXPECT_EQ(test::DemoStage::preset_frame(drive), 0u);
    // The preset's first step reads frame 0, wherever the own run has got to. Only the preset's
    // counter moves on, to 1.
    const std::optional<sim::ControlInputs> preset = drive.take_inputs(false, true, -1);
    ASSERT_TRUE(preset);
    EXPECT_FLOAT_EQ(preset->throttle, drive.inputs(0, -1).throttle);
    EXPECT_EQ(test::DemoStage::preset_frame(drive), 1u);
    EXPECT_EQ(test::DemoStage::frame(drive), 41u);
}

}  // namespace
}  // namespace trov::race_screen
