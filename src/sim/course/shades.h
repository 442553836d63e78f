#pragma once

#include <cstdint>

#include "core/ee/float.h"
#include "course/road.h"

namespace trov::sim::exact {

/// The two light levels of a road vertex.
struct Shades {
    std::uint16_t a = 0;
    std::uint16_t b = 0;

    static Shades of(const course::RoadSegment& segment, std::size_t vertex) {
        const std::uint32_t word = vertex < segment.shades.size() ? segment.shades[vertex] : 0;
        return {static_cast<std::uint16_t>(word), static_cast<std::uint16_t>(word >> 16)};
    }
};

/// A raw light level as a fraction of full light.
inline ee::F light_level(std::uint16_t raw) {
    return ee::F(raw) / ee::F(65535);
}

}  // namespace trov::sim::exact
