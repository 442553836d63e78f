/*
 * Keeps the hybrid car's energy store and works out how the engine, rear motor and generator share
 * the work. Changes to the store within a tick go through hybrid_charge and hybrid_draw, which
 * also add to the flow indicator that hybrid_step has cleared. hybrid_demand turns the pedal and
 * the store's level into a command from -1 to 1, and hybrid_rear_torque turns that into torque and
 * energy. The state is read as a copy, so a change lasts only after set_special_state.
 */
#include "sim/car/drive/hybrid.h"

#include "sim/car/arithmetic.h"
#include "sim/car/drive/engine.h"
#include "sim/car/special_state.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

// The first two factors are close inverses of each other. A torque of 300 at 6000 rpm gives about
// 188.6 kW.
constexpr Paired kTorqueRpmToKw{0x38DBC304, 0x38DBC307};     // 0.00010479
constexpr Paired kKwPerRpmToTorque{0x46151B5E, 0x46151B5C};  // 9542.84
constexpr Paired kForceSpeedToKw{0x3A832920, 0x3A832923};    // 0.00100068

void flow(Car& car, const Hybrid& hybrid, F energy) {
    auto state = special_state<HybridState>(car);
    const std::int64_t sum =
        std::int64_t{state.hybrid_flow} + ee::to_int(energy * hybrid.flow_scale);
    // The limit applies on each call, so the order counts: 90 plus 25 stops at 100, and 30 less
    // then leaves 70. The sum is formed in 64 bits so that it cannot overflow before the limit.
    state.hybrid_flow = static_cast<std::int8_t>(std::clamp<std::int64_t>(sum, -100, 100));
    set_special_state(car, state);
}

/// The part of the pedal's travel that the engine serves alone.
F engine_share(const Car& car, const Hybrid& hybrid) {
    const F power = hybrid_shaft_power(car, car.torque_wot + car.torque_friction);
    // With 100 kW from the engine and a rear motor rated at 50, the share is 100 / 200, or 0.5.
    return power / ((power + hybrid.rear_power) + hybrid.rear_power);
}

F torque_of_power(const Car& car, F power) {
    return (power * kKwPerRpmToTorque(car.behaviour)) / F(car.rpm);
}

void recover_at_rear(Car& car, const Hybrid& hybrid) {
    F power = kZero;
    for (int i = 2; i < kWheels; ++i) {
        if (!is_zero(car.w[i].brake)) {
            power +=
                hybrid_recovered_power(car, magnitude(car.t[i].react_brake * car.w[i].rim_speed));
        }
    }
    // The rating limits the sum of the rear wheels because one motor serves them both.
    hybrid_charge(car, hybrid, lesser(hybrid.rear_regen_power, power) * car.dt);
}

}  // namespace

F hybrid_shaft_power(const Car& car, F torque) {
    return (torque * F(car.rpm)) * kTorqueRpmToKw(car.behaviour);
}

F hybrid_recovered_power(const Car& car, F force_by_speed) {
    return force_by_speed * kForceSpeedToKw(car.behaviour);
}

bool hybrid_car(const Car& car, const Hybrid& hybrid) {
    return hybrid.enabled && car.p.d.layout == kLayoutHybrid &&
           car.behaviour.vexlin(Rule::layout7_step);
}

F hybrid_store(const Car& car) {
    return special_state<HybridState>(car).hybrid_store;
}

void set_hybrid_store(Car& car, F energy) {
    auto state = special_state<HybridState>(car);
    state.hybrid_store = energy;
    set_special_state(car, state);
}

void hybrid_start(Car& car, const Hybrid& hybrid) {
    auto state = special_state<HybridState>(car);
    state.hybrid_store = kOne * hybrid.capacity;
    state.cleared_at_start = 0;
    state.hybrid_flow = 0;
    set_special_state(car, state);
}

// Looks at the layout alone, so the flow is also cleared where hybrid_car says no.
void hybrid_step(Car& car) {
    if (car.p.d.layout == kLayoutHybrid) {
        auto state = special_state<HybridState>(car);
        state.hybrid_flow = 0;
        set_special_state(car, state);
    }
}

// With a capacity of 100 and 95 stored, an offer of 8 fills the store and returns 5. The flow
// still counts the whole 8.
F hybrid_charge(Car& car, const Hybrid& hybrid, F energy) {
    flow(car, hybrid, energy);
    const F filled = hybrid_store(car) + energy;
    if (hybrid.capacity >= filled) {
        set_hybrid_store(car, filled);
        return energy;
    }
    set_hybrid_store(car, hybrid.capacity);
    return energy - (filled - hybrid.capacity);
}

// A request for 5 from a store of 3 empties it and returns 3, which callers use to scale their
// torque.
F hybrid_draw(Car& car, const Hybrid& hybrid, F energy) {
    flow(car, hybrid, -energy);
    const F store = hybrid_store(car);
    if (store < energy) {
        set_hybrid_store(car, kZero);
        return energy - (energy - store);
    }
    set_hybrid_store(car, store - energy);
    return energy;
}

// Equal limits never reach the division, because one of the two tests then catches every store
// value.
F hybrid_level(const Car& car, const Hybrid& hybrid) {
    const F store = hybrid_store(car);
    if (store >= hybrid.level_high) {
        return kOne;
    }
    if (hybrid.level_low >= store) {
        return kZero;
    }
    return (store - hybrid.level_low) / (hybrid.level_high - hybrid.level_low);
}

F hybrid_demand(const Car& car, const Hybrid& hybrid) {
    const F share = engine_share(car, hybrid);
    const F pedal = car.clutch == kClutchLaunching ? car.throttle_pedal : car.throttle;
    if (share >= pedal) {
        return kMinusOne;
    }
    // With a share of 0.5 and a full store level, a pedal of 0.75 gives an assist of 1 and so a
    // demand of 0, while a full pedal gives 2 and so 1. An empty level leaves -1.
    F assist = (doubled(pedal - share) / (kOne - share)) * hybrid_level(car, hybrid);
    if (hybrid.assist_gear_min >= car.gear) {
        assist = kZero;
    } else if (hybrid.assist_gear_high < car.gear || car.gear < hybrid.assist_gear_low) {
        // Outside the favoured gears the demand stays at 0 or below, so the motor may recover but
        // not drive.
        assist = at_most(assist, kOne);
    }
    return assist - kOne;
}

F hybrid_engine_throttle(const Car& car, const Hybrid& hybrid) {
    // With a share of 0.5, a throttle of 0.25 opens the engine to 0.5, and from 0.5 on it is fully
    // open.
    return at_most(car.throttle / engine_share(car, hybrid), kOne);
}

F hybrid_rear_torque(Car& car, const Hybrid& hybrid) {
    // The demand is read before braking fills the store, so this tick's rear recovery does not
    // raise it.
    const F demand = hybrid_demand(car, hybrid);
    recover_at_rear(car, hybrid);

    const bool driving = positive(demand);
    const F limit = lesser(driving ? hybrid.rear_drive_torque : hybrid.rear_regen_torque,
                           torque_of_power(car, hybrid.rear_power));
    const F torque = limit * demand;
    const F power = ((limit * F(car.rpm)) / kKwPerRpmToTorque(car.behaviour)) * demand;
    if (!driving) {
        hybrid_charge(car, hybrid, -power * car.dt);
        return torque;
    }
    const F energy = power * car.dt;
    // If the store gives 3 of the 5 units needed, the motor delivers 0.6 of its torque.
    return torque * (hybrid_draw(car, hybrid, energy) / energy);
}

F hybrid_open_clutch_torque(Car& car, const Hybrid& hybrid) {
    if (hybrid_store(car) / hybrid.capacity >= kOne) {
        return engine_torque(car, car.throttle);
    }
    const F generator =
        lesser(torque_of_power(car, hybrid.charge_power), car.torque_wot * hybrid.charge_share);
    const F offset = (hybrid.charge_rpm - F(car.rpm)) * hybrid.charge_gain;
    // The fraction is the throttle that balances generator and friction: with 60 and 40 against a
    // full torque of 160, it is 100 / 200. The offset adds throttle below charge_rpm and takes it
    // away above.
    const F needed =
        offset + (generator + car.torque_friction) / (car.torque_wot + car.torque_friction);
    car.throttle = at_most(ee::max(car.throttle, non_negative(needed)), kOne);

    const F torque = engine_torque(car, car.throttle);
    hybrid_charge(car, hybrid, hybrid_shaft_power(car, generator) * car.dt);
    return torque - generator;
}

}  // namespace trov::sim::exact
