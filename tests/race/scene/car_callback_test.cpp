/*
 * Fills a vehicle state and setup by hand and checks the morph weights and branch numbers that
 * car_callback_values() derives from them. The first call covers the ordinary case, and the second
 * changes only the lift and the lock to reach the two special ones.
 */
#include <gtest/gtest.h>

#include "race/scene/car/car_visual.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"

namespace trov::race {
namespace {

TEST(CarCallbackValues, FollowTheWheelsSteeringAndBodyVariants) {
    sim::VehicleState state;
    // The flaps run from -1 to 1 and the morphs from 0 to 1, so each becomes (flap + 1) / 2: 0.5
    // gives 0.75.
    const std::array<float, 4> flaps = {-1, 0, 0.5f, 1};
    for (int wheel = 0; wheel < 4; ++wheel) {
        state.wheels[wheel].flap = flaps[wheel];
    }
    state.steer = 0.25f;
    state.look = {.wing_pos = 0.75f,
                  .lift = 0.3f,
                  .wobble = 0.9f,
                  .face_shown = 4,
                  .face_blend = 0.125f,
                  .look_mood = 3};
    sim::VehicleSetup setup;
    setup.max_lock = 0.5f;

    const zvm1::CarCallback values = car_callback_values(state, setup);
    // Morph 0 keeps its default whatever the state says.
    EXPECT_EQ(values.morphs[0], zvm1::kCarCallbackDefaults.morphs[0]);
    EXPECT_EQ(values.morphs[1], 0.0f);
    EXPECT_EQ(values.morphs[2], 0.5f);
    EXPECT_EQ(values.morphs[3], 0.75f);
    EXPECT_EQ(values.morphs[4], 1.0f);
    // The steering is 0.25 of a lock of 0.5, so half the way from the middle to the end: 0.5 + 0.5
    // / 2.
    EXPECT_EQ(values.morphs[5], 0.75f) << "a quarter of the lock each way from the middle";
    EXPECT_EQ(values.morphs[6], 0.75f);
    EXPECT_EQ(values.morphs[7], 0.3f) << "the lift, as it is not 0.5";
    EXPECT_EQ(values.morphs[8], 0.125f);
    EXPECT_EQ(values.branches[5], 0);
    EXPECT_EQ(values.branches[6], 0);
    EXPECT_EQ(values.branches[7], 0);
    EXPECT_EQ(values.branches[8], 4);
    EXPECT_EQ(values.branches[9], 3);
    EXPECT_EQ(values.branches[10], 3);

    state.look.lift = 0.5f;
    // The steering is still 0.25 here, and dividing it by a lock of 0 would give no usable weight.
    setup.max_lock = 0;
    const zvm1::CarCallback level = car_callback_values(state, setup);
    EXPECT_EQ(level.morphs[7], 0.9f) << "the wobble stands in for a lift of 0.5";
    // Branch 7 goes with morph 7: 0 while it shows the lift, 1 once it shows the wobble.
    EXPECT_EQ(level.branches[7], 1);
    EXPECT_EQ(level.morphs[5], 0.5f) << "no lock, no steering";
}

}  // namespace
}  // namespace trov::race
