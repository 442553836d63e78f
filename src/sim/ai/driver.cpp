#include "sim/ai/driver.h"

#include <algorithm>
#include <array>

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

/// What a car's decision carries from one stage to the next.
struct AiDecision {
    F throttle_factor;
    AiAim aim;
    AiMotion motion = AiMotion::forward;
    AiSteering steering;
};

/// Before the AI decides: false where the step ends there, with the car held or parked.
bool step_before_decision(Car& car, const AiInputs& inputs) {
    car.handbrake = kZero;
    car.reverse_req = car.shift_req = 0;
    if (car.race_hold || car.hold) {
        ai_hold(car, car.race_hold ? static_cast<int>(inputs.start_count) : car.hold);
        set_brake_pedal(car, kZero);
        car.steer_cmd = kZero;
        return false;
    }
    if (car.driver_kind == kDriverParked) {
        car.clutch_req = kZero;
        ai_park(car);
        return false;
    }
    car.clutch_req = wants_clutch_closed(car) ? kOne : kZero;
    return true;
}

/// The start of a decision: false where a car told to stop where it is has done so.
bool decision_begins(Car& car) {
    ai_begin(car);
    if (car.driver_kind == kDriverStopStraight) {
        ai_stop(car, kZero);
        return false;
    }
    return true;
}

// The decision's stages. Each reads and writes only its own car.

void judge_braking(Car& car, const AiPlan& plan, AiDecision& decision) {
    decision.throttle_factor = plan.braking(car);
}

void take_aim(const Car& car, const AiInputs& inputs, const AiPlan& plan, AiDecision& decision) {
    decision.aim = ai_aim(car, inputs, plan);
}

void choose_motion(Car& car, const AiInputs& inputs, const AiPlan& plan, AiDecision& decision) {
    decision.motion = ai_manoeuvre(car, inputs, plan, decision.aim);
    decision.steering = ai_steering(car, inputs, decision.aim, decision.motion);
}

/// Steers and works the pedals as decided.
void follow_decision(Car& car, const AiInputs& inputs, const AiPlan& plan,
                     const AiDecision& decision) {
    const AiSteering& steering = decision.steering;
    if (car.driver_kind == kDriverStopAfterLap || car.driver_kind == kDriverStopOnLine) {
        ai_stop(car, steering.angle);
        return;
    }
    if (ai_drives(car)) {
        ai_steer(car, steering.angle);
    }
    if (decision.motion != AiMotion::forward) {
        shunt(car.ai, decision.motion);
        return;
    }
    ai_pace(car, plan, decision.aim);
    car.ai.throttle *= decision.throttle_factor;
    if (minds_traffic(car, inputs)) {
        ai_traffic(car, plan);
    }
    if (positive(steering.saturation) && car.gear > 1) {
        slow_for_saturation(car.ai, steering.saturation);
    }
}

/// The AI's outputs as the car's controls, once its step is done.
void input_after_step(Car& car) {
    if (car.control == kControlPad) {
        ai_gear_hint(car);
    }
    ai_controls(car);
    ai_steer_pct(car);
}

/// A car's input up to its decision's stages: false where it is complete without them.
bool input_before_decision(Car& car, const PadConstants& constants, const PadFrame& pad,
                           std::uint8_t course_category, const AiInputs& inputs,
                           const AiPlan& plan) {
    if (on_pad_path(car)) {
        driver_input_pad(car, constants, pad, course_category);
        ai_update(car, plan);
        return false;
    }
    car.full_throttle = 1;
    if (car.control == kControlPad || car.control == kControlPadAndAi) {
        pad_hud(car, pad);
    } else if (car.control != kControlAi) {
        return false;
    }
    if (step_before_decision(car, inputs) && decision_begins(car)) {
        return true;
    }
    input_after_step(car);
    return false;
}

void input_after_decision(Car& car, const AiInputs& inputs, const AiPlan& plan,
                          const AiDecision& decision) {
    follow_decision(car, inputs, plan, decision);
    input_after_step(car);
}

/// The most cars whose input runs stage by stage before the next stage. Each stage's code is
/// small enough to stay in the processor's first-level instruction cache over the block, where a
/// whole decision, larger than that cache, would be fetched again for every car.
constexpr std::size_t kInputBlockCars = 8;

/// The input of a block's cars, each decision's stages over every deciding car in turn.
void blocks_input(const TickCars& block, const PadConstants& constants,
                  std::uint8_t course_category, const AiPlan& plan) {
    std::array<AiDecision, kInputBlockCars> decisions;
    std::array<bool, kInputBlockCars> deciding{};
    const auto each_deciding = [&](auto&& stage) {
        for (std::size_t i = 0; i < block.cars.size(); ++i) {
            if (deciding[i]) {
                stage(block.cars[i], block.inputs[i].ai, decisions[i]);
            }
        }
    };
    block.each_index([&](std::size_t i) {
        deciding[i] = input_before_decision(block.cars[i], constants, block.inputs[i].pad,
                                            course_category, block.inputs[i].ai, plan);
    });
    each_deciding([&](Car& car, const AiInputs&, AiDecision& decision) {
        judge_braking(car, plan, decision);
    });
    each_deciding([&](Car& car, const AiInputs& inputs, AiDecision& decision) {
        take_aim(car, inputs, plan, decision);
    });
    each_deciding([&](Car& car, const AiInputs& inputs, AiDecision& decision) {
        choose_motion(car, inputs, plan, decision);
    });
    each_deciding([&](Car& car, const AiInputs& inputs, AiDecision& decision) {
        input_after_decision(car, inputs, plan, decision);
    });
}

}  // namespace

void drivers_input(const TickCars& field, const PadConstants& constants,
                   std::uint8_t course_category, const AiPlan& plan) {
    for (std::size_t first = 0; first < field.cars.size(); first += kInputBlockCars) {
        const TickCars block =
            field.block(first, std::min(kInputBlockCars, field.cars.size() - first));
        blocks_input(block, constants, course_category, plan);
    }
}

void driver_input(Car& car, const PadConstants& constants, const PadFrame& pad,
                  std::uint8_t course_category, const AiInputs& inputs, const AiPlan& plan) {
    const CarInputs record{.pad = pad, .ai = inputs};
    drivers_input({{&car, 1}, {&record, 1}}, constants, course_category, plan);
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
