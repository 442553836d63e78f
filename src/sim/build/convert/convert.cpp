/*
 * Holds the frame of a conversion: its constants, its set-up and the fixed sequence of steps that
 * turns a spec into a block. The steps share one Conversion and pass results through its Params,
 * so a step may only read what an earlier one has written. engine_peak goes the other way and
 * loads a finished block back into a Conversion to measure it.
 */
#include "sim/build/convert/convert.h"

#include "sim/build/constant_blocks.h"
#include "sim/build/convert/conversion.h"

namespace trov::sim::exact {
namespace {

constexpr std::uint32_t kAirDensityByte = 0;
constexpr std::size_t kPowerCapByte = 3;

}  // namespace

ConversionConstants::ConversionConstants(const Behaviour& behaviour)
    : thousandth(kThousandth(behaviour)),
      twentieth(kTwentieth(behaviour)),
      tenth(kTenth(behaviour)),
      fifth(kFifth(behaviour)),
      g(kGravity(behaviour)),
      g_x10(behaviour.constant(0x42C40000, 0x42C3FFFF)),
      g_x100(behaviour.constant(0x44750000, 0x4474FFFE)),
      g_x1000(kTonneForce(behaviour)),
      degree(kDegree(behaviour)),
      four_degrees(behaviour.constant(0x3D8EFA35, 0x3D8EFA34)),
      eighth_turn(behaviour.constant(0x3F490FDB, 0x3F490FD9)),
      quarter_turn(kQuarterTurn(behaviour)),
      full_turn(kFullTurn(behaviour)),
      ninety_degrees(behaviour.constant(0x3FC90FDB, 0x3FC90FD9)),
      rpm(kRpmToRad(behaviour)),
      kmh(kOneKmh(behaviour)),
      ten_kmh(kTenKmh(behaviour)),
      ps_divisor(behaviour.constant(0x44330CCD, 0x44330CCC)),  // 716.2
      awd3_gain(behaviour.constant(0x3EB851EB, 0x3EB851ED))    // 0.36
{}

Conversion::Conversion(SpecBlock& spec, const ConvertInputs& inputs)
    : spec(spec),
      inputs(inputs),
      program(*inputs.program),
      behaviour(program.behaviour),
      k(behaviour),
      engine_condition(condition(program)) {}

void ConvertInputs::physics_globals() {
    const int density = program->b(ProgramData::Table::static_physics, kAirDensityByte);
    // The byte counts tenths, so 12 stands for 1.2.
    air = F(density) * kTenth(program->behaviour);
    const Statics block = statics(*program);
    rolling = {block.roll_count, block.roll_speed, block.roll_coef};
    rolling_scale = block.surface_roll[0];
}

ParamBlock convert_params(SpecBlock& spec, const ConvertInputs& inputs) {
    Conversion c(spec, inputs);
    if (c.behaviour.vexlin(Rule::spec_builder)) {
        c.p.special = spec.special_car_kind;
    }
    // Must precede the steps: convert_layout sets no layout or driven axle for a type beyond the
    // last known one.
    if (spec.drive_type > kDriveRearEngine) {
        spec.drive_type = kDriveRear;
    }
    // The body gives the weight split and half tracks, the engine its idle speed, and the
    // driveline the tyre radii that the brakes and the chassis divide by. The chassis also needs
    // the brake torques.
    convert_body(c);
    convert_engine(c, 10 * inputs.config[kPowerCapByte]);
    convert_driveline(c);
    convert_tires(c);
    convert_aerodynamics(c);
    convert_brakes(c);
    convert_aids(c);
    convert_steering(c);
    convert_chassis(c);
    estimate_top_speed(c);
    return write_block(c);
}

EnginePeak engine_peak(const ParamBlock& block, const ConvertInputs& inputs) {
    // The Conversion keeps a reference to its spec, so the empty one has to live as long as `c`.
    SpecBlock no_spec{};
    Conversion c(no_spec, inputs);
    c.p = read_params(block);
    return engine_peak_of(c);
}

}  // namespace trov::sim::exact
