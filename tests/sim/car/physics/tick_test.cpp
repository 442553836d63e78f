#include "sim/tick/tick.h"

#include <gmock/gmock.h>

#include "sample/cars/catalogue.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/ai/relations/pass_by.h"
#include "sim/ai/relations/race_gap.h"
#include "sim/car/axes.h"
#include "sim/car/image/image.h"
#include "sim/car/special/pod.h"
#include "sim/car/special_state.h"
#include "sim/car/start/start_states.h"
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

TEST_F(Tick, APodCountsTheTicksItStandsOnItsHandbrake) {
    inputs[0].pad.flags = PadFrame::kAnalogThird;
    inputs[0].pad.third = PadFrame::kFullScale;
    step();
    step();
    EXPECT_EQ(special_state<PodState>(cars[0]).stop_count, 2);
    EXPECT_EQ(special_state<PodState>(cars[1]).stop_count, 0);
}

TEST_F(Tick, APodDuelsWithTheLastCarOfTheField) {
    RivalStates rival{};
    rival[0][2] = kPassAlongside;
    GapMatrix gaps;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i].index = static_cast<std::uint8_t>(i);
        cars[i].finished = 0;
    }
    gaps.take(cars, ee::F(1000));
    pad.race.later.rival = &rival;
    pad.race.later.gaps = &gaps;
    pad.race.later.course_length = ee::F(1000);
    step();
    EXPECT_EQ(special_state<PodState>(cars[0]).mood & 0xF, kMoodDuelling);
    EXPECT_NE(special_state<PodState>(cars[1]).mood & 0xF, kMoodDuelling);
}

/// A car's requests as its callback reads them, made while it is called.
PerWheel<TyreEffect> requests_of(const ChassisOutputs& outputs) {
    PerWheel<TyreEffect> requests;
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        requests[wheel] = outputs.effects[wheel];
    }
    return requests;
}

/// The phases take each car a stage at a time and the field a block of cars at a time: a car of a
/// field larger than a block comes out of them as it would alone, and each is told by its index.
TEST(Phases, EachCarOfALargeFieldComesOutAsItWouldAlone) {
    constexpr int kCars = 12;
    SkidPad pad{sample::sample_cars()[0].label};
    std::vector<Car> cars(kCars, pad.car);
    std::vector<CarInputs> inputs(kCars);
    for (int i = 0; i < kCars; ++i) {
        moving_start(cars[i], ee::F(3 * i));
        cars[i].steer_cmd = ee::bits(0x3D000000 + 0x100000 * i);
        inputs[i].pit_box_heading = ee::F(i);
    }
    inputs[9].posed = 1;
    const Car posed = cars[9];
    Vu0Random random;
    std::vector<int> told;
    std::vector<PerWheel<TyreEffect>> outputs;
    const auto tell = [&](int car, const ChassisOutputs& out, Vu0Random&) {
        told.push_back(car);
        outputs.push_back(requests_of(out));
    };

    std::vector<Car> alone = cars;
    std::vector<PerWheel<TyreEffect>> alone_outputs(kCars);
    for (int i = 0; i < kCars; ++i) {
        const TickCars one{{&alone[i], 1}, {&inputs[i], 1}};
        dynamics_passes(one, pad.race);
        chassis_passes(one, pad.race, random, [&](int, const ChassisOutputs& out, Vu0Random&) {
            alone_outputs[i] = requests_of(out);
        });
    }
    const TickCars field{cars, inputs};
    dynamics_passes(field, pad.race);
    chassis_passes(field, pad.race, random, tell);

    EXPECT_THAT(told, testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11));
    for (std::size_t k = 0; k < told.size(); ++k) {
        const int i = told[k];
        EXPECT_EQ(first_difference(cars[i], alone[i]), "") << "car " << i;
        for (int wheel = 0; wheel < kWheels; ++wheel) {
            const TyreEffect& a = outputs[k][wheel];
            const TyreEffect& b = alone_outputs[i][wheel];
            EXPECT_EQ(a.x.bits, b.x.bits) << "car " << i;
            EXPECT_EQ(a.z.bits, b.z.bits) << "car " << i;
            EXPECT_EQ(a.heading.bits, b.heading.bits) << "car " << i;
        }
    }
    EXPECT_EQ(first_difference(cars[9], posed), "") << "a posed car is left alone";
}

/// Whether the car's axes are those of its pitch, roll and heading, bit for bit.
bool axes_follow_angles(const Car& car) {
    Vec3 fwd, lat, up;
    euler_axes(car.pitch, car.roll, car.heading, fwd, lat, up);
    const auto same = [](const Vec3& a, const Vec3& b) {
        return a.x.bits == b.x.bits && a.y.bits == b.y.bits && a.z.bits == b.z.bits;
    };
    return same(car.fwd, fwd) && same(car.lat, lat) && same(car.up, up);
}

/// The chassis makes a car's axes again wherever it moves the angles: the attitude as it swings
/// the body, the pit box as it turns a car it holds, and the bump stops as they tilt a car that
/// lands on them. A car leaves every tick with the axes of its angles.
TEST(Phases, EveryCarLeavesATickWithTheAxesOfItsAngles) {
    const std::string label = sample::sample_cars()[0].label;
    SkidPad driven{label};
    driven.start_at(20);
    SkidPad held{label};
    held.car.hold = 200;
    held.car.heading = ee::kHalf;
    body_axes(held.car);
    SkidPad dropped{label};
    dropped.car.pos.z += ee::F(3);
    bool bumped = false;
    bool turning = false;
    for (int tick = 1; tick <= 90; ++tick) {
        driven.step({.throttle = 0.5, .steer = 0.3});
        held.step({});
        dropped.step({});
        bumped = bumped || dropped.car.bump_mask != 0;
        turning = turning || (held.car.heading > ee::kZero && held.car.heading < ee::kHalf);
        ASSERT_TRUE(axes_follow_angles(driven.car)) << tick;
        ASSERT_TRUE(axes_follow_angles(held.car)) << tick;
        ASSERT_TRUE(axes_follow_angles(dropped.car)) << tick;
    }
    EXPECT_TRUE(bumped);
    // The box has turned the held car from half a radian, a step a tick, onto its heading of 0.
    EXPECT_TRUE(turning);
    EXPECT_EQ(held.car.heading.bits, 0u);
}

}  // namespace
}  // namespace trov::sim::exact
