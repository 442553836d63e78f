// Each axle's differential, which a pinned race meets with the few kinds its cars have: free
// wheels, a spool, an open, torque-sensing or viscous differential, and the axles that drive the
// outer wheel harder, each at any split of speed and torque between its wheels, with the road's
// and the brakes' torques first.

#include <array>
#include <string>

#include "sim/car/arithmetic.h"
#include "sim/car/drive/wheel_torque.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

constexpr std::uint32_t kDiffTypes = 8;
constexpr int kAxles = 2;
constexpr int kWheels = sim::exact::kWheels;

enum DiffOperand : std::size_t {
    program,
    speed,
    steer_cmd,
    first_axle,
    kAxleOperands = 9,  ///< type, lock, radius, gain, initial, accel, decel, drive, axle speed
    first_wheel = first_axle + kAxles * kAxleOperands,
    kWheelOperands = 4,  ///< the road's drive and brake forces, the brake's torque, rim speed
    kDiffOperands = first_wheel + kWheels * kWheelOperands,
};

enum AxleOperand : std::size_t { type, lock, radius, gain, initial, accel, decel, drive, turning };
enum WheelOperand : std::size_t { react_drive, react_brake, brake_torque, rim_speed };

void draw_axle(Operands& draw, std::span<std::uint32_t> axle) {
    axle[type] = draw.choice(kDiffTypes);
    axle[lock] = draw.choice(2);
    axle[radius] = draw.between(0.28, 0.36).bits;
    axle[gain] = draw.between(0.2, 2).bits;
    axle[initial] = draw.between(1, 400).bits;
    axle[accel] = draw.between(0.05, 1.5).bits;
    axle[decel] = draw.between(0.05, 1.5).bits;
    axle[drive] = draw.either_sign(1, 3000).bits;
    axle[turning] = draw.either_sign(0.5, 250).bits;
}

Patterns diff_operands(Operands& draw) {
    Patterns row(kDiffOperands);
    row[program] = draw.choice(kCarPrograms.size());
    // About the speeds between which the outer wheel is driven harder, or anywhere.
    const std::uint32_t where = draw.choice(4);
    row[speed] = (where == 0   ? draw.near(10 / 3.6, 4)
                  : where == 1 ? draw.near(180 / 3.6, 4)
                               : draw.between(0.1, 70))
                     .bits;
    row[steer_cmd] = draw.choice(6) == 0 ? 0 : draw.either_sign(0.001, 0.5).bits;
    for (int axle = 0; axle < kAxles; ++axle) {
        draw_axle(draw, std::span(row).subspan(first_axle + axle * kAxleOperands, kAxleOperands));
    }
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        const std::size_t first = first_wheel + wheel * kWheelOperands;
        row[first + react_drive] = draw.either_sign(1, 6000).bits;
        row[first + react_brake] = draw.either_sign(1, 6000).bits;
        row[first + brake_torque] = draw.choice(3) == 0 ? 0 : draw.between(1, 3000).bits;
        row[first + rim_speed] = draw.choice(10) == 0 ? 0 : draw.either_sign(0.01, 80).bits;
    }
    return row;
}

sim::exact::Car diff_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.speed = at(speed);
    car.steer_cmd = at(steer_cmd);
    sim::exact::Driveline& d = car.p.d;
    for (int axle = 0; axle < kAxles; ++axle) {
        const std::size_t first = first_axle + axle * kAxleOperands;
        d.diff_type[axle] = static_cast<std::uint8_t>(row[first + type]);
        car.diff_lock[axle] = static_cast<std::uint8_t>(row[first + lock]);
        car.p.tire_radius[axle] = at(first + radius);
        d.wheel_gain[axle] = at(first + gain);
        d.diff_initial[axle] = at(first + initial);
        d.diff_accel[axle] = at(first + accel);
        d.diff_decel[axle] = at(first + decel);
        car.drive_torque[axle] = at(first + drive);
        car.axle_speed[axle] = at(first + turning);
    }
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        const std::size_t first = first_wheel + wheel * kWheelOperands;
        car.t[wheel].react_drive = at(first + react_drive);
        car.t[wheel].react_brake = at(first + react_brake);
        car.t[wheel].brake_torque = at(first + brake_torque);
        car.w[wheel].rim_speed = at(first + rim_speed);
    }
    return car;
}

Patterns diff_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = diff_car(row);
    sim::exact::wheel_net_torque(car);
    sim::exact::torque_vectoring(car, sim::exact::Hybrid{});
    sim::exact::wheel_speeds(car);
    Patterns out;
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        out.push_back(car.t[wheel].torque.bits);
        out.push_back(car.w[wheel].rim_speed.bits);
    }
    out.push_back(car.diff_lock[0]);
    out.push_back(car.diff_lock[1]);
    return out;
}

// The differentials' edges: a locked torque-sensing axle whose wheels' torques differ by exactly
// twice its friction, or a unit of the friction either way; and an axle that drives the outer
// wheel harder with its second wheel at the speed it is driven toward, or a unit either side.
constexpr std::size_t kFront = first_axle;
constexpr std::size_t kFirstWheel = first_wheel;
constexpr std::size_t kSecondWheel = first_wheel + kWheelOperands;

void lock_on_its_friction(Operands& draw, Patterns& row) {
    row[kFront + type] = sim::exact::kDiffTorqueSensed + draw.choice(2);
    row[kFront + lock] = 1;
    row[kFront + accel] = row[kFront + decel] = 0;
    sim::exact::Car car = diff_car(row);
    sim::exact::wheel_net_torque(car);
    const F apart = ee::abs(car.t[0].torque - car.t[1].torque);
    row[kFront + initial] = (apart * ee::kHalf).bits - 1 + draw.choice(3);
}

/// Where the vectoring axle drives its second wheel toward, from the two wheels' speeds.
F vectoring_target(F first, F second, F steer) {
    constexpr F kEighth = ee::bits(0x3E000000);
    F target = (first + second) * ee::kHalf;
    if (!ee::is_zero(steer)) {
        target += sim::exact::negated_if(sim::exact::negative(steer), target * kEighth);
    }
    return target;
}

void second_wheel_on_target(Operands& draw, Patterns& row) {
    row[kFront + type] = sim::exact::kDiffVectoring + draw.choice(2);
    row[speed] = draw.between(3, 49).bits;
    row[steer_cmd] = draw.either_sign(0.001, 0.5).bits;
    const F steer = ee::bits(row[steer_cmd]);
    const F first = draw.either_sign(0.5, 80);
    row[kFirstWheel + rim_speed] = first.bits;
    const double share = ee::to_host(steer) > 0 ? 9.0 / 7 : 7.0 / 9;
    const F guess = ee::from_host(static_cast<float>(ee::to_host(first) * share));
    for (int step = -16; step <= 16; ++step) {
        const F second = ee::bits(guess.bits + step);
        if (vectoring_target(first, second, steer).bits == second.bits) {
            row[kSecondWheel + rim_speed] = second.bits - 1 + draw.choice(3);
            return;
        }
    }
    row[kSecondWheel + rim_speed] = guess.bits;
}

Patterns diff_edge_operands(Operands& draw) {
    Patterns row = diff_operands(draw);
    if (draw.choice(2) == 0) {
        lock_on_its_friction(draw, row);
    } else {
        second_wheel_on_target(draw, row);
    }
    return row;
}

std::string describe_diff(std::size_t output) {
    if (output < 2 * kWheels) {
        return "wheel " + std::to_string(output / 2) +
               (output % 2 == 0 ? "'s torque" : "'s rim speed");
    }
    return "axle " + std::to_string(output - 2 * kWheels) + "'s lock";
}

}  // namespace

const BitSite kDifferentials{"differentials", describe_diff, diff_operands, diff_run, 65536};
const BitSite kDifferentialEdges{"differential_edges", describe_diff, diff_edge_operands, diff_run,
                                 8192};

}  // namespace trov::test
