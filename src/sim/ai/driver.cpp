#include "sim/ai/driver.h"

#include "sim/ai/driver_state.h"
#include "sim/ai/pedals/pedals.h"
#include "sim/ai/steering/line_tracking.h"
#include "sim/ai/steering/standstill.h"
#include "sim/ai/steering/steering.h"
#include "sim/ai/traffic.h"
#include "sim/car/arithmetic.h"
#include "sim/car/control/ai_outputs.h"
#include "sim/car/control/pad.h"
#include "sim/car/drive/gearbox.h"

namespace trov::sim::exact {
namespace {

/// The field keeps its lanes for five seconds, and a tenth longer for each place.
bool minds_traffic(const Car& car, const AiInputs& inputs) {
    return 5000 + 100 * car.rank < static_cast<int>(inputs.race_clock / 3);
}

bool wants_clutch_closed(const Car& car) {
    if (car.clutch != kClutchOpen) {
        return car.rpm >= car.p.e.idle;
    }
    return car.rpm > (car.p.d.up_rpm * 3) >> 2;
}

void shunt(Driver& ai, AiMotion motion) {
    if (motion == AiMotion::reverse) {
        ai.reverse = 1;
        ai.throttle = kOne;
    } else {
        ai.brake = kOne;
    }
    ai.arc_ticks = 0;
}

/// Steering beyond the tyres' peak means the car is too fast for its turn.
void slow_for_saturation(Driver& ai, F saturation) {
    const F excess = saturation - kOne;
    ai.throttle *= ee::max(kZero, kOne - ai.sat_throttle * excess);
    ai.brake = at_most(ai.brake + excess * ai.sat_brake, kOne);
}

}  // namespace

void driver_input(Car& car, const PadConstants& constants, const PadFrame& pad,
                  std::uint8_t course_category, const AiInputs& inputs, const AiPlan& plan) {
    if (on_pad_path(car)) {
        driver_input_pad(car, constants, pad, course_category);
        ai_update(car, plan);
        return;
    }
    car.full_throttle = 1;
    if (car.control == kControlPad || car.control == kControlPadAndAi) {
        pad_hud(car, pad);
    } else if (car.control != kControlAi) {
        return;
    }
    ai_step(car, inputs, plan);
    if (car.control == kControlPad) {
        ai_gear_hint(car);
    }
    ai_controls(car);
    ai_steer_pct(car);
}

void ai_step(Car& car, const AiInputs& inputs, const AiPlan& plan) {
    car.handbrake = kZero;
    car.reverse_req = car.shift_req = 0;
    if (car.race_hold || car.hold) {
        ai_hold(car, car.race_hold ? static_cast<int>(inputs.start_count) : car.hold);
        set_brake_pedal(car, kZero);
        car.steer_cmd = kZero;
    } else if (car.driver_kind == kDriverParked) {
        car.clutch_req = kZero;
        ai_park(car);
    } else {
        car.clutch_req = wants_clutch_closed(car) ? kOne : kZero;
        ai_decide(car, inputs, plan);
    }
}

void ai_decide(Car& car, const AiInputs& inputs, const AiPlan& plan) {
    ai_begin(car);
    if (car.driver_kind == kDriverStopStraight) {
        ai_stop(car, kZero);
        return;
    }
    const F throttle_factor = plan.braking(car);
    const AiAim aim = ai_aim(car, inputs, plan);
    const AiMotion motion = ai_manoeuvre(car, inputs, plan, aim);
    const AiSteering steering = ai_steering(car, inputs, aim, motion);
    if (car.driver_kind == kDriverStopAfterLap || car.driver_kind == kDriverStopOnLine) {
        ai_stop(car, steering.angle);
        return;
    }
    if (ai_drives(car)) {
        ai_steer(car, steering.angle);
    }
    if (motion != AiMotion::forward) {
        shunt(car.ai, motion);
        return;
    }
    ai_pace(car, plan, aim);
    car.ai.throttle *= throttle_factor;
    if (minds_traffic(car, inputs)) {
        ai_traffic(car, plan);
    }
    if (positive(steering.saturation) && car.gear > 1) {
        slow_for_saturation(car.ai, steering.saturation);
    }
}

void ai_update(Car& car, const AiPlan& plan) {
    plan.braking(car);
    ai_gear_hint(car);
}

void ai_gear_hint(Car& car) {
    Driver& ai = car.ai;
    ai_gear_hint_clear(ai);
    const F speed = ai.mode == kModeBrakingInTurn ? ee::min(ai.v_next, ai.v_cur) : ai.v_next;
    if (car.speed >= speed) {
        ai.gear_braking = is_braking(ai.mode);
        ai.gear_hint = static_cast<std::int8_t>(gear_for_speed(car, speed));
    }
}

void ai_gear_hint_clear(Driver& driver) {
    driver.gear_hint = -1;
    driver.gear_braking = 0;
}

}  // namespace trov::sim::exact
