#include "sim/tick/tick.h"

#include <gmock/gmock.h>

#include "sample/cars/catalogue.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/car/image/image.h"
#include "sim/car/special_state.h"
#include "sim/course/ai_course.h"
#include "tests/sim/car/physics/skid_pad.h"

namespace trov::sim::exact {
namespace {

/// Three parked pods of a later release, on a course without AI lines.
class Tick : public testing::Test {
protected:
    Tick() {
        for (Car& car : cars) {
            car.p.special = kSpecialPod;
            car.finished = 1;
        }
    }

    void step() {
        const CoursePlan plan(no_lines_, pad.race.prep.wear);
        tick(
            cars, inputs, pad.race, plan, [&](std::span<Car>) { calls.push_back(kCollision); },
            nullptr, random_,
            [&](int car, const ChassisOutputs&, Vu0Random&) { calls.push_back(car); }, nullptr);
    }

    static constexpr int kCollision = -1;

    SkidPad pad{sample::sample_cars()[0].label, Behaviour::of(Program::vexlin3)};
    std::vector<Car> cars = std::vector<Car>(3, pad.car);
    std::vector<CarInputs> inputs = std::vector<CarInputs>(3);
    std::vector<int> calls;

private:
    AiCourse no_lines_{};
    Vu0Random random_;
};

TEST_F(Tick, GivesEachCarItsOwnInputsAndLeavesAPosedOneAlone) {
    inputs[1].posed = 1;
    inputs[1].pad.throttle = inputs[2].pad.throttle = 1;
    const Car posed = cars[1];
    step();
    EXPECT_THAT(calls, testing::ElementsAre(kCollision, 0, 2));
    EXPECT_EQ(first_difference(cars[1], posed), "");
    EXPECT_TRUE(is_zero(cars[0].throttle_pedal));
    EXPECT_FALSE(is_zero(cars[2].throttle_pedal));
}

TEST_F(Tick, TheFirstCarsRulesDecideWhetherSpecialCarsRun) {
    cars[0].behaviour.set_rule(Rule::layout7_step, Program::ntsc_u);
    step();
    EXPECT_EQ(special_state<PodState>(cars[2]).mood, 0);
    std::swap(cars[0], cars[2]);
    step();
    EXPECT_NE(special_state<PodState>(cars[2]).mood, 0);
}

}  // namespace
}  // namespace trov::sim::exact
