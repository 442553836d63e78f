#include "sim/field/remote/car_sync.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "sim/car/car.h"

// What a peer's state may put into a car, and what this machine's snapshot of a car holds: the
// limits of each, exactly and a unit past them.

namespace trov::race {
namespace {

using sim::exact::Car;

/// A car of five gears, in second with the clutch engaged.
Car five_gears() {
    Car car;
    car.p.d.gears = 5;
    car.gear = 2;
    car.clutch = 0;
    return car;
}

TEST(CarSync, APeersGearAndClutchAreTakenUpToTheCarsOwnTop) {
    const struct {
        std::uint8_t gear, clutch, gear_after, clutch_after;
    } cases[] = {{5, 3, 5, 3}, {6, 4, 2, 0}, {0, 1, 0, 1}};
    for (const auto& c : cases) {
        Car car = five_gears();
        net::CarMotion motion = car_motion(car);
        motion.gear = c.gear;
        motion.clutch = c.clutch;
        sync_motion(car, motion);
        EXPECT_EQ(car.gear, c.gear_after) << int{c.gear};
        EXPECT_EQ(car.clutch, c.clutch_after) << int{c.clutch};
    }
}

// A coordinate as far as a course can reach, a million metres either way, is in range; the next
// float beyond it is not, and neither is a value that is not a number.
TEST(CarSync, AMotionIsInRangeUpToAMillionMetres) {
    const float edge = 1e6f;
    const float beyond = std::nextafter(edge, 2e6f);
    for (const float sign : {1.0f, -1.0f}) {
        net::CarMotion motion = car_motion(five_gears());
        motion.pos[1] = ee::from_host(sign * edge).bits;
        EXPECT_TRUE(motion_in_range(motion)) << sign;
        motion.pos[1] = ee::from_host(sign * beyond).bits;
        EXPECT_FALSE(motion_in_range(motion)) << sign;
    }
    net::CarMotion motion = car_motion(five_gears());
    motion.omega = 0x7FC00000;
    EXPECT_FALSE(motion_in_range(motion));
}

// A snapshot holds a byte of laps and at most three pad inputs, however many it is given.
TEST(CarSync, ASnapshotHoldsAByteOfLapsAndAtMostThreeInputs) {
    std::array<net::PadInput, 5> pads{};
    for (std::size_t i = 0; i < pads.size(); ++i) {
        pads[i].set_channel(8, static_cast<std::uint16_t>(100 * (i + 1)));
    }
    const Car car = five_gears();
    const struct {
        int laps, pads, laps_held, inputs_held;
    } cases[] = {{255, 3, 255, 3}, {256, 5, 255, 3}, {-1, -1, 0, 0}, {0, 2, 0, 2}};
    for (const auto& c : cases) {
        const net::CarSnapshot s =
            make_snapshot(car, {}, 7, 1.5, c.laps, pads.data(), c.pads, false);
        EXPECT_EQ(s.laps, c.laps_held) << c.laps;
        ASSERT_EQ(s.input_count, c.inputs_held) << c.pads;
        for (int i = 0; i < c.inputs_held; ++i) {
            EXPECT_EQ(s.inputs[i], pads[i]) << i;
        }
    }
}

// A received state's host values: the heading turned back a quarter, the speed in km/h as 3.6 times
// that in m/s, and the brake from its channel, at most fully pressed.
TEST(CarSync, AReceivedStateIsTurnedIntoTheHostsValues) {
    net::CarSnapshot s;
    s.motion = car_motion(five_gears());
    s.motion.heading = 0x3FC90FDA;  // a quarter turn, as the console holds it
    const float speed = ee::to_host(ee::bits(0x41234567));
    s.motion.vel = {ee::bits(0x41234567).bits, 0, 0};
    s.input_count = 1;
    s.inputs[0].set_channel(8, 8192);
    complete_snapshot(s);
    EXPECT_EQ(s.state.orientation.w, 1);
    EXPECT_EQ(s.state.orientation.y, 0);
    EXPECT_EQ(s.state.speed_kmh, speed * 3.6f);
    EXPECT_EQ(s.brake, 1);
    s.inputs[0].set_channel(8, 2048);
    complete_snapshot(s);
    EXPECT_EQ(s.brake, 0.5f);

    // Facing the console's heading 0, turned back a quarter: an eighth of a turn about the host's
    // vertical. The host's y is the console's z, and its z the console's -y.
    s.motion.heading = 0;
    s.motion.pos = {ee::from_host(1).bits, ee::from_host(2).bits, ee::from_host(3).bits};
    s.motion.vel = {ee::from_host(4).bits, ee::from_host(5).bits, ee::from_host(6).bits};
    complete_snapshot(s);
    EXPECT_FLOAT_EQ(s.state.orientation.w, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(s.state.orientation.y, -std::sqrt(0.5f));
    EXPECT_EQ(s.state.position, (Vec3{1, 3, -2}));
    EXPECT_EQ(s.state.velocity, (Vec3{4, 6, -5}));
}

// A car moved by a peer's state takes its ground probes along: across by the move in x, along by
// the move in y (which the probes hold the other way round), and up by the move in z.
TEST(CarSync, AMovedCarTakesItsGroundProbesAlong) {
    Car car = five_gears();
    net::CarMotion motion = car_motion(car);
    motion.pos = {ee::from_host(1).bits, ee::from_host(2).bits, ee::from_host(3).bits};
    sync_motion(car, motion);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ee::to_host(car.g[i].x), 1) << i;
        EXPECT_EQ(ee::to_host(car.g[i].z), -2) << i;
        EXPECT_EQ(ee::to_host(car.g[i].h), 3) << i;
        EXPECT_EQ(ee::to_host(car.w[i].ground), 3) << i;
        EXPECT_EQ(ee::to_host(car.w[i].ground0), 3) << i;
    }
}

}  // namespace
}  // namespace trov::race
