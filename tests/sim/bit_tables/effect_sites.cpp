// What is seen and heard of a car: each tyre's noise, pitch and smoke over the curves of its
// surface, a kerb's rumble, the dirt the car gathers, and the engine's smoothed loudness. The
// tyres' figures keep every bit. The engine's loudness is cut to a whole number, so most of its
// rows put a level on a whole step in one order of its last product's operands and a unit below
// it in the other, where a few tries find such a scale, or else a few places either side.

#include <array>
#include <cmath>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/arithmetic.h"
#include "sim/car/feedback/effects.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::Program;
using sim::exact::Car;

namespace {

constexpr int kBlocks = 3;
constexpr int kPoints = 4;
constexpr int kWheels = sim::exact::kWheels;

/// The surfaces of each group: paved (with the kerb and the wet road), loose and dusty (with its
/// kerb).
constexpr std::array<std::array<std::uint8_t, 4>, 3> kGroupSurfaces{{
    {0, 1, 8, 11},
    {2, 3, 4, 5},
    {6, 12, 13, 14},
}};
constexpr std::array<std::uint8_t, 5> kCategories{0, 1, 2, 3, 255};

// One curve: its count and its points.
enum CurveOperand : std::size_t {
    points,
    first_x,
    first_y = first_x + kPoints,
    kCurveOperands = first_y + kPoints
};

// One block's record of the row's surface group.
enum RecordOperand : std::size_t {
    curve_a,
    curve_b = curve_a + kCurveOperands,
    base_level = curve_b + kCurveOperands,
    ramp_start,
    ramp_gain,
    input_a,
    input_b,
    shares_a,
    shares_b,
    kRecordOperands,
};

// One wheel.
enum WheelOperand : std::size_t {
    surface,
    load,
    smoke_count,
    hub_vx,
    hub_vy,
    rim_speed,
    slip_ratio,
    speed_ramp,
    slip_angle,
    steer_angle,
    kWheelOperands,
};

enum TyreOperand : std::size_t {
    tyre_program,
    tyre_steps,
    time_scale,
    category,
    dirt,
    group,
    ghost,
    rim_intensity,
    rim_speed_lo,
    rim_pitch_lo,
    rim_speed_hi,
    rim_pitch_hi,
    first_record,
    first_wheel = first_record + kBlocks * kRecordOperands,
    kTyreOperands = first_wheel + kWheels * kWheelOperands,
};

std::size_t record_at(int block) {
    return first_record + static_cast<std::size_t>(block) * kRecordOperands;
}

std::size_t wheel_at(int wheel) {
    return first_wheel + static_cast<std::size_t>(wheel) * kWheelOperands;
}

/// A curve of one to four points rising from `low`, its levels between 0 and `top`.
void draw_curve(Operands& draw, Patterns& row, std::size_t at, double low, double top) {
    row[at + points] = 1 + draw.choice(kPoints);
    double x = low;
    for (int p = 0; p < kPoints; ++p) {
        x += ee::to_double(draw.between(0.05, 3));
        row[at + first_x + p] = ee::from_host(static_cast<float>(x)).bits;
        row[at + first_y + p] = draw.between(0, top).bits;
    }
}

void draw_record(Operands& draw, Patterns& row, int block) {
    const std::size_t at = record_at(block);
    row[at + input_a] = draw.choice(2);
    row[at + input_b] = draw.choice(2);
    draw_curve(draw, row, at + curve_a, row[at + input_a] != 0 ? -0.5 : -0.05, 2);
    draw_curve(draw, row, at + curve_b, -3, 2);
    row[at + base_level] = draw.choice(3) == 0 ? 0 : draw.either_sign(0.01, 1).bits;
    row[at + ramp_start] = draw.between(0, 0.8).bits;
    row[at + ramp_gain] = draw.choice(3) == 0 ? 0 : draw.either_sign(0.01, 2).bits;
    if (block == 0) {
        return;
    }
    // A later block may read the first block's points with its own levels.
    const std::size_t first = record_at(0);
    for (const auto [curve, input, shares] :
         {std::array{curve_a, input_a, shares_a}, std::array{curve_b, input_b, shares_b}}) {
        if (draw.choice(2) == 0) {
            continue;
        }
        row[at + shares] = 1;
        row[at + input] = row[first + input];
        row[at + curve + points] = row[first + curve + points];
        for (int p = 0; p < kPoints; ++p) {
            row[at + curve + first_x + p] = row[first + curve + first_x + p];
        }
    }
}

void draw_wheel(Operands& draw, Patterns& row, int wheel) {
    const std::size_t at = wheel_at(wheel);
    row[at + surface] = kGroupSurfaces[row[group]][draw.choice(4)];
    row[at + load] = draw.choice(4) == 0 ? 0 : draw.between(0, 4000).bits;
    row[at + smoke_count] = draw.choice(7);
    row[at + hub_vx] = draw.either_sign(0.01, 60).bits;
    row[at + hub_vy] = draw.either_sign(0.01, 12).bits;
    row[at + rim_speed] = draw.either_sign(0.01, 12).bits;
    row[at + slip_ratio] = draw.either_sign(0.001, 1.2).bits;
    row[at + speed_ramp] = draw.between(0, 1).bits;
    row[at + slip_angle] = draw.either_sign(0.001, 0.6).bits;
    row[at + steer_angle] = draw.either_sign(0.001, 0.5).bits;
}

/// None, a trace whose sum keeps the new dirt's last bits, any, or nearly the most a car takes.
std::uint32_t draw_dirt(Operands& draw) {
    switch (draw.choice(4)) {
    case 0:
        return 0;
    case 1:
        return draw.between(1e-6, 1e-4).bits;
    case 2:
        return draw.between(0, 0.8).bits;
    default:
        return draw.near(0.8, 3).bits;
    }
}

Patterns tyre_operands(Operands& draw) {
    Patterns row(kTyreOperands);
    row[tyre_program] = draw.choice(kEveryProgram.size());
    row[tyre_steps] = draw.choice(4) == 0 ? 50 : 60;
    row[time_scale] = draw.time_scale().bits;
    row[category] = draw.choice(kCategories.size());
    row[dirt] = draw_dirt(draw);
    row[group] = draw.choice(3);
    row[ghost] = draw.choice(16) == 0;
    row[rim_intensity] = draw.between(0.1, 2).bits;
    row[rim_speed_lo] = draw.between(0, 5).bits;
    row[rim_pitch_lo] = draw.between(0.5, 1).bits;
    row[rim_speed_hi] = draw.between(5, 12).bits;
    row[rim_pitch_hi] = draw.between(1, 2).bits;
    for (int block = 0; block < kBlocks; ++block) {
        draw_record(draw, row, block);
    }
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        draw_wheel(draw, row, wheel);
    }
    return row;
}

sim::exact::Table<8> curve_of(std::span<const std::uint32_t> row, std::size_t at) {
    sim::exact::Table<8> curve;
    curve.n = static_cast<std::int16_t>(row[at + points]);
    for (int p = 0; p < kPoints; ++p) {
        curve.x[p] = ee::bits(row[at + first_x + p]);
        curve.y[p] = ee::bits(row[at + first_y + p]);
    }
    return curve;
}

sim::exact::EffectTables tables_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::EffectTables tables;
    tables.rim_intensity = at(rim_intensity);
    tables.rim_speed_lo = at(rim_speed_lo);
    tables.rim_pitch_lo = at(rim_pitch_lo);
    tables.rim_speed_hi = at(rim_speed_hi);
    tables.rim_pitch_hi = at(rim_pitch_hi);
    for (int block = 0; block < kBlocks; ++block) {
        const std::size_t from = record_at(block);
        const std::size_t i = 3 * static_cast<std::size_t>(block) + row[group];
        sim::exact::EffectRecord& record = tables.records[i];
        record.curve_a = curve_of(row, from + curve_a);
        record.curve_b = curve_of(row, from + curve_b);
        record.base_level = at(from + base_level);
        record.ramp_start = at(from + ramp_start);
        record.ramp_gain = at(from + ramp_gain);
        tables.input_a[i] = static_cast<std::uint8_t>(row[from + input_a]);
        tables.input_b[i] = static_cast<std::uint8_t>(row[from + input_b]);
        tables.shares_a[i] = row[from + shares_a] != 0;
        tables.shares_b[i] = row[from + shares_b] != 0;
    }
    return tables;
}

Patterns tyre_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kEveryProgram[row[tyre_program]]);
    car.behaviour.steps = row[tyre_steps];
    car.dt = sim::exact::step_seconds(car.behaviour) * at(time_scale);
    car.dirt = at(dirt);
    car.ghost = static_cast<std::uint8_t>(row[ghost]);
    for (int i = 0; i < kWheels; ++i) {
        const std::size_t from = wheel_at(i);
        sim::exact::Wheel& w = car.w[i];
        w.surface = static_cast<std::uint8_t>(row[from + surface]);
        w.load = at(from + load);
        w.smoke_count = static_cast<std::uint8_t>(row[from + smoke_count]);
        w.hub_vx = at(from + hub_vx);
        w.hub_vy = at(from + hub_vy);
        w.rim_speed = at(from + rim_speed);
        w.slip_ratio = at(from + slip_ratio);
        w.speed_ramp = at(from + speed_ramp);
        car.t[i].slip_angle = at(from + slip_angle);
        car.t[i].steer_cos = ee::cos(at(from + steer_angle));
        car.t[i].steer_sin = ee::sin(at(from + steer_angle));
    }
    sim::exact::tyre_effects(car, tables_of(row), kCategories[row[category]]);
    sim::exact::effects_reset(car);
    Patterns bits;
    for (const sim::exact::Wheel& w : car.w) {
        bits.insert(bits.end(),
                    {w.slip_intensity.bits, w.skid_pitch.bits, w.smoke_emit.bits, w.smoke_count});
    }
    bits.push_back(car.dirt.bits);
    return bits;
}

std::string describe_tyres(std::size_t output) {
    constexpr std::array<const char*, 4> kFigures{"noise", "pitch", "smoke",
                                                  "ticks off the ground"};
    if (output == kWheels * kFigures.size()) {
        return "the dirt";
    }
    return "wheel " + std::to_string(output / kFigures.size()) + "'s " +
           kFigures[output % kFigures.size()];
}

// The engine's smoothed loudness: its load, its strain and the turbo's, each scaled by the
// program's figure, and the blow-off's fade.
enum SoundOperand : std::size_t {
    sound_program,
    turbo_load,
    clutch,
    load_level,
    strain_level,
    spool,
    blowoff,
    strain_scale,
    load_scale,
    spool_scale,
    blowoff_scale,
    kSoundOperands,
};

constexpr F kQuietestLoad = ee::bits(0x3EC00000);  // 0.375

/// The three loudnesses before their scales, as the engine's sound makes them from a row.
F load_unscaled(const Patterns& row) {
    const F load = sim::exact::at_most(ee::bits(row[turbo_load]), ee::kOne);
    return (load * F(3) + ee::kOne) * F(32);
}

F strain_unscaled(const Patterns& row) {
    const F load = sim::exact::at_most(ee::bits(row[turbo_load]), ee::kOne);
    const F strain = sim::exact::magnitude(load - kQuietestLoad) + kQuietestLoad;
    const F clutched = row[clutch] == sim::exact::kClutchClosed ? ee::kOne : ee::kHalf;
    return (strain * clutched) * F(127);
}

F spool_unscaled(const Patterns& row) {
    return F(static_cast<int>(row[spool]));
}

struct Loudness {
    F (*unscaled)(const Patterns& row);
    std::size_t scale;   ///< the operand that scales it
    std::size_t varied;  ///< the operand tried afresh until a scale straddles a step
};

constexpr std::array kLoudnesses{Loudness{strain_unscaled, strain_scale, turbo_load},
                                 Loudness{load_unscaled, load_scale, turbo_load},
                                 Loudness{spool_unscaled, spool_scale, spool}};

/// Whether a loudness cuts to another whole number with its product's operands swapped.
bool orders_cut_apart(F unscaled, F scale) {
    return ee::to_int(unscaled * scale) != ee::to_int(scale * unscaled);
}

/// Puts one of the three loudnesses on a whole step by its scale: where a try of the operand it is
/// made from finds one, a scale whose product lies on the step in one order and a unit below it in
/// the other; else a scale a few places either side of where the host finds the step.
void sound_on_a_step(Operands& draw, Patterns& row) {
    const Loudness& loudness = kLoudnesses[draw.choice(kLoudnesses.size())];
    const double step = static_cast<double>(1 + draw.choice(127));
    const std::uint32_t drawn = row[loudness.varied];
    for (std::uint32_t tries = 0; tries < 200; ++tries) {
        row[loudness.varied] = loudness.varied == spool ? 1 + (drawn + tries) % 255 : drawn + tries;
        const F unscaled = loudness.unscaled(row);
        const F guess = ee::from_host(static_cast<float>(step / ee::to_double(unscaled)));
        for (std::uint32_t place = 0; place < 5; ++place) {
            const F scale = ee::bits(guess.bits + place - 2);
            if (orders_cut_apart(unscaled, scale)) {
                row[loudness.scale] = scale.bits;
                return;
            }
        }
    }
    row[loudness.varied] = drawn;
    const double unscaled = ee::to_double(loudness.unscaled(row));
    if (unscaled > 0) {
        row[loudness.scale] = draw.near(step / unscaled, 6).bits;
    }
}

Patterns sound_operands(Operands& draw) {
    Patterns row(kSoundOperands);
    row[sound_program] = draw.choice(kEveryProgram.size());
    row[turbo_load] =
        draw.choice(8) == 0 ? draw.near(0.375, 3).bits : draw.either_sign(0.001, 1.4).bits;
    row[clutch] = draw.choice(4);
    row[load_level] = draw.choice(128);
    row[strain_level] = draw.choice(128);
    row[spool] = draw.choice(256);
    row[blowoff] = draw.either_sign(0.001, 2).bits;
    row[strain_scale] = draw.between(0.1, 3).bits;
    row[load_scale] = draw.between(0.1, 3).bits;
    row[spool_scale] = draw.between(0.1, 1.5).bits;
    row[blowoff_scale] = draw.between(0.1, 1.5).bits;
    if (draw.choice(4) != 0) {
        sound_on_a_step(draw, row);
    }
    return row;
}

Patterns sound_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kEveryProgram[row[sound_program]]);
    car.turbo_load = at(turbo_load);
    car.clutch = static_cast<std::uint8_t>(row[clutch]);
    car.x4e5 = static_cast<std::uint8_t>(row[load_level]);
    car.x4e4 = static_cast<std::uint8_t>(row[strain_level]);
    car.turbo_spool = static_cast<std::uint8_t>(row[spool]);
    car.blowoff = at(blowoff);
    const sim::exact::SoundScales scales{at(strain_scale), at(load_scale), at(spool_scale),
                                         at(blowoff_scale)};
    sim::exact::engine_sound(car, scales);
    return {car.x4e5, car.x4e4, car.turbo_spool, car.blowoff.bits};
}

std::string describe_sound(std::size_t output) {
    constexpr std::array<const char*, 4> kOutputs{"the load's loudness", "the strain's loudness",
                                                  "the turbo's loudness", "the blow-off"};
    return kOutputs[output];
}

}  // namespace

const BitSite kTyreEffects{"tyre_effects", describe_tyres, tyre_operands, tyre_run, 65536};
const BitSite kEngineSound{"engine_sound", describe_sound, sound_operands, sound_run, 32768};

}  // namespace trov::test
