// The pit lane's points met exactly and a unit either side: the entry, the box, the end of the
// speed limit, the releases, the lap line, and the last lap after which nobody stops.

#include <gtest/gtest.h>

#include <vector>

#include "sim/ai/plan/course_plan.h"
#include "sim/car/start/start_states.h"
#include "sim/race/flow/hud_message.h"
#include "sim/race/flow/step/pit_lane.h"
#include "tests/sim/race/running_race.h"

namespace trov::sim::exact {
namespace {

// Takes one car through pit_lane a single step at a time, with its former and present places one
// representable value apart, so that the strictness of a comparison shows. A PitEdges test sets
// the control kind, moves a stop point where it needs to, calls visit, and then reads driver_kind
// or shown(). StopPoints answers for the stop distances itself and passes the rest on to the
// course's plan. RaceOver does without the fixture and asks race_over directly. The two unit
// helpers step the raw bits by one, which gives the neighbouring lower or higher number for values
// above zero.
ee::F unit_below(ee::F value) {
    return ee::bits(value.bits - 1);
}

ee::F unit_above(ee::F value) {
    return ee::bits(value.bits + 1);
}

/// The course's plan with stop points of the test's own choosing.
class StopPoints final : public AiPlan {
public:
    // The distances are copied, so a test can overwrite them while the course's plan keeps its
    // own. The plan itself is held by reference and has to outlive this object.
    explicit StopPoints(const CoursePlan& course) : course_(course) {
        for (int i = 0; i < course.stop_count(); ++i) {
            points.push_back(course.stop_distance(i));
        }
    }

    StopZone* stop_zone() const override { return course_.stop_zone(); }
    ee::F braking(Car& car) const override { return course_.braking(car); }
    ee::F target(const Car& car, int line, int point, ee::F distance, ee::F& dx,
                 ee::F& dy) const override {
        return course_.target(car, line, point, distance, dx, dy);
    }
    ee::F line_heading(const Car& car, int line, int point, ee::F distance) const override {
        return course_.line_heading(car, line, point, distance);
    }
    void speed_control(Car& car, ee::F target_speed, ee::F gain) const override {
        course_.speed_control(car, target_speed, gain);
    }
    bool request_line(Car& car, int choice, bool immediate) const override {
        return course_.request_line(car, choice, immediate);
    }
    void replan(Car& car) const override { course_.replan(car); }
    int lane_left(int line, int point, ee::F distance) const override {
        return course_.lane_left(line, point, distance);
    }
    int lane_right(int line, int point, ee::F distance) const override {
        return course_.lane_right(line, point, distance);
    }
    ee::F lap_length() const override { return course_.lap_length(); }
    int stop_count() const override { return static_cast<int>(points.size()); }
    // at() throws on an index outside the points, so a wrong point number fails the test instead
    // of reading past the vector.
    ee::F stop_distance(int i) const override { return points.at(i); }

    std::vector<ee::F> points;

private:
    const CoursePlan& course_;
};

// Points of the stop line, as the pit lane numbers them.
constexpr int kTurnIn = 0;
constexpr int kEntry = 1;
// Points near the start of the stop line are numbered from 0; the fixture finds the last ones by
// counting back from the end, which holds however many points lie between.
constexpr int kFirstBox = 3;

class PitEdges : public testing::Test {
protected:
    PitEdges() {
        // One more than fresh wear gives the car a reason to stop. The test of a car with nothing
        // to do puts the wear back to fresh_wear.
        car().w[0].wear = race.pit_inputs.wear.fresh_wear + ee::kOne;
        // Both are copies taken before a test runs, so a later write to plan.points does not move
        // them.
        limit_end = plan.points[plan.points.size() - 3];
        player_release = plan.points[plan.points.size() - 2];
    }

    Car& car() { return race.cars[0]; }

    /// Where the car stands, `at` counted on past the line as the pit lane counts it.
    ee::F on_lap(ee::F at) const { return at >= lap ? at - lap : at; }

    /// Moves the car from `from` to `at` and takes it through the pit lane's step.
    void visit(ee::F from, ee::F at, std::uint8_t task, bool in_lane, std::uint8_t flags = 0) {
        // The task is set anew on each visit, so a second visit in a test does not start from the
        // first one's result. Control, speed and wear are left as the test set them.
        car().driver_kind = task;
        car().x535 = (in_lane ? kCarInPitLane : 0) | flags;
        // Cleared first, so that what shown() returns afterwards comes from this step.
        car().x51c = static_cast<std::uint8_t>(HudMessage::none);
        car().x51d = 0;
        car().f3e4 = on_lap(at);
        // The car already stands at its new place, and the former one goes in as an argument;
        // pit_lane judges the stretch between the two.
        pit_lane(step, 0, on_lap(from));
    }

    HudMessage shown() { return static_cast<HudMessage>(car().x51c); }

    // The order of these members matters: the plans, the lap length and the step are built from
    // the race, and the step also from the two vectors above it.
    ExactRace race{crestpark("ECR0001", 1)};
    const CoursePlan course_plan{race.course->ai_course, race.constants.prep.wear};
    StopPoints plan{course_plan};
    const ee::F lap = race.course->query->length;
    ee::F limit_end, player_release;
    std::vector<std::uint8_t> contact = std::vector<std::uint8_t>(1, 0);
    std::vector<std::uint8_t> wall = std::vector<std::uint8_t>(1, 0);
    FlowStep step = {race.cars,         race.flow_inputs, race.flow, race.order, plan,
                     race.config_bytes, race.pit_inputs,  contact,   wall,       true,
                     race.events,       race.flow_list};
};

// A point counts as reached when the former place is short of it and the new one is on it or past
// it. From a unit below onto the entry is a hit; from the entry to a unit above is not, so one
// crossing is not taken twice.
TEST_F(PitEdges, APlayerEntersThePitsOnReachingTheEntryNotOnLeavingIt) {
    ASSERT_TRUE(race.pit_inputs.pits_on);
    const ee::F entry = plan.points[kEntry];
    car().control = kControlPad;
    visit(unit_below(entry), entry, kDriverOwn, true);
    EXPECT_EQ(car().driver_kind, kDriverPitEntry) << "arriving on the entry";
    visit(entry, unit_above(entry), kDriverOwn, true);
    EXPECT_EQ(car().driver_kind, kDriverOwn) << "leaving the entry";
}

TEST_F(PitEdges, ACarAtHalfALapIsOnThisLapsSideOfTheLine) {
    // A point half a lap past the line is never reached by a car at half a lap.
    const ee::F half = lap * ee::kHalf;
    // With a lap of 4000 the car stands at 2000 and the entry at 6000. Were half a lap counted as
    // lying past the line, the car would be at 2000 + 4000 = 6000 and would meet the entry.
    plan.points[kEntry] = half + lap;
    car().control = kControlPad;
    visit(half - ee::kOne, half, kDriverOwn, true);
    EXPECT_EQ(car().driver_kind, kDriverOwn);
}

TEST_F(PitEdges, ACarPushedIntoTheLaneGoesThroughItOnlyBeforeTheLine) {
    car().control = kControlAi;
    wall[0] = 1;
    visit(unit_below(unit_below(lap)), unit_below(lap), kDriverOwn, true);
    EXPECT_EQ(car().driver_kind, kDriverPitEntry);
    // on_lap turns lap into 0, so this step ends on the new lap, where the same push no longer
    // sends the car through the pits.
    visit(unit_below(lap), lap, kDriverOwn, true);
    EXPECT_EQ(car().driver_kind, kDriverOwn);
}

TEST_F(PitEdges, ACarTurnsInOnlyWhereItReachesTheTurnIn) {
    const ee::F turn_in = plan.points[kTurnIn];
    car().control = kControlAi;
    for (const bool reached : {true, false}) {
        // The second case stops one unit short of the turn-in; the wish to pit is the same in
        // both, so the place alone decides.
        const ee::F at = reached ? turn_in : unit_below(turn_in);
        visit(unit_below(at), at, kDriverOwn, false, kCarWantsPit);
        EXPECT_EQ(car().driver_kind, reached ? kDriverPitEntry : kDriverOwn);
    }
}

TEST_F(PitEdges, ACarBoundForThePitsOutsideTheLaneGivesUpFromTheEntryOn) {
    car().control = kControlAi;
    const ee::F entry = plan.points[kEntry];
    visit(unit_below(unit_below(entry)), unit_below(entry), kDriverPitEntry, false);
    EXPECT_EQ(car().driver_kind, kDriverPitEntry);
    visit(unit_below(entry), entry, kDriverPitEntry, false);
    EXPECT_EQ(car().driver_kind, kDriverOwn);

    // An entry on the line itself is never given up at.
    plan.points[kEntry] = lap;
    // The car ends this step at 0, not at lap, and so keeps its task although it has come to the
    // entry.
    visit(unit_below(lap), lap, kDriverPitEntry, false);
    EXPECT_EQ(car().driver_kind, kDriverPitEntry);
}

TEST_F(PitEdges, ACarThatHasNothingToDoLeavesTheBoxHalfAMetreOn) {
    car().control = kControlAi;
    car().w[0].wear = race.pit_inputs.wear.fresh_wear;
    // pit_box serves directly as an index among the stop line's points, without kFirstBox added.
    const ee::F away = plan.stop_distance(car().pit_box) + ee::kHalf;
    visit(unit_below(unit_below(away)), unit_below(away), kDriverPitStop, true);
    EXPECT_EQ(car().driver_kind, kDriverPitStop);
    visit(unit_below(away), away, kDriverPitStop, true);
    EXPECT_EQ(car().driver_kind, kDriverPitExit);
}

TEST_F(PitEdges, ACarLeavingThePitsOutsideTheLaneIsHandedBackFromTheEntryToTheLine) {
    car().control = kControlAi;
    const ee::F entry = plan.points[kEntry];
    struct Case {
        ee::F at;
        bool handed_back;
    };
    // The four cases are the two ends of a half-open range: the entry belongs to it, the line does
    // not, since a car at lap stands at 0.
    for (const Case& c : {Case{unit_below(entry), false}, Case{entry, true},
                          Case{unit_below(lap), true}, Case{lap, false}}) {
        visit(unit_below(c.at), c.at, kDriverPitExit, false);
        EXPECT_EQ(car().driver_kind, c.handed_back ? kDriverOwn : kDriverPitExit)
            << ee::to_host(c.at) << " m";
    }
}

TEST_F(PitEdges, APlayerLeavingThePitsIsToldOfTheLaneUntilTheSpeedLimitEnds) {
    car().control = kControlPad;
    visit(unit_below(unit_below(limit_end)), unit_below(limit_end), kDriverPitExit, true);
    EXPECT_EQ(shown(), HudMessage::pit_lane);
    visit(unit_below(limit_end), limit_end, kDriverPitExit, true);
    EXPECT_EQ(shown(), auto_drive_message(car()));
}

TEST_F(PitEdges, APlayerGoingBackOverTheLimitsEndDrivesThrough) {
    car().control = kControlPad;
    car().speed = ee::F(-5);
    struct Case {
        ee::F from, at;
        // The task expected after the step; the car goes into each case as kDriverOwn.
        std::uint8_t task;
        HudMessage message;
    };
    const ee::F first_box = plan.points[kFirstBox];
    // Backing from just above the limit's end onto it starts the drive through, with its own
    // message. Otherwise the wrong-way message depends on the new place, which must lie strictly
    // between the first box and the player's release: on either point there is none, a unit inside
    // there is.
    for (const Case& c : {
             Case{unit_above(limit_end), limit_end, kDriverPitExit, HudMessage::pit_wrong_entry},
             Case{limit_end, unit_below(limit_end), kDriverOwn, HudMessage::wrong_way_in_pits},
             Case{unit_above(first_box), first_box, kDriverOwn, HudMessage::none},
             Case{first_box, unit_above(first_box), kDriverOwn, HudMessage::wrong_way_in_pits},
             Case{player_release, player_release, kDriverOwn, HudMessage::none},
             Case{player_release, unit_below(player_release), kDriverOwn,
                  HudMessage::wrong_way_in_pits},
         }) {
        visit(c.from, c.at, kDriverOwn, true, kCarWrongWay);
        EXPECT_EQ(car().driver_kind, c.task) << ee::to_host(c.from) << " to " << ee::to_host(c.at);
        EXPECT_EQ(shown(), c.message) << ee::to_host(c.from) << " to " << ee::to_host(c.at);
    }
}

// With three laps to run, a car whose count is 3 is over from exactly half a lap on, and not a
// unit before. A count of 4 is over even below half.
TEST(RaceOver, NobodyStopsOnceTheLastLapHasBegun) {
    ExactRace race{crestpark("ECR0001", 1)};
    RaceFlowInputs inputs = race.flow_inputs;
    inputs.race_laps_to_run = 3;
    const ee::F half = race.course->query->length * ee::kHalf;
    struct Case {
        int laps;
        ee::F at;
        bool over;
    };
    for (const Case& c :
         {Case{3, half, true}, Case{2, half, false}, Case{3, unit_below(half), false},
          Case{4, unit_below(half), true}, Case{3, unit_above(half), true}}) {
        Car car;
        car.laps = static_cast<std::int16_t>(c.laps);
        car.f3e4 = c.at;
        EXPECT_EQ(race_over(car, inputs, 0), c.over) << c.laps << " laps, " << ee::to_host(c.at);
    }
}

}  // namespace
}  // namespace trov::sim::exact
