#include "sim/ai/driver.h"

#include <vector>

#include "sim/ai/driver_state.h"
#include "sim/ai/pedals/braking_distance.h"
#include "sim/ai/pedals/speed.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/ai/plan/stop_zone.h"
#include "sim/ai/steering/line_tracking.h"
#include "sim/ai/steering/standstill.h"
#include "sim/ai/traffic.h"
#include "sim/car/control/ai_outputs.h"
#include "sim/car/control/pad.h"
#include "sim/car/image/image.h"
#include "sim/course/course_query.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

/// A lap of 1000 m whose first 300 run along +y into a left turn of 50 m, with a lane to each
/// side. The tyres hold 8 m/s^2 in a turn and the brakes 10.
class AiDriver : public testing::Test {
protected:
    AiDriver() {
        course.length = F(1000);
        course.ready = 1;
        for (const auto& [line, x] : {std::pair{6, 0}, {1, 3}, {2, -3}}) {
            course.candidates[line] = {static_cast<std::uint8_t>(line), 255};
            course.lines[line] = {
                {.x = F(x), .z = F(2), .distance = F(2)},
                {.kind = 1, .x = F(x), .z = F(300), .distance = F(300), .radius = F(50 + x)},
                {.x = F(-50), .z = F(350 + x), .distance = f(378.5)},
                {.x = F(x), .z = F(-200), .distance = F(800)},
            };
        }
        TireRecord& tyre = car.p.tire[0];
        tyre.grip = F(8);
        tyre.mu.fill(kOne);
        tyre.peak_slip = f(0.1);
        tyre.brake_peak = F(9);
        tyre.load_curve.y.fill(kOne);
        car.p.cam_offset.fill(kOne);
        car.p.brake_coef = f(0.05);
        car.p.top_speed = F(70);
        for (Wheel& w : car.w) {
            w.wear_grip = kOne;
        }
        car.control = kControlAi;
        car.rank = 1;
        car.ai.brake_factor = car.ai.speed_scale = car.ai.throttle_scale = car.ai.yaw_gain = kOne;
        car.ai.front_weight = kHalf;
        car.ai.look_min = car.ai.look_max = F(10);
        car.ai.steer_rate = F(600);
        inputs.race_clock = 6000;
    }

    /// On the first straight, pointing `heading` to the left of it.
    void put(double distance, double speed, double heading = 0) {
        car.f3e4 = car.pos.y = f(distance);
        car.speed = f(speed);
        car.heading = f(heading);
        car.vel = {f(-speed * std::sin(heading)), f(speed * std::cos(heading)), kZero};
        ai_set_line(car, course, wear, line::racing);
    }

    /// The car's input phase as the race runs it, in a field of this car alone.
    void decide() { driver_input(car, PadConstants(), PadFrame(), 0, inputs, plan); }

    AiCourse course;
    WearParams wear;
    StopZone zone;
    const CourseQuery query{course::Road()};
    CoursePlan plan{course, wear, &zone, &query};
    AiInputs inputs;
    Car car = bench_car();
};

TEST_F(AiDriver, CornerSpeedFollowsGripBankAndAdjustments) {
    put(100, 0);
    AiPoint& corner = course.lines[6][1];
    const auto speed = [&] { return ai_corner_speed(car, course, wear, 1); };
    EXPECT_CLOSE(speed(), 20, 1e-3);
    corner.bank = f(0.2);
    EXPECT_CLOSE(speed(), 20, 1e-3) << "a bank that leans outward is ignored";
    corner.radius = F(-50);
    EXPECT_CLOSE(speed(), 20 / std::sqrt(1 - std::sin(0.2)), 1e-3);
    corner.bank = kZero;
    corner.flags[1] = static_cast<std::uint8_t>(-18);
    EXPECT_CLOSE(speed(), 15, 1e-3);

    wear.wear_limit = kOne;
    car.w[0].wear_grip = car.w[1].wear_grip = kZero;
    EXPECT_CLOSE(speed(), std::sqrt(200) - 5, 1e-3);
    corner.radius = kOne;
    EXPECT_CLOSE(speed(), 20 / 3.6, 1e-4);
}

TEST_F(AiDriver, BrakesAtTheLastMoment) {
    // From 40 to 20 m/s takes 60 m, so the braking point is at 240.
    const struct {
        double at, brake_factor;
        AiStatus status;
        double throttle;
    } cases[] = {
        {189, 1, kStatusFree, 1},
        {239, 1, kStatusAboutToBrake, 1},
        {240, 1, kStatusBraking, 0},  // on the point itself, 60 m to go
        {241, 1, kStatusBraking, 0},
        {269, 0.5, kStatusAboutToBrake, 1},
        {225, 1.5, kStatusAboutToBrake, 0.5},
    };
    for (const auto& c : cases) {
        put(c.at, 40);
        car.ai.brake_factor = f(c.brake_factor);
        decide();
        EXPECT_EQ(car.ai.status, c.status) << c.at;
        EXPECT_CLOSE(car.ai.throttle, c.throttle, 1e-3) << c.at;
        EXPECT_EQ(car.ai.brake == kOne, c.status == kStatusBraking) << c.at;
    }
}

// Front tyres worn to a twentieth of their grip hold 0.45 g in place of 9, so the braking from 40
// to 20 m/s takes 136 m, not the brakes' own 60, and starts at 164.
TEST_F(AiDriver, WornFrontTyresBrakeEarlier) {
    car.w[0].wear_grip = car.w[1].wear_grip = f(0.05);
    for (const auto& [at, status] : {std::pair{160, kStatusAboutToBrake}, {168, kStatusBraking}}) {
        put(at, 40);
        decide();
        EXPECT_EQ(car.ai.status, status) << at;
    }
}

TEST_F(AiDriver, TracksItsPointsOverTheLapLineAndBack) {
    put(990, 10);
    for (const auto& [distance, next] : {std::pair{995, 4}, {1, 0}, {3, 1}, {1, 0}, {999, 4}}) {
        car.f3e4 = F(distance);
        plan.braking(car);
        EXPECT_EQ(car.ai.next, next) << distance;
    }
}

TEST_F(AiDriver, SteersBackToItsLineWithinTheTyresPeak) {
    put(100, 20, 0.01);
    decide();
    EXPECT_CLOSE(car.ai.steer, -2 * 20 * std::sin(0.01) / 10, 1e-4);

    car.gear = 3;
    car.ai.sat_throttle = f(0.1);
    put(100, 20, -0.1);
    decide();
    EXPECT_CLOSE(car.ai.steer, 0.1, 1e-5);
    EXPECT_CLOSE(car.ai.throttle, 0.7, 0.002) << "four times the peak was asked for";
    inputs.course_category = kDirtCourse;
    decide();
    EXPECT_CLOSE(car.ai.steer, 0.4, 0.002);
}

TEST_F(AiDriver, BacksOffAWallUntilItPointsAtItsLine) {
    put(100, 0, 1.6);
    decide();
    EXPECT_EQ(car.ai.state, kAiRecovering);
    inputs.front_wall = 1;
    decide();
    EXPECT_EQ(car.ai.state, kAiBackingUp);
    put(100, -2, 1.0);
    decide();
    EXPECT_EQ(car.ai.reverse, 1);
    EXPECT_CLOSE(car.ai.steer, 0.5236, 1e-4);
    put(100, -2, 0.3);
    decide();
    EXPECT_EQ(car.ai.state, kAiRecovering);
    EXPECT_EQ(car.ai.brake, kOne);
    put(100, 9, 0.3);
    decide();
    EXPECT_EQ(car.ai.state, kAiDriving);
}

TEST_F(AiDriver, ChangesLaneForTraffic) {
    const struct {
        const char* what;
        std::array<std::uint8_t, 8> zone;
        double contact;
        AiStatus status;
        int line;
        double throttle;
    } cases[] = {
        {"passes on the inside", {2}, 0.5, kStatusFree, line::left_lane, 1},
        {"or else on the outside", {2, 1}, 0.5, kStatusFree, line::right_lane, 1},
        {"lifts when both are taken", {2, 1, 2}, 0.5, kStatusFree, line::racing, 0.5},
        {"and while braking", {2}, 0.25, kStatusBraking, line::racing, 0.75},
        {"gives room", {0, 0, 0, 2}, 0, kStatusFree, line::right_lane, 1},
        {"unless squeezed", {0, 0, 0, 2, 2}, 0, kStatusFree, line::racing, 1},
    };
    for (const auto& c : cases) {
        put(100, 30);
        car.ai.zone = c.zone;
        car.ai.contact = f(c.contact);
        car.ai.status = c.status;
        car.ai.cooldown = 0;
        car.ai.throttle = kOne;
        ai_traffic(car, plan);
        EXPECT_EQ(car.ai.line, c.line) << c.what;
        EXPECT_CLOSE(car.ai.throttle, c.throttle, 1e-6) << c.what;
    }
}

TEST_F(AiDriver, StopsInTheZoneAndWaitsToBeCounted) {
    car.behaviour = Behaviour::of(Program::vexlin1);
    car.laps = 1;
    zone = {.active = 1, .base = F(100), .spacing = F(40), .count = 1};
    put(120, 20);
    decide();
    EXPECT_EQ(car.ai.stop, kStopApproaching);
    EXPECT_CLOSE(zone.stop_y[0], 130, 1e-3);
    EXPECT_EQ(car.ai.brake, kOne);

    zone.stop_progress[0] = F(130);
    car.speed = kZero;
    car.f3e4 = F(127);
    decide();
    EXPECT_EQ(car.ai.throttle, kOne) << "creeps up to its point";
    car.f3e4 = F(130);
    decide();
    decide();
    EXPECT_EQ(car.ai.stop, kStopWaiting);
    zone.laps[0] = 1;
    decide();
    EXPECT_EQ(car.ai.stop, kStopNone);
}

F down(F value) {
    return ee::bits(value.bits - 1);
}

F up(F value) {
    return ee::bits(value.bits + 1);
}

/// A car owes its stop where the zone's point lies ahead of it within its stretch: beyond the car
/// and short of the point that ends the stretch, or past the last point of the lap. Each limit is
/// met exactly and a place inside it, from where the car tracks its line to.
TEST_F(AiDriver, AStopPointIsOwedOnlyWithinTheStretchAhead) {
    const struct {
        double at;
        int next;  ///< where the car was on its line; it tracks one point on
        F stop;
        bool owed;
    } cases[] = {
        {100, 1, F(100), false},       // on the car itself
        {100, 1, up(F(100)), true},    //
        {100, 1, F(300), false},       // on the point ahead
        {100, 1, down(F(300)), true},  //
        {100, 3, F(300), false},       // on the point behind, the car two behind that
        {100, 3, up(F(300)), true},    //
        {600, 0, F(800), false},       // on the last point, the car past half a lap
        {600, 0, up(F(800)), true},    //
        {900, 4, F(900), false},       // past the last point, on the car itself
        {900, 4, up(F(900)), true},    //
        {900, 4, F(2), false},         // past the last point, on the first
        {900, 4, down(F(2)), true},    //
    };
    car.behaviour = Behaviour::of(Program::vexlin1);
    car.laps = 1;
    const F unset = F(-12345);
    for (const auto& c : cases) {
        zone = {.active = 1, .base = c.stop, .spacing = kZero, .count = 1};
        zone.stop_x[0] = unset;
        put(c.at, 20);
        car.ai.next = static_cast<std::uint8_t>(c.next);
        car.ai.stop = kStopNone;
        plan.braking(car);
        EXPECT_EQ(zone.stop_x[0] != unset, c.owed) << c.at << " " << ee::to_host(c.stop);
    }
}

/// Past its last point a car brakes for the corner there at the first point of the lap.
TEST_F(AiDriver, PastTheLastPointTheFirstEndsTheStretch) {
    AiPoint& last = course.lines[line::racing][3];
    last.kind = AiPoint::kLeft;
    last.radius = F(50);
    course.lines[line::racing][0].z = F(950);
    put(900, 40);
    ASSERT_EQ(car.ai.next, 4);
    decide();
    EXPECT_EQ(car.ai.status, kStatusBraking);
}

/// A car already as slow as the corner ahead needs pays it no heed, however near.
TEST_F(AiDriver, ACornerTakenAtTheCarsOwnSpeedIsNoBrakingPoint) {
    for (const auto& [speed, status] :
         {std::pair{F(20), kStatusFree}, {up(F(20)), kStatusAboutToBrake}}) {
        put(270, 0);
        ASSERT_EQ(ee::to_host(car.ai.v_next), 20);
        car.speed = speed;
        plan.braking(car);
        EXPECT_EQ(car.ai.status, status) << ee::to_host(speed);
    }
}

/// 50 m or more to spare before the braking point, the car is free; less, it is about to brake.
/// Exactly there, and a place nearer, the console's own distances decide.
TEST_F(AiDriver, TheWarningBeginsFiftyMetresShortOfTheBrakingPoint) {
    put(100, 40);
    const AiPoint& ahead = course.lines[line::racing][1];
    const F needed = ai_braking_distance(car, ahead, car.ai.v_next);
    const F warning = F(50);
    // A place of the car that leaves exactly 50 m: back along the straight, and a little to its
    // side for the last places, as the console's spare metres step by more than one.
    F x, y;
    const auto spare_from = [&](F at) { return planar_length(ahead.x - x, ahead.z - at) - needed; };
    bool found = false;
    for (int side = 0; side < 256 && !found; ++side) {
        x = F(side) * ee::from_host(0x1p-12F);
        y = ahead.z - (needed + warning);
        for (int step = 0; step < 64 && spare_from(y) < warning; ++step) {
            y = down(y);
        }
        for (int step = 0; step < 64 && spare_from(y) > warning; ++step) {
            y = up(y);
        }
        found = spare_from(y) == warning;
    }
    ASSERT_TRUE(found);
    ASSERT_LT(spare_from(up(y)), warning);
    for (const auto& [at, status] : {std::pair{y, kStatusFree}, {up(y), kStatusAboutToBrake}}) {
        put(100, 40);
        car.pos.x = x;
        car.pos.y = at;
        ASSERT_FALSE(plain_braking_need(car, ahead, car.ai.v_next, ahead.x, ahead.z));
        plan.braking(car);
        EXPECT_EQ(car.ai.status, status) << ee::to_host(spare_from(at));
    }
}

TEST_F(AiDriver, RevsOnTheGridAndParksAtRest) {
    for (const auto& [rpm, rising] :
         {std::pair{4000, true}, {6000, true}, {6100, false}, {5000, false}}) {
        car.rpm = static_cast<std::int16_t>(rpm);
        car.ai.throttle = kHalf;
        ai_hold(car, 13);
        EXPECT_EQ(car.ai.throttle > kHalf, rising) << rpm;
    }
    car.rpm = 6500;
    ai_hold(car, 12);
    EXPECT_CLOSE(car.ai.throttle, 0.623, 1e-6);

    car.driver_kind = kDriverStopOnLine;
    put(100, 5);
    decide();
    EXPECT_EQ(car.ai.brake, kOne);
    put(100, 0.05);
    decide();
    EXPECT_EQ(car.driver_kind, kDriverParked);
}

TEST_F(AiDriver, APadCarNeedsNoLine) {
    course.candidates[line::player] = {7, 2, 255};
    ai_set_line(car, course, wear, line::player);
    EXPECT_EQ(car.ai.line, 2);

    course.lines = {};
    put(100, 30);
    car.ai.line = 200;
    car.ai.v_next = F(70);
    ai_update(car, plan);
    EXPECT_EQ(car.ai.gear_hint, -1);
}

/// A target nearer than 5 m is looked for a metre further on, up to ten times; the length that
/// decides is the console's, whose root the host spares only well beyond 5 m.
TEST_F(AiDriver, ATargetNearerThanFiveMetresIsLookedForAMetreFurtherOn) {
    const struct {
        double beside, ahead, used;
    } cases[] = {
        {3.001, 4, 4},       // just beyond 5 m
        {2.999, 4, 5},       // just within
        {-4, 2.999, 3.999},  // just within, the offset's two components of one sign
        {0, 0, 5},           // on the car, then a metre at a time
        {0, -4.5, 4.5},      // the tenth is taken however near
        {0, 30, 30},
    };
    for (const auto& c : cases) {
        put(100, 20);
        car.pos.x = f(c.beside);
        F dx, dy;
        EXPECT_CLOSE(ai_target(car, course, line::racing, car.ai.next, f(c.ahead), dx, dy, nullptr),
                     c.used, 1e-6)
            << c.beside << ", " << c.ahead;
        EXPECT_CLOSE(dy, c.used, 1e-4);
        EXPECT_CLOSE(dx, -c.beside, 1e-6);
    }
}

/// A step holds a car on the grid or leaves a parked one be, and decides only for any other; the
/// decision alone takes no notice of either.
TEST_F(AiDriver, AStepDecidesOnlyForACarNeitherHeldNorParked) {
    put(100, 20, 0.2);
    car.clutch = kClutchClosed;
    car.rpm = 5000;
    car.clutch_req = kOne;  // what the step's clutch asks at these revs
    car.steer_cmd = f(0.05);
    car.ai.steer = f(0.3);
    for (const auto& [held, parked] : {std::pair{false, false}, {true, false}, {false, true}}) {
        Car stepped = car;
        stepped.race_hold = held;
        stepped.driver_kind = parked ? kDriverParked : kDriverOwn;
        Car decided = stepped;
        inputs.start_count = 40;
        ai_step(stepped, inputs, plan);
        ai_decide(decided, inputs, plan);

        EXPECT_LT(decided.ai.steer, car.steer_cmd) << held << parked;  // back to the line
        EXPECT_GT(decided.ai.throttle, kZero) << held << parked;
        if (!held && !parked) {
            EXPECT_EQ(first_difference(stepped, decided), "");
        } else if (held) {
            EXPECT_EQ(stepped.ai.steer, car.ai.steer);
            EXPECT_EQ(stepped.steer_cmd, kZero);
            EXPECT_EQ(stepped.clutch_req, kZero);
        } else {
            EXPECT_EQ(stepped.ai.throttle, kZero);
            EXPECT_EQ(stepped.clutch_req, kZero);
        }
    }
}

/// The input of a car that the AI drives, or takes over from its pad, is its AI step, then the
/// step's outputs as its controls, with a gear hint for the pad's driver.
TEST_F(AiDriver, TheInputOfAnAiDrivenCarIsItsStepThenItsControls) {
    const struct {
        std::int8_t control;
        std::uint8_t kind;
        std::uint8_t race_hold;
        double heading;
    } cases[] = {
        {kControlAi, kDriverOwn, 0, 0.1},        {kControlAi, kDriverOwn, 0, 2.0},
        {kControlAi, kDriverOwn, 1, 0},          {kControlAi, kDriverParked, 0, 0},
        {kControlAi, kDriverStopStraight, 0, 0}, {kControlAi, kDriverStopOnLine, 0, 0.1},
        {kControlPad, kDriverPitExit, 0, 0.1},
    };
    for (const auto& c : cases) {
        put(150, 25, c.heading);
        car.control = c.control;
        car.driver_kind = c.kind;
        car.race_hold = c.race_hold;
        Car stepped = car;
        decide();
        stepped.full_throttle = 1;
        if (c.control == kControlPad) {
            pad_hud(stepped, PadFrame());
        }
        ai_step(stepped, inputs, plan);
        if (c.control == kControlPad) {
            ai_gear_hint(stepped);
        }
        ai_controls(stepped);
        ai_steer_pct(stepped);
        EXPECT_EQ(first_difference(car, stepped), "") << int{c.control} << " " << int{c.kind};
    }
}

/// The input phase takes the deciding cars a stage at a time and the field a block of cars at a
/// time: each car of a field larger than a block drives as it would alone, whatever it is doing.
TEST_F(AiDriver, EachCarOfALargeFieldDrivesAsItWouldAlone) {
    constexpr int kCars = 12;
    std::vector<Car> cars;
    std::vector<CarInputs> field_inputs(kCars);
    for (int i = 0; i < kCars; ++i) {
        put(i == 11 ? 100 : 60 + 15 * i, 5 + 3 * i, 0.03 * (i - 5));
        car.index = static_cast<std::uint8_t>(i);
        car.rank = static_cast<std::uint8_t>(i + 1);
        cars.push_back(car);
        field_inputs[i].ai = inputs;
    }
    cars[1].race_hold = 1;
    field_inputs[1].ai.start_count = 40;
    cars[2].driver_kind = kDriverParked;
    cars[3].driver_kind = kDriverStopStraight;
    cars[4].driver_kind = kDriverStopOnLine;
    cars[5].heading = f(1.6);
    cars[5].ai.state = kAiRecovering;
    field_inputs[5].ai.front_wall = 1;
    cars[6].control = kControlPad;
    cars[7].control = kControlPadAndAi;
    cars[8].speed = f(-3);
    field_inputs[9].posed = 1;
    cars[11].ai.contact = kHalf;
    cars[11].ai.zone[kAhead] = 2;
    field_inputs[11].ai.race_clock = 30000;
    const std::vector<Car> before = cars;

    std::vector<Car> alone = cars;
    for (int i = 0; i < kCars; ++i) {
        if (!field_inputs[i].posed) {
            driver_input(alone[i], PadConstants(), field_inputs[i].pad, 0, field_inputs[i].ai,
                         plan);
        }
    }
    drivers_input({cars, field_inputs}, PadConstants(), 0, plan);

    for (int i = 0; i < kCars; ++i) {
        EXPECT_EQ(first_difference(cars[i], alone[i]), "") << "car " << i;
        EXPECT_EQ(first_difference(cars[i], before[i]) == "", i == 9) << "car " << i;
    }
    EXPECT_EQ(cars[5].ai.state, kAiBackingUp);
    EXPECT_EQ(cars[11].ai.line, line::left_lane);
}

}  // namespace
}  // namespace trov::sim::exact
