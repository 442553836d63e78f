#include "sim/program/builtin_tables.h"

#include <array>
#include <numeric>
#include <stdexcept>

#include "core/bytes/byte_writer.h"
#include "core/bytes/fnv.h"
#include "sim/program/table_defs.h"

namespace trov::sim::exact {
namespace {

using Table = ProgramData::Table;
using Byte = std::uint8_t;
template <std::size_t N>
using ByteRow = std::array<Byte, N>;

// Rows of sixteen are by surface class: 0 tarmac, 1 and 13 kerbs, 2 grass, 3 sand, 4 dirt.

struct StaticBlock {
    Byte air_density = 12;  // tenths of kg/m3
    Byte slipstream_drag_air = 7;
    Byte slipstream_downforce_air = 9;
    Byte driver_kg = 70;
    Byte fuel_kg = 50;
    Byte slipstream_rise_tenths = 10;  // of a second
    Byte slipstream_fall_tenths = 20;
    Byte pitch_tyre_percent = 10;
    Byte power_cap_knee_percent = 10;
    ByteRow<2> unused_9{};

    Byte rolling_points = 3;
    ByteRow<8> rolling_speeds{0, 4, 100};  // units of 2 km/h
    ByteRow<8> rolling_permille{0, 12, 18};
    ByteRow<16> bump_mm{0, 6, 8, 6, 5, 2, 2, 2, 0, 0, 0, 0, 0, 6, 0, 0};
    std::array<std::int16_t, 16> rolling_percent{100, 130, 500, 1200, 300, 150, 150, 150,
                                                 110, 110, 110, 110,  110, 130, 110, 110};
    ByteRow<16> bump_length_dm{50, 12, 40, 30, 45, 20, 20, 20, 50, 50, 50, 50, 50, 12, 50, 50};
    ByteRow<16> bump_scales_with_speed{};
    ByteRow<16> bump_wave_kind{};

    Byte brake_heat_capacity = 100;
    Byte brake_cooling_time = 60;
    Byte brake_cooling_kmh = 100;
    Byte brake_cooling_percent = 20;
    ByteRow<4> unused_128{};

    // Pairs for braking and for driving.
    ByteRow<2> slip_fade_kmh{5, 5};
    ByteRow<2> slip_gain_mode{1, 1};
    ByteRow<2> slip_gain_base{40, 40};
    ByteRow<2> slip_gain_kmh{80, 80};

    ByteRow<2> wear_loads{20, 40};  // units of 10 kgf
    Byte wear_slip_cap_percent = 50;
    ByteRow<3> worn_grip_floor_percent{70, 70, 70};  // by tyre variant
    ByteRow<14> unused_146{};

    ByteRow<9> engine_condition{30, 10, 50, 10, 50, 0, 30, 30, 50};
    ByteRow<4> unused_169{};

    // Pairs for standstill and for high speed.
    ByteRow<2> oversteer_degrees{10, 4};
    ByteRow<2> oversteer_gain_tenths{10, 20};
    ByteRow<4> unused_177{};
    Byte dirt_full_steer_degrees = 20;
    ByteRow<2> dirt_brake_cut_percent{40, 10};
    ByteRow<104> unused_184{};
};

/// One tyre effect on one group of surfaces, over the two slip speeds.
struct EffectEntry {
    Byte sideways_by_speed = 1;
    ByteRow<3> points{4, 4, 4};
    ByteRow<4> sideways_x;  // ninths of m/s
    ByteRow<4> sideways_y;
    ByteRow<4> spinning_x;  // eighteenths of m/s
    ByteRow<4> spinning_y;
    ByteRow<4> locking_x;
    ByteRow<4> locking_y;
    ByteRow<3> full_scale_tenths{10, 10, 10};
    Byte lengthways_by_speed = 1;
    Byte base_percent;
    Byte ramp_start_kmh = 10;
    Byte ramp_percent;
    ByteRow<5> unused{};
};

constexpr EffectEntry effect(ByteRow<4> level, Byte base_percent, Byte ramp_percent) {
    return {
        .sideways_x = {0, 18, 40, 90},
        .sideways_y = level,
        .spinning_x = {0, 54, 110, 220},
        .spinning_y = level,
        .locking_x = {0, 72, 130, 240},
        .locking_y = level,
        .base_percent = base_percent,
        .ramp_percent = ramp_percent,
    };
}

constexpr std::array<EffectEntry, 4> hard_then_loose(EffectEntry hard, EffectEntry loose) {
    return {hard, loose, loose, loose};
}

struct EffectBlock {
    /// Tyres wear only as far as they are heard, so hard cornering has a faint level too.
    std::array<EffectEntry, 4> noise =
        hard_then_loose(effect({0, 24, 150, 255}, 0, 0), effect({0, 40, 90, 140}, 5, 40));
    std::array<EffectEntry, 4> pitch =
        hard_then_loose(effect({0, 10, 35, 70}, 90, 0), effect({0, 5, 15, 30}, 85, 25));
    std::array<EffectEntry, 4> smoke =
        hard_then_loose(effect({0, 0, 0, 220}, 5, 0), effect({0, 60, 140, 230}, 5, 50));
    ByteRow<28> unused{};
    ByteRow<4> sound_scales{100, 100, 100, 10};
    Byte kerb_noise_tenths = 8;
    ByteRow<4> kerb_speeds_and_pitches{2, 6, 16, 14};  // tens of km/h and tenths, twice
    ByteRow<11> unused_517{};
};

struct ControllerSettings {
    // Hundredths of a second to press and to release: throttle, brake, handbrake.
    ByteRow<6> pedal_ramps{15, 10, 15, 10, 5, 5};
    Byte pedal_floor_percent = 5;
    ByteRow<5> unused_7{};
    Byte steer_spring = 120;
    Byte steer_damping_tenths = 200;
    Byte steer_return_spring = 60;
    ByteRow<4> steer_rates{7, 14, 14, 16};  // tens of degrees a second
    Byte unused_19 = 0;
    ByteRow<4> automatic_gearbox{0, 3, 0, 0};  // downshifts 300 rpm later under throttle
    ByteRow<11> unused_24{};
    Byte wheel_lock_rate = 6;
    ByteRow<2> wheel_least_lock_degrees{10, 18};
    ByteRow<6> unused_38{};
    ByteRow<4> wheel_throttle_curve{};
    ByteRow<4> wheel_brake_curve{};
    Byte force_gain_percent = 70;
    ByteRow<2> force_curve{};
    Byte force_scales_with_lock = 0;
    Byte force_align_tenths = 10;
    Byte force_filter_mode = 1;
    Byte force_rate_percent = 2;
    ByteRow<2> force_steer_gain_and_limit{10, 100};
    ByteRow<2> force_slip_gain_and_limit{0, 100};
    ByteRow<9> unused_63{};
};

/// 1 picks the steering rates, and the tyre variant, for loose ground.
constexpr ByteRow<16> kSurfaceClasses = {0, 0, 1, 1, 1};
constexpr ByteRow<16> kSpecSurfaceClasses = {0, 0, 1, 1, 1};
constexpr std::array<std::uint32_t, 16> kSoftMaterials = {0, 0, 1, 1, 1};

/// For ordinary, wet and dirt courses. Byte 1 is the corner speed, byte 3 the yaw gain, bytes 7 and
/// 8 the look-ahead; the drivers are sensitive to all four.
constexpr std::array<ByteRow<32>, 3> kDriverSets = {{
    {85, 80, 100, 30, 30, 10, 90, 8, 28, 0, 0, 10, 50, 50, 50, 0, 20, 0, 60},
    {85, 80, 100, 30, 30, 10, 90, 8, 28, 0, 0, 10, 50, 50, 50, 0, 20, 0, 60},
    {85, 80, 100, 30, 30, 10, 90, 8, 28, 0, 0, 10, 50, 50, 50, 0, 20, 0, 60},
}};

/// The lines to try in place of each one. Line 4 is the pit lane and 6 the racing line.
constexpr std::array<ByteRow<6>, 8> kLineFallback = {{
    {255, 255, 255, 255, 255, 255},
    {1, 6, 255, 255, 255, 255},
    {2, 6, 255, 255, 255, 255},
    {3, 255, 255, 255, 255, 255},
    {4, 255, 255, 255, 255, 255},
    {5, 255, 255, 255, 255, 255},
    {6, 1, 2, 255, 255, 255},
    {7, 6, 255, 255, 255, 255},
}};
constexpr std::array<std::uint32_t, 3> kInitialLines = {6, 1, 2};
constexpr ByteRow<8> kLineOrder = {6, 7, 1, 2, 5, 3, 4, 0};

/// By a gearbox part's stage: 19 for the stock gearbox, 20 for every other.
constexpr auto kGearKinds = [] {
    std::array<std::uint32_t, 88> kinds{};
    kinds.fill(20);
    kinds[0] = 19;
    return kinds;
}();

struct SpecCurve {
    ByteRow<6> x;
    ByteRow<2> gap{};
    ByteRow<6> y;
};

constexpr SpecCurve kTyreCurveB = {.x = {0, 20, 50, 100, 170, 255},
                                   .y = {0, 150, 200, 190, 175, 165}};

struct SpecCurves {
    /// Fifths of a degree of steering lock over km/h.
    SpecCurve lock = {.x = {0, 40, 80, 130, 190, 255}, .y = {175, 130, 90, 65, 50, 40}};
    ByteRow<2> gap{};
    SpecCurve tyre_b = kTyreCurveB;
};

struct HudMessage {
    std::uint32_t index;
    std::uint32_t ticks;
};

/// Messages that the race repeats on every tick get a short time, so that they end promptly.
constexpr std::array<HudMessage, 16> hud_messages(std::uint32_t steps_per_second) {
    constexpr ByteRow<16> kTenths = {0, 30, 30, 30, 5, 5, 20, 20, 20, 20, 20, 5, 30, 30, 30, 30};
    std::array<HudMessage, 16> messages{};
    for (std::uint32_t i = 0; i < messages.size(); ++i) {
        messages[i] = {i, kTenths[i] * steps_per_second / 10};
    }
    return messages;
}

constexpr auto kHudMessagesNtsc = hud_messages(60);
constexpr auto kHudMessagesPal = hud_messages(50);

/// The lines of the machine tests, in metres.
constexpr std::array<float, 4> kMachineSectors = {400, 1000, 2000, -1};

constexpr auto kStickCurve = [] {
    ByteRow<256> curve{};
    std::iota(curve.begin(), curve.end(), 0);
    return curve;
}();

/// Each surface's smoke, as a record of the course's environment block.
constexpr std::array<std::uint32_t, 16> kEffectKinds = {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::array<float, 8> kEffectScales = {0.75f,  0.875f, 1.0f,   1.0f,
                                                1.125f, 1.25f,  1.375f, 1.5f};

/// For each of those records; byte 0 is the size, byte 2 the duration, 6 the mix and 7 the growth.
constexpr auto kEffectParams = [] {
    std::array<ByteRow<8>, 11> params{};
    params.fill({70, 10, 120, 10, 50, 50, 30, 2});
    return params;
}();

template <typename T>
Bytes packed(const T& value, Table table) {
    ByteWriter writer;
    writer.write<T>(value);
    if (writer.size() != kTableDefs[table].size) {
        throw std::logic_error("program_tables: a table packs to the wrong size");
    }
    return writer.take();
}

struct Store {
    std::array<Bytes, ProgramData::kCommonTableCount> tables = {
        packed(StaticBlock{}, Table::static_physics),
        packed(EffectBlock{}, Table::tyre_effect_block),
        packed(ControllerSettings{}, Table::controller_settings),
        packed(kSurfaceClasses, Table::surface_classes),
        packed(kSoftMaterials, Table::soft_materials),
        packed(kDriverSets, Table::ai_driver_sets),
        packed(kLineFallback, Table::ai_line_fallback),
        packed(kInitialLines, Table::ai_initial_lines),
        packed(kLineOrder, Table::ai_line_order),
        packed(kGearKinds, Table::gear_kinds),
        packed(SpecCurves{}, Table::spec_lock_curve),
        packed(kTyreCurveB, Table::spec_tyre_curve_b),
        packed(kSpecSurfaceClasses, Table::spec_surface_classes),
        to_bytes(kDiffTypeLetters),
        packed(kHudMessagesNtsc, Table::hud_messages),
        packed(kMachineSectors, Table::machine_sectors),
        packed(kStickCurve, Table::stick_curve),
        packed(kEffectKinds, Table::effect_kinds),
        packed(kEffectScales, Table::effect_scales),
        packed(kEffectParams, Table::effect_params),
    };
    Bytes pal_messages = packed(kHudMessagesPal, Table::hud_messages);
};

const Store& store() {
    static const Store instance;
    return instance;
}

}  // namespace

ByteSpan zv3_table(Table table, Program program) {
    if (zv3_table_differs(table, program)) {
        return store().pal_messages;
    }
    return store().tables.at(static_cast<std::size_t>(table));
}

bool zv3_table_differs(Table table, Program program) {
    return table == Table::hud_messages && program == Program::pal;
}

std::uint64_t zv3_tables_hash() {
    std::uint64_t hash = kProgramHashStart;
    for (const Bytes& table : store().tables) {
        hash = fnv1a64(table, hash);
    }
    return fnv1a64(store().pal_messages, hash);
}

}  // namespace trov::sim::exact
