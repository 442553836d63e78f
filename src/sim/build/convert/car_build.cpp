/*
 * Runs the spec builder and the converter for callers that want figures or a finished block.
 * race_params and showroom_build take a spec through the whole of convert_params, while gear_chart
 * drives a Conversion by hand through its engine and driveline steps alone and reads the gear
 * speeds out of it. On the two full paths the program pointer must be in the inputs before
 * physics_globals runs, because that reads through it.
 */
#include "sim/build/convert/car_build.h"

#include "sim/build/convert/conversion.h"
#include "sim/build/table_view.h"

namespace trov::sim::exact {
namespace {

constexpr F kKwPerPs = ee::bits(0x3F3C49BA);  // 0.7355
constexpr F kHpPerPs = ee::bits(0x3F7C76F3);  // 0.98619
constexpr std::uint16_t kLowestChartedRpm = 1000;

/// The two front motors and the rear one, in PS; 0 for a car that is no hybrid.
F motor_power(const ProgramData& program, const SpecBlock& spec) {
    const TableView settings(program, ProgramData::Table::layout7_settings);
    const bool hybrid = spec.drive_type == kDriveAll && spec.drive_system == kSystemHybrid;
    if (!hybrid || !program.behaviour.vexlin(Rule::drive_layout) || !settings.present()) {
        return kZero;
    }
    // The settings are in kW: 60 and 40 give (2 * 60 + 40) / 0.7355, about 217.5 PS.
    return (doubled(settings.number(0)) + settings.number(1)) / kKwPerPs;
}

}  // namespace

ParamBlock race_params(const data::CarDatabase& database, const ProgramData& program,
                       const Equipment& equipment, int course_category, bool keep_ascc,
                       bool keep_tcs, ConvertInputs inputs) {
    SpecBlock spec = build_spec(database, program, equipment, course_category);
    keep_aids(spec, program, keep_ascc, keep_tcs);
    inputs.program = &program;
    inputs.physics_globals();
    return convert_params(spec, inputs);
}

GearChart gear_chart(const data::CarDatabase& database, const Equipment& equipment) {
    static const ProgramData program = ProgramData::synthetic(Program::ntsc_u);
    SpecBlock spec = build_spec(database, program, equipment, 0);
    const ConvertInputs inputs{.program = &program};
    Conversion c(spec, inputs);
    convert_engine(c, 0);
    convert_driveline(c);

    const Driveline& d = c.p.d;
    GearChart chart{.gears = d.gears};
    for (int gear = 0; gear <= d.gears; ++gear) {
        const auto speed_at = [&](int rpm) {
            // gear_speed is engine radians per metre travelled, so the quotient is in m/s. Reverse
            // has a negative ratio, and negating the engine speed as well makes its speeds
            // positive.
            return negated_if(gear == 0, F(rpm) * c.k.rpm) / d.gear_speed[gear];
        };
        // down_rpm starts at second gear, so gear 2 reads entry 0.
        chart.low_rpm[gear] = gear < 2 ? kLowestChartedRpm : d.down_rpm[gear - 2];
        chart.high_rpm[gear] = gear == 0 || gear == d.gears ? c.p.e.rev_limit : d.up_rpm;
        chart.low_speed[gear] = speed_at(chart.low_rpm[gear]);
        chart.high_speed[gear] = speed_at(chart.high_rpm[gear]);
    }
    return chart;
}

Showroom showroom_build(const data::CarDatabase& database, const ProgramData& program,
                        const Equipment& equipment, const ConditionWords& condition) {
    ConvertInputs inputs{.program = &program, .condition = condition};
    inputs.physics_globals();

    Showroom result{.spec = build_spec(database, program, equipment, 0)};
    result.params = convert_params(result.spec, inputs);
    const EnginePeak peak = engine_peak(result.params, inputs);
    // Only the power gains the motors; the torque and both engine speeds stay the engine's own.
    result.peak_power = peak.power + motor_power(program, result.spec);
    result.peak_torque = peak.torque;
    result.peak_power_rpm = peak.power_rpm;
    result.peak_torque_rpm = peak.torque_rpm;
    return result;
}

int shown_power(F power, bool hp) {
    // 280 PS in hp is 276.13, shown as 276.
    return to_int(hp ? power * kHpPerPs : power);
}

}  // namespace trov::sim::exact
