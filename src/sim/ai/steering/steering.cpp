/*
 * Turns a point on the car's line into a steering angle in three stages. ai_aim finds the offset
 * and heading error, looking ahead by a distance that depends on the state left by the previous
 * step. ai_manoeuvre then moves ai.state on and picks the motion, and is the only stage that
 * changes the car. ai_steering comes last, because it needs that motion and reads the new state.
 */
#include "sim/ai/steering/steering.h"

#include "sim/ai/driver_state.h"
#include "sim/ai/plan/stop_zone.h"
#include "sim/ai/steering/aim_error.h"
#include "sim/ai/steering/line_tracking.h"
#include "sim/ai/steering/pursuit.h"
#include "sim/car/angles.h"
#include "sim/car/arithmetic.h"
#include "sim/car/units.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

constexpr Paired k10Degrees{0x3E32B8C2, 0x3E32B8C1};
constexpr Paired k20Degrees{0x3EB2B8C2, 0x3EB2B8C1};
constexpr Paired k30Degrees{0x3F060A92, 0x3F060A90};
constexpr Paired k40Degrees{0x3F32B8C2, 0x3F32B8C1};
constexpr Paired k45Degrees{0x3F490FDB, 0x3F490FD9};
constexpr Paired k50Degrees{0x3F5F66F3, 0x3F5F66F1};
constexpr Paired k60Degrees{0x3F860A92, 0x3F860A90};
constexpr Paired k80Degrees{0x3FB2B8C2, 0x3FB2B8C1};
constexpr Paired kShuntGain{0x3FC00001, 0x3FBFFFFE};  // 1.5
constexpr Paired kThreeKmh{0x3F555556, 0x3F555554};
constexpr Paired kThirtyKmh{0x41055556, 0x41055554};

constexpr int kSlowRollingStart = 60;  // km/h

bool takes_long_start(const Car& car, const AiInputs& inputs, const AiPlan& plan) {
    const StopZone* zone = plan.stop_zone();
    return car.behaviour.late(Rule::ai_decision) && car.control == kControlAi &&
           inputs.course_category != kDirtCourse && !(zone && zone->in_use()) &&
           inputs.config_mode < kSlowRollingStart;
}

/// Off the grid the cars look far ahead, so that they merge onto their lines gently.
F racing_lookahead(const Car& car, const AiInputs& inputs, const AiPlan& plan) {
    const F distance = ai_lookahead(car.ai, car.speed);
    const bool long_start = takes_long_start(car, inputs, plan);
    const int fade_ms = long_start ? 5000 : 2000;
    const int elapsed_ms = static_cast<int>(inputs.race_clock / 3);
    // Leaving here once the fade is over also keeps the added distance from going negative.
    if (elapsed_ms >= fade_ms) {
        return distance;
    }
    // The extra distance shrinks linearly to zero. A short start adds 40 at first and 20 after
    // 1000 ms; a long one adds 200, and 100 after 2500 ms.
    return distance + (F(fade_ms - elapsed_ms) * F(long_start ? 200 : 40)) / F(fade_ms);
}

F lookahead(const Car& car, const AiInputs& inputs, const AiPlan& plan) {
    if (car.driver_kind == kDriverPitStop) {
        return F(5);
    }
    // Without pit_limit, a car leaving the pits looks ahead according to its state, like the
    // others.
    if (car.driver_kind == kDriverPitExit && car.ai.pit_limit) {
        return F(20);
    }
    if (car.ai.state == kAiDriving) {
        return racing_lookahead(car, inputs, plan);
    }
    return F(car.ai.state == kAiBackingUp ? 10 : 40);
}

/// The heading error up to which a car drives forward. One that backs up goes on until it points
/// at its line, and leaves more to its momentum the faster it goes.
F forward_limit(const Car& car) {
    const Behaviour& b = car.behaviour;
    if (car.ai.state != kAiBackingUp || car.speed <= -kThirtyKmh(b)) {
        return k60Degrees(b);
    }
    if (!negative(car.speed)) {
        return k10Degrees(b);
    }
    // The speed is negative here, so the limit widens with it: 10 degrees at rest, 35 at -15 km/h
    // and 60 at -30 km/h, where it meets the fixed limit above without a jump.
    return k10Degrees(b) - (car.speed * k50Degrees(b)) / kThirtyKmh(b);
}

bool must_back_off_wall(const Car& car, const AiInputs& inputs, const AiPlan& plan, F error) {
    const Behaviour& b = car.behaviour;
    if (b.late(Rule::ai_decision)) {
        // Under the late rule the line's own direction counts too, so a car standing across its
        // line backs off even when the target is less than 60 degrees away.
        const F across = plan.line_heading(car, car.ai.line, car.ai.next, car.f3e4) - car.heading;
        if (magnitude(across) > k60Degrees(b)) {
            return true;
        }
    }
    return inputs.ai_reserved || error > k60Degrees(b);
}

/// `error` is the size of the heading error.
std::uint8_t next_state(const Car& car, const AiInputs& inputs, const AiPlan& plan, F error,
                        bool aligned) {
    const Behaviour& b = car.behaviour;
    // The thresholds lie apart so that the state does not flip back and forth. Driving ends above
    // 80 degrees, or above 45 with a wall behind, but recovery returns to it only below 40 degrees
    // and above 30 km/h.
    switch (car.ai.state) {
    case kAiDriving:
        if (error > k80Degrees(b)) {
            return kAiRecovering;
        }
        if (inputs.ai_reserved) {
            return kAiBackingUp;
        }
        return inputs.rear_wall && error > k45Degrees(b) ? kAiRecovering : kAiDriving;
    case kAiBackingUp:
        if (aligned) {
            // A car that has lined up but does not yet roll forward faster than 3 km/h passes
            // through recovery, which keeps asking for forward motion.
            return car.speed > kThreeKmh(b) ? kAiDriving : kAiRecovering;
        }
        return inputs.rear_wall ? kAiRecovering : kAiBackingUp;
    case kAiRecovering:
        if (error < k40Degrees(b) && car.speed > kThirtyKmh(b)) {
            return kAiDriving;
        }
        return inputs.front_wall && must_back_off_wall(car, inputs, plan, error) ? kAiBackingUp
                                                                                 : kAiRecovering;
    default:
        return car.ai.state;
    }
}

/// The slip that the pursuit of the aim asks beyond the car's own yaw rate: none where the car
/// already turns that way at least as fast.
F pursuit_slip(const Car& car, const AiAim& aim) {
    if (turns_fast_enough(car, aim.x, aim.y)) {
        return kZero;
    }
    const F wanted = pursuit_yaw_rate(car, aim.x, aim.y);
    // Turning the wrong way counts as lagging as well: with 0.3 wanted, a yaw rate of 0.1 leaves
    // 0.2 to make up and one of -0.1 leaves 0.4. A wanted rate of zero asks for nothing.
    const bool lagging =
        (negative(wanted) && wanted < car.yaw_rate) || (positive(wanted) && wanted > car.yaw_rate);
    return lagging ? car.ai.yaw_gain * (wanted - car.yaw_rate) : kZero;
}

/// The slip angle asked of the front tyres. It only ever adds to the turn that is wanted.
AiSteering wanted_slip(const Car& car, const AiInputs& inputs, const AiAim& aim) {
    const F peak = (tyre_of(car, 0).peak_slip + tyre_of(car, 1).peak_slip) * kHalf;
    // Outside normal driving, a target more than 80 degrees off gets the full peak slip toward it,
    // without the pursuit, and reports no saturation.
    if (car.ai.state != kAiDriving && magnitude(aim.error) > k80Degrees(car.behaviour) &&
        !ee::is_zero(peak)) {
        return {negated_if(negative(aim.error), peak), kZero};
    }
    const F slip = pursuit_slip(car, aim);
    if (slip <= peak && slip >= -peak) {
        return {slip, kZero};
    }
    const bool on_dirt = inputs.course_category == kDirtCourse;
    // Off dirt the angle stops at the peak while the saturation keeps the full demand: a slip of
    // 0.25 against a peak of 0.1 gives 0.1 and 2.5. On dirt the angle stays 0.25.
    return {on_dirt ? slip : negated_if(negative(slip), peak), magnitude(slip) / peak};
}

F shunting_angle(const Behaviour& b, F error) {
    if (magnitude(error) > k20Degrees(b)) {
        return negated_if(negative(error), k30Degrees(b));
    }
    // At 20 degrees this reaches the 30 degrees used beyond it, so the angle has no step there.
    return error * kShuntGain(b);
}

}  // namespace

AiAim ai_aim(const Car& car, const AiInputs& inputs, const AiPlan& plan) {
    const Driver& ai = car.ai;
    AiAim aim;
    const F used = plan.target(car, ai.line, ai.next, lookahead(car, inputs, plan), aim.x, aim.y);
    if (positive(ai.blend)) {
        F old_x, old_y;
        // The old line is sampled at the distance the first call settled on, so both points lie
        // equally far ahead. A blend of one aims wholly at the old line, and 0.25 leaves a quarter
        // of the way to it.
        plan.target(car, ai.prev_line, ai.next, used, old_x, old_y);
        aim.x += (old_x - aim.x) * ai.blend;
        aim.y += (old_y - aim.y) * ai.blend;
    }
    const std::optional<F> plain = plain_aim_error(car, aim.x, aim.y);
    // Angles are measured from the y axis and grow toward negative x, hence the arguments -x and
    // y.
    aim.error = plain ? *plain
                      : angle_diff(fresh_atan2(car.behaviour, -aim.x, aim.y), car.heading,
                                   car.behaviour.follows(Rule::angle_wrap));
    return aim;
}

AiMotion ai_manoeuvre(Car& car, const AiInputs& inputs, const AiPlan& plan, const AiAim& aim) {
    const F error = magnitude(aim.error);
    const bool aligned = error < forward_limit(car);
    // This uses the state from before next_state. A driving car at 85 degrees therefore still gets
    // reverse or halt in the step that turns it to recovery, and forward only from the next. At 70
    // degrees it may stay in kAiDriving and yet be told to halt or reverse.
    const bool wants_forward = aligned || car.ai.state == kAiRecovering;
    car.ai.state = next_state(car, inputs, plan, error, aligned);

    // A car that still rolls the other way stops first.
    const F rolling = kTwoKmh(car.behaviour);
    if (wants_forward) {
        return car.speed > -rolling ? AiMotion::forward : AiMotion::halt;
    }
    return car.speed <= rolling ? AiMotion::reverse : AiMotion::halt;
}

AiSteering ai_steering(const Car& car, const AiInputs& inputs, const AiAim& aim, AiMotion motion) {
    if (magnitude(car.speed) <= kTwoKmh(car.behaviour)) {
        return {};
    }
    if (motion != AiMotion::forward) {
        // Rolling backward, the wheels must point the other way to swing the nose toward the
        // target: an error of 10 degrees gives 15 when rolling forward and -15 in reverse.
        return {negated_if(negative(car.speed), shunting_angle(car.behaviour, aim.error)), kZero};
    }
    const AiSteering slip = wanted_slip(car, inputs, aim);
    // The slip is relative to the direction in which the front wheels travel, so their mean
    // slip_dir is added to get a steering angle.
    const F angle = slip.angle + (car.w[0].slip_dir + car.w[1].slip_dir) * kHalf;
    return {clamp_symmetric(angle, k45Degrees(car.behaviour)), slip.saturation};
}

}  // namespace trov::sim::exact
