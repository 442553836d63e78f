// What the menus and online play need of a car without running a race. Any thread may call these.
#pragma once

#include <array>
#include <cstdint>

#include "sim/build/convert/convert.h"

namespace trov::sim::exact {

/// A car's parameters as a race would build them. Of `inputs`, the program and the physics globals
/// are filled in here. Throws what `statics` throws.
ParamBlock race_params(const data::CarDatabase& database, const ProgramData& program,
                       const Equipment& equipment, int course_category, bool keep_ascc,
                       bool keep_tcs, ConvertInputs inputs);

/// Where each gear's line starts and ends. Entry 0 is reverse, with its speeds counted backwards.
struct GearChart {
    std::uint32_t gears = 0;
    std::array<std::uint16_t, kMaxGears + 1> low_rpm{}, high_rpm{};
    std::array<ee::F, kMaxGears + 1> low_speed{}, high_speed{};  ///< m/s
};

/// Always by NTSC-U's rules, whatever disc is open.
GearChart gear_chart(const data::CarDatabase& database, const Equipment& equipment);

struct Showroom {
    SpecBlock spec{};
    ParamBlock params{};
    ee::F peak_power;   ///< PS, with a hybrid's motors
    ee::F peak_torque;  ///< kgf m
    std::uint32_t peak_power_rpm = 0;
    std::uint32_t peak_torque_rpm = 0;
};

/// Throws what `statics` throws.
Showroom showroom_build(const data::CarDatabase& database, const ProgramData& program,
                        const Equipment& equipment, const ConditionWords& condition = {});

/// A power in PS as the whole number that is displayed, converted when `hp` is set.
int shown_power(ee::F power, bool hp);

}  // namespace trov::sim::exact
