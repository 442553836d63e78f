#pragma once

#include <array>
#include <string>

#include "core/bytes/bytes.h"
#include "core/documents/ini.h"
#include "core/maths/vec.h"
#include "model/mesh/draw.h"

namespace trov::course {

/// How a course's wet road reflects. None of the conversions fails: what is missing or unreadable
/// keeps its default, and sizes are clamped.
struct RoadReflectionSettings {
    /// The length of the shortest environment block that holds them.
    static constexpr std::size_t kEnv0Size = 0xE80;

    std::int32_t blend = zvm1::kBlendByDestination;
    std::array<std::int32_t, 2> size{64, 128};  ///< Of the reflection picture, in pixels.
    std::int32_t blur = 1;
    Vec3 color{1, 1, 1};
    float gain = 1;
    Vec3 fog;
    float fog_distance = 0;
    float fog_visibility = 1;
    bool mirrored_cars = false;
    bool lamp_streaks = false;
    Vec3 streak_color{1, 1, 1};
    float streak_gain = 0;
    std::array<float, 2> streak_width{};  ///< For a lamp seen head-on, and edge-on.
    float streak_cap = 0;                 ///< How far a streak reaches above its mirrored lamp.
    float streak_length = 0;              ///< And how far below.

    /// `use_color` decides whether `color` and `gain` are read or written.
    static RoadReflectionSettings from_env0(ByteSpan block, bool use_color);
    static RoadReflectionSettings from_ini(const IniDocument::Section& section);
    std::string to_ini(bool use_color) const;

    bool operator==(const RoadReflectionSettings&) const = default;
};

}  // namespace trov::course
