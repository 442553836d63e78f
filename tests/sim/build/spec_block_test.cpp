/*
 * Checks the spec block that build_spec makes from TestCar's hand-written records, partly by raw
 * byte offset and partly by field name. Each test starts from a fresh car, changes records,
 * equipment or the program's tables, and builds again. Nothing is cached between builds, so a
 * change shows in the next call to spec(), bytes() or word().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>

#include "data/tables/part_layout.h"
#include "disc/db/id_hash.h"
#include "sample/program/later_tables.h"
#include "tests/sim/build/test_car.h"

namespace trov::sim::exact {
namespace {

using data::TableId;
using testing::ElementsAre;

// Inheriting TestCar lets a test body change the car's equipment and program directly; the test
// framework makes a new fixture for each test, so no change leaks into the next.
class SpecBuild : public testing::Test, public test::TestCar {
protected:
    /// The block as the console addresses it.
    std::vector<int> bytes(std::size_t offset, std::size_t count, int course_category = 0) const {
        // The bit_cast compiles only while the block is exactly 994 bytes and trivially copyable,
        // so a field added or padded by accident stops the build here.
        const auto image = std::bit_cast<std::array<std::uint8_t, 994>>(spec(course_category));
        return {image.begin() + offset, image.begin() + offset + count};
    }

    // Words lie low byte first: 20000 is 0x4E20, stored as 32 and 78, and 32 + 78 * 256 gives it
    // back.
    int word(std::size_t offset) const {
        return bytes(offset, 1)[0] | bytes(offset + 1, 1)[0] << 8;
    }
};

TEST_F(SpecBuild, FieldsLieWhereTheConsoleHasThem) {
    const std::pair<std::size_t, int> words[] = {
        {22, 20000}, {26, 4200}, {28, 2100},    {30, 2100},  {32, 1700}, {36, 2500},  {40, 1460},
        {42, 1080},  {106, 150}, {108, 40},     {134, 2000}, {138, 0},   {162, 1000}, {164, 1000},
        {182, 3200}, {192, 850}, {194, 0xFFFF}, {198, 4000}, {208, 5},   {212, 100},
    };
    for (const auto& [offset, value] : words) {
        EXPECT_EQ(word(offset), value) << offset;
    }
    EXPECT_THAT(bytes(15, 4), ElementsAre(9, 2, 0, 1));
    // Most of these trace back to TestCar: 55, 18 and 200 are chassis bytes, 33 is a body byte, 10
    // and 20 are the aero settings and 35 is the first steering byte.
    EXPECT_THAT(bytes(44, 12), ElementsAre(55, 0, 18, 18, 9, 200, 33, 10, 20, 35, 124, 124));
    EXPECT_THAT(bytes(90, 8), ElementsAre(10, 0, 130, 150, 100, 100, 128, 128));
    EXPECT_THAT(bytes(110, 9), ElementsAre(80, 72, 70, 4, 10, 30, 50, 70, 255));
    EXPECT_THAT(bytes(214, 11), ElementsAre(0, 't', 0, 10, 0, 40, 0, 0, 15, 9, 12));
    EXPECT_THAT(bytes(252, 3), ElementsAre(6, 0, 40));
    EXPECT_THAT(bytes(282, 10), ElementsAre(41, 41, 16, 16, 10, 10, 4, 4, 112, 128));
    EXPECT_THAT(bytes(322, 5), ElementsAre(110, 45, 8, 9, 20));
    EXPECT_THAT(bytes(322 + 57, 3), ElementsAre(4, 9, 10));
}

// The body's sizes are floats cut to whole millimetres, even one with bits in its pattern's low
// half.
TEST_F(SpecBuild, TheBodysSizesAreCutToWholeMillimetres) {
    // These bytes are 0x447A8000, or 1002.0. The low half is worth 2 here, so reading the upper
    // half alone would give 1000.
    put(TableId::racing_modify, data::body_field::kBodyWidth, {0x00, 0x80, 0x7A, 0x44});
    EXPECT_EQ(spec().body_width, 1002);
}

TEST_F(SpecBuild, TheFrontReboundFollowsTheBoundSliders) {
    // A slider picks a point on a range of five levels. Bound 3 lies halfway, so 8 to 16 gives 12.
    // The rebound range 10 to 40 gives 25 in front, at bound 3, but 40 at the rear, at rebound 5.
    EXPECT_THAT(bytes(62, 8), ElementsAre(10, 12, 30, 21, 10, 25, 30, 44));
    EXPECT_THAT(bytes(78, 8), ElementsAre(10, 12, 30, 21, 10, 40, 30, 70));
    // Below level 1 the line is extended: 10 + 30 * (0 - 1) / 4, cut toward zero, is 3. The
    // setting 0x80000000 gives the same, because 30 times it is a multiple of 2^32 and drops out
    // of a 32-bit product.
    equipment.bound_f = 0;
    EXPECT_EQ(spec().suspension[0].rebound.force_1, 3);
    equipment.bound_f = 0x80000000;
    EXPECT_EQ(spec().suspension[0].rebound.force_1, 3);
}

TEST_F(SpecBuild, TuningPartsMultiplyInOrderAndPortPolishCountsTwice) {
    put(TableId::port_polish, 17, {110, 103});
    put(TableId::na_tune, 17, {2, 5, 101, 95});
    put(TableId::flywheel, 17, {90, 50, 80, 70});
    put(TableId::lightweight, 17, {90, 0x84, 0x03});
    const SpecBlock tuned = spec();
    // Port polish counts twice and the tune once: 1000 * 1.10 * 1.10 * 1.01 is 1222.1, cut to
    // 1222.
    EXPECT_EQ(tuned.power_permille, 1222);
    // The order shows in the cuts to whole numbers: 103, 106, 100 if both polish steps came first,
    // but 103, 97, 99 with the 95 percent before the last one.
    EXPECT_EQ(tuned.power_percent, 99);
    EXPECT_THAT(bytes(111, 8), ElementsAre(77, 70, 4, 12, 32, 52, 72, 255));
    EXPECT_EQ(tuned.engine_inertia, 75);
    EXPECT_THAT(tuned.wheel_inertia, ElementsAre(72, 70));
    EXPECT_EQ(tuned.weight, 972);

    // No muffler record has been put in the database, so this id finds nothing and the power comes
    // out as zero.
    equipment.fitted(TableId::muffler) = 99;
    EXPECT_EQ(spec().power_permille, 0);
}

TEST_F(SpecBuild, GapsAreFilledFromTheProgramAndTheFirstTyre) {
    const SpecBlock filled = spec();
    EXPECT_EQ(filled.steer_curve_c.y[1], program.b(ProgramData::Table::spec_lock_curve, 9));
    EXPECT_EQ(filled.steer_curve_b.y[1], 0);
    // put_tires writes these bytes for the first variant only, yet the last tyre carries them too.
    EXPECT_THAT(filled.tire[5].force,
                ElementsAre(100, 90, 50, 40, 60, 0, 0, 0, 0, 0, 0, 0, 100, 90, 0, 0));
}

TEST_F(SpecBuild, DirtAndTheDriverSwitchAidsOff) {
    put(TableId::ascc, 17, {1, 1, 30, 50, 50, 1, 2, 0, 0, 0, 0, 3, 1});
    put(TableId::tcsc, 17, {1, 3, 7, 8, 60, 100, 9});
    equipment.tcsc = 2;
    EXPECT_THAT(bytes(265, 15), ElementsAre(0xD6, 0, 0, 50, 30, 8, 9, 7, 0, 100, 100, 0, 0, 0, 80));
    // On course category 2 the first eight bytes, which hold the aids' settings, go to zero, while
    // the other seven stay as they were.
    EXPECT_THAT(bytes(265, 15, 2), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0, 0, 80));

    SpecBlock without = spec();
    keep_aids(without, program, false, false);
    EXPECT_EQ(without.ascc_modes + without.tcsc_19, 0);

    // A new release replaces all the program's tables, so the poke has to come after it.
    program = test::sample_program_data(Program::vexlin1);
    program.poke(ProgramData::Table::stop_zone_switches, 5, 1);
    // keep_aids changes the block in place, so the one it cleared above must be built anew.
    without = spec();
    keep_aids(without, program, false, true);
    EXPECT_EQ(without.ascc_modes, 0xC0);
    equipment.tcsc = 3;
    EXPECT_EQ(spec().tcsc_19, 0);
}

TEST_F(SpecBuild, LaterProgramsKnowSpecialCarsAndGearboxKinds) {
    put(TableId::gear, 48, {1});
    // The car's id is made from the first label in the later programs' table, so the car counts as
    // special only to a program that has that table.
    equipment.car =
        db::id_hash(read_cstring(sample::later_table(ProgramData::Table::special_labels), 32));
    EXPECT_EQ(spec().gearbox_kind + spec().special_car_kind, 0);
    program = test::sample_program_data(Program::vexlin2);
    EXPECT_EQ(spec().gearbox_kind, kGearboxStepless);
    EXPECT_EQ(params().special, kSpecialPod);
    EXPECT_EQ(spec().brake_slip[1], 90);
}

}  // namespace
}  // namespace trov::sim::exact
