#pragma once

#include "core/bytes/bytes.h"

// A course's environment block, "Env0": its light and atmosphere. Each effect reads its own
// fields, and only from a block that is long enough to hold them.

namespace trov::course {

constexpr std::size_t kEnv0FlagsOffset = 0x10;

namespace env0_flag {
constexpr std::uint32_t car_lights = 0xF;  ///< One bit for each of four sets.
constexpr std::uint32_t haze = 1 << 5;
constexpr std::uint32_t vignette = 1 << 6;
constexpr std::uint32_t grade = 1 << 7;
constexpr std::uint32_t depth_of_field = 1 << 8;
constexpr std::uint32_t sun = 1 << 10;
constexpr int course_lights_shift = 11;   ///< Likewise four bits.
constexpr std::uint32_t night = 1 << 15;  ///< Cars show their lamps' glows and their night models.
constexpr std::uint32_t mirrored_cars = 1 << 16;
constexpr std::uint32_t lamp_streaks = 1 << 17;
constexpr std::uint32_t evening = 1 << 19;
constexpr std::uint32_t lamp_glows = 1 << 21;
}  // namespace env0_flag

inline bool is_env0(ByteSpan block, std::size_t min_size) {
    return block.size() >= min_size && has_magic(block, "Env0");
}

/// Throws FormatError for a block too short to have flags.
inline bool has_env0_flag(ByteSpan block, std::uint32_t flag) {
    return (read_u32(block, kEnv0FlagsOffset) & flag) != 0;
}

}  // namespace trov::course
