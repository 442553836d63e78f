// The sample disc's demonstrations, read and made into races.

#include <gtest/gtest.h>

#include "data/car_database.h"
#include "race/screen/replays/demonstration.h"
#include "sample/program/program.h"
#include "sim/program/program_data.h"
#include "tests/race/pictures/canvas.h"
#include "tests/support/log_capture.h"

namespace trov::race_screen {
namespace {

TEST(Demonstration, TheDiscsLicenceTestBecomesARaceAndAMissingOneIsNoError) {
    const Vfs& vfs = race::test::sample_vfs();
    data::CarDatabase database;
    ASSERT_TRUE(database.load(vfs));
    const sample::SampleProgram image = sample::make_program(sim::Program::ntsc_u);
    const sim::exact::ProgramData program =
        sim::exact::ProgramData::load(image.image, image.base, image.base);

    const test::LogCapture log;
    const Demonstration demo = load_demonstration(vfs, "L0B0001", database, &program, {});
    ASSERT_TRUE(demo.replay);
    EXPECT_FALSE(demo.replay->frames.empty());
    ASSERT_TRUE(demo.record);
    EXPECT_GT(demo.record->frames, demo.replay->frames.size());
    EXPECT_NE(log.text().find("Demo L0B0001: "), std::string::npos);

    const Demonstration none = load_demonstration(vfs, "L0B0009", database, &program, {});
    EXPECT_FALSE(none.replay);
    EXPECT_FALSE(none.record);
    EXPECT_NE(log.warnings().find("Demo L0B0009: no demo run (cannot read demo/L0B0009)"),
              std::string::npos);

    // Without program data the demonstration still drives, from its frames alone.
    EXPECT_FALSE(load_demonstration(vfs, "L0B0001", database, nullptr, {}).record);
}

}  // namespace
}  // namespace trov::race_screen
