#include "sim/field/views/car_views.h"

#include <gmock/gmock.h>

#include <cmath>

#include "sim/car/car.h"
#include "sim/car/drive/turbo.h"

namespace trov::race {
namespace {

using ee::from_host;
using sim::exact::Car;

sim::exact::Vec3 game(float x, float y, float z) {
    return {from_host(x), from_host(y), from_host(z)};
}

/// Facing the game's +y, level, at (3, 4, 5) with its height in z.
Car level_car() {
    Car car;
    car.pos = game(3, 4, 5);
    car.fwd = game(0, 1, 0);
    car.lat = game(1, 0, 0);
    car.up = game(0, 0, 1);
    return car;
}

sim::VehicleState state_of(const Car& car, const sim::VehicleSetup& setup = {}) {
    sim::VehicleState state;
    exact_state(car, setup, state, nullptr);
    return state;
}

void expect_orientation(const Quat& q, float w, float x, float y, float z) {
    EXPECT_FLOAT_EQ(q.w, w);
    EXPECT_FLOAT_EQ(q.x, x);
    EXPECT_FLOAT_EQ(q.y, y);
    EXPECT_FLOAT_EQ(q.z, z);
}

TEST(CarViews, TheHostSeesTheCarWithYUpAndItsFrontToMinusZ) {
    Car car = level_car();
    car.omega = from_host(100);
    sim::VehicleState state = state_of(car);
    EXPECT_EQ(state.orientation, (Quat{1, 0, 0, 0}));
    EXPECT_EQ(state.position, (Vec3{3, 5, -4}));
    EXPECT_EQ(state.gear, -1) << "reverse";
    EXPECT_EQ(state.rpm, 954.9296264648438f);
    EXPECT_EQ(state.look.lift, 0.5f) << "no moods: the plain look";

    // Rolled onto its roof about its length.
    car.lat = game(-1, 0, 0);
    car.up = game(0, 0, -1);
    expect_orientation(state_of(car).orientation, 0, 0, 0, 1);

    // Turned a quarter to the left: the host sees a turn about its y.
    car.fwd = game(-1, 0, 0);
    car.lat = game(0, 1, 0);
    car.up = game(0, 0, 1);
    car.yaw_rate = from_host(0.5f);
    car.pitch_rate = from_host(0.25f);
    state = state_of(car);
    expect_orientation(state.orientation, std::sqrt(0.5f), 0, std::sqrt(0.5f), 0);
    EXPECT_EQ(state.angular_velocity, (Vec3{0, 0.5f, -0.25f})) << "pitch about the car's side";

    // The centre of gravity lies ahead of and above the body's origin.
    sim::VehicleSetup setup;
    setup.cog = {0, 0.5f, 0.2f};
    const Vec3 moved = state_of(car, setup).position;
    EXPECT_FLOAT_EQ(moved.x, 3 - 0.2f);
    EXPECT_FLOAT_EQ(moved.y, 5 - 0.5f);
    EXPECT_FLOAT_EQ(moved.z, -4);
}

TEST(CarViews, SetupAndFactsFillInWhatTheCarLacks) {
    Car car = level_car();
    car.p.e.rev_limit = 8000;
    car.p.d.up_rpm = 0;
    car.p.d.gears = 0;
    car.p.d.layout = sim::exact::kLayoutHybrid;
    const sim::VehicleSetup setup = exact_setup(car);
    EXPECT_EQ(setup.shift_rpm, 7800);
    EXPECT_EQ(setup.tach_max, 9000);
    EXPECT_EQ(setup.gears, 1);
    const CarFacts facts = exact_facts(car);
    EXPECT_TRUE(facts.gear_ratios.empty());
    EXPECT_EQ(facts.drive, CarFacts::kAllWheelDrive);

    car.p.d.gears = 9;
    EXPECT_EQ(exact_facts(car).gear_ratios.size(), 7u) << "at most seven";
    car.p.d.layout = 9;
    EXPECT_EQ(exact_facts(car).drive, CarFacts::kRearDrive);
}

// Speeds in km/h, a tyre grounded only under a load, the front wheels' steer and the steering's
// rate in the host's sense, a boost above the atmosphere, and a dial that ends on the thousand
// past the limiter's 800 rpm.
TEST(CarViews, ReadingsInTheHostsUnitsAndSenses) {
    Car car = level_car();
    car.speedo = from_host(10);
    car.w[0].load = ee::kZero;
    car.w[1].load = from_host(0.001f);
    const sim::VehicleState state = state_of(car);
    EXPECT_FLOAT_EQ(state.speed_kmh, 36);
    EXPECT_FALSE(state.wheels[0].grounded);
    EXPECT_TRUE(state.wheels[1].grounded);

    car.w[0].steer = from_host(0.125f);
    car.w[1].steer = from_host(0.375f);
    car.steer_rate = from_host(0.5f);
    car.p.e.boost_max = from_host(0.5f);
    car.turbo_lag = {3000, 3000};
    sim::VehicleTelemetry telemetry;
    exact_telemetry(car, false, 0, telemetry);
    EXPECT_EQ(telemetry.front_steer, -0.25f);
    EXPECT_EQ(telemetry.steer_rate, -0.5f);
    const float pressure = ee::to_host(sim::exact::boost(car.p.e, 3000, 3000));
    EXPECT_EQ(telemetry.boost, pressure - 1);

    car.p.e.rev_limit = 8200;
    car.p.dist_front = from_host(1.5f);
    car.p.dist_rear = from_host(1.0f);
    const sim::VehicleSetup setup = exact_setup(car);
    EXPECT_EQ(setup.tach_max, 9000);
    EXPECT_EQ(setup.cog.z, 0.25f);
}

// A car has a turbo only with a boost above nothing; without one it reads no boost.
TEST(CarViews, ATurboIsABoostAboveNothing) {
    for (const float boost : {0.0f, -0.0f, 0.01f}) {
        Car car = level_car();
        car.p.e.boost_max = from_host(boost);
        car.turbo_lag = {3000, 3000};
        EXPECT_EQ(exact_setup(car).turbo, boost > 0) << boost;
        EXPECT_EQ(exact_facts(car).turbo, boost > 0) << boost;
        sim::VehicleTelemetry telemetry;
        exact_telemetry(car, false, 0, telemetry);
        if (!(boost > 0)) {
            EXPECT_EQ(telemetry.boost, 0) << boost;
        }
    }
}

TEST(CarViews, ADrivenTyreReadsNearItsLimitOnlyUnderThrottle) {
    Car car = level_car();
    for (sim::exact::TireRecord& tyre : car.p.tire) {
        tyre.slip_drive = from_host(-0.1f);
        tyre.peak_slip = from_host(0.1f);
    }
    for (sim::exact::Wheel& wheel : car.w) {
        wheel.load = from_host(3000);
        wheel.slip_ratio = from_host(-0.2f);  // spinning at twice the peak
    }
    const auto drive_limit = [&](float pedal) {
        car.throttle_pedal = from_host(pedal);
        sim::VehicleTelemetry telemetry;
        exact_telemetry(car, true, 7, telemetry);
        EXPECT_EQ(telemetry.wall_impulse, 7);
        EXPECT_TRUE(telemetry.wear_on);
        return telemetry.drive_limit;
    };
    EXPECT_EQ(drive_limit(0.05f), 0) << "the pedal must be past 0.05";
    EXPECT_FLOAT_EQ(drive_limit(0.25f), 0.5f) << "past the limit, scaled by twice the pedal";
    EXPECT_FLOAT_EQ(drive_limit(1), 1);

    // Only the front tyres touch: they count where the layout drives them.
    car.w[2].load = car.w[3].load = ee::kZero;
    EXPECT_EQ(drive_limit(1), 0) << "rear drive";
    car.p.d.layout = sim::exact::kLayoutHybrid;
    EXPECT_FLOAT_EQ(drive_limit(1), 1) << "the main game's hybrid layout drives the front too";
    car.behaviour.rules[static_cast<std::size_t>(sim::Rule::drive_layout)] =
        static_cast<std::uint8_t>(sim::Program::vexlin1);
    EXPECT_EQ(drive_limit(1), 0) << "not under the Vexlin rule for that layout";
}

}  // namespace
}  // namespace trov::race
