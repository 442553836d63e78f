#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::race {

/// A course's logger map file ("LGM0"): the picture shown beside the analyzer's graphs, how course
/// positions project onto it, and the points that mark the sectors. A plain value.
struct LoggerMap {
    float origin_x = 0;  ///< Taken from the rotated course position.
    float origin_z = 0;
    float scale = 1;  ///< Picture pixels a metre.
    float angle = 0;  ///< Radians.
    int width = 0;    ///< 0 without a picture.
    int height = 0;
    Bytes pixels;  ///< RGBA, width x height x 4.
    std::vector<std::array<float, 3>> marks;

    /// Nothing for a file whose header does not hold; a picture that fails leaves the map
    /// without one, with a warning in the log.
    static std::optional<LoggerMap> parse(ByteSpan bytes);

    /// Picture column and row of a course position.
    std::pair<float, float> project(float x, float z) const;
};

/// The distances at which sectors start: 0, then the marks' distances that lie over a metre
/// inside the lap, ascending, each at least 5 m after the one before; 40 at the most.
std::vector<float> logger_sectors(const LoggerMap& map,
                                  const std::function<float(float, float, float)>& distance_of,
                                  float lap_length);

}  // namespace trov::race
