#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "course/road.h"
#include "sim/course/packed_lists.h"

namespace trov::sim::exact {

/// Which road segments neighbour each other. A query that knows the segment a car was on looks no
/// further than its links, which keeps a bridge and the road below it apart.
class SegmentLinks {
public:
    explicit SegmentLinks(const course::Road& road) {
        for (const course::RoadSegment& segment : road.segments) {
            links_.add(segment.links);
        }
    }

    /// None for a number that is not a segment's.
    std::span<const std::uint16_t> of(int segment) const {
        if (static_cast<std::size_t>(segment) >= links_.size()) {
            return {};
        }
        return links_[segment];
    }

    bool lists(int segment, int other) const {
        const std::span<const std::uint16_t> links = of(segment);
        return std::find(links.begin(), links.end(), other) != links.end();
    }

    /// Whether a search from `hint`, or from nowhere when that is negative, covers `segment`.
    bool reaches(int hint, int segment) const {
        return hint < 0 || hint == segment || lists(hint, segment);
    }

private:
    PackedLists<std::uint16_t> links_;
};

}  // namespace trov::sim::exact
