#include <algorithm>
#include <tuple>

#include "core/ee/quotient_use.h"
#include "sim/car/control/ai_outputs.h"
#include "sim/car/control/aids.h"
#include "sim/car/control/indicators.h"
#include "sim/car/control/pad.h"
#include "sim/car/control/response.h"
#include "sim/car/control/steering.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

PadConstants pad_settings() {
    PadConstants c;
    c.throttle_up = c.throttle_down = c.brake_up = c.brake_down = kQuarter;
    c.steer_spring = F(100);
    c.steer_damping = F(5);
    c.lock_rate = F(100);
    c.follow_in.fill(kOne);
    c.follow_out.fill(kOne);
    c.follow_slow.fill(kOne);
    return c;
}

Car steerable_car() {
    Car car = bench_car();
    car.p.steer_b = {2, {kZero, F(40)}, {f(0.4), f(0.1)}};
    car.p.steer_a = {1, {}, {f(0.3)}};
    car.p.steer_c = {1, {}, {f(0.45)}};
    return car;
}

void hold_pad(Car& car, const PadFrame& frame, int steps, std::uint8_t category = 0) {
    for (int i = 0; i < steps; ++i) {
        driver_input_pad(car, pad_settings(), frame, category);
    }
}

TEST(Pad, SteeringSettlesAtTheLockOfItsDeviceSpeedAndSlide) {
    constexpr std::uint8_t kAnalog = PadFrame::kAnalogSteer;
    const struct {
        PadFrame frame;
        int speed;
        double slide;
        std::uint8_t category;
        double expected;
    } cases[] = {
        {{.steer = 2}, 0, 0, 0, 0.4},
        {{.steer = -2}, 40, 0, 0, -0.1},
        {{.steer = -2}, 40, -0.3, 0, -0.3},
        {{.steer = 2}, 40, -0.3, 0, 0.1},
        {{.steer = 2}, 40, 0.9, 0, 0.5},
        {{kAnalog, PadFrame::kStick, 0, 0, -2048}, 20, 0, 0, -0.125},
        {{kAnalog, PadFrame::kWheel, 0, 0, 4096}, 20, 0, 0, 0.3},
        {{kAnalog, PadFrame::kWheel, 0, 0, -4096}, 20, 0, 0, -0.3},
        {{kAnalog, PadFrame::kWheel, 0, 0, 4096}, 20, 0, kDirtCourse, 0.45},
    };
    for (const auto& c : cases) {
        Car car = steerable_car();
        car.speed = F(c.speed);
        car.w[0].slip_dir = car.w[1].slip_dir = f(c.slide);
        hold_pad(car, c.frame, 90, c.category);
        EXPECT_CLOSE(car.steer_cmd, c.expected, 1e-5);
        EXPECT_TRUE(is_zero(car.steer_rate));
    }
}

// On a dirt course the surface under both front wheels picks the steering's rate set; a set byte
// past the last is read as the last, the oval's.
TEST(Pad, ASurfacesRateSetPastTheLastIsTheOvals) {
    PadConstants constants = pad_settings();
    constants.follow_in = {f(0.1), f(0.2), f(0.3)};
    constants.follow_out = {f(0.4), f(0.5), f(0.6)};
    constants.follow_slow = {f(0.7), f(0.8), f(0.9)};
    const auto steered = [&](std::uint8_t set) {
        Car car = steerable_car();
        car.w[0].surface = car.w[1].surface = 3;
        constants.surface_set[3] = set;
        driver_input_pad(car, constants, {.steer = 2}, kDirtCourse);
        return car.steer_cmd;
    };
    const F oval = steered(2);
    EXPECT_NE(oval.bits, steered(1).bits);
    for (const std::uint8_t set : {3, 4}) {
        EXPECT_EQ(steered(set).bits, oval.bits) << int{set};
    }
}

// A step that ends on the target, or starts on it, arrives: the wheel stops there. The steps run
// at their rate's limit, so that they end on the target to the bit.
TEST(Pad, SteeringArrivesOnATargetItMeetsExactly) {
    PadConstants constants = pad_settings();
    constants.steer_spring = F(1000000);
    const struct {
        double before, rate;
        int toward;  ///< the target: the step's end at the limit that way, or 0 for the start
        const char* name;
    } cases[] = {
        {0.25, 2, 0, "starts on the target, moving right"},
        {0.25, -2, 0, "starts on the target, moving left"},
        {0, 0, 1, "ends on the target to the right"},
        {0, 0, -1, "ends on the target to the left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Car car = steerable_car();
        car.steer_cmd = f(c.before);
        car.steer_rate = F(static_cast<int>(c.rate));
        const F step_end = car.steer_cmd + (c.toward < 0 ? -kOne : kOne) * car.dt;
        const F target = c.toward == 0 ? car.steer_cmd : step_end;
        steer_follow(car, constants, target, kOne, kOne);
        EXPECT_EQ(car.steer_cmd.bits, target.bits);
        EXPECT_TRUE(is_zero(car.steer_rate));
    }
}

// The slide opens the lock only past it: a slide on the lock itself leaves no countersteer.
TEST(Pad, ASlideOnTheLockIsNoCountersteer) {
    for (const int side : {1, -1}) {
        Car car = steerable_car();
        car.w[0].slip_dir = car.w[1].slip_dir = side > 0 ? f(0.4) : -f(0.4);
        hold_pad(car, {.steer = static_cast<std::int16_t>(side)}, 1);
        EXPECT_NE(car.steer_cmd.bits, kZero.bits) << side;
        EXPECT_TRUE(is_zero(car.countersteer)) << side;
    }
}

// A lock read at a speed below nought is read at nought.
TEST(Pad, TheLockAtABackwardSpeedIsTheLockAtRest) {
    const auto settled = [](int speed) {
        Car car = steerable_car();
        car.p.steer_b = {2, {F(-20), F(20)}, {f(0.2), f(0.4)}};
        car.speed = F(speed);
        hold_pad(car, {.steer = 2}, 90);
        return car.steer_cmd;
    };
    EXPECT_EQ(settled(-10).bits, settled(0).bits);
    EXPECT_CLOSE(settled(0), 0.3, 1e-6);
}

// A value on its target stays there, whichever way a step would move it.
TEST(Pad, ASlewOnItsTargetStaysThere) {
    for (const F step : {kHalf, -kHalf}) {
        F value = kOne;
        slew(value, kOne, step);
        EXPECT_EQ(value.bits, kOne.bits) << ee::to_host(step);
    }
}

/// A stepless car of the second edition, whose throttle holds the engine just above idle.
Car creeping_car() {
    Car car = steerable_car();
    car.behaviour = Behaviour::of(Program::vexlin2);
    car.p.d.kind = kGearboxStepless;
    return car;
}

// The creep gives way to a handbrake pulled four fifths or more while the car stands, below
// walking pace; at walking pace itself it goes on. It never asks for more than full throttle.
TEST(Pad, TheCreepStopsForTheHandbrakeAtRest) {
    const Car creeping = creeping_car();
    const bool late = creeping.behaviour.late(Rule::pad_control_frame);
    const F walking = kOneKmh(late);
    ASSERT_EQ(planar_length(walking, kZero).bits, walking.bits);
    const struct {
        F handbrake, speed;
        int idle;
        double throttle;
    } cases[] = {
        {kFourFifths(late), kZero, 800, 0},
        {ee::bits(kFourFifths(late).bits - 1), kZero, 800, 0.65},
        {kOne, walking, 800, 0.65},
        {kZero, kZero, 2400, 1},
    };
    for (const auto& c : cases) {
        Car car = creeping;
        car.handbrake = c.handbrake;
        car.speed = c.speed;
        car.p.e.idle = static_cast<std::int16_t>(c.idle);
        pad_controls(car, pad_settings(), {}, 0);
        EXPECT_CLOSE(car.throttle_pedal, c.throttle, 1e-6) << c.idle;
    }
}

// The automatic clutch opens for a handbrake pulled past four fifths, and closes with the brake
// pedal at a quarter or less.
TEST(Pad, TheAutomaticClutchAtTheHandbrakeAndBrakeLimits) {
    const Car standing = steerable_car();
    const bool late = standing.behaviour.late(Rule::pad_clutch_request);
    const struct {
        F handbrake, brake;
        bool closes;
    } cases[] = {
        {kFourFifths(late), kZero, true},
        {ee::bits(kFourFifths(late).bits + 1), kZero, false},
        {kZero, kQuarter, true},
        {kZero, ee::bits(kQuarter.bits + 1), false},
    };
    for (const auto& c : cases) {
        Car car = standing;
        car.handbrake = c.handbrake;
        car.brake_pedal = c.brake;
        pad_clutch(car, {}, kStyleAutomatic);
        EXPECT_EQ(car.clutch_req.bits, (c.closes ? kOne : kZero).bits)
            << c.handbrake.bits << " " << c.brake.bits;
    }
}

TEST(Pad, AReverseButtonKeepsAskingUntilItsThrottleHasFallen) {
    Car car = steerable_car();
    hold_pad(car, {.throttle = 1, .fourth = 1}, 6);
    EXPECT_TRUE(car.throttle == kOne);
    EXPECT_EQ(car.reverse_req, 1);
    hold_pad(car, {}, 2);
    EXPECT_TRUE(car.throttle == kHalf);
    EXPECT_EQ(car.reverse_req, 1);
    hold_pad(car, {}, 3);
    EXPECT_TRUE(is_zero(car.throttle));
    EXPECT_EQ(car.reverse_req, 0);
}

TEST(Pad, ButtonsShowAFullSteer) {
    for (const int steer : {2, -2}) {
        Car car = steerable_car();
        hold_pad(car, {.steer = static_cast<std::int16_t>(steer)}, 1);
        EXPECT_EQ(car.steer_pct, steer > 0 ? 100 : -100);
    }
}

TEST(Pad, TheClutchPedalStyleNeverBrakes) {
    Car car = steerable_car();
    car.pedal_style = kStyleClutchPedal;
    hold_pad(car, {.flags = PadFrame::kAnalogBrake, .shift = 1, .brake = 4096}, 1);
    EXPECT_TRUE(is_zero(car.clutch_req) && is_zero(car.w[0].brake));
    EXPECT_EQ(car.shift_req, 1);
    hold_pad(car, {.flags = PadFrame::kAnalogBrake, .shift = 1, .brake = 1024}, 1);
    EXPECT_TRUE(car.clutch_req == kThreeQuarters);
    EXPECT_EQ(car.shift_req, 0);
}

TEST(AiOutputs, EaseTheThrottleInCornersAndSmoothTheDisplay) {
    Car car = bench_car(Program::vexlin1);
    car.ai.throttle = car.ai.steer = kOne;
    car.ai.mode = 1;
    car.steer_pct = -100;
    ai_controls(car);
    ai_steer_pct(car);
    EXPECT_TRUE(car.throttle == car.dt);
    EXPECT_EQ(car.steer_pct, 33);
    car.ai.mode = 0;
    car.driver_kind = kDriverParked;
    ai_controls(car);
    EXPECT_TRUE(car.throttle == kOne && car.handbrake == kOne);
}

// In the second edition a computer's car that waits at a stop pulls its handbrake.
TEST(AiOutputs, AComputerWaitingAtAStopPullsTheHandbrake) {
    for (const auto& [stop, handbrake] : {std::pair{2, 1.0}, {1, 0.0}}) {
        Car car = bench_car(Program::vexlin2);
        car.ai.stop = static_cast<std::int8_t>(stop);
        ai_outputs(car);
        EXPECT_CLOSE(car.handbrake, handbrake, 0) << stop;
    }
}

// The AI's steering in per cent of full lock is the divider's quotient cut to a whole number, also
// where the unit above the plain quotient is the whole number: steering just short of each whole
// per cent, either way.
TEST(AiOutputs, SteeringPerCentIsTheDividersQuotientCut) {
    Car car = bench_car();
    car.p.max_lock = ee::bits(0x3F0B5A1D);
    int crossings = 0;
    for (int percent = -99; percent <= 99; ++percent) {
        if (percent == 0) {
            continue;
        }
        const F near = (F(percent) * car.p.max_lock) / F(100);
        for (std::uint32_t step = 0; step < 4000; ++step) {
            car.ai.steer = ee::bits(near.bits - 2000 + step);
            ai_outputs(car);
            const F product = car.steer_cmd * F(100);
            const F quotient = product / car.p.max_lock;
            ASSERT_EQ(car.steer_pct, ee::to_int(quotient)) << percent << " " << step;
            const ee::PlainQuotient plain = ee::plain_quotient(product.bits, car.p.max_lock.bits);
            crossings += ee::to_int(quotient) != ee::to_int(ee::bits(plain.plain));
        }
    }
    EXPECT_GT(crossings, 0);
}

// The steering's product with a hundred takes the hundred as its second factor: at these steers
// the other order would come a unit lower and cut to the per cent below.
TEST(AiOutputs, SteeringPerCentMultipliesTheSteerByAHundred) {
    const struct {
        std::uint32_t lock, steer;
        int percent;
    } cases[] = {
        {0x3F548B63, 0x3EBF4A40, 45},
        {0x3F548B63, 0xBF1B2850, -73},
        {0x3F548B63, 0x3F3F4A40, 90},
    };
    for (const auto& c : cases) {
        Car car = bench_car();
        car.p.max_lock = ee::bits(c.lock);
        car.ai.steer = ee::bits(c.steer);
        ai_outputs(car);
        EXPECT_EQ(car.steer_pct, c.percent) << c.steer;
    }
}

TEST(Aids, TractionControlWatchesOnlyDrivenWheels) {
    for (const auto& [wheel, throttle, status] :
         {std::tuple{0, 1.0, kAidIdle}, {3, 0.6, kAidActing}}) {
        Car car = bench_car();
        car.aids.tcs_gain = F(2);
        car.aids.tcs_scale = car.throttle = kOne;
        car.w[wheel].slip_ratio = f(-0.3);
        aids(car, {});
        EXPECT_CLOSE(car.throttle, throttle, 1e-5);
        EXPECT_EQ(car.tcs_status, status);
    }
}

// Of two wheels that spin alike the first met is the worst.
TEST(Aids, TractionControlTakesTheFirstOfWheelsThatSpinAlike) {
    Car car = bench_car();
    car.aids.tcs_gain = F(2);
    car.aids.tcs_scale = car.throttle = kOne;
    car.w[2].slip_ratio = car.w[3].slip_ratio = f(-0.3);
    car.w[3].slip_gain = F(2);
    aids(car, {});
    EXPECT_CLOSE(car.throttle, 0.6, 1e-5);
}

// The second edition's computers show the player's own aids from its third program on.
TEST(Aids, AComputersCarShowsThePlayersAidsFromTheThirdProgram) {
    for (const auto& [program, shown] :
         {std::pair{Program::vexlin2, false}, {Program::vexlin3, true}}) {
        Car car = bench_car(program);
        car.control = kControlAi;
        car.aids.tcs_gain = F(2);
        aids(car, {});
        EXPECT_EQ(car.tcs_status, shown ? 1 : kAidOff) << static_cast<int>(program);
    }
}

TEST(Aids, AddedBrakeIsAtMostFull) {
    Wheel w;
    w.brake = kThreeQuarters;
    brake_add(w, kHalf);
    EXPECT_EQ(w.brake.bits, kOne.bits);
}

TEST(Aids, AntiLockEasesButNeverFreesAWheel) {
    Car car = bench_car();
    car.p.abs_gain.fill(F(5));
    car.p.abs_peak_scale.fill(f(1 / 3000.0));
    set_brake_pedal(car, kOne);
    car.w[1].slip_ratio = f(0.2);
    car.w[2].slip_ratio = kOne;
    aids(car, {});
    EXPECT_CLOSE(car.w[0].brake, 1, 1e-5);
    EXPECT_CLOSE(car.w[1].brake, 0.5, 1e-5);
    EXPECT_CLOSE(car.w[2].brake, 0.001, 1e-8);
}

TEST(Aids, StabilityControlBrakesTheOuterFrontWheelUnlessTheHandbrakeIsPulled) {
    Car car = bench_car();
    car.p.abs_peak_scale.fill(kOne);
    car.aids.on[0] = car.aids.a_wheels[0] = 1;
    car.aids.a_gain = car.yaw_rate = kOne;
    car.speed = F(20);
    car.t[2].slip_angle = f(0.3927);
    const AidInputs inputs{.oversteer_gain_slow = 10, .oversteer_gain_fast = 10};
    Car drifting = car;
    aids(car, inputs);
    EXPECT_EQ(car.ascc_status, kAidActing);
    EXPECT_CLOSE(car.w[1].brake, 0.25, 1e-4);
    EXPECT_TRUE(is_zero(car.w[0].brake) && is_zero(car.w[3].brake));

    // A handbrake pulled a tenth or more suspends it.
    for (const F handbrake : {kHalf, kTenth(car.behaviour)}) {
        Car pulled = drifting;
        pulled.handbrake = handbrake;
        aids(pulled, inputs);
        EXPECT_EQ(pulled.ascc_status, kAidOff);
        EXPECT_TRUE(is_zero(pulled.w[1].brake));
    }
}

// While braking, stability control releases the inner wheels' brakes by the oversteer, down to
// none at all; with nothing to release it stands by.
TEST(Aids, StabilityControlReleasesTheInnerBrakesDownToNone) {
    for (const auto& [gain, brake, status] :
         {std::tuple{0.0, 0.5, kAidIdle}, {2.0, 0.35, kAidActing}, {20.0, 0.0, kAidActing}}) {
        Car car = bench_car();
        car.p.abs_peak_scale.fill(F(10));
        car.aids.on[1] = car.aids.d_wheels[0] = 1;
        car.aids.d_gain = f(gain);
        car.yaw_rate = kOne;
        car.speed = F(20);
        car.t[2].slip_angle = f(0.3927);
        set_brake_pedal(car, kHalf);
        aids(car, {.oversteer_gain_slow = 10, .oversteer_gain_fast = 10});
        EXPECT_EQ(car.ascc_status, status) << gain;
        EXPECT_CLOSE(car.w[0].brake, brake, 1e-4) << gain;
        EXPECT_CLOSE(car.w[1].brake, 0.5, 1e-4) << gain;
    }
}

// The AI's oversteer is over the four tyres' grips summed, the front tyres' and the rear ones'
// each their own; a second build that differs only in its rear tyres gets its own sum.
TEST(Indicators, TheAisOversteerIsOverTheGripsOfAllFourOfItsOwnTyres) {
    for (const double rear : {0.5, 0.75}) {
        SCOPED_TRACE(rear);
        Car car = bench_car();
        car.control = kControlAi;
        car.p.tire[0].grip = kQuarter;
        car.p.tire[1].grip = f(rear);
        std::fill(car.p.tire_index.begin() + kSurfaceClasses, car.p.tire_index.end(), 1);
        car.speed = F(20);
        car.yaw_rate = kOne;
        car.a_y = F(-5);
        steer_indicators(car, {});
        // Twice the 20 m/s^2 of turning beyond the 5 of the lateral acceleration.
        EXPECT_CLOSE(car.oversteer, 2 * (20 - 5) / (0.5 + 2 * rear), 1e-5);
    }
}

// Understeer is told only where the sideways pull takes more than a fifth of the grip: at exactly
// a fifth there is none, a unit above it the whole of it, as the car turns not at all.
TEST(Indicators, UndersteerStartsAboveAFifthOfTheGrip) {
    for (const auto& [above, understeer] : {std::pair{0u, 0.0}, {1u, 1.0}}) {
        Car car = bench_car();
        car.p.tire[0].grip = kOne;  // every wheel's: four in all
        car.speed = F(20);
        car.steer_cmd = f(0.1);
        car.a_y = ee::bits((kFifth(car.behaviour) * F(4)).bits + above);
        steer_indicators(car, {});
        EXPECT_CLOSE(car.understeer, understeer, 0.0) << above;
    }
}

}  // namespace
}  // namespace trov::sim::exact
