#include <cstring>
#include <string>

#include "disc/db/id_hash.h"
#include "sim/car/special/look.h"
#include "sim/car/special/pod.h"
#include "sim/car/special/wing.h"
#include "sim/car/tables/special_kind.h"
#include "sim/program/program_data.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

Car special_car(SpecialKind kind, Program program = Program::vexlin3) {
    Car car = bench_car(program);
    car.p.special = kind;
    return car;
}

TEST(SpecialKind, LaterProgramsKnowMoreLabels) {
    ProgramData program;
    EXPECT_EQ(special_kind(program, db::id_hash("")), kSpecialNone);
    auto& labels = program.tables[ProgramData::Table::special_labels].bytes;
    labels.resize(128);
    std::memcpy(&labels[32], "bubble", 6);
    std::memcpy(&labels[88], "swift", 5);
    for (const auto& [release, swift] :
         {std::pair{Program::vexlin2, kSpecialNone}, {Program::vexlin3, kSpecialWingGradual}}) {
        program.behaviour = Behaviour::of(release);
        EXPECT_EQ(special_kind(program, db::id_hash("bubble")), kSpecialPod);
        EXPECT_EQ(special_kind(program, db::id_hash("swift")), swift);
        EXPECT_EQ(special_kind(program, db::id_hash("")), kSpecialNone);
    }
}

// A label runs to its first zero byte, for thirty-two bytes at most and never past the table's
// end: the last slot of a table without a zero holds the twenty-four bytes left.
TEST(SpecialKind, ALabelIsReadForThirtyTwoBytesAtMost) {
    ProgramData program;
    program.behaviour = Behaviour::of(Program::vexlin3);
    auto& labels = program.tables[ProgramData::Table::special_labels].bytes;
    labels.assign(128, 'x');
    EXPECT_EQ(special_kind(program, db::id_hash(std::string(32, 'x'))), kSpecialWingGradual);
    EXPECT_EQ(special_kind(program, db::id_hash(std::string(24, 'x'))), kSpecialWingWide);
    EXPECT_EQ(special_kind(program, db::id_hash(std::string(33, 'x'))), kSpecialNone);
}

TEST(Pod, AMoodRunsOutUnlessItIsHeldForGood) {
    MoodTables tables;
    tables.hold[kMoodHitWall] = 60;
    tables.face[kMoodHitWall] = 3;
    tables.motion[kMoodHitWall] = 255;
    Car car = special_car(kSpecialPod);
    const auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            mood_step(car, tables, 0, false);
        }
        return special_look(car, tables);
    };

    hit_mood(car, tables, 0, 0);
    hit_mood(car, tables, 1, 5);
    SpecialLook look = run(59);
    EXPECT_EQ(look.look_mood, kMoodHitWall);
    EXPECT_EQ(look.face_shown, 3);
    EXPECT_FLOAT_EQ(look.lift, 1);
    look = run(40);
    EXPECT_EQ(look.look_mood, kMoodNeutral);
    EXPECT_FLOAT_EQ(look.lift, 0.5f);

    set_mood(car, tables, kMoodSad, kMoodForGood);
    hit_mood(car, tables, 0, 0);
    EXPECT_EQ(run(600).look_mood, kMoodSad);
}

TEST(Pod, SitsDownOneWheelAfterAnother) {
    Car car = special_car(kSpecialPod);
    car.handbrake = kOne;
    for (int count = 1; count <= 40; ++count) {
        stop_count_step(car);
        EXPECT_EQ(sitting(car), count >= 34);
        for (int wheel = 0; wheel < kWheels; ++wheel) {
            EXPECT_EQ(is_zero(pod_spring(car, wheel, kOne)), count > 7 * wheel);
        }
    }
}

TEST(Wing, FollowsTheSpeedWithHysteresis) {
    const struct {
        SpecialKind kind;
        Program program;
        int kmh;
        double on_the_way_up, on_the_way_down;
    } cases[] = {{kSpecialWing, Program::vexlin1, 70, 0, 1},
                 {kSpecialWing, Program::vexlin5, 59, 0, 0},
                 {kSpecialWingWide, Program::vexlin3, 100, 0, 1},
                 {kSpecialWingWide, Program::vexlin1, 150, 0, 0},
                 {kSpecialWingGradual, Program::vexlin3, 68, 0.48, 0.48}};
    for (const auto& c : cases) {
        Car car = special_car(c.kind, c.program);
        const auto wing_at = [&](int kmh) {
            car.speed = f(kmh / 3.6);
            for (int i = 0; i < 130; ++i) {
                wing_step(car);
            }
            return special_look(car, {}).wing_pos;
        };
        EXPECT_NEAR(wing_at(c.kmh), c.on_the_way_up, 0.01);
        wing_at(200);
        EXPECT_NEAR(wing_at(c.kmh), c.on_the_way_down, 0.01);
    }
}

}  // namespace
}  // namespace trov::sim::exact
