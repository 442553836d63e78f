#include "sim/build/mode_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "sim/car/car.h"
#include "sim/course/ai_course.h"
#include "tests/sim/build/test_car.h"

namespace trov::sim::exact {
namespace {

using ee::F;
using enum Conductor;

TEST(RaceConfiguration, IsGatheredFromTheEventRecord) {
    Bytes record(488);
    std::iota(record.begin() + 400, record.end(), 0);
    EXPECT_EQ(race_config(record),
              (RaceConfig{8,  9,  10, 0,  12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                          24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 0,  0,  0,  0,
                          36, 0,  38, 0,  39, 40, 41, 0,  44, 42, 43, 0,  45, 46, 47, 48,
                          49, 4,  0,  50, 51, 0,  0,  0,  84, 0,  86, 87, 0,  0,  0,  0}));
    record.pop_back();
    EXPECT_THROW(race_config(record), std::runtime_error);
    EXPECT_THROW(race_course_category(Bytes(8)), std::runtime_error);
}

TEST(ModeRules, EachModeRunsItsServices) {
    // Pits, pit mode, the three course-out levels, catch-up, its mode, wear.
    const std::pair<Conductor, std::array<int, 8>> modes[] = {
        {single_player, {1, 0, 0, 0, 0, 1, 0, 1}},    {time_trial, {0, 3, 1, 1, 1, 0, -1, 0}},
        {licence, {0, 3, 1, 1, 1, 0, -1, 0}},         {free_run, {0, 0, 1, 0, 0, 0, -1, 0}},
        {battle_split, {1, 0, 0, 0, 0, 1, 0, 1}},     {battle_ilink, {1, 0, 0, 0, 0, 1, 0, 1}},
        {machine_test, {1, 0, 1, 0, 0, 0, -1, 0}},    {free_practice, {1, 0, 0, 0, 0, 0, -1, 1}},
        {licence_pace_car, {0, 3, 1, 1, 1, 1, 0, 0}},
    };
    for (const auto& [mode, expected] : modes) {
        RaceConfig config{};
        const CourseOut out = course_out_rule(mode, 0, Program::pal);
        const std::array<int, 8> found = {has_pits(mode),
                                          pit_mode(mode, 0, Program::pal),
                                          out.active,
                                          out.stretch_level,
                                          out.soft_level,
                                          rubber_band_answer(mode, config, 1, Program::pal),
                                          rubber_band_mode(mode, config),
                                          wear_answer(mode, config, 0, 1, Program::pal)};
        EXPECT_EQ(found, expected) << conductor_name(mode);
        EXPECT_FALSE(wear_answer(mode, config, kDirtCourse, 1, Program::pal));
        EXPECT_EQ(course_out_rule(mode, kDirtCourse, Program::pal).soft_level, 0);
    }
    EXPECT_EQ(pit_mode(time_trial, kDirtCourse, Program::pal), 0);
    EXPECT_EQ(pit_mode(licence, 0, Program::vexlin1), 0);
    EXPECT_EQ(course_out_rule(licence, 0, Program::vexlin1).soft_level, 0);
}

TEST(ModeRules, ABattleOffersLevelsOfCatchUpOrOfWearByRelease) {
    const ProgramData program = test::sample_program_data();
    const auto battle = [&](Program release) {
        RaceConfig config{};
        rubber_band_answer(battle_split, config, 1, release);
        wear_answer(battle_split, config, 0, 1, release);
        return std::pair(rubber_band_params(config, true), wear_params(config, program, true));
    };
    const auto [band, wear] = battle(Program::ntsc_u);
    EXPECT_EQ(band.up_far, F(1000));
    EXPECT_EQ(band.base.bits, 0x3F7FFFFFu);
    EXPECT_EQ(wear.wear_limit, F(210000));
    EXPECT_EQ(wear.fresh_wear, F(-20000));
    EXPECT_EQ(wear.pit_grip.bits, 0x3F68F5C2u);
    EXPECT_EQ(battle(Program::ntsc_j).first.up_far, F(200));
    EXPECT_EQ(battle(Program::ntsc_j).second.wear_limit, F(420000));
}

// The event's bytes in their units: the slow-down's share in percent, its near gap in metres and
// its far gap in tens of metres, and the tyres' slip cap in hundredths.
TEST(ModeRules, TheRubberBandAndTheWearReadTheirUnits) {
    RaceConfig config{};
    config[config_at::kSlowDown] = 30;
    config[config_at::kSlowDown + 1] = 20;
    config[config_at::kSlowDown + 2] = 15;
    const RubberBand band = rubber_band_params(config, true);
    EXPECT_NEAR(ee::to_host(band.down), 0.3, 1e-7);
    EXPECT_EQ(band.down_near, F(20));
    EXPECT_EQ(band.down_far, F(150));

    ProgramData program = test::sample_program_data();
    program.poke(ProgramData::Table::static_physics, 142, 35);
    wear_answer(battle_split, config, 0, 1, Program::ntsc_u);
    EXPECT_NEAR(ee::to_host(wear_params(config, program, true).slip_cap), 0.35, 1e-7);
}

TEST(ModeRules, WearStagesOutOfOrderTurnWearOff) {
    const ProgramData program = test::sample_program_data();
    RaceConfig config{};
    wear_answer(battle_ilink, config, 0, 2, Program::ntsc_u);
    EXPECT_EQ(race_inputs(program, battle_ilink, config, true, 0).prep.wear.mid_wear, F(150000));
    config[config_at::kWearSecondKnee] = config[config_at::kWearEnd];
    EXPECT_EQ(wear_params(config, program, true).wear_limit.bits, 0u);
}

// Each stage must lie beyond the one before it in distance and in grip lost, and the pit's loss
// below the last stage's: a stage level with its neighbour, or a pit loss level with the last
// stage's, turns wear off; a unit apart keeps it on.
TEST(ModeRules, WearStagesLevelWithTheirNeighboursTurnWearOff) {
    using namespace config_at;
    const ProgramData program = test::sample_program_data();
    RaceConfig staged{};
    wear_answer(battle_ilink, staged, 0, 2, Program::ntsc_u);
    ASSERT_FALSE(is_zero(wear_params(staged, program, true).wear_limit));
    // Each byte against the one it must stay below.
    const struct {
        std::size_t byte, level_with;
    } cases[] = {
        {kWearFirstKnee + 1, kWearSecondKnee + 1},
        {kWearSecondKnee + 1, kWearEnd + 1},
        {kWearPitLoss, kWearEnd + 1},
    };
    for (const auto& [byte, level_with] : cases) {
        RaceConfig config = staged;
        config[byte] = static_cast<std::uint8_t>(config[level_with] - 1);
        EXPECT_FALSE(is_zero(wear_params(config, program, true).wear_limit)) << byte;
        config[byte] = config[level_with];
        EXPECT_TRUE(is_zero(wear_params(config, program, true).wear_limit)) << byte;
    }
}

TEST(ModeRules, ThePitStretchLiesBetweenTheInnerLandmarks) {
    AiCourse course;
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(course_out_rule(licence, 0, course, Program::pal).has_stretch);
        course.lines[line::stops].push_back({.distance = F(10 * i), .heading = F(i + 1)});
    }
    const CourseOut out = course_out_rule(licence, 0, course, Program::pal);
    EXPECT_EQ(out.stretch_start, F(10));
    EXPECT_EQ(out.stretch_end, F(40));
    EXPECT_EQ(pit_box_heading(course, 5), F(6));
    EXPECT_EQ(pit_box_heading(course, 6), F(0));
    EXPECT_EQ(pit_box_heading(course, -1), F(0));
}

// A stop's heading is read only for an index among the stops: the first is one, and the place
// just past the last, whose memory still holds a stop taken away, is none.
TEST(ModeRules, APitBoxHeadingIsReadOnlyAmongTheStops) {
    AiCourse course;
    std::vector<AiPoint>& stops = course.lines[line::stops];
    for (int i = 0; i < 4; ++i) {
        stops.push_back({.distance = F(10 * i), .heading = F(i + 1)});
    }
    stops.pop_back();
    EXPECT_EQ(pit_box_heading(course, 0), F(1));
    EXPECT_EQ(pit_box_heading(course, 2), F(3));
    EXPECT_EQ(pit_box_heading(course, 3), F(0));
    EXPECT_EQ(pit_box_heading(course, -1), F(0));
}

TEST(ModeRules, EveryModeHasItsNameAndNoOtherValueDoes) {
    EXPECT_STREQ(conductor_name(single_player), "single player");
    EXPECT_STREQ(conductor_name(licence_pace_car), "licence (pace car)");
    EXPECT_STREQ(conductor_name(static_cast<Conductor>(9)), "?");
    EXPECT_STREQ(conductor_name(static_cast<Conductor>(255)), "?");
}

TEST(ModeRules, OnlyAHardWallHitOrACarSpoilsATimedRun) {
    const auto spoiled = [](Conductor mode, int kind, int strength) {
        Car car;
        car.p.inv_mass = ee::from_host(1 / 1024.0f);
        hit_course_out(car, mode, kind, F(strength));
        return car.course_out != 0;
    };
    EXPECT_FALSE(spoiled(licence, 0, 10240));
    EXPECT_TRUE(spoiled(licence, 0, 10241));
    EXPECT_TRUE(spoiled(time_trial, 2, 0));
    EXPECT_FALSE(spoiled(single_player, 2, 0));

    // A car of 5025 kg whose strike comes to a last place over the limit.
    Car heavy;
    heavy.p.inv_mass = ee::bits(0x3950ABFE);
    hit_course_out(heavy, licence, 0, ee::bits(0x47444A01));
    EXPECT_NE(heavy.course_out, 0);
}

}  // namespace
}  // namespace trov::sim::exact
