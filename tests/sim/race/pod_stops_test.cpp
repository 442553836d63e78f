// A pod race's stop zone at its edges: a zone that just fits the lap, a stop made at the zone's
// very start, a zone missed at its very end, and stops counted only when owed.

#include <gtest/gtest.h>

#include "sim/ai/plan/course_plan.h"
#include "sim/car/special/pod.h"
#include "sim/car/special_state.h"
#include "sim/race/flow/hud_message.h"
#include "sim/race/flow/step/pod_race.h"
#include "tests/sim/race/running_race.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;

// Tests stop_zone_setup on its own and then judge_pod_stops on a race that is never stepped.
// PodStops lays a zone from 1000 to 1050 and puts both cars on lap 1, so that each owes one stop.
// A test sets a car with place, which also clears its message, calls judge_pod_stops, and reads
// the count in the zone or the message byte on the car.
TEST(StopZone, AZoneIsKeptWhereItFitsTheLap) {
    const Behaviour vexlin = Behaviour::of(Program::vexlin1);
    const ee::F length(3000);
    struct Case {
        std::int16_t start;
        std::uint8_t spacing;
        bool active;
        float base;
    };
    // A zone is kept when its start plus its spacing is at most the lap: 2950 + 50 = 3000 fits,
    // 2951 + 50 does not. A negative start counts back from the lap's end, so -50 becomes 2950,
    // -49 becomes 2951 and is dropped, and -3000 becomes 0.
    for (const Case& c :
         {Case{2950, 50, true, 2950}, Case{2951, 50, false, 0}, Case{3000, 10, false, 0},
          Case{-50, 50, true, 2950}, Case{-49, 50, false, 0}, Case{-3000, 10, true, 0}}) {
        const StopZone zone =
            stop_zone_setup(c.start, c.spacing, vexlin, kFinishPodRace, length, 3);
        EXPECT_EQ(zone.active, c.active) << c.start << " for " << int{c.spacing};
        if (c.active) {
            EXPECT_EQ(ee::to_host(zone.base), c.base) << c.start;
        }
    }
}

class PodStops : public testing::Test {
protected:
    PodStops() {
        race.flow.stop_zone =
            stop_zone_setup(1000, 50, Behaviour::of(Program::vexlin1), kFinishPodRace, lap, 2);
        race.cars[0].laps = 1;
        race.cars[0].control = kControlPad;
        race.cars[1].laps = 1;
    }

    /// Puts the car at `at`, sitting or not, with its four wheels in the box or not.
    void place(int index, ee::F at, bool sits, bool in_box) {
        Car& car = race.cars[index];
        car.f3e4 = at;
        car.x51c = static_cast<std::uint8_t>(HudMessage::none);
        car.x51d = 0;
        for (Ground& ground : car.g) {
            ground.flags = in_box ? course::road_flag::stop_box : 0;
        }
        PodState pod = special_state<PodState>(car);
        pod.stop_count = 0;
        // Looks for the first stop_count at which sitting() gives the wanted answer, so the rule
        // for sitting is not repeated here. The bound ends the search at 255.
        for (; sits != sitting_with(car, pod) && pod.stop_count < 255; ++pod.stop_count) {
        }
        set_special_state(car, pod);
    }

    // Writes the state into the car and leaves it there, since sitting() reads it from the car.
    static bool sitting_with(Car& car, const PodState& pod) {
        set_special_state(car, pod);
        return sitting(car);
    }

    std::uint8_t stops(int index) const { return race.flow.stop_zone.laps[index]; }

    ExactRace race{crestpark("ANST0001", 2)};
    const ee::F lap = race.course->query->length;
    const CoursePlan plan{race.course->ai_course, race.constants.prep.wear};
    FlowStep step = {race.cars,         race.flow_inputs, race.flow, race.order, plan,
                     race.config_bytes, race.pit_inputs,  {},        {},         true,
                     race.events,       race.flow_list};
};

TEST_F(PodStops, TheComputerStopsOncePastTheZonesStart) {
    race.cars[1].control = kControlAi;
    const ee::F base = race.flow.stop_zone.base;
    place(1, base, true, false);
    judge_pod_stops(step);
    EXPECT_EQ(stops(1), 0) << "on the zone's start";
    // The computer's stop counts from one unit past the start, and with no wheel in the box.
    place(1, ee::bits(base.bits + 1), true, false);
    judge_pod_stops(step);
    EXPECT_EQ(stops(1), 1);
    judge_pod_stops(step);
    EXPECT_EQ(stops(1), 1) << "a stop is owed once a lap";
}

TEST_F(PodStops, APlayerMissesTheZoneOnlyPastItsEnd) {
    const StopZone& zone = race.flow.stop_zone;
    const ee::F end = zone.base + zone.spacing;
    place(0, end, false, false);
    judge_pod_stops(step);
    EXPECT_EQ(static_cast<HudMessage>(race.cars[0].x51c), HudMessage::none);
    place(0, ee::bits(end.bits + 1), false, false);
    judge_pod_stops(step);
    EXPECT_EQ(static_cast<HudMessage>(race.cars[0].x51c), HudMessage::stop_missed);
    // Having missed the zone does not cancel the stop owed: back on the very end, sitting in the
    // box, the player still gets it counted.
    place(0, end, true, true);
    judge_pod_stops(step);
    EXPECT_EQ(stops(0), 1);
}

TEST_F(PodStops, StopsAreCountedUpTo255) {
    // With 300 laps a stop is still owed at 255, so it is the cap that holds the second call
    // there; one more would wrap a byte to 0.
    race.cars[0].laps = 300;
    race.flow.stop_zone.laps[0] = 254;
    place(0, race.flow.stop_zone.base, true, true);
    judge_pod_stops(step);
    EXPECT_EQ(stops(0), 255);
    judge_pod_stops(step);
    EXPECT_EQ(stops(0), 255);
}

}  // namespace
}  // namespace trov::sim::exact
