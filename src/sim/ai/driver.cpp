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

/// What a car's decision carries from one of its stages to the next.
struct AiDecision {
    F throttle_factor;
    AiAim aim;
    AiMotion motion = AiMotion::forward;
    AiSteering steering;
};

/// The cars whose AI steps run together, at most a block of the field, each with its inputs and
/// its decision so far. Their steps run stage by stage, each stage over every car before the
/// next: a stage's code is small enough to stay in the processor's first-level instruction cache
/// over the cars, where a whole decision, larger than that cache, would be fetched again for
/// every car. A car whose step ends early, held, parked or stopped where it is, takes no later
/// stage.
class AiCars {
public:
    static constexpr std::size_t kMost = 8;

    AiCars() = default;
    /// A set of `car` alone.
    AiCars(Car& car, const AiInputs& inputs) { add(car, inputs); }

    void add(Car& car, const AiInputs& inputs) {
        cars_[count_] = &car;
        inputs_[count_] = &inputs;
        going_[count_] = true;
        ++count_;
    }

    /// Calls `stage` with each car still in its step, its inputs and its decision.
    template <typename Stage>
    void each(Stage&& stage) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (going_[i]) {
                stage(*cars_[i], *inputs_[i], decisions_[i]);
            }
        }
    }

    /// The same with a stage that tells whether the car's step goes on after it.
    template <typename Stage>
    void each_going_on(Stage&& stage) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (going_[i]) {
                going_[i] = stage(*cars_[i], *inputs_[i], decisions_[i]);
            }
        }
    }

    /// Calls `after` with every car of the set, wherever its step ended.
    template <typename After>
    void each_car(After&& after) const {
        for (std::size_t i = 0; i < count_; ++i) {
            after(*cars_[i]);
        }
    }

private:
    std::array<Car*, kMost> cars_;
    std::array<const AiInputs*, kMost> inputs_;
    std::array<bool, kMost> going_;
    std::array<AiDecision, kMost> decisions_;
    std::size_t count_ = 0;
};

// The step's stages. Each reads and writes only its own car, and that car's entries of the stop
// zone. Each is inlined into the loop of its stage over the cars: the compiler does not always
// choose to, and a call for each car in each stage adds to every tick.

/// Before the AI decides: false where the step ends there, with the car held or parked.
[[gnu::always_inline]] inline bool step_before_decision(Car& car, const AiInputs& inputs) {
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
[[gnu::always_inline]] inline bool decision_begins(Car& car) {
    ai_begin(car);
    if (car.driver_kind == kDriverStopStraight) {
        ai_stop(car, kZero);
        return false;
    }
    return true;
}

[[gnu::always_inline]] inline void judge_braking(Car& car, const AiPlan& plan,
                                                 AiDecision& decision) {
    decision.throttle_factor = plan.braking(car);
}

[[gnu::always_inline]] inline void take_aim(const Car& car, const AiInputs& inputs,
                                            const AiPlan& plan, AiDecision& decision) {
    decision.aim = ai_aim(car, inputs, plan);
}

[[gnu::always_inline]] inline void choose_motion(Car& car, const AiInputs& inputs,
                                                 const AiPlan& plan, AiDecision& decision) {
    decision.motion = ai_manoeuvre(car, inputs, plan, decision.aim);
    decision.steering = ai_steering(car, inputs, decision.aim, decision.motion);
}

/// Steers and works the pedals as decided.
[[gnu::always_inline]] inline void follow_decision(Car& car, const AiInputs& inputs,
                                                   const AiPlan& plan, const AiDecision& decision) {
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

/// `ai_decide` of each car of `cars`, stage by stage. A car decides only where `first`, run at the
/// start of the first stage, gives true: that is how `ai_step` takes its own steps before the
/// decision with no stage of their own.
template <typename First>
void ai_decide(AiCars& cars, const AiPlan& plan, First&& first) {
    cars.each_going_on([&](Car& car, const AiInputs& inputs, AiDecision& decision) {
        if (!first(car, inputs) || !decision_begins(car)) {
            return false;
        }
        judge_braking(car, plan, decision);
        return true;
    });
    cars.each([&](Car& car, const AiInputs& inputs, AiDecision& decision) {
        take_aim(car, inputs, plan, decision);
    });
    cars.each([&](Car& car, const AiInputs& inputs, AiDecision& decision) {
        choose_motion(car, inputs, plan, decision);
    });
    cars.each([&](Car& car, const AiInputs& inputs, AiDecision& decision) {
        follow_decision(car, inputs, plan, decision);
    });
}

/// `ai_step` of each car of `cars`, stage by stage.
void ai_step(AiCars& cars, const AiPlan& plan) {
    ai_decide(cars, plan,
              [](Car& car, const AiInputs& inputs) { return step_before_decision(car, inputs); });
}

/// The AI's outputs as the car's controls, once its step is done.
void input_after_step(Car& car) {
    if (car.control == kControlPad) {
        ai_gear_hint(car);
    }
    ai_controls(car);
    ai_steer_pct(car);
}

/// A car's input up to its AI step: false where the pad alone drives it, or no one does.
bool takes_ai_step(Car& car, const PadConstants& constants, const PadFrame& pad,
                   std::uint8_t course_category, const AiPlan& plan) {
    if (on_pad_path(car)) {
        driver_input_pad(car, constants, pad, course_category);
        ai_update(car, plan);
        return false;
    }
    car.full_throttle = 1;
    if (car.control == kControlPad || car.control == kControlPadAndAi) {
        pad_hud(car, pad);
        return true;
    }
    return car.control == kControlAi;
}

/// The input of a block's cars, their AI steps taken together.
void blocks_input(const TickCars& block, const PadConstants& constants,
                  std::uint8_t course_category, const AiPlan& plan) {
    AiCars stepping;
    block.each_index([&](std::size_t i) {
        Car& car = block.cars[i];
        const CarInputs& record = block.inputs[i];
        if (takes_ai_step(car, constants, record.pad, course_category, plan)) {
            stepping.add(car, record.ai);
        }
    });
    ai_step(stepping, plan);
    stepping.each_car(input_after_step);
}

}  // namespace

void drivers_input(const TickCars& field, const PadConstants& constants,
                   std::uint8_t course_category, const AiPlan& plan) {
    for (std::size_t first = 0; first < field.cars.size(); first += AiCars::kMost) {
        const TickCars block =
            field.block(first, std::min(AiCars::kMost, field.cars.size() - first));
        blocks_input(block, constants, course_category, plan);
    }
}

void driver_input(Car& car, const PadConstants& constants, const PadFrame& pad,
                  std::uint8_t course_category, const AiInputs& inputs, const AiPlan& plan) {
    const CarInputs record{.pad = pad, .ai = inputs};
    drivers_input({{&car, 1}, {&record, 1}}, constants, course_category, plan);
}

void ai_step(Car& car, const AiInputs& inputs, const AiPlan& plan) {
    AiCars alone(car, inputs);
    ai_step(alone, plan);
}

void ai_decide(Car& car, const AiInputs& inputs, const AiPlan& plan) {
    AiCars alone(car, inputs);
    ai_decide(alone, plan, [](const Car&, const AiInputs&) { return true; });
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
