// The constants that a race derives from the program's tables. Pure functions; the blocks are in
// sim/car/constants.h. A table that only the later programs have gives zeros where it is missing.
#pragma once

#include <cstdint>

#include "sim/car/constants.h"
#include "sim/car/units.h"

namespace trov::sim::exact {

struct ProgramData;

inline constexpr Paired kTonneForce{0x46192000, 0x46191FFF};  // 9800 N

/// Throws std::runtime_error unless the rolling-resistance curve has 1 to 8 points.
Statics statics(const ProgramData& program);
SurfaceBumps surface_bumps(const ProgramData& program);
Slipstream slipstream(const ProgramData& program);
Condition condition(const ProgramData& program);
AidInputs aid_tunables(const ProgramData& program, std::uint8_t course_category);
BrakeHeatConsts brake_heat_consts(const ProgramData& program);
Kind7Ride kind7_ride(const ProgramData& program);

GearSettings gear_settings(const ProgramData& program);
SteerFeel steer_feel(const ProgramData& program);
PadConstants pad_constants(const ProgramData& program);
/// `late` selects the last releases' 0.1.
PedalCurve pedal_curve_record(std::uint8_t kind, std::uint8_t value, bool late);

/// Forces the tyre effect table into the shape that the effects rely on.
void clamp_effect_block(ProgramData& program);
/// From a clamped copy of that table.
EffectTables effect_tables(const ProgramData& program);
SoundScales sound_scales(const ProgramData& program);

}  // namespace trov::sim::exact
