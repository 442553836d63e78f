// The settings of the event being raced, in the console's layout, and the blocks made from them.
#pragma once

#include <array>
#include <cstdint>

#include "core/bytes/bytes.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

struct ProgramData;

using RaceConfig = std::array<std::uint8_t, 64>;

/// Percentages of throttle, brake and corner speed (0 reads as 100) and a signed speed offset in
/// km/h, each for the four driver slots.
using DriverOverrides = std::array<std::uint8_t, 16>;

/// Bytes of a `RaceConfig`.
namespace config_at {
inline constexpr std::size_t kRunUp = 0;  ///< non-zero: a running start, at this speed
inline constexpr std::size_t kLaps = 1;
inline constexpr std::size_t kLicenceKind = 2;
inline constexpr std::size_t kGripPercent = 4;  ///< eight, for the car build
inline constexpr std::size_t kDriverOverrides = 12;
inline constexpr std::size_t kSpeedOffsets = 24;  ///< the last four of those

inline constexpr std::size_t kCatchUpStrength = 32;  ///< percent; 0 reads as 100
inline constexpr std::size_t kCatchUpMode = 34;      ///< 255: off
/// Each of the two ramps is a rate in percent, the gap at which it starts, and the gap in tens at
/// which it is full.
inline constexpr std::size_t kSlowDown = 36;
inline constexpr std::size_t kSpeedUp = 40;

/// Each stage of tyre wear is a distance in units of 10000, then the percent of grip lost there.
inline constexpr std::size_t kWearEnd = 44;  ///< 0: the event has no tyre wear
inline constexpr std::size_t kWearPitLoss = 46;
inline constexpr std::size_t kWearStart = 47;
inline constexpr std::size_t kWearFirstKnee = 49;
inline constexpr std::size_t kWearSecondKnee = 51;

inline constexpr std::size_t kTimeLimit = 56;  ///< minutes, 16 bits; 0: none
/// Metres from the line to a running start, signed 16 bits.
inline constexpr std::size_t kStartDistance = 58;
}  // namespace config_at

/// From an event record of the car database. Throws std::runtime_error when it is too short.
RaceConfig race_config(ByteSpan event_record);

/// From a course record of the car database. Throws std::runtime_error when it is too short.
std::uint8_t race_course_category(ByteSpan course_record);

constexpr bool dirt_course(int course_category) {
    return course_category == kDirtCourse;
}

DriverOverrides driver_overrides(const RaceConfig& config);

/// Zeroes the two catch-up ramps.
void clear_rubber_band(RaceConfig& config);
RubberBand rubber_band_params(const RaceConfig& config, bool enabled);

/// All zero, which turns wear off, unless `wear_on` and the event's stages rise in order.
WearParams wear_params(const RaceConfig& config, const ProgramData& program, bool wear_on);

}  // namespace trov::sim::exact
