// The flow's thresholds met exactly and a unit either side: the machine test's lines, the clock's
// cap, the time limit, a licence's grades and the speed at which a car counts as stopped, and the
// words the display is handed.

#include <gtest/gtest.h>

#include "course/road.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/race/flow/progress.h"
#include "sim/race/flow/race_event.h"
#include "sim/race/flow/step/crossings.h"
#include "sim/race/flow/step/licence.h"
#include "tests/sim/race/running_race.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;

// Adding one to the bits gives the next larger number only for a positive value; a negative one
// would move further from zero, and the largest mantissa carries into the exponent as it should.
ee::F unit_above(ee::F value) {
    return ee::bits(value.bits + 1);
}

class FlowEdges : public testing::Test {
protected:
    // The race is declared first because members are initialised in order, and both the plan and
    // the step are built from it. The step works on the race's own cars, flow and events, so a
    // test sets them through either and reads the outcome back from the race.
    ExactRace race{crestpark("ANST0001", 1)};
    const CoursePlan plan{race.course->ai_course, race.constants.prep.wear};
    FlowStep step = {race.cars,         race.flow_inputs, race.flow, race.order, plan,
                     race.config_bytes, race.pit_inputs,  {},        {},         true,
                     race.events,       race.flow_list};
};

TEST_F(FlowEdges, TheMachineTestTimesItsLinesUpToTheOneThatEndsIt) {
    // The four distances all differ, so a line taken from the wrong entry shows up.
    const MachineLines lines = {ee::F(100), ee::F(200), ee::F(400), ee::F(9999)};
    const CourseQuery& course = *race.course->query;
    for (const int config_laps : {1, 2, 3}) {
        const int last = machine_test_line(config_laps);
        for (int sector = 0; sector <= last; ++sector) {
            const ee::F line =
                sector_line(Conductor::machine_test, config_laps, lines, course, sector);
            // The sector that ends the test takes the last entry, 9999, whatever its own index is,
            // and the entries between are passed over.
            const ee::F expected = sector < last ? lines[sector] : lines.back();
            EXPECT_EQ(line.bits, expected.bits) << "laps " << config_laps << ", sector " << sector;
        }
    }
}

TEST(RaceClock, AdvancesAfterTheCountdownAndStopsAtTheLongestTime) {
    // The longest time in the clock's own units, so that a clock held at the cap still converts to
    // kNoTime.
    constexpr std::uint32_t kLongest = kNoTime * kClockPerMs;
    struct Case {
        std::int32_t hold;
        std::uint32_t steps, from, to;
    };
    // A running clock gains 3000 / steps a tick: 50 at 60 steps and 60 at 50. A positive hold
    // stops it, a negative one does not, and zero steps must leave it unchanged. From 51 below the
    // cap a gain of 50 ends one short, from 50 below it lands on the cap, and from 49 below it
    // would overshoot by one and is held.
    for (const Case& c :
         {Case{0, 60, 3000, 3050}, Case{1, 60, 3000, 3000}, Case{-1, 50, 3000, 3060},
          Case{0, 0, 3000, 3000}, Case{0, 60, kLongest - 51, kLongest - 1},
          Case{0, 60, kLongest - 50, kLongest}, Case{0, 60, kLongest - 49, kLongest},
          Case{0, 60, kLongest, kLongest}}) {
        RaceFlow flow;
        flow.clock = c.from;
        RaceFlowInputs inputs;
        inputs.hold = c.hold;
        inputs.behaviour.steps = c.steps;
        race_clock(flow, inputs);
        EXPECT_EQ(flow.clock, c.to) << "from " << c.from << ", hold " << c.hold;
    }
}

TEST(RaceClock, ARaceIsOutOfTimeFromItsLimitOn) {
    // Inputs left at their defaults carry no limit, so even kNoTime is not out of time. A limit is
    // given in minutes and compared in milliseconds, the limit itself counting as out.
    RaceFlowInputs inputs;
    EXPECT_FALSE(inputs.out_of_time(kNoTime));
    inputs.time_limit = 3;
    EXPECT_FALSE(inputs.out_of_time(3 * kMsPerMinute - 1));
    EXPECT_TRUE(inputs.out_of_time(3 * kMsPerMinute));
    EXPECT_TRUE(inputs.out_of_time(3 * kMsPerMinute + 1));
}

TEST_F(FlowEdges, ALicenceTimeOnALimitEarnsThatGrade) {
    step.inputs.licence_limits = {61'000, 62'500, 64'000};
    struct Case {
        std::uint32_t time;
        Grade grade;
    };
    // Each limit belongs to the better grade: 62'500 is still silver and 62'501 is bronze. A time
    // of zero means no time was set and must not pass as the fastest gold.
    for (const Case& c :
         {Case{0, kGradeNoTime}, Case{1, kGradeGold}, Case{61'000, kGradeGold},
          Case{61'001, kGradeSilver}, Case{62'500, kGradeSilver}, Case{62'501, kGradeBronze},
          Case{64'000, kGradeBronze}, Case{64'001, kGradeFailed}}) {
        // Both are cleared so that the last case's finish and grade cannot carry over into this
        // one.
        race.cars[0].finished = 0;
        race.flow.result_grade = kGradeNone;
        licence_end(step, 0, c.time);
        EXPECT_EQ(race.flow.result_grade, c.grade) << c.time << " ms";
    }
}

/// A velocity in the plane whose magnitude, as the judge works it out, is `speed` to the bit, or
/// the first one past it.
Vec3 moving_at(ee::F speed, bool past) {
    // Rounding in the squares and the root can leave no x alone whose magnitude has exactly the
    // wanted bits. A small y, up to 0.0255, shifts the sum slightly until some x within 64 units
    // of the speed gives them. The speed must be positive, with bits of at least 64, or the lower
    // bound wraps.
    for (int k = 0; k < 256; ++k) {
        const ee::F y = ee::from_host(1e-4f * static_cast<float>(k));
        for (ee::F x = ee::bits(speed.bits - 64); x.bits < speed.bits + 64;
             x = ee::bits(x.bits + 1)) {
            // The zero third component stays in the sum to repeat the judge's arithmetic step by
            // step, since the result must agree to the last bit.
            const ee::F magnitude = ee::sqrt(x * x + y * y + ee::kZero * ee::kZero);
            if (past ? speed < magnitude : magnitude == speed) {
                return {x, y, ee::kZero};
            }
        }
    }
    ADD_FAILURE() << "no velocity gives " << std::hex << speed.bits;
    return {};
}

TEST_F(FlowEdges, ACarInTheStopBoxHasStoppedAtTheStoppedSpeedAndNotAUnitAbove) {
    step.inputs.finish_kind = kFinishByStopping;
    step.inputs.licence_limits = {61'000, 62'500, 64'000};
    Car& car = race.cars[0];
    for (Ground& ground : car.g) {
        ground.flags |= course::road_flag::stop_box;
    }
    struct Case {
        Program rule;
        std::uint32_t stopped;  ///< The speed, as bits.
    };
    // The speeds are written as bits because programs differ by only a unit or two in the last
    // place: vexlin5's lies one below ntsc_u's, and vexlin4's two below pal's.
    for (const Case& c : {Case{Program::ntsc_u, 0x3E8E38E4}, Case{Program::vexlin5, 0x3E8E38E3},
                          Case{Program::pal, 0x3ED55556}, Case{Program::vexlin4, 0x3ED55554}}) {
        car.behaviour.set_rule(Rule::licence_test_stop, c.rule);
        for (const bool past : {false, true}) {
            // The round at the stopped speed comes first and finishes the car, so without this
            // reset the faster round would find it finished already.
            car.finished = 0;
            car.x530 = 0;
            car.vel = moving_at(ee::bits(c.stopped), past);
            judge_licence(step);
            EXPECT_EQ(car.finished != 0, !past)
                << "program " << static_cast<int>(c.rule) << (past ? ", a unit past" : "");
        }
    }
}

TEST_F(FlowEdges, AMoveOfHalfALapIsTakenAsTheCarsOwnAndAnyLongerAsOverTheLine) {
    Car& car = race.cars[0];
    car.laps = 2;
    const ee::F half = race.course->query->length * ee::kHalf;
    const ee::F from = ee::F(300);
    struct Case {
        ee::F from, to;
        bool wrong_way;
        int laps;
    };
    // Exactly half a lap back is the car's own reversing and keeps 2 laps; one unit more is read
    // as a short move forward over the line and gives 3. Forward it mirrors this: half a lap keeps
    // 2, and one unit more is read as backing over the line, which leaves 1.
    for (const Case& c :
         {Case{from + half, from, true, 2}, Case{unit_above(from + half), from, false, 3},
          Case{from, from + half, false, 2}, Case{from, unit_above(from + half), true, 1}}) {
        car.laps = 2;
        car.lap_base = 0;
        // The car holds where the tick ended, and the place where it began is passed to the call.
        car.f3e4 = c.to;
        EXPECT_EQ(line_crossings(step, 0, c.from), c.wrong_way)
            << ee::to_host(c.from) << " to " << ee::to_host(c.to);
        // A crossing backwards is owed in lap_base and not taken off laps, so only the difference
        // shows it.
        EXPECT_EQ(car.laps - car.lap_base, c.laps)
            << ee::to_host(c.from) << " to " << ee::to_host(c.to);
    }
}

TEST_F(FlowEdges, ACarThatBeganItsTickOnASectorLineDoesNotCrossItAgain) {
    race.flow.clock = 30'000;
    Car& car = race.cars[0];
    car.laps = 1;
    const RaceFlowInputs& in = race.flow_inputs;
    const ee::F line = sector_line(step.mode(), in.config_laps, in.machine_lines, *in.course, 0);
    // A line counts when a tick ends on it, not when one starts there, so a car that stops exactly
    // on a line is not timed twice.
    car.f3e4 = line + ee::F(2);
    line_crossings(step, 0, line);
    EXPECT_EQ(car.sector, 0);
    EXPECT_TRUE(race.events.empty());
}

TEST(RaceEvent, ATopSpeedIsShownInTenthsUpTo9999) {
    struct Case {
        float speed;
        std::uint32_t tenths;
    };
    // Tenths are cut off, not rounded: 999.875 gives 9998. Negative speeds show as 0, and those
    // from 1000 up are held at 9999.
    for (const Case& c : {Case{0, 0}, Case{-3, 0}, Case{999.875f, 9998}, Case{999.9375f, 9999},
                          Case{1000, 9999}, Case{5000, 9999}}) {
        const RaceEvent event{.kind = Kind::top_speed, .car = 2, .speed = ee::from_host(c.speed)};
        // The car takes the low four bits and the tenths lie above them.
        EXPECT_EQ(display_word(event), c.tenths << 4 | 2) << c.speed;
    }
}

TEST(RaceEvent, EveryBitOfATimesWordCounts) {
    for (const Kind kind : {Kind::time, Kind::difference, Kind::laps_behind, Kind::logger_mark}) {
        // A negative value fills the upper bits, so a mask that drops any of them fails: -8
        // shifted up by four, with car 3 below, is 0xFFFFFF83.
        const std::uint32_t word = display_word(RaceEvent::timed(kind, 3, -8));
        EXPECT_EQ(word & display_bits(kind), word);
        EXPECT_EQ(word, 0xFFFF'FF83u);
    }
    const std::uint32_t lap = display_word({.kind = Kind::lap, .car = 5, .lap = 12});
    EXPECT_EQ(lap & display_bits(Kind::lap), lap);
}

}  // namespace
}  // namespace trov::sim::exact
