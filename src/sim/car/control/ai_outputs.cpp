/*
 * Copies the AI's decisions into the same control fields that the rest of the car reads. The
 * steering display is written here or by `ai_steer_pct`, depending on the car's program.
 */
#include "sim/car/control/ai_outputs.h"

#include <functional>

#include "core/ee/quotient_use.h"
#include "sim/car/arithmetic.h"
#include "sim/car/control/pad.h"
#include "sim/car/control/response.h"

namespace trov::sim::exact {

void ai_outputs(Car& car) {
    constexpr std::int8_t kWaitingAtStop = 2;
    const Driver& ai = car.ai;
    const bool cornering = ai.mode == 1 || ai.mode == 2;
    // Only modes 1 and 2 ease the pedal towards its target; otherwise it jumps there.
    if (cornering && car.throttle_pedal != ai.throttle) {
        slew(car.throttle_pedal, ai.throttle, car.dt);
    } else {
        car.throttle_pedal = ai.throttle;
    }
    car.throttle = car.throttle_pedal;
    car.steer_cmd = ai.steer;
    set_brake_pedal(car, ai.brake);
    car.reverse_req = static_cast<std::int8_t>(ai.reverse);
    // Zero leaves a lockout that is already running untouched.
    if (ai.shift_lock != 0) {
        car.shift_lockout = static_cast<std::uint8_t>(ai.shift_lock);
    }

    if (!car.behaviour.vexlin(Rule::ai_outputs)) {
        // The share of full lock is only cut to a whole per cent.
        const auto whole = [](F percent) { return ee::to_int(percent); };
        car.steer_pct = static_cast<std::int8_t>(
            ee::with_quotient(car.steer_cmd * F(100), car.p.max_lock, whole, std::equal_to<>()));
    } else if (ai.stop == kWaitingAtStop) {
        car.handbrake = kOne;
    }
}

void ai_controls(Car& car) {
    ai_outputs(car);
    if (car.driver_kind == kDriverParked) {
        car.handbrake = kOne;
    }
}

void ai_steer_pct(Car& car) {
    if (car.behaviour.vexlin(Rule::driver_input_phase)) {
        const int now = hud_steer(car.steer_cmd, car.behaviour.late(Rule::driver_input_phase));
        // Two parts new to one part old, cut to a whole number: a steady 50 from 0 shows 33, 44,
        // 48 and then stays at 49.
        car.steer_pct = static_cast<std::int8_t>((car.steer_pct + 2 * now) / 3);
    }
}

}  // namespace trov::sim::exact
