// Parts of the drive that only some cars have, which the pinned races drive with one car each or
// none: the centre couplings of the four-wheel-driven cars, from their lock to a share of the
// gearbox's torque, as the car corners, steers, brakes and spins its wheels; and the hybrid car's
// rear motor and generator, which fill and draw its store, and its front motors, which share
// their command between the front wheels as it corners.

#include <array>
#include <string>

#include "sim/car/drive/coupling.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/drive/hybrid_front.h"
#include "sim/car/special_state.h"
#include "sim/car/units.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

constexpr std::array kClutches{sim::exact::kClutchOpen, sim::exact::kClutchClosed,
                               sim::exact::kClutchLaunching};
constexpr int kGears = 6;

F either_way(Operands& draw, F value) {
    return draw.choice(2) == 0 ? value : -value;
}

// The couplings: a fixed share, one that opens with the steer, and one that senses grip.
enum CouplingOperand : std::size_t {
    program,
    clutch,
    gear,
    handbrake,
    brake_pedal,
    steer_cmd,
    awd_k,
    capacity,
    output,
    front,
    rear,
    lat_g,
    fade_start,
    fade_floor,
    overrun_free,
    front_axle_speed,
    rear_axle_speed,
    kCouplingOperands,
};

Patterns coupling_operands(Operands& draw) {
    Patterns row(kCouplingOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[clutch] = draw.choice(kClutches.size());
    row[gear] = draw.choice(kGears);
    // Mostly off, or at the fifth past which the couplings let go.
    const std::uint32_t pulled = draw.choice(4);
    row[handbrake] = pulled < 2 ? 0 : (pulled == 2 ? draw.near(0.2) : draw.between(0.001, 1)).bits;
    row[brake_pedal] = (draw.choice(2) == 0 ? draw.near(0.75) : draw.between(0.001, 1)).bits;
    const F k = draw.choice(6) == 0 ? ee::kOne : draw.between(0.05, 1.8);
    row[awd_k] = k.bits;
    // A third of the steers leave a share near the 0.99 at which the coupling locks: a share
    // that moves by one of its places there takes some sixty of the steer's.
    const F steer =
        draw.choice(3) == 0 ? draw.near(0.01 / ee::to_host(k), 256) : draw.between(0.001, 0.6);
    row[steer_cmd] = either_way(draw, steer).bits;
    row[capacity] = draw.choice(3) == 0 ? 0 : draw.between(100, 3000).bits;
    row[output] = draw.either_sign(1, 4000).bits;
    row[front] = draw.either_sign(1, 3000).bits;
    row[rear] = draw.either_sign(1, 3000).bits;
    // Lateral g at and between the coupling's limits: where it fades, a quarter, and one.
    const F fade = draw.between(0.1, 0.7);
    row[fade_start] = fade.bits;
    row[fade_floor] = draw.between(0.05, 0.9).bits;
    const std::uint32_t where = draw.choice(5);
    const F g = where == 0   ? fade
                : where == 1 ? draw.near(0.25)
                : where == 2 ? draw.near(1)
                             : draw.between(0.001, 1.4);
    row[lat_g] = either_way(draw, g).bits;
    row[overrun_free] = draw.choice(2);
    // The axles turn at much the same speed, so that the grip-sensed gain stays below one.
    const F front_speed = draw.either_sign(0.5, 250);
    row[front_axle_speed] = front_speed.bits;
    row[rear_axle_speed] = (front_speed + draw.either_sign(0.001, 3)).bits;
    return row;
}

Patterns coupling_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.clutch = kClutches[row[clutch]];
    car.gear = static_cast<std::int8_t>(row[gear]);
    car.handbrake = at(handbrake);
    car.brake_pedal = at(brake_pedal);
    car.steer_cmd = at(steer_cmd);
    car.p.d.awd_k = at(awd_k);
    car.p.d.awd_capacity = at(capacity);
    car.lat_g = at(lat_g);
    car.axle_speed = {at(front_axle_speed), at(rear_axle_speed)};
    const sim::exact::Awd3 awd{at(fade_start), at(fade_floor),
                               static_cast<std::uint8_t>(row[overrun_free])};
    const F torque = at(output);
    return {sim::exact::fixed_share_request(car, torque, false).bits,
            sim::exact::fixed_share_request(car, torque, true).bits,
            sim::exact::steer_sensed_request(car, torque, false).bits,
            sim::exact::steer_sensed_request(car, torque, true).bits,
            sim::exact::awd5_gain(car, torque, at(front), at(rear), awd).bits};
}

// The couplings' edges: cornering exactly at a fade start of one or more, where the coupling
// has not yet begun to let go; and a grip-sensed gain of exactly one from the axles' speeds,
// with the tyres holding, which a coupling able to lock answers with its lock.
void gain_of_one(Operands& draw, Patterns& row) {
    constexpr std::size_t kClosed = 1;
    static_assert(kClutches[kClosed] == sim::exact::kClutchClosed);
    row[clutch] = kClosed;
    row[gear] = 1 + draw.choice(kGears - 1);
    row[brake_pedal] = 0;
    row[capacity] = draw.between(100, 3000).bits;
    row[lat_g] = either_way(draw, draw.between(0.001, 0.09)).bits;
    // Drive forward against tyres that hold it back, so that no wheel spins.
    const F drive = draw.between(1, 4000);
    row[output] = drive.bits;
    row[rear] = (-(drive + ee::bits(row[front])) - draw.between(1, 100)).bits;
    const F front_speed = ee::bits(row[front_axle_speed]);
    for (;;) {
        const F rear_speed = front_speed + either_way(draw, draw.between(0.01, 3));
        const F apart = ee::abs(rear_speed - front_speed);
        const F guess = ee::kOne / apart;
        for (int step = -8; step <= 8; ++step) {
            const F k = ee::bits(guess.bits + step);
            if ((apart * k).bits == ee::kOne.bits) {
                row[awd_k] = k.bits;
                row[rear_axle_speed] = rear_speed.bits;
                return;
            }
        }
    }
}

Patterns coupling_edge_operands(Operands& draw) {
    Patterns row = coupling_operands(draw);
    if (draw.choice(2) == 0) {
        gain_of_one(draw, row);
        return row;
    }
    const F fade = draw.choice(2) == 0 ? ee::kOne : draw.between(1, 1.4);
    row[fade_start] = fade.bits;
    row[lat_g] = either_way(draw, fade).bits;
    return row;
}

std::string describe_coupling(std::size_t output) {
    constexpr std::array<std::string_view, 5> kOutputs{
        "the fixed share's request", "the later fixed share's request", "the steer-sensed request",
        "the later steer-sensed request", "the grip-sensed gain"};
    return describe_output(kOutputs, output);
}

// The hybrid's rear motor, driving or recovering, and its generator with the clutch open.
enum HybridOperand : std::size_t {
    hybrid_program,
    hybrid_clutch,
    hybrid_gear,
    rpm,
    torque_wot,
    torque_friction,
    throttle,
    throttle_pedal,
    store,
    first_rear_wheel,
    kRearWheelOperands = 3,  ///< its brake, the road's braking force and its rim speed
    rear_power = first_rear_wheel + 2 * kRearWheelOperands,
    rear_drive_torque,
    rear_regen_torque,
    rear_regen_power,
    store_capacity,
    level_low,
    level_high,
    assist_gears,  ///< the lowest, highest and least gears, packed
    flow_scale,
    charge_rpm,
    charge_gain,
    charge_share,
    charge_power,
    kHybridOperands,
};

Patterns hybrid_operands(Operands& draw) {
    Patterns row(kHybridOperands);
    row[hybrid_program] = draw.choice(kCarPrograms.size());
    row[hybrid_clutch] = draw.choice(kClutches.size());
    row[hybrid_gear] = draw.choice(kGears);
    row[rpm] = 900 + draw.choice(8000);
    row[torque_wot] = draw.between(80, 600).bits;
    row[torque_friction] = draw.between(2, 60).bits;
    row[throttle] = draw.between(0.001, 1).bits;
    row[throttle_pedal] = draw.between(0.001, 1).bits;
    const F capacity = draw.between(200, 4000);
    row[store_capacity] = capacity.bits;
    const std::uint32_t fill = draw.choice(4);
    row[store] = fill == 0   ? 0
                 : fill == 1 ? capacity.bits
                             : draw.between(0.001, ee::to_host(capacity)).bits;
    for (int wheel = 0; wheel < 2; ++wheel) {
        const std::size_t first = first_rear_wheel + wheel * kRearWheelOperands;
        row[first] = draw.choice(3) == 0 ? 0 : draw.between(0.01, 1).bits;
        row[first + 1] = draw.either_sign(10, 6000).bits;
        row[first + 2] = draw.either_sign(0.5, 80).bits;
    }
    row[rear_power] = draw.between(5, 120).bits;
    row[rear_drive_torque] = draw.between(50, 500).bits;
    row[rear_regen_torque] = draw.between(50, 500).bits;
    row[rear_regen_power] = draw.between(5, 120).bits;
    const F low = draw.between(0, 0.5 * ee::to_host(capacity));
    row[level_low] = low.bits;
    row[level_high] = draw.between(ee::to_host(low) + 1, ee::to_host(capacity)).bits;
    row[assist_gears] = draw.choice(1u << 9);
    row[flow_scale] = draw.between(0.01, 5).bits;
    // Near the engine's speed, so that the generator's throttle lies between none and full.
    row[charge_rpm] = (F(static_cast<std::int32_t>(row[rpm])) + draw.either_sign(1, 1500)).bits;
    row[charge_gain] = draw.between(1e-5, 3e-4).bits;
    row[charge_share] = draw.between(0.05, 0.6).bits;
    row[charge_power] = draw.between(2, 60).bits;
    return row;
}

sim::exact::Hybrid hybrid_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Hybrid hybrid;
    hybrid.enabled = 1;
    hybrid.rear_power = at(rear_power);
    hybrid.rear_drive_torque = at(rear_drive_torque);
    hybrid.rear_regen_torque = at(rear_regen_torque);
    hybrid.rear_regen_power = at(rear_regen_power);
    hybrid.capacity = at(store_capacity);
    hybrid.level_low = at(level_low);
    hybrid.level_high = at(level_high);
    hybrid.assist_gear_low = static_cast<std::uint8_t>(row[assist_gears] & 7);
    hybrid.assist_gear_high = static_cast<std::uint8_t>(row[assist_gears] >> 3 & 7);
    hybrid.assist_gear_min = static_cast<std::uint8_t>(row[assist_gears] >> 6 & 7);
    hybrid.flow_scale = at(flow_scale);
    hybrid.charge_rpm = at(charge_rpm);
    hybrid.charge_gain = at(charge_gain);
    hybrid.charge_share = at(charge_share);
    hybrid.charge_power = at(charge_power);
    return hybrid;
}

sim::exact::Car hybrid_bench(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[hybrid_program]]);
    car.p.d.layout = sim::exact::kLayoutHybrid;
    car.clutch = kClutches[row[hybrid_clutch]];
    car.gear = static_cast<std::int8_t>(row[hybrid_gear]);
    car.rpm = static_cast<std::int16_t>(row[rpm]);
    car.torque_wot = at(torque_wot);
    car.torque_friction = at(torque_friction);
    car.throttle = at(throttle);
    car.throttle_pedal = at(throttle_pedal);
    sim::exact::set_hybrid_store(car, at(store));
    for (int wheel = 0; wheel < 2; ++wheel) {
        const std::size_t first = first_rear_wheel + wheel * kRearWheelOperands;
        car.w[2 + wheel].brake = at(first);
        car.t[2 + wheel].react_brake = at(first + 1);
        car.w[2 + wheel].rim_speed = at(first + 2);
    }
    return car;
}

Patterns hybrid_run(std::span<const std::uint32_t> row) {
    const sim::exact::Hybrid hybrid = hybrid_of(row);
    sim::exact::Car car = hybrid_bench(row);
    const F engine_throttle = sim::exact::hybrid_engine_throttle(car, hybrid);
    const F rear = sim::exact::hybrid_rear_torque(car, hybrid);
    const F after_rear = sim::exact::hybrid_store(car);
    const auto flow = sim::exact::special_state<sim::exact::HybridState>(car).hybrid_flow;
    const F generating = sim::exact::hybrid_open_clutch_torque(car, hybrid);
    return {engine_throttle.bits,
            rear.bits,
            after_rear.bits,
            static_cast<std::uint8_t>(flow),
            generating.bits,
            car.throttle.bits,
            sim::exact::hybrid_store(car).bits};
}

std::string describe_hybrid(std::size_t output) {
    constexpr std::array<std::string_view, 7> kOutputs{
        "the engine's throttle",     "the rear motor's torque", "the store after it",
        "the flow after it",         "the generating torque",   "the throttle after it",
        "the store after generating"};
    return describe_output(kOutputs, output);
}

// The hybrid's edges: a rear motor of no power, so that the engine serves the whole pedal, with
// the pedal at its end; a store that a tick's drive can empty; and a store whose low and high
// levels meet at what it holds.
Patterns hybrid_edge_operands(Operands& draw) {
    Patterns row = hybrid_operands(draw);
    if (draw.choice(2) == 0) {
        constexpr std::size_t kClosed = 1;
        static_assert(kClutches[kClosed] == sim::exact::kClutchClosed);
        row[hybrid_clutch] = kClosed;
        row[rear_power] = 0;
        row[throttle] = ee::kOne.bits;
        row[store] = draw.between(0.5, 1).bits;
        row[level_low] = 0;
        row[level_high] = ee::kOne.bits;
        return row;
    }
    if (draw.choice(3) != 0) {
        // A store that a tick's drive can empty, most often, full enough to drive on, with the
        // pedal down on a small engine in any gear, so that the rear motor drives.
        const F left = draw.between(0.001, 2);
        row[store] = left.bits;
        row[level_low] = 0;
        row[level_high] = (left * ee::kHalf).bits;
        row[throttle] = draw.between(0.9, 1).bits;
        row[torque_wot] = draw.between(30, 120).bits;
        row[rear_power] = draw.between(60, 300).bits;
        row[assist_gears] = 7 << 3;  // from the lowest gear to the highest
        return row;
    }
    row[level_low] = row[level_high] = row[store];
    return row;
}

// The hybrid's store charged and drawn by a tick's energy, and the flow that shows it, a whole
// number cut from the energy times a scale: most rows lie where that product comes to a whole
// number in one order of its operands and not in the other.
enum FlowOperand : std::size_t {
    flow_energy,
    flow_scale_of,
    flow_before,
    flow_store,
    flow_capacity,
    kFlowOperands,
};

/// An energy near `whole / scale` whose product by the scale, one way round, lies on the other
/// side of a whole number than the other way round; or the quotient itself.
F energy_at_a_turn(Operands& draw, F scale) {
    const F whole = F(static_cast<std::int32_t>(1 + draw.choice(60)));
    const F guess = whole / scale;
    for (int step = -64; step <= 64; ++step) {
        const F energy = ee::bits(guess.bits + step);
        if (ee::to_int(energy * scale) != ee::to_int(scale * energy)) {
            return energy;
        }
    }
    return guess;
}

Patterns flow_operands(Operands& draw) {
    Patterns row(kFlowOperands);
    const F scale = draw.between(0.5, 60);
    row[flow_scale_of] = scale.bits;
    const F energy = draw.choice(4) == 0 ? draw.between(0.01, 40) : energy_at_a_turn(draw, scale);
    row[flow_energy] = energy.bits;
    row[flow_before] = draw.choice(201);
    const F capacity = draw.between(50, 400);
    row[flow_capacity] = capacity.bits;
    row[flow_store] = draw.between(0, ee::to_host(capacity)).bits;
    return row;
}

Patterns flow_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Hybrid hybrid;
    hybrid.flow_scale = at(flow_scale_of);
    hybrid.capacity = at(flow_capacity);
    Patterns out;
    for (const bool charging : {true, false}) {
        sim::exact::Car car = sim::exact::bench_car(sim::Program::vexlin4);
        auto state = sim::exact::special_state<sim::exact::HybridState>(car);
        state.hybrid_store = at(flow_store);
        state.hybrid_flow = static_cast<std::int8_t>(static_cast<int>(row[flow_before]) - 100);
        sim::exact::set_special_state(car, state);
        const F moved = charging ? sim::exact::hybrid_charge(car, hybrid, at(flow_energy))
                                 : sim::exact::hybrid_draw(car, hybrid, at(flow_energy));
        const auto after = sim::exact::special_state<sim::exact::HybridState>(car);
        out.insert(out.end(), {moved.bits, after.hybrid_store.bits,
                               static_cast<std::uint8_t>(after.hybrid_flow)});
    }
    return out;
}

std::string describe_flow(std::size_t output) {
    constexpr std::array<std::string_view, 3> kOutputs{"the energy moved", "the store", "the flow"};
    return std::string(output < 3 ? "charging: " : "drawing: ") + std::string(kOutputs[output % 3]);
}

// The hybrid's front motors, which share a command from the power the rear delivers between the
// front wheels as the car corners, driving or recovering, and draw what they drive from the store.
// Some wheels turn at exactly the speed below which a motor counts as standing.
enum FrontOperand : std::size_t {
    front_power = kHybridOperands,
    front_drive_torque,
    front_regen_torque,
    front_torque_scale,
    front_regen_power,
    front_share_base,
    front_split,
    drive_lateral_actual,
    drive_lateral_band,
    regen_lateral_actual,
    regen_lateral_band,
    front_brake_pedal,
    lateral_acceleration,
    front_radius,
    drive_lateral_wanted,
    regen_lateral_wanted,
    steer,
    front_speed,
    front_grip,
    first_force,
    kForcePoints = 3,  ///< of the front tyres' force over their slip angle
    first_front_wheel = first_force + kForcePoints,
    kFrontWheelOperands = 2,  ///< the road's braking force and its rim speed
    kFrontOperands = first_front_wheel + 2 * kFrontWheelOperands,
};

Patterns front_operands(Operands& draw) {
    Patterns row = hybrid_operands(draw);
    row.resize(kFrontOperands);
    const sim::Behaviour behaviour = sim::Behaviour::of(kCarPrograms[row[hybrid_program]]);
    row[front_power] = draw.between(5, 80).bits;
    row[front_drive_torque] = draw.between(50, 400).bits;
    row[front_regen_torque] = draw.between(50, 400).bits;
    row[front_torque_scale] = draw.between(0.5, 2).bits;
    row[front_regen_power] = draw.between(5, 80).bits;
    row[front_share_base] = draw.between(0.05, 0.6).bits;
    row[front_split] = draw.between(0.1, 0.6).bits;
    row[drive_lateral_actual] = draw.between(0.1, 2).bits;
    row[drive_lateral_band] = draw.between(0.05, 3).bits;
    row[regen_lateral_actual] = draw.between(0.1, 2).bits;
    row[regen_lateral_band] = draw.between(0.05, 3).bits;
    row[front_brake_pedal] = draw.choice(2) == 0 ? 0 : draw.between(0.01, 1).bits;
    row[lateral_acceleration] = draw.either_sign(0.01, 30).bits;
    row[front_radius] = draw.between(0.26, 0.36).bits;
    row[drive_lateral_wanted] = draw.between(0.05, 2).bits;
    row[regen_lateral_wanted] = draw.between(0.05, 2).bits;
    row[steer] = draw.either_sign(0.001, 0.6).bits;
    row[front_speed] = draw.either_sign(0.5, 80).bits;
    row[front_grip] = draw.between(0.8, 2.2).bits;
    for (std::size_t point = 0; point < kForcePoints; ++point) {
        row[first_force + point] = draw.between(0.5, 40).bits;
    }
    const F standing = sim::exact::kOneKmh(behaviour);
    for (int wheel = 0; wheel < 2; ++wheel) {
        const std::size_t first = first_front_wheel + wheel * kFrontWheelOperands;
        row[first] = draw.either_sign(10, 6000).bits;
        const F rim = draw.choice(4) == 0 ? ee::bits(standing.bits - 1 + draw.choice(3))
                                          : draw.between(0.5, 80);
        row[first + 1] = (draw.choice(2) == 0 ? -rim : rim).bits;
    }
    return row;
}

Patterns front_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Hybrid hybrid = hybrid_of(row);
    hybrid.front_power = at(front_power);
    hybrid.front_drive_torque = at(front_drive_torque);
    hybrid.front_regen_torque = at(front_regen_torque);
    hybrid.front_torque_scale = at(front_torque_scale);
    hybrid.front_regen_power = at(front_regen_power);
    hybrid.front_share_base = at(front_share_base);
    hybrid.front_split = at(front_split);
    hybrid.drive_lateral_actual = at(drive_lateral_actual);
    hybrid.drive_lateral_band = at(drive_lateral_band);
    hybrid.regen_lateral_actual = at(regen_lateral_actual);
    hybrid.regen_lateral_band = at(regen_lateral_band);
    sim::exact::Car car = hybrid_bench(row);
    car.brake_pedal = at(front_brake_pedal);
    car.a_y = at(lateral_acceleration);
    car.p.tire_radius[0] = at(front_radius);
    hybrid.drive_lateral_wanted = at(drive_lateral_wanted);
    hybrid.regen_lateral_wanted = at(regen_lateral_wanted);
    car.steer_cmd = at(steer);
    car.speed = at(front_speed);
    // Every wheel of the bench car reads the first tyre record.
    sim::exact::TireRecord& tyre = car.p.tire[0];
    tyre.grip = at(front_grip);
    tyre.curve_a.n = kForcePoints;
    constexpr std::array kForceAngles{0.0f, 0.3f, 1.0f};
    for (std::size_t point = 0; point < kForcePoints; ++point) {
        tyre.curve_a.x[point] = ee::from_host(kForceAngles[point]);
        tyre.curve_a.y[point] = at(first_force + point);
    }
    for (int wheel = 0; wheel < 2; ++wheel) {
        const std::size_t first = first_front_wheel + wheel * kFrontWheelOperands;
        car.t[wheel].react_brake = at(first);
        car.w[wheel].rim_speed = at(first + 1);
    }
    sim::exact::hybrid_front_motors(car, hybrid);
    const auto flow = sim::exact::special_state<sim::exact::HybridState>(car).hybrid_flow;
    return {car.t[0].torque.bits, car.t[1].torque.bits, car.clutch_torque.bits,
            sim::exact::hybrid_store(car).bits, static_cast<std::uint8_t>(flow)};
}

std::string describe_front(std::size_t output) {
    constexpr std::array<std::string_view, 5> kOutputs{"wheel 0's torque", "wheel 1's torque",
                                                       "the front's output", "the store after it",
                                                       "the flow after it"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kCouplingEdges{"coupling_edges", describe_coupling, coupling_edge_operands,
                             coupling_run, 4096};
const BitSite kCoupling{"coupling", describe_coupling, coupling_operands, coupling_run, 65536};
const BitSite kHybridRear{"hybrid_rear", describe_hybrid, hybrid_operands, hybrid_run, 65536};
const BitSite kHybridRearEdges{"hybrid_rear_edges", describe_hybrid, hybrid_edge_operands,
                               hybrid_run, 65536};
const BitSite kHybridFlow{"hybrid_flow", describe_flow, flow_operands, flow_run, 8192};
const BitSite kHybridFront{"hybrid_front", describe_front, front_operands, front_run, 32768};

}  // namespace trov::test
