/*
 * Runs single steps of a car's drive train on a bench car and checks what they return or leave in
 * it, from engine torque through gearbox, clutch, axles and wheels to the electric and hybrid
 * parts. Each test takes a car, overrides just the settings its case needs and calls the step
 * directly. The car carries the memory between calls: limiter, turbo spool, coupling locks, held
 * requests and hybrid store. Where a test calls a step repeatedly on one car, the order of its
 * calls is therefore part of the case. Most results are compared within a tolerance, but those
 * that must match to the last bit are compared by their bits.
 */
#include <algorithm>

#include "core/ee/quotient_use.h"
#include "sim/car/drive/axle_step.h"
#include "sim/car/drive/clutch.h"
#include "sim/car/drive/electric.h"
#include "sim/car/drive/engine.h"
#include "sim/car/drive/gearbox.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/drive/hybrid_front.h"
#include "sim/car/drive/turbo.h"
#include "sim/car/drive/wheel_torque.h"
#include "sim/car/special_state.h"
#include "sim/car/tables/hybrid_settings.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

// The capacity of 6000 that both hybrid tests expect comes from these settings, so a change here
// has to be matched by new expected numbers there.
constexpr std::uint8_t kHybridTable[27] = {20, 40, 20, 15, 20, 15, 10, 75, 4,  8, 30, 20, 30, 20,
                                           10, 50, 5,  2,  4,  0,  30, 50, 50, 5, 50, 50, 5};

Car hybrid_bench() {
    Car car = bench_car(Program::vexlin1);
    car.p.d.layout = kLayoutHybrid;
    car.p.tire[0].curve_a = {2, {kZero, f(0.1)}, {kZero, kOne}};
    car.clutch = kClutchClosed;
    car.gear = 3;
    car.rpm = 4000;
    car.speed = F(40);
    for (Wheel& w : car.w) {
        // Rim and road speed are equal, so the wheels start without slip.
        w.rim_speed = car.speed;
    }
    return car;
}

// Closed clutch and full throttle, the state from which the axle tests expect a whole output of
// 2400.
Car pulling_car(Program program, DriveLayout layout) {
    Car car = bench_car(program);
    car.p.d.layout = layout;
    car.clutch = kClutchClosed;
    car.throttle = kOne;
    return car;
}

TEST(Engine, RevLimiterHoldsUntil500RpmBelow) {
    Car car = bench_car();
    car.torque_friction = F(30);
    // The rows run in order on one car, since the limiter remembers. 7000 trips it, 6500 is still
    // held at the friction's -30, and 6499 lets the 200 back. A fresh car for each row would lose
    // the hold at 6500.
    for (const auto& [rpm, torque] :
         {std::pair{6999, 200}, {7000, -30}, {6500, -30}, {6499, 200}}) {
        car.rpm = static_cast<std::int16_t>(rpm);
        EXPECT_CLOSE(engine_output(car, kOne), torque, 0.01) << rpm;
    }
}

TEST(Engine, PowerCapBendsSmoothlyIntoItsLimit) {
    Engine e;
    e.power_cap_on = 1;
    e.power_cap = F(100000);
    e.power_cap_soft = f(0.2);
    // At 500 rad/s the cap of 100000 W allows 200 N m, and the softness of 0.2 starts the bend at
    // 160. The expected values follow a parabola that flattens out at 200: 180 is halfway along
    // the bend and gives 160 + 40 * (0.5 - 0.125) = 175, and from 200 on the result stays at 180,
    // not at 200.
    for (const auto& [torque, capped] : {std::pair{160, 160}, {180, 175}, {200, 180}, {400, 180}}) {
        EXPECT_CLOSE(power_cap(e, F(torque), F(500)), capped, 0.01);
    }
}

TEST(Engine, TurboSpoolsUpAndBlowsOffOnce) {
    Car car = bench_car();
    car.p.e.turbo_knee[0] = 4000;
    car.p.e.turbo_peak[0] = car.p.e.boost_max = kOne;
    // The coefficient times 4000 squared is 1, which matches the peak and the maximum boost set
    // above.
    car.p.e.turbo_coef[0] = f(1 / 16e6);
    car.p.e.turbo_rate[0] = F(4);
    car.rpm = 4000;
    EXPECT_CLOSE(engine_torque(car, kOne), 100, 1);
    // At 60 ticks a second this is three seconds of full throttle, enough for the torque to climb
    // from 100 to 200.
    for (int i = 0; i < 180; ++i) {
        engine_torque(car, kOne);
    }
    EXPECT_CLOSE(engine_torque(car, kOne), 200, 1);
    EXPECT_GT(car.turbo_spool, 1);

    // The first tick off the throttle gives the blow-off and the next one clears it, so the pulse
    // lasts a single tick and depends on the spool built up above.
    engine_torque(car, kZero);
    EXPECT_CLOSE(car.blowoff, 1.2 / 256, 1e-4);
    engine_torque(car, kZero);
    EXPECT_TRUE(is_zero(car.blowoff));
}

// A turbo engine's intake averages its load with the vacuum of the closed part of the throttle,
// which falls with the revs to a floor of a sixteenth.
TEST(Engine, TheIntakeVacuumFallsWithTheRevsToASixteenth) {
    // With no load the average is half the vacuum: 0.125 stands for a vacuum of a quarter at 4096
    // rpm, and 0.03125 for the sixteenth, which 9000 rpm no longer lowers. These are powers of
    // two, so the bits can be compared exactly.
    for (const auto& [rpm, intake] : {std::pair{4096, 0.125}, {8192, 0.03125}, {9000, 0.03125}}) {
        Car car = bench_car();
        car.p.e.turbo_peak[0] = car.p.e.boost_max = kOne;
        car.rpm = static_cast<std::int16_t>(rpm);
        engine_torque(car, kZero);
        EXPECT_EQ(car.intake.bits, f(intake).bits) << rpm;
    }
}

// The automatic shifts down 100 rpm higher for each step of its coasting and braking figures,
// and 100 rpm lower for each step of its throttle figure.
TEST(Gearbox, TheAutomaticShiftsDownByItsPedalFigures) {
    const GearSettings settings{.throttle_lower = 2, .coast_raise = 5, .brake_raise = 3};
    const struct {
        double throttle, brake;
        // The thresholds start from 3000 rpm. Coasting adds 5 * 100 for 3500, braking as well adds
        // 3 * 100 for 3800, and half throttle takes off 2 * 100 for 2800. A throttle of 0.1 is
        // neither coasting nor enough for the lowering, so 3000 stays.
        int down_below;
    } cases[] = {{0, 0, 3500}, {0, 0.9, 3800}, {0.5, 0, 2800}, {0.1, 0, 3000}};
    for (const auto& c : cases) {
        Car car = bench_car();
        car.pedal_style = kStyleAutomatic;
        car.clutch = kClutchClosed;
        car.gear = 3;
        car.speed = F(15);
        car.throttle_pedal = f(c.throttle);
        car.brake_pedal = f(c.brake);
        car.rpm = static_cast<std::int16_t>(c.down_below - 1);
        EXPECT_EQ(gear_decision(car, settings), 2) << c.down_below;
        car.rpm = static_cast<std::int16_t>(c.down_below);
        EXPECT_EQ(gear_decision(car, settings), kKeepGear) << c.down_below;
    }
}

TEST(Clutch, EngagesOnlyAboveTheLaunchSpeedOrWhileRolling) {
    const struct {
        int rpm, speed;
        double throttle;
        ClutchState expected;
    } cases[] = {{1500, 0, 1, kClutchOpen},
                 {2001, 0, 0, kClutchLaunching},
                 {900, 5, 0.3, kClutchLaunching},
                 {5000, 5, 0.2, kClutchOpen}};
    for (const auto& c : cases) {
        Car car = bench_car();
        car.clutch_req = kOne;
        car.rpm = static_cast<std::int16_t>(c.rpm);
        car.speed = F(c.speed);
        car.throttle = f(c.throttle);
        clutch_engage(car);
        EXPECT_EQ(car.clutch, c.expected) << c.rpm;
    }
}

TEST(Clutch, AFreeEngineStaysBetweenIdleAndItsLimit) {
    Car car = bench_car();
    engine_speed(car, {});
    EXPECT_NEAR(car.rpm, 800, 1);
    car.throttle = kOne;
    for (int i = 0; i < 200; ++i) {
        engine_speed(car, {});
        // The limiter cuts in at 7000, so the revs may overshoot it by a little within one tick,
        // but by no more than 10.
        ASSERT_LE(car.rpm, 7010);
    }
    EXPECT_EQ(car.rev_limiter, 1);
}

// The turns a minute are the divider's quotient cut to a whole number, also where its last bit is
// open and the unit above the plain quotient is a whole number, which a cut of the plain one
// would miss: over consecutive engine speeds from 300 rad/s, which meet some of those.
TEST(Engine, TurnsAMinuteAreTheDividersQuotientCut) {
    Car car = bench_car();
    const F turn = kFullTurn(car.behaviour);
    int crossings = 0;
    // Adding one to the pattern gives the next representable speed. Near 300 these lie 2^-15
    // apart, so a million of them reach about 330.5 rad/s, or roughly 2865 to 3156 turns a minute.
    for (std::uint32_t pattern = F(300).bits; pattern < F(300).bits + 1'000'000; ++pattern) {
        car.omega = ee::bits(pattern);
        engine_rpm(car);
        const F product = car.omega * F(60);
        const F quotient = product / turn;
        ASSERT_EQ(car.rpm, std::max(ee::to_int(quotient), car.p.e.idle - 1)) << pattern;
        const ee::PlainQuotient plain = ee::plain_quotient(product.bits, turn.bits);
        crossings += ee::to_int(quotient) != ee::to_int(ee::bits(plain.plain));
    }
    // Without a single crossing, the loop would pass just as well for a cut of the plain quotient
    // and prove nothing about the last bit.
    EXPECT_GT(crossings, 0);
}

TEST(AxleStep, EveryLayoutSharesOutTheWholeOutput) {
    const struct {
        Program program;
        DriveLayout layout;
        double front;
    } cases[] = {
        {Program::ntsc_u, kLayoutRear, 0},           {Program::ntsc_u, kLayoutFront, 2400},
        {Program::ntsc_u, kLayoutViscous, 2407.5},   {Program::ntsc_u, kLayoutCentreDiff, 1200},
        {Program::ntsc_u, kLayoutFixedShare, 600},   {Program::ntsc_u, kLayoutGripSensed, 900},
        {Program::ntsc_u, kLayoutSteerSensed, 900},  {Program::ntsc_u, kLayoutHybrid, 600},
        {Program::vexlin5, kLayoutFixedShare, 600},  {Program::vexlin5, kLayoutGripSensed, 900},
        {Program::vexlin5, kLayoutSteerSensed, 900}, {Program::vexlin5, kLayoutHybrid, 0},
        {Program::vexlin5, kLayoutSplit, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.layout});
        Car car = pulling_car(c.program, c.layout);
        car.p.d.awd_k = kQuarter;
        car.p.d.awd_capacity = F(900);
        car.axle_speed = {F(10), F(40)};
        axle_step(car, {}, {}, {});
        EXPECT_CLOSE(car.drive_torque[0], c.front, 0.01);
        EXPECT_CLOSE(car.drive_torque[0] + car.drive_torque[1], 2400, 0.01);
        // The axles gain the output's impulse between them.
        EXPECT_CLOSE(car.axle_speed[0] + car.axle_speed[1], 50 + 2400 / 2.0 / 60, 0.01);
    }
}

TEST(AxleStep, ACouplingLocksWhenTheSpeedsCrossAndSlipsUnderStrain) {
    for (const Program program : {Program::ntsc_u, Program::vexlin3}) {
        Car car = pulling_car(program, kLayoutFixedShare);
        car.p.d.awd_k = kThreeQuarters;
        car.p.d.awd_capacity = F(2000);
        // Three quarters of 2400 would take the front from 10 to 25 and leave the rear going from
        // 11 to 16 in one tick. The front would overtake the rear, and this crossing is what locks
        // the coupling.
        car.axle_speed = {F(10), F(11)};
        axle_step(car, {}, {}, {});
        EXPECT_EQ(car.centre_locked, 1);
        EXPECT_TRUE(car.axle_speed[0] == car.axle_speed[1]);
        // Starts from the lock and the equal speeds the first step left, and the full pull breaks
        // the lock again.
        axle_step(car, {}, {}, {});
        EXPECT_EQ(car.centre_locked, 0);
    }
}

TEST(AxleStep, ASteplessGearboxHoldsTheEngineAtItsTarget) {
    Car car = pulling_car(Program::vexlin1, kLayoutRear);
    car.p.d.kind = kGearboxStepless;
    car.p.d.ratio[5] = f(0.2);
    car.p.d.down_rpm[0] = 5000;
    car.clutch_req = car.throttle_pedal = car.later.cvt_ratio = kOne;
    // About 5730 rpm, so the engine starts above the target of 5000 and has to be brought down to
    // it.
    car.omega = F(600);
    for (int i = 0; i < 120; ++i) {
        // The axle is put back to 100 before each half of the tick, because axle_step changes its
        // speed and the gearbox would otherwise follow a moving axle.
        car.axle_speed[1] = F(100);
        brakes_and_clutch(car);
        axle_step(car, {}, {kOne, kOne}, {});
        car.axle_speed[1] = F(100);
        engine_speed(car, {});
    }
    EXPECT_NEAR(car.rpm, 5000, 2);
}

TEST(WheelSpeeds, ALimitedSlipAxleLocksAndLetsGoAtTwiceItsFriction) {
    Car car = bench_car();
    car.p.d.diff_type[1] = kDiffTorqueSensed;
    car.p.d.diff_initial[1] = F(100);
    car.axle_speed[1] = F(10);
    car.w[2].rim_speed = f(3.1);
    car.w[3].rim_speed = f(2.9);
    // An initial friction of 100 holds a torque difference of up to 200, so 199 keeps the lock and
    // 260 breaks it. The wheels start 0.2 apart around 3.0, so the first row also shows them being
    // pulled to one speed.
    for (const auto& [torque, locked] : {std::pair{0, true}, {199, true}, {260, false}}) {
        car.t[2].torque = F(torque);
        car.t[3].torque = kZero;
        wheel_speeds(car);
        EXPECT_EQ(car.diff_lock[1], locked);
        EXPECT_EQ(car.w[2].rim_speed == car.w[3].rim_speed, locked);
    }
}

// With positive steering wheel 3 is the outer one. The two torques differ by the full 160, but
// they do not cancel: 70 - 90 leaves -20 on the axle.
TEST(WheelSpeeds, VectoringDrivesTheOuterWheel) {
    Car car = bench_car();
    car.p.d.diff_type[1] = kDiffVectoring;
    car.p.d.diff_initial[1] = F(160);
    car.speed = car.w[2].rim_speed = car.w[3].rim_speed = F(20);
    car.steer_cmd = kHalf;
    torque_vectoring(car, {});
    // Both shares of the 160 N m are exact, so they are checked to the bit.
    EXPECT_EQ(car.t[3].torque.bits, F(70).bits);
    EXPECT_EQ(car.t[2].torque.bits, F(-90).bits);
}

TEST(Gearbox, EachStyleAnswersAHeldRequestOnce) {
    const struct {
        PedalStyle style;
        int from, shift, expected;
    } cases[] = {{kStyleManual, 2, 1, 3},     {kStyleManual, 5, 1, 5},
                 {kStyleManual, 1, -1, 1},    {kStyleSequential, 3, -1, 2},
                 {kStyleSequential, 0, 1, 1}, {kStyleSequentialReverse, 1, -1, 0},
                 {kStyleAutomatic, 2, 1, 3}};
    for (const auto& c : cases) {
        Car car = bench_car();
        car.pedal_style = c.style;
        car.gear = static_cast<std::uint8_t>(c.from);
        car.shift_req = static_cast<std::int8_t>(c.shift);
        // The request stays set for all 30 ticks, so a gearbox that answered it on more than one
        // would run past the expected gear. Rows that expect no change check the ends of the
        // range.
        for (int i = 0; i < 30; ++i) {
            gear_step(car, {.request_mode = 2});
        }
        EXPECT_EQ(car.gear, c.expected) << int{c.style} << " from " << c.from;
    }
}

TEST(Gearbox, TheAutomaticWaitsForGripAndNeverLeavesItsTables) {
    Car car = bench_car();
    car.clutch = kClutchClosed;
    car.speed = F(10);
    car.rpm = 6600;
    // One slipping driven wheel is enough to hold back the upshift that 6600 rpm calls for; once
    // its slip is gone, the same car shifts to 2.
    car.w[2].slip_ratio = f(-0.3);
    EXPECT_EQ(gear_decision(car, {}), kKeepGear);
    car.w[2].slip_ratio = kZero;
    EXPECT_EQ(gear_decision(car, {}), 2);

    // A gear count far beyond the tables, with revs and speed that ask for more, must still stop
    // at gear 7.
    car.p.d.gears = 200;
    car.p.d.gear_speed.fill(F(40));
    car.gear = 7;
    car.rpm = 30000;
    EXPECT_EQ(gear_decision(car, {}), kKeepGear);
    EXPECT_EQ(gear_for_speed(car, F(500)), 7u);
}

TEST(Electric, RegeneratesOffThePedalAndKeepsItsDirectionWhileRolling) {
    Car car = bench_car();
    car.electric = 1;
    car.electric_torque = F(300);
    car.electric_power = F(60000);
    car.p.e.torque = {1, {}, {F(300)}};
    car.axle_speed[1] = F(50);
    car.speed = F(15);
    EXPECT_CLOSE(engine_output(car, kZero), -100, 0.01);
    car.throttle_pedal = kOne;
    EXPECT_CLOSE(engine_output(car, kOne), 300, 0.01);

    // At a speed of 15 the request leaves the gear at 1, and full throttle now gives the
    // regenerating -100, a third of the motor's 300, instead of driving.
    car.reverse_req = 1;
    gear_step(car, {});
    EXPECT_EQ(car.gear, 1);
    EXPECT_CLOSE(engine_output(car, kOne), -100, 0.01);

    car.throttle_pedal = car.speed = kZero;
    electric_hold_brake(car);
    EXPECT_CLOSE(car.t[0].brake_torque, 900, 0.01);
}

TEST(Hybrid, StoreStartsAsTheConsoleHasItAndStaysWithinBounds) {
    Car car = hybrid_bench();
    EXPECT_FALSE(hybrid_settings(kHybridTable, Behaviour{}).enabled);
    const Hybrid hybrid = hybrid_settings(kHybridTable, car.behaviour);
    ASSERT_TRUE(hybrid_car(car, hybrid));
    hybrid_start(car, {.capacity = F(1000)});
    EXPECT_EQ(hybrid_store(car).bits, F(1000).bits);
    hybrid_start(car, hybrid);
    // One unit in the last place below 6000, whose pattern is 0x45BB8000. The capacity of 1000
    // above starts exactly full, so this is checked by its bits.
    EXPECT_EQ(hybrid_store(car).bits, 0x45BB7FFFu);

    // Asking for 9000 yields just the 6000 in store and empties it, with the flow negative while
    // drawing. The charge of 7000 then depends on that empty store: 6000 is taken and the rest is
    // refused.
    EXPECT_CLOSE(hybrid_draw(car, hybrid, F(9000)), 6000, 0.01);
    EXPECT_TRUE(is_zero(hybrid_store(car)));
    EXPECT_EQ(special_state<HybridState>(car).hybrid_flow, -100);
    EXPECT_CLOSE(hybrid_charge(car, hybrid, F(7000)), 6000, 0.01);
    EXPECT_TRUE(hybrid_store(car) == hybrid.capacity);
}

TEST(Hybrid, FrontMotorsFavourTheOuterWheelAndPayFromTheStore) {
    Car car = hybrid_bench();
    const Hybrid hybrid = hybrid_settings(kHybridTable, car.behaviour);
    hybrid_start(car, hybrid);
    car.throttle = kOne;
    car.steer_cmd = f(0.02);
    // Copied before the motors run, so that the two cars differ in their store alone.
    Car empty = car;
    hybrid_front_motors(car, hybrid);
    EXPECT_TRUE(car.t[1].torque > car.t[0].torque && positive(car.t[0].torque));
    // Torque over the 0.3 wheel radius is the force, and times the speed of 40 it is the power.
    // The store counts in thousands of joules, hence the division by 1000, and by 60 for one tick.
    const double watts = ee::to_host(car.t[0].torque + car.t[1].torque) * 40 / 0.3;
    EXPECT_CLOSE(hybrid_store(car), 6000 - watts / 1000 / 60, 0.01);

    set_hybrid_store(empty, kZero);
    hybrid_front_motors(empty, hybrid);
    EXPECT_TRUE(is_zero(empty.t[0].torque) && is_zero(empty.t[1].torque));
}

}  // namespace
}  // namespace trov::sim::exact
