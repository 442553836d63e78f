/*
 * Runs the two front motors of the hybrid car and adds their torques to the front wheels.
 * hybrid_front_motors first derives one command from the rear's power, then recovers braking
 * energy, then splits the command between the wheels as driving or recovering shares. The split
 * follows the difference between the lateral acceleration that the steering asks for and the
 * actual one. Driving energy comes from the store in hybrid.cpp, and a short store scales both
 * torques down.
 */
#include "sim/car/drive/hybrid_front.h"

#include "sim/car/arithmetic.h"
#include "sim/car/drive/engine.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

using WheelPair = std::array<F, 2>;

bool is_slow(const Car& car, int wheel) {
    return ee::abs(car.w[wheel].rim_speed) < kOneKmh(car.behaviour);
}

/// Wheel torque times rim speed per kW.
F torque_factor(const Car& car) {
    constexpr Paired kTorqueOfHorsepower{0x44330CCD, 0x44330CCC};  // 716.2
    constexpr F kMinuteOfHorsepower = ee::bits(0x4230851E);        // 44.13
    const Behaviour& b = car.behaviour;
    const F circumference = car.p.tire_radius[0] * kFullTurn(b);
    // With a radius of 0.3 m this comes to about 300, so 1 kW at 10 m/s gives a wheel torque of
    // about 30.
    return ((circumference * kGravity(b)) * kTorqueOfHorsepower(b)) / kMinuteOfHorsepower;
}

/// Each front motor's share of its rated power, from the power that the rear delivers.
F front_command(Car& car, const Hybrid& hybrid) {
    const F throttle = car.clutch == kClutchShifting ? car.throttle_pedal : car.throttle;
    const F engine_power = hybrid_shaft_power(car, engine_output(car, throttle));
    const F rear = engine_power + hybrid.rear_power * hybrid_demand(car, hybrid);
    // The split is the front's part of the total, so it must stay below 1. With a split of 0.25
    // and 120 kW at the rear, the front gets 40 kW, which is a command of 0.5 for two motors of 40
    // kW.
    const F front = (rear * hybrid.front_split) / (kOne - hybrid.front_split);
    const F wanted = clamp_symmetric(front / doubled(hybrid.front_power), kOne);

    const F level = hybrid_level(car, hybrid);
    // A low store limits driving: at a level of 0.5 and a base of 0.2 the command stops at 0.6.
    // Recovery commands are negative and pass under this cap.
    return lesser(level + hybrid.front_share_base * (kOne - level), wanted);
}

// Each wheel has its own motor, so the rating applies to each one, unlike the sum at the rear.
void recover_at_front(Car& car, const Hybrid& hybrid) {
    for (int i = 0; i < 2; ++i) {
        const F power = hybrid_recovered_power(
            car, magnitude(car.t[i].react_brake) * magnitude(car.w[i].rim_speed));
        hybrid_charge(car, hybrid, lesser(hybrid.front_regen_power, power) * car.dt);
    }
}

/// The shares of the command for wheels 0 and 1 when the cornering error lies outside its dead
/// band.
struct Bias {
    bool active = false;
    F plus, minus;  ///< The command times one plus, and one minus, half the error.
};

// The band is taken off the error before use, so the bias starts from zero at its edge. An error
// of 0.5 with a band of 0.1 leaves 0.4, and a command of 0.5 then becomes 0.6 and 0.4.
Bias bias_of(F command, F error, F band) {
    const F excess = negative(error) ? error + band : error - band;
    const bool inside_band = negative(error) ? positive(excess) : negative(excess);
    if (is_zero(error) || inside_band) {
        return {};
    }
    const F half = excess * kHalf;
    return {true, command * (half + kOne), command * (kOne - half)};
}

WheelPair recovering_shares(const Car& car, const Hybrid& hybrid, F command) {
    const F error = hybrid_wanted_lateral(car) * hybrid.regen_lateral_wanted -
                    car.a_y * hybrid.regen_lateral_actual;
    const Bias bias = bias_of(command, error, hybrid.regen_lateral_band);
    if (!bias.active) {
        return {command, command};
    }
    WheelPair shares = {bias.plus, bias.minus};
    F& stronger = shares[negative(error) ? 1 : 0];
    F& weaker = shares[negative(error) ? 0 : 1];
    if (stronger < kMinusOne) {
        // Moves the excess to the other wheel so that the difference between them stays: -1.08 and
        // -0.72 become -1 and -0.64. The later limit at zero keeps the weaker wheel from driving.
        weaker -= stronger + kOne;
        stronger = kMinusOne;
    }
    weaker = at_most(weaker, kZero);
    return shares;
}

WheelPair driving_shares(const Car& car, const Hybrid& hybrid, F command) {
    const F error = hybrid_wanted_lateral(car) * hybrid.drive_lateral_wanted -
                    car.a_y * hybrid.drive_lateral_actual;
    const Bias bias = bias_of(command, error, hybrid.drive_lateral_band);
    if (!bias.active) {
        return {command, command};
    }
    // The order is the reverse of the recovering case, because more drive on one side turns the
    // car the same way as more recovery on the other.
    WheelPair shares = {bias.minus, bias.plus};
    F& stronger = shares[negative(error) ? 0 : 1];
    F& weaker = shares[negative(error) ? 1 : 0];
    if (stronger > kOne) {
        weaker -= stronger - kOne;
        stronger = kOne;
    }
    // The weaker wheel may go below zero here, so one motor can recover while the other drives.
    weaker = ee::max(weaker, kMinusOne);
    return shares;
}

// The caller must rule out a slow wheel, since the torque is divided by the rim speed. The sign
// change makes a positive share give a positive torque whichever way the wheel rolls.
F motor_torque(const Car& car, const Hybrid& hybrid, int wheel, F share, F limit) {
    const F rim_speed = car.w[wheel].rim_speed;
    const F torque = share * ((hybrid.front_power * torque_factor(car)) / rim_speed);
    return clamp_symmetric(negated_if(negative(rim_speed), torque), limit);
}

WheelPair recovering_torques(const Car& car, const Hybrid& hybrid, F command) {
    const F limit = hybrid.front_torque_scale * hybrid.front_regen_torque;
    WheelPair torques = recovering_shares(car, hybrid, command);
    for (int i = 0; i < 2; ++i) {
        if (!is_slow(car, i)) {
            torques[i] = motor_torque(car, hybrid, i, torques[i], limit);
        }
    }
    return torques;
}

/// Draws the energy that the torques need and scales them to what the store gave.
WheelPair driving_torques(Car& car, const Hybrid& hybrid, F command) {
    const F limit = hybrid.front_torque_scale * hybrid.front_drive_torque;
    WheelPair torques = driving_shares(car, hybrid, command);
    WheelPair powers{};
    for (int i = 0; i < 2; ++i) {
        const F rim_speed = car.w[i].rim_speed;
        if (!is_slow(car, i)) {
            torques[i] = motor_torque(car, hybrid, i, torques[i], limit);
            powers[i] =
                negated_if(negative(rim_speed), (torques[i] * rim_speed) / torque_factor(car));
        } else if (is_zero(car.brake_pedal)) {
            // Near standstill the power formula would give huge torques, so a wheel without
            // braking gets the torque limit. Its power stays zero and it draws no energy.
            torques[i] = limit;
        }
    }

    // One wheel's recovery offsets the other's need, and nothing is drawn when the sum is zero or
    // less.
    const F energy = (powers[0] + powers[1]) * car.dt;
    if (positive(energy)) {
        const F available = hybrid_draw(car, hybrid, energy) / energy;
        for (int i = 0; i < 2; ++i) {
            torques[i] *= available;
            powers[i] *= available;
        }
    }

    F output = kZero;
    for (const F power : powers) {
        if (positive(power)) {
            output += power;
        }
    }
    // Counts only driving power, in units of one motor's rating, so two motors at full power give
    // 2.
    car.clutch_torque = output / hybrid.front_power;
    return torques;
}

}  // namespace

F hybrid_wanted_lateral(const Car& car) {
    constexpr F kOneAndAHalf = ee::bits(0x3FC00000);
    // At 20 m/s, a steering tangent of 0.05 and a wheelbase of 2.5 m ask for 8 m/s². The speed is
    // squared, so the sign comes from the steering alone.
    const F geometric = car.speed * ((car.speed * ee::tan(car.steer_cmd)) / car.p.wheelbase);
    const TireRecord& tyre = tyre_of(car, positive(car.steer_cmd) ? 1 : 0);
    const F force = lookup(tyre.curve_a, magnitude(car.steer_cmd * kOneAndAHalf));
    const F limit = doubled(force * tyre.grip);
    return negated_if(negative(car.steer_cmd), lesser(magnitude(limit), magnitude(geometric)));
}

void hybrid_front_motors(Car& car, const Hybrid& hybrid) {
    car.clutch_torque = kZero;
    // The command is fixed before recovery fills the store, but the energy recovered can already
    // be drawn by driving_torques in this tick.
    const F command = front_command(car, hybrid);
    recover_at_front(car, hybrid);
    const WheelPair torques = positive(command) ? driving_torques(car, hybrid, command)
                                                : recovering_torques(car, hybrid, command);
    for (int i = 0; i < 2; ++i) {
        car.t[i].torque += negated_if(car.gear == kReverseGear, torques[i]);
    }
}

}  // namespace trov::sim::exact
