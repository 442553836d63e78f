#pragma once

#include <cstddef>
#include <string_view>

/// Byte offsets in a car file's information section. A table is a u32 count followed by the u32
/// offset of its records.
namespace trov::car_info {

constexpr std::string_view kMagic = "ZVCI";

constexpr std::size_t kBrakes = 20;  ///< The front axle's record, then the rear one's.
constexpr std::size_t kBrakeSize = 20;

constexpr std::size_t kLampTables = 64;  ///< Head, tail and brake lamps.
constexpr std::size_t kLampSize = 128;

constexpr std::size_t kSparkTable = 88;
constexpr std::size_t kSparkSize = 16;

constexpr std::size_t kCameraTable = 104;
constexpr std::size_t kCameraSize = 64;

constexpr std::size_t kTableHeaderSize = 8;

}  // namespace trov::car_info
