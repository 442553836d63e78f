#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "sim/car/axes.h"
#include "sim/car/chassis/attitude.h"
#include "sim/car/chassis/bookkeeping.h"
#include "sim/car/chassis/ground_contact.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/chassis/motion.h"
#include "sim/car/chassis/suspension.h"
#include "sim/car/tyre/slip.h"
#include "sim/car/tyre/wear.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

// A braked wheel heats by the brake's effort times the wheel's speed, and every wheel cools with
// its speed; no wheel is colder than cold.
TEST(Brakes, HeatGrowsWithEffortTimesSpeedAndCools) {
    Car car = bench_car();
    car.p.brake_torque.fill(F(1000));
    car.w[0].brake = kHalf;
    car.w[0].rim_speed = F(20);
    brake_heat(
        car,
        {.heat_gain = f(1e-5), .cool_gain = f(1e-3), .cool_speed = F(10), .cool_offset = f(0.1)});
    // 150 N m of effort at 20 m/s heats by 0.03 a second, and 30 m/s of cooling takes 0.003.
    EXPECT_CLOSE(car.w[0].brake_heat, 0.027 / 60, 1e-9);
    EXPECT_EQ(car.w[1].brake_heat.bits, kZero.bits);
}

// A cold brake that is not applied is left at +0 without the step's arithmetic: wherever it is
// spared, the step works out +0 too, over figures, tick lengths, rim speeds and brake forces of
// every exponent field, with and without a sign and with zeros that keep fraction bits. A cooling
// figure with its sign bit set would warm the brake, so that brake is not spared.
TEST(Brakes, AColdBrakeIsSparedOnlyWhereTheStepLeavesItAtPlusZero) {
    std::vector<F> patterns;
    for (std::uint32_t field = 0; field < 256; ++field) {
        for (const std::uint32_t fraction : {0x000000u, 0x000001u, 0x2AAAAAu, 0x7FFFFFu}) {
            patterns.push_back(ee::bits(field << 23 | fraction));
            patterns.push_back(ee::bits(ee::kSignBit | field << 23 | fraction));
        }
    }
    const BrakeHeatConsts usual{
        .heat_gain = f(1e-5), .cool_gain = f(1e-3), .cool_speed = F(10), .cool_offset = f(0.1)};
    int spared = 0;
    int wrong = 0;
    const auto judge = [&](const BrakeHeatConsts& c, F dt, F rim_speed, F full_force, F brake) {
        Wheel w;
        w.brake_heat = kZero;
        w.brake = brake;
        w.rim_speed = rim_speed;
        if (!stays_cold(w, only_cools(c, dt))) {
            return;
        }
        ++spared;
        const F heat = heated(w, full_force, c, dt);
        if (heat.bits != kZero.bits && wrong++ == 0) {
            ADD_FAILURE() << std::hex << "cool_speed " << c.cool_speed.bits << ", cool_gain "
                          << c.cool_gain.bits << ", cool_offset " << c.cool_offset.bits << ", dt "
                          << dt.bits << ", rim " << rim_speed.bits << ": " << heat.bits;
        }
    };
    const F dt = step_seconds(Behaviour::of(Program::ntsc_u));
    for (const F value : patterns) {
        for (const F brake : {kZero, -kZero, ee::bits(0x00000001), ee::bits(0x807FFFFF)}) {
            BrakeHeatConsts c = usual;
            c.cool_speed = value;
            judge(c, dt, F(20), F(300), brake);
            c = usual;
            c.cool_gain = value;
            judge(c, dt, F(20), F(300), brake);
            c = usual;
            c.cool_offset = value;
            judge(c, dt, F(20), F(300), brake);
            c = usual;
            c.heat_gain = value;
            judge(c, dt, F(20), F(300), brake);
            judge(usual, value, F(20), F(300), brake);
            judge(usual, dt, value, F(300), brake);
            judge(usual, dt, F(20), value, brake);
        }
    }
    // The extremes of each field, together.
    std::vector<F> extremes;
    for (const std::uint32_t field : {0u, 1u, 25u, 26u, 100u, 127u, 200u, 253u, 254u, 255u}) {
        extremes.push_back(ee::bits(field << 23));
        extremes.push_back(ee::bits(field << 23 | 0x7FFFFF));
    }
    for (const F speed : extremes) {
        for (const F gain : extremes) {
            for (const F offset : extremes) {
                for (const F length : extremes) {
                    judge({.heat_gain = usual.heat_gain,
                           .cool_gain = gain,
                           .cool_speed = speed,
                           .cool_offset = offset},
                          length, -speed, F(300), kZero);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(spared, 100000);

    Wheel w;
    w.brake_heat = kZero;
    w.rim_speed = F(20);
    BrakeHeatConsts warming = usual;
    warming.cool_gain = -usual.cool_gain;
    EXPECT_FALSE(stays_cold(w, only_cools(warming, dt)));
    EXPECT_GT(heated(w, F(300), warming, dt), kZero);

    // A warm brake that is not applied cools as before.
    Car car = bench_car();
    car.w[0].brake_heat = kHalf;
    car.w[0].rim_speed = F(20);
    brake_heat(car, usual);
    EXPECT_LT(car.w[0].brake_heat, kHalf);
    EXPECT_EQ(car.w[1].brake_heat.bits, kZero.bits);
}

// Bump damping acts on a wheel moving into its travel only below the knee: at the knee itself the
// force is the same with it or without it, and a last bit deeper it is not.
// After a car with equal brakes, one whose rear brakes are weaker heats each axle by its own.
TEST(Brakes, EachAxleHeatsByItsOwnTorque) {
    const BrakeHeatConsts constants{
        .heat_gain = f(1e-5), .cool_gain = f(1e-3), .cool_speed = F(10), .cool_offset = f(0.1)};
    Car even = bench_car();
    even.p.brake_torque.fill(F(1000));
    brake_heat(even, constants);
    Car car = bench_car();
    car.p.brake_torque = {F(1000), F(600)};
    for (const int i : {0, 2}) {
        car.w[i].brake = kHalf;
        car.w[i].rim_speed = F(20);
    }
    brake_heat(car, constants);
    // 150 and 90 N m of effort at 20 m/s heat by 0.03 and 0.018 a second; cooling takes 0.003.
    EXPECT_CLOSE(car.w[0].brake_heat, 0.027 / 60, 1e-9);
    EXPECT_CLOSE(car.w[2].brake_heat, 0.015 / 60, 1e-9);
}

// Two builds that differ only in the rear mounting each measure travel from their own.
TEST(Suspension, EachAxleTravelsFromItsOwnMounting) {
    for (const double rear_offset : {0.2, 0.3}) {
        SCOPED_TRACE(rear_offset);
        Car car = bench_car();
        car.p.susp[0].offset = f(0.25);
        car.p.susp[1].offset = f(rear_offset);
        car.p.tire_radius = {f(0.3), f(0.32)};
        car.pos.z = f(0.4);
        suspension_coords(car, kOne);
        for (int i = 0; i < kWheels; ++i) {
            const Wheel& w = car.w[i];
            const Suspension& s = car.p.susp[axle_of(i)];
            const F origin = s.offset - car.p.tire_radius[axle_of(i)];
            const F expected = kOne * (((car.pos.z + w.hub.z) - w.ground0) - w.bump) + origin;
            EXPECT_EQ(car.susp_x[i].bits, expected.bits) << i;
        }
    }
}

// Two builds on the same ground: each blends its wheels' grounds by its own weight split.
// Off its bump stops the body may fall only as fast as the road falls away under it: climbing, it
// stops falling; on a road that drops faster than it falls, it keeps its own speed.
TEST(Attitude, OffItsBumpStopsTheBodyFallsNoFasterThanTheRoad) {
    const struct {
        double rise;
        double fall, after;
    } cases[] = {{0.6, -1, 0}, {-0.6, -1, -1}, {-0.6, -9, -8.04}};
    for (const auto& c : cases) {
        Car car = bench_car();
        car.bump_mask = 0x10;
        car.ground_fwd = {f(0.8), kZero, f(c.rise)};
        car.ground_lat = {kZero, kOne, kZero};
        car.vel = {F(10), kZero, f(c.fall)};
        bump_nudge(car);
        EXPECT_CLOSE(car.vel.z, c.after, 1e-5) << c.rise << ", " << c.fall;
    }
}

// On its bump stops the body tilts until both sides, and then both ends, press alike, and rises by
// half of what the shallower of each pair still presses: a car on one stop alone is only tilted.
TEST(Attitude, OnItsBumpStopsTheBodyRisesByTheShallowerSide) {
    const struct {
        PerWheel<double> ground;
        double lift;
    } cases[] = {{{0.3, 0, 0, 0}, 0},
                 {{0, 0.3, 0, 0}, 0},
                 {{0, 0, 0.3, 0}, 0},
                 {{0.3, 0.4, 0.3, 0.4}, 0.225}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ground[0] << ", " << c.ground[1] << ", " << c.ground[2]
                                        << ", " << c.ground[3]);
        Car car = bench_car();
        car.bump_mask = 0x10;
        car.terrain = kOne;
        car.p.rear_weight = kHalf;
        car.p.track = f(1.5);
        for (Suspension& s : car.p.susp) {
            s.offset = f(0.3);  // over a tyre of the same radius, so travel counts from the hub
            s.bump_limit = f(-0.1);
        }
        for (int i = 0; i < kWheels; ++i) {
            car.w[i].ground0 = f(c.ground[i]);
        }
        bump_nudge(car);
        EXPECT_CLOSE(car.pos.z, c.lift, 1e-6);
        EXPECT_FALSE(is_zero(car.roll) && is_zero(car.pitch));
    }
}

TEST(Attitude, TheGroundFrameBlendsTheGroundsByItsOwnWeightSplit) {
    for (const double rear_weight : {0.4, 0.6}) {
        SCOPED_TRACE(rear_weight);
        Car car = bench_car();
        car.p.rear_weight = f(rear_weight);
        car.p.track = f(1.6);
        const double grounds[] = {0.1, 0.2, 0.3, 0.5};
        for (int i = 0; i < kWheels; ++i) {
            car.w[i].ground = f(grounds[i]);
        }
        ground_frame(car);
        const PerWheel<Wheel>& w = car.w;
        const F left = w[0].ground + (w[2].ground - w[0].ground) * car.p.rear_weight;
        const F right = w[1].ground + (w[3].ground - w[1].ground) * car.p.rear_weight;
        EXPECT_EQ(car.ground_pos.z.bits, ((left + right) * kHalf).bits);
    }
}

// Each tyre's effect lies a twentieth of a metre above its own ground's plane, also where two
// grounds share a plane's offset but not its slope.
TEST(GroundContact, EachTyreEffectLiesATwentiethAboveItsOwnGround) {
    Car car = bench_car();
    const struct {
        double plane, normal;
    } grounds[] = {{1.5, 0.9}, {1.5, 0.8}, {2, 1}, {-0.5, 0.7}};
    for (int i = 0; i < kWheels; ++i) {
        car.g[i].plane_d = f(grounds[i].plane);
        car.g[i].normal.y = f(grounds[i].normal);
    }
    const PerWheel<TyreEffect> effects = tyre_effect_requests(car);
    for (int i = 0; i < kWheels; ++i) {
        const Ground& g = car.g[i];
        EXPECT_EQ(effects[i].plane_d.bits,
                  (g.plane_d - g.normal.y * kTwentieth(car.behaviour)).bits)
            << i;
    }
}

// A wheel marks its bump stop only once its travel lies below the stop's limit, each axle's own.
TEST(Suspension, AWheelMarksItsBumpStopOnlyBelowTheLimit) {
    Car car = bench_car();
    car.p.susp[0].bump_limit = f(-0.09);
    car.p.susp[1].bump_limit = f(-0.11);
    const PerWheel<std::uint32_t> travel{
        car.p.susp[0].bump_limit.bits, car.p.susp[0].bump_limit.bits + 1,
        car.p.susp[1].bump_limit.bits - 1, car.p.susp[0].bump_limit.bits + 1};
    for (int i = 0; i < kWheels; ++i) {
        car.susp_x[i] = ee::bits(travel[i]);
    }
    // A unit past a negative limit's pattern lies below it; the rear's travel is above its own.
    EXPECT_EQ(bump_mask(car, 0x10), 0x10u | 0x2u);
}

TEST(Suspension, BumpDampingActsOnlyBelowTheKnee) {
    Suspension s{};
    s.knee = f(-0.05);
    s.bump_limit = f(-0.2);
    s.k = F(20000);
    s.bump_g = F(1000);
    const auto force = [&](F x, F bump_damping) {
        Wheel w;
        Suspension damped = s;
        damped.bump_damping = bump_damping;
        return wheel_suspension(w, damped, F(60), x, nullptr, nullptr, 0).bits;
    };
    EXPECT_EQ(force(s.knee, F(3000)), force(s.knee, kZero));
    const F deeper = ee::bits(s.knee.bits + 1);
    EXPECT_NE(force(deeper, F(3000)), force(deeper, kZero));
}

TEST(PitHold, LiftMatchesKnownBits) {
    const struct {
        int hold;
        bool fifty;
        std::uint32_t lift;
        int phase;
    } cases[] = {
        {300, false, 0, 1},          {299, false, 0x3C23D709, 1}, {285, false, 0x3E199999, 1},
        {271, false, 0x3E947AE0, 1}, {270, false, 0x3E999999, 1}, {30, false, 0x3E999999, 2},
        {29, false, 0, 0},           {249, true, 0x3C449BA4, 1},  {226, true, 0x3E9374BB, 1}};
    for (const auto& c : cases) {
        int phase = -1;
        EXPECT_EQ(spawn_offset(c.hold, phase, c.fifty).bits, c.lift) << c.hold;
        EXPECT_EQ(phase, c.phase) << c.hold;
    }
}

TEST(PitHold, TurnsTheRaisedCarOntoItsHeading) {
    Car car = bench_car();
    car.hold = 200;
    for (int tick = 1; tick <= 30; ++tick) {
        attitude(car, kQuarter);
        EXPECT_CLOSE(car.heading, std::min(0.25, tick * 0.5236 / 60), 1e-4);
    }
    EXPECT_CLOSE(car.pos.z, 0.3, 1e-6);
}

TEST(Kinematics, SpinWrapsWithItsPreviousValueAndEndsForAnySpeed) {
    Car car = bench_car();
    car.p.inv_tire_radius.fill(F(3));
    car.w[0].rim_speed = F(300);
    car.w[1].rim_speed = ee::kLargest;
    car.w[2].spin = F(-(1 << 28));
    wheel_spin(car);
    EXPECT_CLOSE(car.w[0].spin - car.prev.spin[0], 15, 1e-4);
    for (const Wheel& w : car.w) {
        EXPECT_TRUE(ee::abs(w.spin) < kFullTurn(false));
    }
}

// A heading of a whole turn, of either sign, is wrapped to zero with its previous value; one a unit
// short of it is kept.
TEST(Kinematics, AHeadingOfAWholeTurnWrapsAndOneJustShortStays) {
    for (const Program program : {Program::ntsc_u, Program::vexlin4}) {
        const F turn = kFullTurn(bench_car(program).behaviour);
        const struct {
            F heading;
            bool wraps;
        } cases[] = {{turn, true},
                     {-turn, true},
                     {ee::bits(turn.bits - 1), false},
                     {-ee::bits(turn.bits - 1), false}};
        for (const auto& c : cases) {
            Car car = bench_car(program);
            car.heading = c.heading;
            car.prev.heading = c.heading;
            wheel_spin(car);
            const F wanted =
                c.wraps ? c.heading - negated_if(negative(c.heading), turn) : c.heading;
            EXPECT_EQ(car.heading.bits, wanted.bits) << ee::to_host(c.heading);
            EXPECT_EQ(car.prev.heading.bits, car.heading.bits);
        }
    }
}

// The speed ramp rises with a hub's speed to 1 at 50 m/s and stays there beyond.
TEST(Kinematics, TheSpeedRampIsHeldAtOnePastFiftyMetresASecond) {
    Car car = bench_car();
    const double speeds[] = {25, 49, 51, 80};
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].hub_vx = F(static_cast<int>(speeds[i]));
        car.w[i].hub_vy = kZero;
    }
    speed_ramp(car);
    for (int i = 0; i < kWheels; ++i) {
        EXPECT_CLOSE(car.w[i].speed_ramp, std::min(speeds[i] / 50, 1.0), 1e-6) << speeds[i];
    }
}

// The start of a tick sets the hubs again from the axes, mostly from the components the end of the
// last tick cached: a car the collision turned, and another build at the same attitude in the same
// place of its field, get their own.
TEST(Kinematics, TheHubsFollowTheAxesAndDimensionsOfTheirOwnCar) {
    Car car = bench_car();
    car.p.dist_front = f(1.3);
    car.p.dist_rear = f(1.5);
    car.p.half_track = {f(0.8), f(0.75)};
    car.heading = f(0.3);
    body_axes(car);
    Car turned = car;
    turned.heading = f(0.4);
    body_axes(turned);
    Car longer = car;
    longer.p.dist_rear = f(1.7);
    for (Car* other : {&turned, &longer}) {
        hub_offsets(car);
        hub_offsets_xy(*other);
        Car fresh = *other;
        hub_offsets(fresh);
        for (int i = 0; i < kWheels; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(other->w[i].hub.x.bits, fresh.w[i].hub.x.bits);
            EXPECT_EQ(other->w[i].hub.y.bits, fresh.w[i].hub.y.bits);
        }
    }
}

// The speed ramp takes its hubs' speeds from where the slip angles cached them earlier in the tick,
// as the unit's root of the squares in the ramp's own order gives them: a car whose hubs have moved
// since, another car in the same place of its field, and hubs of many sizes get their own.
TEST(Kinematics, TheSpeedRampTakesTheSpeedsOfItsOwnHubs) {
    Car car = bench_car();
    const std::array<double, kWheels> along{12.5, 13.25, -3.0, 40.0};
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].hub_vx = f(along[i]);
        car.w[i].hub_vy = f(0.3 * i - 0.7);
    }
    std::vector<Car> laters{car, car, car, car, car};
    laters[1].w[2].hub_vx = f(-3.5);
    laters[2].w[1].hub_vy = f(0.9);
    laters[3].w[3].hub_vx = f(41);
    std::swap(laters[4].w[0], laters[4].w[3]);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> scale(-20, 5.4);
    std::bernoulli_distribution backwards;
    const auto any_speed = [&] {
        return f((backwards(random) ? -1 : 1) * std::exp2(scale(random)));
    };
    for (int n = 0; n < 64; ++n) {
        Car& later = laters.emplace_back(car);
        for (Wheel& w : later.w) {
            w.hub_vx = any_speed();
            w.hub_vy = any_speed();
        }
    }
    for (Car& later : laters) {
        slip_angles(car);
        speed_ramp(later);
        Car cached = later;
        slip_angles(cached);
        speed_ramp(cached);
        Car elsewhere = later;
        elsewhere.index = 9;
        speed_ramp(elsewhere);
        for (int i = 0; i < kWheels; ++i) {
            SCOPED_TRACE(i);
            const Wheel& w = later.w[i];
            EXPECT_EQ(w.speed_ramp.bits, cached.w[i].speed_ramp.bits);
            EXPECT_EQ(w.speed_ramp.bits, elsewhere.w[i].speed_ramp.bits);
            EXPECT_CLOSE(w.speed_ramp,
                         std::hypot(ee::to_host(w.hub_vx), ee::to_host(w.hub_vy)) / 50, 1e-6);
        }
    }
}

// Each free-rolling wheel adds its own axle's mass: one front wheel braked leaves one front and
// both rear wheels to spin up, one rear wheel braked both front and one rear. A second build that
// differs only in its rear wheels' mass gets its own.
TEST(Motion, TheInverseMassCountsEachFreeWheelOnItsAxle) {
    for (const auto& [braked, rear] : {std::pair{0, 30}, {0, 40}, {2, 30}, {2, 40}}) {
        SCOPED_TRACE(testing::Message() << braked << ", rear wheels " << rear);
        Car car = bench_car();
        car.p.wheel_mass = {F(10), F(rear)};
        car.p.mass = F(1000);
        car.p.inv_mass = kOne / car.p.mass;
        car.w[braked].flags = kWheelBraked;
        forward_step(car, slip_turns(car));
        F wheels = kZero;
        for (int i = 0; i < kWheels; ++i) {
            if (i != braked) {
                wheels += car.p.wheel_mass[axle_of(i)];
            }
        }
        EXPECT_EQ(car.inv_mass_eff.bits, (kOne / (wheels + car.p.mass)).bits);
    }
}

// The console's multiplier drops a carry in 0.25 x 3097.57 that it keeps the other way round: the
// lateral g divides by each tyre's grip times its friction, in that order. The rear tyres here have
// no grip, so that no sum hides the last bit.
// A braked car whose tyres have no grip to speak of stands held only below 1 km/h: at 1 km/h to
// the bit it still rolls. The limit's last bit is the release's.
TEST(Motion, ABrakedCarIsHeldStillOnlyBelowOneKmh) {
    const struct {
        Program program;
        std::uint32_t one_kmh;
    } programs[] = {{Program::ntsc_u, 0x3E8E38E4}, {Program::vexlin4, 0x3E8E38E3}};
    for (const auto& p : programs) {
        for (const std::uint32_t speed : {p.one_kmh, p.one_kmh - 1}) {
            Car car = bench_car(p.program);
            car.speed = ee::bits(speed);
            car.vel.x = car.speed;
            car.a_x = F(2);
            for (Wheel& w : car.w) {
                w.slip_fade = kZero;
            }
            car.w[1].flags = kWheelBraked;
            stop_hold(car, false);
            const bool held = speed != p.one_kmh;
            EXPECT_EQ(car.speed.bits, held ? kZero.bits : speed) << speed;
            EXPECT_EQ(is_zero(car.a_x), held) << speed;
        }
    }
}

TEST(Motion, TheLateralGIsOverEachGripTimesItsFriction) {
    Car car = bench_car();
    car.p.tire[0].grip = kQuarter;
    car.p.tire[0].mu.fill(ee::bits(0x45419919));
    std::fill(car.p.tire_index.begin() + kSurfaceClasses, car.p.tire_index.end(), 1);
    car.p.inv_mass = kOne / F(1000);
    car.w[0].force_a = F(-1000);
    lateral_yaw(car, slip_turns(car), false);
    const F grip = (kZero + kQuarter * ee::bits(0x45419919)) + kQuarter * ee::bits(0x45419919);
    ASSERT_FALSE(is_zero(car.a_y));
    EXPECT_EQ(car.lat_g.bits, ((car.a_y * F(4)) / grip).bits);
}

TEST(Bookkeeping, TheOdometerCountsPairsAndSaturates) {
    std::uint32_t counter = 0;
    EXPECT_CLOSE(odometer_add(counter, F(5)), 1, 0);
    EXPECT_CLOSE(odometer_add(counter, F(-5)), 0, 0);
    EXPECT_EQ(counter, 2u);
    counter = 3999999909;
    EXPECT_CLOSE(odometer_add(counter, f(2.5)), 0, 0);
    EXPECT_EQ(counter, 3999999910);
}

TEST(CourseOut, JudgesOnlyAPlayerWithAllFourWheelsOff) {
    const CourseOut rule{1, 1, 2, 1, F(1000), F(900), F(1100)};
    const struct {
        Control control;
        GroundCounts counts;
        int distance, off_count;
    } cases[] = {{kControlPad, {4, 0}, 50, 1},
                 {kControlPad, {4, 0}, 100, 0},
                 {kControlPad, {3, 3}, 950, 0},
                 {kControlPad, {0, 4}, 0, 255},
                 {kControlAi, {4, 4}, 950, 0}};
    for (const auto& c : cases) {
        Car car;
        car.control = c.control;
        car.f3e4 = F(c.distance);
        course_out(car, rule, c.counts);
        EXPECT_EQ(car.off_count, c.off_count);
        EXPECT_EQ(car.course_out, c.off_count != 0 ? 2 : 0);
    }
}

// A stretch beside the pit boxes that crosses the start line is stored with its end beyond the
// lap: a distance short of half a lap is read a lap on. The stretch's ends themselves lie outside.
// Half of a lap whose pattern fills its low bits is its own half to the bit, as the console's
// multiplier gives it with the lap taken first.
TEST(CourseOut, ThePitStretchHoldsWhatLiesStrictlyBetweenItsEnds) {
    for (const F lap : {F(1000), ee::bits(0x45A0C49B)}) {
        SCOPED_TRACE(ee::to_host(lap));
        const F half = ee::bits(lap.bits - (1u << 23));
        const CourseOut rule{.active = 1,
                             .has_stretch = 1,
                             .lap_length = lap,
                             .stretch_start = lap - F(100),
                             .stretch_end = (lap + half) + F(100)};
        const struct {
            F distance;
            bool inside;
        } cases[] = {
            {ee::bits(half.bits - 1), true},  // read a lap on
            {half, false},
            {rule.stretch_start - kOne, false},
            {rule.stretch_start, false},
            {ee::bits(rule.stretch_start.bits + 1), true},
            {ee::bits(rule.stretch_end.bits - 1), true},
            {rule.stretch_end, false},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(in_pit_stretch(rule, c.distance), c.inside) << ee::to_host(c.distance);
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
