// The state and the steps of one parameter conversion.
#pragma once

#include "sim/build/convert/convert.h"
#include "sim/car/arithmetic.h"
#include "sim/car/constants.h"
#include "sim/car/driver.h"
#include "sim/car/units.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {

/// The converter's constants, as the followed release's compiler rounded them.
struct ConversionConstants {
    explicit ConversionConstants(const Behaviour& behaviour);

    F thousandth, twentieth, tenth, fifth;
    F g, g_x10, g_x100, g_x1000;
    F degree, four_degrees, eighth_turn, quarter_turn, full_turn;
    F ninety_degrees;  ///< rounded differently from `quarter_turn`
    F rpm;             ///< in rad/s
    F kmh, ten_kmh;    ///< in m/s
    F ps_divisor;      ///< rpm times kgf m over this is PS
    F awd3_gain;
};

/// Its steps run in a fixed order, and each reads what the earlier ones left in `p`.
struct Conversion {
    Conversion(SpecBlock& spec, const ConvertInputs& inputs);

    /// A byte of the static physics block.
    int physics(std::uint32_t offset) const {
        return program.b(ProgramData::Table::static_physics, offset);
    }

    /// Cut to whole rpm.
    std::int32_t to_rpm(F radians_per_second) const {
        return to_int((radians_per_second * F(60)) / k.full_turn);
    }

    SpecBlock& spec;
    const ConvertInputs& inputs;
    const ProgramData& program;
    const Behaviour& behaviour;
    const ConversionConstants k;
    const Condition engine_condition;

    Params p;
    Aids aids;

    // Fields of the block that only the conversion itself reads.
    F front_weight;
    F drag_coefficient;
    PerAxle<F> sidewall;
    PerAxle<F> unsprung_mass;
    std::array<bool, kTireRecords> tire_used{};
};

inline F percent(int value) {
    return F(value) * kHundredth;
}

/// For the bytes in which 0 stands for a default.
inline int or_default(int value, int fallback) {
    return value != 0 ? value : fallback;
}

void convert_body(Conversion& c);
/// `cap` is the race's power limit in PS, or 0.
void convert_engine(Conversion& c, int cap);
void convert_driveline(Conversion& c);
void convert_tires(Conversion& c);
void convert_aerodynamics(Conversion& c);
void convert_brakes(Conversion& c);
void convert_aids(Conversion& c);
void convert_steering(Conversion& c);
void convert_chassis(Conversion& c);
void estimate_top_speed(Conversion& c);

/// The turbo's factor on the torque with both stages at `rpm`.
F steady_boost(const Engine& engine, int rpm);
EnginePeak engine_peak_of(const Conversion& c);

ParamBlock write_block(const Conversion& c);

}  // namespace trov::sim::exact
