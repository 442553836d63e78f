// What the driver feels: the pad's rumble and the wheel's force. Both are cut to a whole number,
// so a constant's last bit or two operands swapped move a byte only where the level lies a unit
// or so from a whole step. Most rows put one of the level's terms on such a step: the operand that
// makes it is set to the least pattern whose level reaches the step, or to the one below, as the
// console's arithmetic makes the level here. The others draw every input. The wheel's filtered
// force is kept as it is, so its sum shows every bit.

#include <array>
#include <cmath>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/arithmetic.h"
#include "sim/car/axes.h"
#include "sim/car/feedback/controller.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::Program;
using sim::exact::Car;

namespace {

/// The rumble's and the wheel's figures, as the host has them.
constexpr double kFullForce = 19600;
constexpr double kDriveScale = 0.00065039063;  // 0.00065 as its pattern has it
constexpr double kCeiling = 0.333;
constexpr double kKerbLoad = 2940;
constexpr double kCentringGain = 5.7295779;
constexpr double kSpringOffset = 49000;
constexpr double kSpringScale = 196000;

/// A magnitude a few places from `value`, with the sign drawn.
std::uint32_t near_either_sign(Operands& draw, double value, std::uint32_t places) {
    const F magnitude = draw.near(value, places);
    return (draw.choice(2) != 0 ? -magnitude : magnitude).bits;
}

/// The pattern nearest `value` whose length with no speed across is `limit` to the bit, if one
/// lies within four units, else the nearest.
std::uint32_t on_planar_limit(F limit) {
    for (int unit = -4; unit <= 4; ++unit) {
        const F along = ee::bits(limit.bits + static_cast<std::uint32_t>(unit));
        if (sim::exact::planar_length(along, ee::kZero).bits == limit.bits) {
            return along.bits;
        }
    }
    return limit.bits;
}

// The rumble: the front tyres' drive and brake forces, the dampers, the kerbs and a hit.
enum RumbleOperand : std::size_t {
    rumble_program,
    rumble_ai,
    race_hold,
    rumble_speed,
    slip_left,
    slip_right,
    drive_left,
    drive_right,
    brake_left,
    brake_right,
    damper_0,
    damper_1,
    damper_2,
    damper_3,
    load_left,
    load_right,
    kerb_left,
    kerb_right,
    hit,
    kRumbleOperands,
};

/// The term that the row puts on a whole step of the level.
enum RumbleFocus : std::uint32_t {
    focus_drive,
    focus_brake,
    focus_drive_beside_brake,
    focus_drive_over_ceiling,
    focus_brake_over_ceiling,
    focus_damper,
    focus_dampers,
    focus_kerb,
    focus_hit,
    kRumbleFoci,
};

/// A step of the level, as a share of full: `low` to `high` 256ths, and a little past it.
double step_share(Operands& draw, int low, int high) {
    return static_cast<double>(low + static_cast<int>(draw.choice(high - low + 1))) / 256;
}

/// Leaves every term but the one in focus at nothing.
void quiet_terms(Patterns& row) {
    for (const std::size_t operand : {drive_left, drive_right, brake_left, brake_right, damper_0,
                                      damper_1, damper_2, damper_3, kerb_left, kerb_right, hit}) {
        row[operand] = 0;
    }
    row[race_hold] = 0;
}

/// The host's share of slip that multiplies the front tyres' drive.
double slip_share(const Patterns& row) {
    const double left = ee::to_double(ee::bits(row[slip_left]));
    const double right = ee::to_double(ee::bits(row[slip_right]));
    return (left * left + right * right) / 2 + 0.1;
}

/// The strongest rumble as the pad's rumble makes it from a row before its cut, with the divider's
/// quotients: where a level lies on a step, its quotients' last bits are the divider's.
F rumble_level(const Patterns& row) {
    using sim::exact::at_most;
    using sim::exact::magnitude;
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const sim::Behaviour b = sim::Behaviour::of(kEveryProgram[row[rumble_program]]);
    const F full = b.constant(0x46992000, 0x46991FFF);
    const F ceiling = b.constant(0x3EAA7EFA, 0x3EAA7EF9);
    const F slip = (at(slip_left) * at(slip_left) + at(slip_right) * at(slip_right)) * ee::kHalf;
    const F drive = magnitude((slip + sim::exact::kTenth(b)) * (at(drive_left) + at(drive_right))) *
                    b.constant(0x3A2A7EFA, 0x3A2A7EF9);
    const F brake = (at(brake_left) + at(brake_right)) / full;
    const F front = at_most(drive, ceiling) + at_most(brake * brake, ceiling);
    F dampers = ee::kZero;
    F kerbs = ee::kZero;
    for (std::size_t i = 0; i < 4; ++i) {
        if (sim::exact::positive(at(damper_0 + i))) {
            dampers += at_most(at(damper_0 + i) / full, ee::kOne);
        }
        if (i < 2 && row[kerb_left + i] != 0) {
            const F by_load = at(load_left + i) / b.constant(0x4537C000, 0x4537BFFF);
            kerbs += at_most(magnitude(by_load * (at(rumble_speed) * ee::bits(0x3C800000))),
                             sim::exact::kQuarter);
        }
    }
    const F road = row[race_hold] != 0 ? ee::kZero : dampers + kerbs;
    const F knock =
        sim::exact::positive(at(hit)) ? at(hit) * F(8) + sim::exact::kQuarter : ee::kZero;
    return ee::max(ee::max(road, front), knock);
}

/// Moves the operand's magnitude to the least pattern whose level reaches `step`, or the one below
/// it, where one lies within 64 places of where it was put.
template <typename Level>
void settle_on_step(Operands& draw, Patterns& row, std::size_t operand, F step, Level level) {
    const std::uint32_t sign = row[operand] & 0x80000000u;
    const std::uint32_t placed = row[operand] & 0x7FFFFFFFu;
    const auto reaches = [&](std::uint32_t magnitude) {
        row[operand] = sign | magnitude;
        return level(row) >= step;
    };
    std::uint32_t low = placed - 64;
    std::uint32_t high = placed + 64;
    if (reaches(low) || !reaches(high)) {
        row[operand] = sign | placed;
        return;
    }
    while (high - low > 1) {
        const std::uint32_t middle = low + (high - low) / 2;
        (reaches(middle) ? high : low) = middle;
    }
    row[operand] = sign | (draw.choice(2) == 0 ? high : low);
}

void focus_rumble(Operands& draw, Patterns& row) {
    quiet_terms(row);
    const std::size_t side = draw.choice(2);
    std::size_t operand = 0;
    double step = 0;
    switch (static_cast<RumbleFocus>(draw.choice(kRumbleFoci))) {
    case focus_drive:
        operand = drive_left + side;
        step = step_share(draw, 1, 85);
        row[operand] = near_either_sign(draw, step / (slip_share(row) * kDriveScale), 6);
        break;
    case focus_brake:
        operand = brake_left + side;
        step = step_share(draw, 1, 85);
        row[operand] = near_either_sign(draw, std::sqrt(step) * kFullForce, 6);
        break;
    case focus_drive_beside_brake: {
        const double drive = ee::to_double(draw.between(0.01, 0.3));
        row[drive_left + side] = near_either_sign(draw, drive / (slip_share(row) * kDriveScale), 0);
        operand = brake_left + draw.choice(2);
        step = step_share(draw, static_cast<int>(drive * 256) + 1, 85);
        row[operand] = near_either_sign(draw, std::sqrt(step - drive) * kFullForce, 6);
        break;
    }
    case focus_drive_over_ceiling:
        row[drive_left + side] = draw.either_sign(2e4, 1e5).bits;
        operand = brake_left + side;
        step = step_share(draw, 86, 127);
        row[operand] = near_either_sign(draw, std::sqrt(step - kCeiling) * kFullForce, 6);
        break;
    case focus_brake_over_ceiling:
        row[brake_left + side] = draw.either_sign(kFullForce, 3 * kFullForce).bits;
        operand = drive_left + side;
        step = step_share(draw, 86, 127);
        row[operand] =
            near_either_sign(draw, (step - kCeiling) / (slip_share(row) * kDriveScale), 6);
        break;
    case focus_damper:
        operand = damper_0 + draw.choice(4);
        step = step_share(draw, 1, 127);
        row[operand] = draw.near(step * kFullForce, 6).bits;
        break;
    case focus_dampers: {
        row[damper_0] = draw.between(200, 4000).bits;
        const double first = ee::to_double(ee::bits(row[damper_0])) / kFullForce;
        operand = damper_1 + draw.choice(3);
        step = step_share(draw, 60, 127);
        row[operand] = draw.near((step - first) * kFullForce, 6).bits;
        break;
    }
    case focus_kerb: {
        row[kerb_left + side] = 1;
        const double load = ee::to_double(ee::bits(row[load_left + side]));
        operand = rumble_speed;
        step = step_share(draw, 1, 63);
        row[operand] = near_either_sign(draw, step * 64 * kKerbLoad / load, 6);
        break;
    }
    case focus_hit:
        operand = hit;
        step = step_share(draw, 65, 127);
        row[operand] = draw.near((step - 0.25) / 8, 6).bits;
        break;
    default:
        return;
    }
    settle_on_step(draw, row, operand, ee::from_host(static_cast<float>(step)), rumble_level);
}

Patterns rumble_operands(Operands& draw) {
    Patterns row(kRumbleOperands);
    row[rumble_program] = draw.choice(kEveryProgram.size());
    row[rumble_ai] = draw.choice(8) == 0;
    row[race_hold] = draw.choice(8) == 0;
    row[rumble_speed] = draw.either_sign(0.1, 80).bits;
    row[slip_left] = draw.either_sign(0.001, 0.6).bits;
    row[slip_right] = draw.either_sign(0.001, 0.6).bits;
    row[drive_left] = draw.either_sign(1, 6000).bits;
    row[drive_right] = draw.either_sign(1, 6000).bits;
    row[brake_left] = draw.either_sign(1, 12000).bits;
    row[brake_right] = draw.either_sign(1, 12000).bits;
    for (std::size_t i = damper_0; i <= damper_3; ++i) {
        row[i] = draw.either_sign(1, 25000).bits;
    }
    row[load_left] = draw.between(300, 8000).bits;
    row[load_right] = draw.between(300, 8000).bits;
    row[kerb_left] = draw.choice(2);
    row[kerb_right] = draw.choice(2);
    row[hit] = draw.choice(4) == 0 ? draw.either_sign(0.001, 0.2).bits : 0;
    if (draw.choice(8) != 0) {
        focus_rumble(draw, row);
    }
    return row;
}

Patterns rumble_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kEveryProgram[row[rumble_program]]);
    car.control = row[rumble_ai] != 0 ? sim::exact::kControlAi : sim::exact::kControlPad;
    car.race_hold = static_cast<std::uint8_t>(row[race_hold]);
    car.speed = at(rumble_speed);
    for (int side = 0; side < 2; ++side) {
        sim::exact::Wheel& w = car.w[side];
        w.slip_ratio = at(slip_left + side);
        w.fx_drive = at(drive_left + side);
        w.fx_brake = at(brake_left + side);
        w.load = at(load_left + side);
        w.surface = row[kerb_left + side] != 0 ? sim::exact::kSurfaceKerb : 0;
    }
    for (int i = 0; i < sim::exact::kWheels; ++i) {
        car.w[i].damper_f = at(damper_0 + i);
    }
    car.hit_rumble = at(hit);
    sim::exact::pad_rumble(car);
    return {car.rumble};
}

std::string describe_rumble(std::size_t) {
    return "the rumble";
}

// The wheel's force: the front tyres' pull, the wheel's rate, the steering and the slip angles
// through a filter, the centring at rest, and the pull of a road sloping across the front wheels.
enum ForceOperand : std::size_t {
    force_program,
    force_steps,
    force_ai,
    filter_mode,
    scale_by_x420,
    x420,
    force_left,
    force_right,
    feel_scale,
    force_gain,
    curve_kind,
    curve_offset,
    curve_base,
    curve_scale,
    wheel_pos,
    wheel_pos_prev,
    rate_gain,
    steer,
    steer_limit,
    steer_gain,
    slip_angle_left,
    slip_angle_right,
    slip_limit,
    slip_gain,
    previous,
    count,
    vel_x,
    vel_y,
    align_gain,
    spring,
    lat_x,
    lat_y,
    lat_z,
    fwd_x,
    fwd_y,
    fwd_z,
    steer_angle_left,
    steer_angle_right,
    normal_left_x,
    normal_left_y,
    normal_left_z,
    normal_right_x,
    normal_right_y,
    normal_right_z,
    wheel_load_left,
    wheel_load_right,
    kForceOperands,
};

struct Vec {
    double x, y, z;
};

Vec vec_at(std::span<const std::uint32_t> row, std::size_t first) {
    const auto at = [&](std::size_t i) { return ee::to_double(ee::bits(row[first + i])); };
    return {at(0), at(1), at(2)};
}

/// The host's pull of the sloping road before the spring's share and the gain.
double host_pull(const Patterns& row) {
    const Vec lat = vec_at(row, lat_x);
    const Vec fwd = vec_at(row, fwd_x);
    double pull = 0;
    for (int i = 0; i < 2; ++i) {
        const double angle = ee::to_double(ee::bits(row[steer_angle_left + i]));
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const Vec n = vec_at(row, normal_left_x + 3 * static_cast<std::size_t>(i));
        const Vec axis{lat.x * c - fwd.x * s, lat.y * c - fwd.y * s, lat.z * c - fwd.z * s};
        const double dot = axis.x * n.x - axis.y * n.z + axis.z * n.y;
        pull += dot * ee::to_double(ee::bits(row[wheel_load_left + i]));
    }
    return pull;
}

/// The wheel's force, as its magnitude before the byte's cut, for a row with no force of the
/// tyres, the steering or the wheel's rate: the sloping road's over the feel scale, beside the
/// average of the force before and none.
F force_level(const Patterns& row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const auto vec = [&](std::size_t first) {
        return sim::exact::Vec3{at(first), at(first + 1), at(first + 2)};
    };
    const sim::Behaviour b = sim::Behaviour::of(kEveryProgram[row[force_program]]);
    const sim::exact::Vec3 lat = vec(lat_x);
    const sim::exact::Vec3 fwd = vec(fwd_x);
    F pull = ee::kZero;
    for (std::size_t i = 0; i < 2; ++i) {
        const F c = ee::cos(at(steer_angle_left + i));
        const F s = ee::sin(at(steer_angle_left + i));
        const sim::exact::Vec3 axis{lat.x * c - fwd.x * s, lat.y * c - fwd.y * s,
                                    lat.z * c - fwd.z * s};
        const sim::exact::Vec3 n = vec(normal_left_x + 3 * i);
        pull += sim::exact::summed_dot(axis, {n.x, -n.z, n.y}) * at(wheel_load_left + i);
    }
    const F share =
        (at(spring) + b.constant(0x473F6800, 0x473F67FF)) / b.constant(0x483F6800, 0x483F67FF);
    const F aligning = ((pull * share) * at(align_gain)) / at(feel_scale);
    const F force = row[filter_mode] == 1 ? (at(previous) + ee::kZero) * ee::kHalf : ee::kZero;
    return sim::exact::magnitude(sim::exact::clamp_symmetric(force + aligning, ee::kOne) * F(127));
}

/// No force but the sloping road's, whose pull over the feel scale lies on a step of the byte; or
/// none but the average of the force before and none.
void align_on_a_step(Operands& draw, Patterns& row) {
    for (const std::size_t operand : {force_left, force_right, rate_gain, steer_gain, slip_gain}) {
        row[operand] = 0;
    }
    row[curve_kind] = 0;
    row[filter_mode] = draw.choice(3) == 0;
    row[vel_x] = draw.either_sign(1, 60).bits;
    const double step = static_cast<double>(1 + draw.choice(127));
    std::size_t operand = previous;
    if (row[filter_mode] == 1) {
        row[align_gain] = 0;
        row[previous] = near_either_sign(draw, 2 * step / 127, 6);
    } else {
        const double share = (ee::to_double(ee::bits(row[spring])) + kSpringOffset) / kSpringScale;
        const double pull = host_pull(row) * share;
        if (std::abs(pull) < 1) {
            return;
        }
        const double scale = ee::to_double(ee::bits(row[feel_scale]));
        operand = align_gain;
        row[operand] = near_either_sign(draw, step / 127 * scale / std::abs(pull), 6);
    }
    settle_on_step(draw, row, operand, F(static_cast<int>(step)), force_level);
}

/// The centring force at rest as its magnitude before the byte's cut.
F centring_level(const Patterns& row) {
    const sim::Behaviour b = sim::Behaviour::of(kEveryProgram[row[force_program]]);
    const F limit = b.constant(0x3DB2B8C2, 0x3DB2B8C1);
    const F gain = b.constant(0x40B758B4, 0x40B758B5);
    const F centring = sim::exact::clamp_symmetric(ee::bits(row[steer]), limit) * gain;
    return sim::exact::magnitude(sim::exact::clamp_symmetric(centring, ee::kOne) * F(127));
}

/// A car at rest whose steering centres the wheel with a force on a step of the byte, or one
/// whose speed lies on 2 km/h.
void centre_on_a_step(Operands& draw, Patterns& row) {
    row[vel_y] = 0;
    if (draw.choice(4) == 0) {
        const Car car = sim::exact::bench_car(kEveryProgram[row[force_program]]);
        const F two_kmh = sim::exact::kTwoKmh(car.behaviour);
        row[vel_x] = on_planar_limit(two_kmh) - 1 + draw.choice(3);
        return;
    }
    row[vel_x] = draw.either_sign(0, 0.5).bits;
    const int step = 1 + static_cast<int>(draw.choice(63));
    row[steer] = near_either_sign(draw, step / (127 * kCentringGain), 6);
    settle_on_step(draw, row, steer, F(step), centring_level);
}

/// A held peak met by a force of the same size: the parabola's base alone, with no other term.
void force_on_the_peak(Operands& draw, Patterns& row) {
    for (const std::size_t operand :
         {force_left, force_right, curve_offset, rate_gain, steer_gain, slip_gain}) {
        row[operand] = 0;
    }
    row[filter_mode] = 3;
    row[curve_kind] = 1;
    row[count] = draw.choice(6);
    row[previous] = row[curve_base];
}

/// A unit vector drawn, as its three patterns.
void draw_direction(Operands& draw, Patterns& row, std::size_t first) {
    const double a = ee::to_double(draw.between(0, 6.283));
    const double b = ee::to_double(draw.between(-1.2, 1.2));
    const double v[] = {std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)};
    for (std::size_t i = 0; i < 3; ++i) {
        row[first + i] = ee::from_host(static_cast<float>(v[i])).bits;
    }
}

Patterns force_operands(Operands& draw) {
    Patterns row(kForceOperands);
    row[force_program] = draw.choice(kEveryProgram.size());
    row[force_steps] = draw.choice(4) == 0 ? 50 : 60;
    row[force_ai] = draw.choice(8) == 0;
    row[filter_mode] = draw.choice(5);
    row[scale_by_x420] = draw.choice(2);
    row[x420] = draw.choice(2) == 0 ? ee::kOne.bits : draw.between(0.2, 1.5).bits;
    row[force_left] = draw.either_sign(1, 9000).bits;
    row[force_right] = draw.either_sign(1, 9000).bits;
    row[feel_scale] = draw.between(2000, 12000).bits;
    row[force_gain] = draw.between(0.1, 3).bits;
    row[curve_kind] = draw.choice(4);
    row[curve_offset] = draw.between(0, 0.3).bits;
    row[curve_base] = draw.either_sign(0.001, 0.3).bits;
    row[curve_scale] = draw.between(0.1, 2).bits;
    row[wheel_pos] = draw.choice(8193) - 4096;
    row[wheel_pos_prev] = row[wheel_pos] + draw.choice(129) - 64;
    row[rate_gain] = draw.either_sign(1e-6, 1e-4).bits;
    row[steer] = draw.either_sign(0.001, 0.6).bits;
    row[steer_limit] = draw.between(0.05, 0.5).bits;
    row[steer_gain] = draw.either_sign(0.01, 2).bits;
    row[slip_angle_left] = draw.either_sign(0.001, 0.4).bits;
    row[slip_angle_right] = draw.either_sign(0.001, 0.4).bits;
    row[slip_limit] = draw.between(0.02, 0.3).bits;
    row[slip_gain] = draw.either_sign(0.01, 2).bits;
    row[previous] = draw.choice(8) == 0 ? 0 : draw.either_sign(0.001, 1.5).bits;
    row[count] = draw.choice(4) == 0 ? 48 + draw.choice(14) : draw.choice(10);
    row[vel_x] = draw.either_sign(0.01, 60).bits;
    row[vel_y] = draw.either_sign(0.01, 60).bits;
    row[align_gain] = draw.either_sign(0.01, 2).bits;
    row[spring] = draw.between(20000, 200000).bits;
    draw_direction(draw, row, lat_x);
    draw_direction(draw, row, fwd_x);
    row[steer_angle_left] = draw.either_sign(0.001, 0.6).bits;
    row[steer_angle_right] = draw.either_sign(0.001, 0.6).bits;
    draw_direction(draw, row, normal_left_x);
    draw_direction(draw, row, normal_right_x);
    row[wheel_load_left] = draw.between(0, 8000).bits;
    row[wheel_load_right] = draw.between(0, 8000).bits;
    // Most rows lie on a step of the byte, where an operand's last bit can tell.
    switch (draw.choice(8)) {
    case 0:
    case 1:
    case 2:
    case 3:
        align_on_a_step(draw, row);
        break;
    case 4:
    case 5:
        centre_on_a_step(draw, row);
        break;
    case 6:
        force_on_the_peak(draw, row);
        break;
    default:
        break;
    }
    return row;
}

sim::exact::SteerFeel feel_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::SteerFeel feel;
    feel.align_gain = at(align_gain);
    feel.force_gain = at(force_gain);
    feel.rate_gain = at(rate_gain);
    feel.steer_gain = at(steer_gain);
    feel.steer_limit = at(steer_limit);
    feel.slip_gain = at(slip_gain);
    feel.slip_limit = at(slip_limit);
    feel.scale_by_x420 = static_cast<std::uint8_t>(row[scale_by_x420]);
    feel.filter_mode = static_cast<std::uint8_t>(row[filter_mode]);
    feel.curve = {row[curve_kind], at(curve_offset), at(curve_base), at(curve_scale)};
    return feel;
}

Patterns force_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const auto vec = [&](std::size_t first) {
        return sim::exact::Vec3{at(first), at(first + 1), at(first + 2)};
    };
    Car car = sim::exact::bench_car(kEveryProgram[row[force_program]]);
    car.behaviour.steps = row[force_steps];
    car.dt = sim::exact::step_seconds(car.behaviour);
    car.control = row[force_ai] != 0 ? sim::exact::kControlAi : sim::exact::kControlPad;
    car.x420 = at(x420);
    car.w[0].force_a = at(force_left);
    car.w[1].force_a = at(force_right);
    car.p.xe54 = at(feel_scale);
    car.wheel_pos = static_cast<std::int16_t>(row[wheel_pos]);
    car.wheel_pos_prev = static_cast<std::int16_t>(row[wheel_pos_prev]);
    car.steer_cmd = at(steer);
    car.t[0].slip_angle = at(slip_angle_left);
    car.t[1].slip_angle = at(slip_angle_right);
    car.ffb = at(previous);
    car.ffb_count = static_cast<std::uint8_t>(row[count]);
    car.vel.x = at(vel_x);
    car.vel.y = at(vel_y);
    car.p.susp[0].k = at(spring);
    car.lat = vec(lat_x);
    car.fwd = vec(fwd_x);
    for (int i = 0; i < 2; ++i) {
        const F angle = at(steer_angle_left + i);
        car.t[i].steer_cos = ee::cos(angle);
        car.t[i].steer_sin = ee::sin(angle);
        car.g[i].normal = vec(normal_left_x + 3 * static_cast<std::size_t>(i));
        car.w[i].load = at(wheel_load_left + i);
    }
    sim::exact::steer_force(car, feel_of(row));
    return {car.steer_force, car.ffb.bits, static_cast<std::uint32_t>(car.ffb_count)};
}

std::string describe_force(std::size_t output) {
    constexpr std::array<const char*, 3> kOutputs{"the wheel's force", "the filtered force",
                                                  "the ticks the peak is held"};
    return kOutputs[output];
}

}  // namespace

const BitSite kRumble{"rumble", describe_rumble, rumble_operands, rumble_run, 262144};
const BitSite kSteerForce{"steer_force", describe_force, force_operands, force_run, 262144};

}  // namespace trov::test
