#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "course/road.h"

namespace trov::course {

/// A point of an AI line in the course frame. The exact AI has other sign conventions, and
/// converts the raw words itself.
struct AiPoint {
    float x = 0, y = 0, z = 0;
    std::uint32_t flag_word = 0;     ///< The low byte is the kind of the stretch that starts here.
    std::uint32_t segment_word = 0;  ///< The low half is the road segment.
    float radius = 0;                ///< Positive for a left turn.
    float heading = 0;
    std::uint32_t heading_word = 0;  ///< 4096 to a turn.
    std::uint32_t x_word = 0;        ///< These three have 12 fraction bits.
    std::uint32_t z_word = 0;
    std::uint32_t radius_word = 0;

    bool starts_arc() const { return (flag_word & 1) != 0; }
};

struct AiLine {
    std::vector<AiPoint> points;
    bool closed = false;  ///< The two ends lie close together.

    /// A Catmull-Rom spline through the points, about every `step` metres.
    std::vector<Vec3> sample(float step) const;
    /// The straights and arcs that the AI drives, at height 0.
    std::vector<Vec3> sample_arcs(float step, bool closed) const;
    /// The same on the road, closed when the line runs round the lap.
    std::vector<Vec3> sample(const Road& road, float step) const;
};

/// The lines that the game's drivers follow: lanes, the racing line and the way through the pits.
struct AiLines {
    static constexpr std::size_t kLineCount = 7;
    static constexpr std::size_t kHeaderSize = 40;
    static constexpr std::size_t kPointSize = 40;

    std::vector<AiLine> lines;  ///< All seven after parsing, empty ones included.
    std::string name;

    /// Throws FormatError.
    static AiLines parse(ByteSpan bytes);
    /// Drops every point onto the road, where there is one.
    void project(const Road& road);
};

/// Whether points at these course distances cover most of a lap and leave a short way back.
bool runs_round_lap(std::span<const float> distances, float lap_length);

using HeightQuery = std::function<std::optional<float>(float x, float z, float ceiling)>;

/// Gives each point of a path the road's height, staying on its own level under a bridge.
void lay_on_road(std::vector<Vec3>& path, const HeightQuery& height_at);

}  // namespace trov::course
