/*
 * Fills the engine, drivetrain, gearbox and differential fields of a `SpecBlock` from the records
 * of a car's parts and from its equipment settings. `read_powertrain` copies the base values
 * first, and the fitted tuning parts then scale or shift those same fields in place, so the
 * readers must run before the parts. `scale` drops the fraction at each step, which makes the
 * result depend on `kTuningOrder`. Blanking the unused curve points comes after the parts, so that
 * none of them alters the filler values.
 */
#include "data/tables/part_layout.h"
#include "sim/build/spec_parts.h"

namespace trov::sim::exact {
namespace {

using data::RawRecord;
using data::TableId;
using Byte = std::uint8_t;

/// Percentages in a flywheel or clutch record.
namespace flywheel_field {
constexpr std::size_t kFriction = 17;
constexpr std::size_t kEngineInertia = 18;
constexpr std::size_t kWheelInertia = 19;  // front, then rear
constexpr std::size_t kClutch = 21;
}  // namespace flywheel_field

/// Percentages in a propeller shaft record.
namespace shaft_field {
constexpr std::size_t kFriction = 17;
// Both inertias take two bytes, front then rear: 18 and 19 for the wheels, 20 and 21 for the
// axles.
constexpr std::size_t kWheelInertia = 18;
constexpr std::size_t kAxleInertia = 20;
}  // namespace shaft_field

/// The order in which tuning parts apply. The console counts port polish twice.
constexpr TableId kTuningOrder[] = {
    TableId::port_polish, TableId::engine_balance,  TableId::displacement, TableId::computer,
    TableId::na_tune,     TableId::turbine_kit,     TableId::flywheel,     TableId::clutch,
    TableId::port_polish, TableId::propeller_shaft, TableId::muffler,      TableId::intercooler,
};

void read_engine(const RawRecord& engine, SpecBlock& spec) {
    using namespace data::engine_field;
    for (std::size_t i = 0; i < spec.curve_torque.size(); ++i) {
        spec.curve_torque[i] = engine.u16(kCurveTorque + 2 * i);
    }
    spec.curve_rpm = read_bytes<16>(engine, kCurveRpm);
    spec.curve_points = engine.u8(kCurvePoints);
    spec.engine_66x10 = static_cast<std::uint16_t>(10 * engine.u8(kScale));
    spec.launch_rpm = engine.u8(kLaunch);
    spec.idle = engine.u8(kIdle);
    spec.rev_limit = engine.u8(kRevLimit);
    spec.upshift_rpm = engine.u8(kUpshift);
    // Neutral values for `scale_output` to multiply. The finer unit keeps tenths of a percent: two
    // gains of 5 percent give 1102 here, but 110 in `power_percent`.
    spec.power_permille = 1000;
    spec.power_percent = 100;
}

void read_drivetrain(const RawRecord& drivetrain, SpecBlock& spec) {
    using namespace data::drivetrain_field;
    spec.awd_coupling = drivetrain.u8(kVcd.stock);
    spec.drive_type = drivetrain.u8(kDriveType);
    spec.drive_system = drivetrain.u8(kDriveSystem);
    spec.engine_friction = drivetrain.u16(kEngineFriction);
    spec.engine_inertia = drivetrain.u16(kEngineInertia);
    spec.wheel_inertia = {drivetrain.s16(kWheelInertiaFront), drivetrain.s16(kWheelInertiaRear)};
    spec.axle_inertia = {drivetrain.s16(kAxleInertiaFront), drivetrain.s16(kAxleInertiaRear)};
}

void read_gearbox(const Parts& parts, const Behaviour& behaviour, SpecBlock& spec) {
    const Equipment& e = parts.equipment;
    const RawRecord gear = parts[TableId::gear];
    spec.gear_count = gear.u8(data::gear_field::kGears);
    for (std::size_t i = 0; i < spec.gear_ratio.size(); ++i) {
        // The bound is inclusive: a count of 6 keeps entries 0 to 6 and sets those after them to
        // -1.
        spec.gear_ratio[i] = i <= spec.gear_count ? static_cast<std::int16_t>(e.gear_ratio[i]) : -1;
    }
    spec.final_ratio = static_cast<std::int16_t>(e.final_ratio);
    spec.auto_level = static_cast<Byte>(e.auto_level);
    // Without this rule `gearbox_kind` keeps what the block already held.
    if (behaviour.vexlin(Rule::gear_part_spec)) {
        spec.gearbox_kind = gear.u8(data::gear_field::kKind);
    }
}

void read_differentials(const Parts& parts, SpecBlock& spec) {
    const Equipment& e = parts.equipment;
    const RawRecord lsd = parts[TableId::lsd];
    spec.diff_type = {lsd.u8(data::lsd_field::kFront.type), lsd.u8(data::lsd_field::kRear.type)};
    // Front, then rear. Only the low eight bits of each setting are kept, so it has to fit in 0 to
    // 255.
    spec.lsd_init = low_bytes(e.lsd_init_f, e.lsd_init_r);
    spec.lsd_accl = low_bytes(e.lsd_accl_f, e.lsd_accl_r);
    spec.lsd_decl = low_bytes(e.lsd_decl_f, e.lsd_decl_r);
}

void scale_output(SpecBlock& spec, int top_end, int low_end) {
    scale(spec.power_permille, top_end);
    scale(spec.power_percent, low_end);
}

void scale_axles(PerAxle<std::int16_t>& field, const RawRecord& part, std::size_t offset) {
    scale(field[0], part.u8(offset));
    scale(field[1], part.u8(offset + 1));
}

void rpm_tune(const RawRecord& part, SpecBlock& spec) {
    using namespace data::rpm_tune_field;
    for (Byte& rpm : spec.curve_rpm) {
        rpm += part.u8(kCurveShift);
    }
    spec.rev_limit += part.u8(kRevLimit);
    scale_output(spec, part.u8(kTopEnd), part.u8(kLowEnd));
}

void turbine(const RawRecord& part, const Equipment& e, SpecBlock& spec) {
    using namespace data::turbo_field;
    // This record holds its top-end percentage in 16 bits, so it can go past 255, the limit of the
    // single byte that the other parts use.
    scale_output(spec, part.u16(kTopEnd), part.u8(kLowEnd));
    // The boost is set outright, while the rev limit and upshift speed add to what is already
    // there.
    spec.boost_max = part.u8(kBoostMax);
    spec.rev_limit += part.u8(kRevLimit);
    spec.upshift_rpm += part.u8(kUpshift);
    spec.turbo_peak = low_bytes(e.turbo_peak_0, e.turbo_peak_1);
    spec.turbo_knee = low_bytes(e.turbo_knee_0, e.turbo_knee_1);
    spec.turbo_rate = low_bytes(e.turbo_rate_0, e.turbo_rate_1);
}

void flywheel(const RawRecord& part, SpecBlock& spec) {
    scale(spec.engine_friction, part.u8(flywheel_field::kFriction));
    scale(spec.engine_inertia, part.u8(flywheel_field::kEngineInertia));
    scale_axles(spec.wheel_inertia, part, flywheel_field::kWheelInertia);
}

void apply_tuning_part(const Parts& parts, TableId table, SpecBlock& spec) {
    const RawRecord part = parts[table];
    switch (table) {
    case TableId::engine_balance:
    case TableId::na_tune:
        rpm_tune(part, spec);
        break;
    case TableId::turbine_kit:
        turbine(part, parts.equipment, spec);
        break;
    case TableId::flywheel:
        flywheel(part, spec);
        break;
    case TableId::clutch:
        // A clutch record shares these offsets with a flywheel's, so with both fitted the
        // percentages compound: 90 and 90 take 100 to 81.
        flywheel(part, spec);
        spec.clutch_21 = part.u8(flywheel_field::kClutch);
        break;
    case TableId::propeller_shaft:
        scale(spec.engine_friction, part.u8(shaft_field::kFriction));
        scale_axles(spec.wheel_inertia, part, shaft_field::kWheelInertia);
        scale_axles(spec.axle_inertia, part, shaft_field::kAxleInertia);
        break;
    default:
        // Port polish, displacement, computer, muffler and intercooler come here and change
        // nothing but the two power factors. A new table in `kTuningOrder` needs its own case
        // unless its record has this layout.
        scale_output(spec, part.u8(data::output_field::kTopEnd),
                     part.u8(data::output_field::kLowEnd));
    }
}

}  // namespace

void read_powertrain(const Parts& parts, const Behaviour& behaviour, SpecBlock& spec) {
    read_engine(parts[TableId::engine], spec);
    read_drivetrain(parts[TableId::drivetrain], spec);
    read_gearbox(parts, behaviour, spec);
    read_differentials(parts, spec);
    for (const TableId table : kTuningOrder) {
        if (parts.fitted(table)) {
            apply_tuning_part(parts, table, spec);
        }
    }
    // Runs after the tuning loop because `rpm_tune` shifts all sixteen speeds, and a byte of 255
    // would wrap: 255 plus 3 gives 2.
    for (std::size_t unused = spec.curve_points; unused < spec.curve_rpm.size(); ++unused) {
        spec.curve_rpm[unused] = 255;
        spec.curve_torque[unused] = 0;
    }
    if (parts.equipment.power_override != 0) {
        // Replaces the engine's own figure, so the setting must already carry the factor of ten
        // that `read_engine` applies.
        spec.engine_66x10 = static_cast<std::uint16_t>(parts.equipment.power_override);
    }
}

}  // namespace trov::sim::exact
