// The whole chain from database records to motion, against what physics says it must do.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "sample/cars/catalogue.h"
#include "sim/build/convert/car_build.h"
#include "sim/car/arithmetic.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/drive/shafts.h"
#include "sim/spec/car_spec.h"
#include "sim/spec/equipment.h"
#include "tests/sim/car/physics/skid_pad.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov::sim::exact {
namespace {

using ee::to_double;

constexpr double k100Kmh = 100 / 3.6;

double total_load(const Car& car) {
    return to_double(car.w[0].load + car.w[1].load + car.w[2].load + car.w[3].load);
}

/// The acceleration that the tyres can hold on tarmac.
double grip(const Car& car) {
    // One tyre entry and one surface stand for the whole car, so the tests that divide by this
    // allow 12 to 15 percent.
    return to_double(car.p.tire[0].grip * car.p.tire[0].mu[0]);
}

// The throttle is worked out again on every step, because cruise answers the speed the car has at
// that moment.
void corner(SkidPad& pad, double speed, double steer, double seconds) {
    pad.start_at(speed);
    for (int i = 0; i < seconds * pad.rate(); ++i) {
        pad.step(pad.cruise(speed, steer));
    }
}

// A car that does not reach the speed gives the two-minute limit of run_until, not a failure. The
// caller's comparison has to catch it.
double seconds_to(SkidPad& pad, double speed) {
    return pad.run_until({.throttle = 1}, [&] { return pad.speed() >= speed; });
}

std::vector<std::string> sample_labels() {
    std::vector<std::string> labels;
    for (const sample::CarDescription& car : sample::sample_cars()) {
        labels.push_back(car.label);
    }
    return labels;
}

// Each test gets a newly built pad. The reference binds to the car inside it, so pad must stay
// declared first.
class Physics : public testing::TestWithParam<std::string> {
protected:
    SkidPad pad{GetParam()};
    Car& car = pad.car;
};

// The label becomes part of the test's name, so labels must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SampleCars, Physics, testing::ValuesIn(sample_labels()),
                         [](const auto& instance) { return instance.param; });

TEST_P(Physics, RestsAtItsRideHeightAndSettlesAfterADrop) {
    for (const Behaviour& behaviour : {Behaviour{}, Behaviour::of(Program::pal, 50)}) {
        SkidPad rig(GetParam(), behaviour);
        const Params& p = rig.car.p;
        // This is the sum of what set_down gives the four wheels: each carries half its axle's
        // share plus the preload, so the shares count once and the preloads twice.
        const double weight =
            to_double(p.xe54 + p.xe58 + doubled(p.susp[0].preload + p.susp[1].preload));
        // The first pass shows that the car stays where set_down put it. The second lifts the same
        // settled car by 5 cm and lets it fall.
        for (const double drop : {0.0, 0.05}) {
            rig.car.pos.z += ee::from_host(static_cast<float>(drop));
            rig.run(4, {});
            EXPECT_NEAR(to_double(rig.car.pos.z), to_double(p.cog_height), 1e-4);
            EXPECT_NEAR(to_double(rig.car.pitch_rate), 0, 1e-3);
            EXPECT_NEAR(total_load(rig.car), weight, 5);
        }
    }
}

TEST_P(Physics, FallsFreelyAndLandsOnItsBumpStops) {
    // Half a second of free fall covers about 1.2 m, so from 3 m up the wheels are still clear of
    // the ground when the load is checked.
    car.pos.z += F(3);
    pad.run(0.5, {});
    EXPECT_EQ(total_load(car), 0);
    // The hanging wheels pull on the body, so a little more than 9.8 m/s^2.
    const double wheels =
        to_double(doubled(car.p.susp[0].preload + car.p.susp[1].preload) * car.p.inv_sprung_mass);
    // The car falls from rest, so its speed divided by the time is its mean acceleration.
    EXPECT_NEAR(to_double(car.vel.z) / 0.5, -9.8 - wheels, 0.05);
    pad.run(6, {.brake = 1});
    EXPECT_NEAR(to_double(car.pos.z), to_double(car.p.cog_height), 1e-3);
}

TEST_P(Physics, AcceleratesStraightThroughItsGearsToItsTopSpeed) {
    int gear = 1;
    for (int i = 0; i < 70 * 60; ++i) {
        // Taken before the step, so that the check below can tell whether the clutch was closed at
        // both ends of the tick.
        const bool was_closed = car.clutch == kClutchClosed;
        pad.step({.throttle = 1});
        ASSERT_TRUE(car.gear == gear || car.gear == gear + 1);
        // Engine and wheels turn in the fixed ratio only while the clutch stays closed in one
        // gear. Ticks that shift, slip or reach the rev limit are left out.
        if (was_closed && car.clutch == kClutchClosed && car.gear == gear &&
            car.rpm < car.p.e.rev_limit) {
            ASSERT_NEAR(to_double(car.omega),
                        to_double(driven_axle_speed(car) * car.p.d.ratio[gear]), 1e-3);
        }
        gear = car.gear;
    }
    EXPECT_EQ(gear, car.p.d.gears);
    EXPECT_NEAR(to_double(car.pos.x), 0, 0.01);
    EXPECT_NEAR(to_double(car.max_speed / car.p.top_speed), 1, 0.05);
    // One count of the odometer is two metres of road, and 5 m of slack covers the rounding to
    // whole counts.
    EXPECT_NEAR(2.0 * car.odometer, to_double(car.pos.y), 5);
}

TEST_P(Physics, CoastsAgainstDragAndRollingResistance) {
    pad.start_at(40);
    // With the clutch open the engine cannot slow the car, so only drag and rolling resistance are
    // left to measure.
    car.clutch = kClutchOpen;
    pad.run(1, {});
    const double before = pad.speed();
    pad.run(0.5, {});
    // Drag is taken at the mean speed of the half second, as the measured slowing is also a mean
    // over it.
    const double speed = (before + pad.speed()) / 2;
    const Statics& s = pad.race.statics;
    const F per_load = lookup(s.roll_count, s.roll_speed.data(), s.roll_coef.data(), car.speed) *
                       s.surface_roll[0];
    const double force =
        to_double(car.p.drag_coef) * speed * speed + to_double(per_load) * total_load(car);
    // The four wheels are added to the car's mass: one wheel mass for each axle, doubled.
    const double mass = to_double(car.p.mass + doubled(car.p.wheel_mass[0] + car.p.wheel_mass[1]));
    EXPECT_NEAR((before - pad.speed()) / 0.5 / (force / mass), 1, 0.02);
}

TEST_P(Physics, BrakesNoseDownToAStandstill) {
    pad.start_at(k100Kmh);
    pad.run(1, {.brake = 1});
    // A negative pitch is nose down.
    EXPECT_LT(to_double(car.pitch), -0.002);
    for (int i = 0; i < 5 * 60; ++i) {
        pad.step({.brake = 1});
        // Brakes must hold the car once it stops, not push it backwards. The small margin allows
        // for settling.
        ASSERT_GT(pad.speed(), -0.01);
    }
    EXPECT_NEAR(pad.speed(), 0, 1e-4);
    // The distance is compared with v^2 / 2a. From 27.8 m/s with a grip of 9.8 m/s^2 that is about
    // 39.4 m.
    EXPECT_NEAR(to_double(car.pos.y) / (k100Kmh * k100Kmh / (2 * grip(car))), 1, 0.15);
}

TEST_P(Physics, Reverses) {
    pad.run(4, {.reverse = 1});
    EXPECT_EQ(car.gear, kReverseGear);
    EXPECT_LT(pad.speed(), -5);
    EXPECT_NEAR(to_double(car.pos.x), 0, 0.01);
}

TEST_P(Physics, TurnsOnItsSteeringCircleAtLowSpeed) {
    // Coasting, because driven wheels chatter at this speed and lose side grip.
    pad.start_at(6);
    car.clutch = kClutchOpen;
    pad.run(2, {.steer = 0.1});
    // Without slip the radius is wheelbase / tan(steer): 2.5 m at 0.1 rad gives about 24.9 m. The
    // next line sets it against the radius driven, speed over yaw rate.
    const double circle = to_double(car.p.wheelbase) / std::tan(to_double(car.steer_cmd));
    EXPECT_NEAR(pad.speed() / to_double(car.yaw_rate) / circle, 1, 0.04);
}

TEST_P(Physics, LeansOutOfALeftTurnAndMirrorsARightOne) {
    corner(pad, 25, 0.03, 6);
    EXPECT_TRUE(positive(car.yaw_rate) && positive(car.roll));
    // Wheels 1 and 3 are the right-hand ones, on the outside of a left turn, so load must move
    // onto them.
    EXPECT_TRUE(car.w[1].load > car.w[0].load && car.w[3].load > car.w[2].load);
    // In a steady turn the side acceleration is speed times yaw rate. It is negative to the left,
    // hence the minus sign.
    EXPECT_NEAR(-to_double(car.a_y) / (pad.speed() * to_double(car.yaw_rate)), 1, 0.15);

    SkidPad mirror(GetParam());
    corner(mirror, 25, -0.03, 6);
    EXPECT_NEAR(to_double(mirror.car.pos.x), -to_double(car.pos.x), 0.5);
    EXPECT_NEAR(to_double(mirror.car.pos.y), to_double(car.pos.y), 0.5);
}

TEST_P(Physics, CornersNoHarderThanItsGrip) {
    pad.start_at(25);
    double hardest = 0;
    for (int i = 0; i < 180; ++i) {
        // This asks for a tighter turn at 25 m/s than the tyres can hold, so the peak shows their
        // limit and not the steering's.
        pad.step(pad.cruise(25, 0.3));
        hardest = std::max(hardest, -to_double(car.a_y));
    }
    EXPECT_NEAR(hardest / grip(car), 1, 0.12);
}

TEST_P(Physics, EveryReleaseDrivesAlike) {
    const double reference = seconds_to(pad, 40);
    for (const Behaviour& behaviour :
         {Behaviour::of(Program::ntsc_j), Behaviour::of(Program::vexlin3),
          Behaviour::of(Program::vexlin5), Behaviour::of(Program::pal, 50),
          Behaviour::of(Program::vexlin4, 50)}) {
        SkidPad other(GetParam(), behaviour);
        // Times are counted in whole steps, and a step at 50 a second is longer than one at 60, so
        // those runs get the wider tolerance.
        const double tolerance = behaviour.steps == 60 ? 0.01 : 0.03;
        EXPECT_NEAR(seconds_to(other, 40) / reference, 1, tolerance)
            << program_name(behaviour.program);
    }
}

// A constant of the last releases differs in its last bit only, so a mistyped one stands out.
TEST_P(Physics, TheLastReleasesConstantsChangeNextToNothing) {
    SkidPad rounded(GetParam(), Behaviour::of(Program::vexlin3));
    SkidPad chopped(GetParam(), Behaviour::of(Program::vexlin5));
    // Throttle with left steering, then brakes with right, brings driving, braking and cornering
    // into one short run.
    for (SkidPad* rig : {&rounded, &chopped}) {
        rig->start_at(30);
        rig->run(0.5, {.throttle = 1, .steer = 0.05});
        rig->run(0.5, {.brake = 0.5, .steer = -0.05});
    }
    for (const auto member :
         {&Car::speed, &Car::yaw_rate, &Car::roll, &Car::omega, &Car::speedo, &Car::lag_heading}) {
        // The members are compared as ratios, so one tolerance of 0.2 percent serves quantities of
        // very different size.
        EXPECT_NEAR(to_double(chopped.car.*member / (rounded.car.*member)), 1, 2e-3);
    }
}

TEST_P(Physics, AgreesWithItsSpecSheet) {
    const data::CarDatabase& database = sample_car_database();
    const CarSpec sheet = build_car_spec(database, GetParam()).value();
    const Params& p = car.p;
    EXPECT_NEAR(to_double(p.mass) / sheet.mass, 1, 0.02);
    EXPECT_NEAR(to_double(p.tire_radius[0]) / sheet.tire_radius_f, 1, 0.02);
    EXPECT_NEAR(to_double(p.tire_radius[1]) / sheet.tire_radius_r, 1, 0.02);
    EXPECT_NEAR(to_double(p.drag_coef) / sheet.drag, 1, 0.03);
    EXPECT_NEAR(to_double(p.top_speed) / showroom_top_speed(sheet), 1, 0.04);
    ASSERT_EQ(p.d.gears, sheet.ratios.size());
    for (int gear = 1; gear <= p.d.gears; ++gear) {
        // The car's ratios start at index 1 and already include the final drive. The sheet's start
        // at 0 and do not.
        EXPECT_NEAR(to_double(p.d.ratio[gear]) / (sheet.ratios[gear - 1] * sheet.final_drive), 1,
                    0.02);
    }
    const Equipment equipment =
        stock_equipment(database, GetParam(), database.car(GetParam())->parts);
    // The build gives metric horsepower, and 0.7355 turns it into kilowatts: 100 becomes 73.55.
    const double kilowatts =
        to_double(showroom_build(database, pad.program, equipment).peak_power) * 0.7355;
    EXPECT_NEAR(kilowatts / sheet.peak_power_kw(), 1, 0.03);
}

TEST_P(Physics, ATickAllocatesNothing) {
    // A few steps first let anything that is set up on first use allocate before the count is
    // taken.
    pad.run(0.1, {});
    const std::size_t before = test::allocation_count();
    pad.run(3, {.throttle = 1, .steer = 0.2});
    EXPECT_EQ(test::allocation_count(), before);
}

// A car can come from a replay or a peer. This earns its keep under the sanitizers.
TEST(DamagedCar, StepsWithoutHangingOrLeavingItsArrays) {
    // The fixed seed makes a failing trial repeat exactly.
    std::mt19937 random(7);
    for (const Program program : {Program::ntsc_j, Program::vexlin3}) {
        const SkidPad sound(sample::sample_cars()[0].label, Behaviour::of(program));
        for (int trial = 0; trial < 300; ++trial) {
            SkidPad pad = sound;
            pad.start_at(20);
            CarImage image{};
            store_image(pad.car, image.data());
            // The damage grows with the trial: none in trial 0, 20 writes in trial 1 and 5980 in
            // trial 299.
            for (int i = 0; i < 20 * trial; ++i) {
                image[random() % image.size()] =
                    static_cast<std::uint8_t>(random() % 2 ? random() : random() % 10);
            }
            load_image(pad.car, image.data());
            pad.run(0.1, {.throttle = 1, .steer = 0.5});
            for (const Wheel& w : pad.car.w) {
                // A full turn is about 6.283, so the limit checks that the wheel's angle is still
                // wrapped after the damage.
                ASSERT_LT(std::abs(to_double(w.spin)), 6.3);
            }
        }
    }
}

TEST(HybridDrive, DrainsUnderPowerRecoversUnderBrakingAndStaysInBounds) {
    SkidPad pad(sample::sample_cars()[0].label, Behaviour::of(Program::vexlin3));
    // Copied before the layout changes, so it is the same car without the hybrid drive and shows
    // what the drive adds.
    SkidPad plain = pad;
    const Hybrid& hybrid = pad.race.statics.hybrid;
    pad.car.p.d.layout = kLayoutHybrid;
    ASSERT_TRUE(hybrid_car(pad.car, hybrid));
    hybrid_start(pad.car, hybrid);
    // The bounds are checked after every step, and the result is the share of the capacity left,
    // from 0 to 1.
    const auto store_after = [&](int seconds, const SkidPad::Controls& controls) {
        for (int i = 0; i < seconds * pad.rate(); ++i) {
            pad.step(controls);
            EXPECT_TRUE(!negative(hybrid_store(pad.car)) &&
                        hybrid_store(pad.car) <= hybrid.capacity);
        }
        return to_double(hybrid_store(pad.car) / hybrid.capacity);
    };

    const double drained = store_after(12, {.throttle = 1});
    plain.run(12, {.throttle = 1});
    EXPECT_GT(pad.speed(), plain.speed());
    EXPECT_LT(drained, 0.99);
    EXPECT_GT(store_after(3, {.brake = 0.6}), drained);
    // These long runs push the store towards each end. Their results are dropped because the
    // checks inside store_after are the test.
    store_after(60, {.throttle = 1});
    store_after(60, {.brake = 1});
}

}  // namespace
}  // namespace trov::sim::exact
