#include "sim/race/start/made_grid.h"

#include <algorithm>

#include "sim/course/course_query.h"
#include "sim/race/start/grid_pattern.h"
#include "sim/race/start/walls.h"

namespace trov::sim::exact {
namespace {

constexpr F kLongestStep{8};
constexpr F kWallRadius{50};
constexpr F kWayAheadStep{10};
constexpr int kWayAheadSamples = 3;
constexpr int kRefinements = 2;

// The car's rectangle around its slot, which marks the nose.
constexpr F kFootprintFront = ee::bits(0x3E99999A);  // 0.3
constexpr F kFootprintRear = ee::bits(0xC0999999);   // -4.7999997
constexpr F kFootprintSide = ee::bits(0x3FA66666);   // 1.3
constexpr F kRearProbe = ee::bits(0xC0900000);       // -4.5

/// Adds one of the course's slots. Its distance starts as the checkpoints give it, and is then
/// moved along the racing line until the slot lies abeam.
bool measure_slot(const StartRace& race, const CourseQuery::Slot& slot, std::uint8_t material,
                  GridPattern& pattern) {
    const int segment = race.query->ground_at(slot.x, slot.y, slot.z, -1).seg;
    const PlanePoint point{slot.x, -slot.z};
    F distance = race.query->progress(slot.x, slot.y, slot.z, segment);
    for (int i = 0; i < kRefinements; ++i) {
        Placement on_line;
        if (!line_position(race, line::racing, distance, on_line)) {
            return false;
        }
        distance += PlaneFrame(on_line).forward_of(point);
    }
    Across road;
    if (!road_across(race, distance, material, road)) {
        return false;
    }
    pattern.add(distance, PlaneFrame(road).side_of(point), road);
    return true;
}

/// Finds where across the road a car can stand at one made slot.
class SlotSearch {
public:
    SlotSearch(const StartRace& race, const Across& road, F distance)
        : race_(race),
          road_(road),
          frame_(road),
          walls_(race, road.x, road.y, kWallRadius, road.segment),
          way_ahead_{frame_} {
        for (int i = 1; i <= kWayAheadSamples && !walls_.empty(); ++i) {
            Placement ahead;
            if (line_position(race, line::racing, distance + F(i) * kWayAheadStep, ahead)) {
                way_ahead_.emplace_back(ahead);
            }
        }
    }

    F offset_near(F wanted) const {
        if (road_.off_road) {
            return kZero;
        }
        for (const bool heed_ground : {true, false}) {
            for (const F share : kShares) {
                const F offset = road_.centre() + (wanted - road_.centre()) * share;
                if (footprint_clear(offset) && (!heed_ground || stands_on_road(offset))) {
                    return offset;
                }
            }
        }
        return kZero;
    }

private:
    /// No wall crosses the car, nor lies between its side and the line for 30 m ahead.
    bool footprint_clear(F offset) const {
        const F left = offset - kFootprintSide;
        const F right = offset + kFootprintSide;
        const std::array corners{
            frame_.point(kFootprintFront, left), frame_.point(kFootprintFront, right),
            frame_.point(kFootprintRear, right), frame_.point(kFootprintRear, left)};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            if (walls_.between(corners[i], corners[(i + 1) % corners.size()])) {
                return false;
            }
        }
        const F outer = negative(offset) ? left : right;
        return std::ranges::none_of(way_ahead_, [&](const PlaneFrame& frame) {
            return walls_.between(frame.origin(), frame.beside(outer));
        });
    }

    bool stands_on_road(F offset) const {
        for (const F forward : {kZero, kRearProbe}) {
            for (const F side : {offset, offset - kOne, offset + kOne}) {
                const Ground ground = ground_near(race_, road_, frame_.point(forward, side));
                if (!is_road_of(ground, road_.material)) {
                    return false;
                }
            }
        }
        return true;
    }

    const StartRace& race_;
    const Across& road_;
    PlaneFrame frame_;
    Walls walls_;
    std::vector<PlaneFrame> way_ahead_;
};

}  // namespace

bool made_grid_slot(const StartRace& race, int slot, Placement& place) {
    if (!GridPattern::can_make(race, slot)) {
        return false;
    }
    const CourseQuery::Slot& pole = race.query->slots.front();
    const std::uint8_t material = race.query->ground_at(pole.x, pole.y, pole.z, -1).material;
    GridPattern pattern(race.query->length);
    for (const CourseQuery::Slot& course_slot : race.query->slots) {
        if (!measure_slot(race, course_slot, material, pattern)) {
            return false;
        }
    }
    const std::optional<F> distance =
        pattern.distance_of(slot, at_most(pattern.step(), kLongestStep));
    Across road;
    if (!distance || !road_across(race, *distance, material, road)) {
        return false;
    }
    const SlotSearch search(race, road, *distance);
    place = settle_beside(race, road, search.offset_near(pattern.wanted_offset(slot, road)));
    return true;
}

}  // namespace trov::sim::exact
