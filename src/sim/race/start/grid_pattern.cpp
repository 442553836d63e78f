/*
 * Holds the course's grid slots as distances and offsets along the racing line, sorted from front
 * to back, and extends their pattern to slots further back. All slots have to be added before a
 * step, distance or offset is asked for, because those are taken from the rearmost places.
 * `settle_beside` then turns an offset across the road into a place with a height.
 */
#include "sim/race/start/grid_pattern.h"

#include <algorithm>

#include "sim/course/course_query.h"

namespace trov::sim::exact {
namespace {

constexpr F kDefaultPitch{16};
constexpr F kShortestPitch{4};
constexpr F kLongestPitch{60};
constexpr F kShortestStep{6};
constexpr F kLapMargin{30};

}  // namespace

bool GridPattern::can_make(const StartRace& race, int slot) {
    const std::vector<CourseQuery::Slot>& slots = race.query->slots;
    return race.ai_course->resolve(line::racing) >= 0 && !slots.empty() &&
           slot >= std::ssize(slots);
}

void GridPattern::add(F distance, F offset, const Across& road) {
    // A slot just behind the line may be measured near the end of the lap. On a 5000 m lap, 4990
    // becomes -10, which keeps the sorting and the pitch meaningful.
    if (lap_length_ * kHalf < distance) {
        distance -= lap_length_;
    }
    const auto behind =
        std::ranges::find_if(places_, [&](const Place& p) { return p.distance < distance; });
    places_.insert(behind, {distance, offset, road.fraction_at(offset)});
}

// Steps past the front stop at the front place, so a single slot serves as both columns. At least
// one place must have been added, or the unsigned subtraction wraps.
const GridPattern::Place& GridPattern::from_back(std::size_t steps) const {
    return places_[places_.size() - 1 - std::min(steps, places_.size() - 1)];
}

F GridPattern::row_pitch() const {
    const int count = static_cast<int>(places_.size());
    if (count <= 2) {
        return doubled(places_.front().distance - places_.back().distance);
    }
    F sum;
    // Two staggered slots make a row, so the pitch is measured between slots two apart. Places at
    // -10, -18, -26 and -34 give a pitch of 16. One slot alone gives 0, which `step` rejects in
    // favour of its default.
    for (int i = 0; i + 2 < count; ++i) {
        sum += places_[i].distance - places_[i + 2].distance;
    }
    return sum / F(count - 2);
}

F GridPattern::step() const {
    const F pitch = row_pitch();
    const bool plausible = pitch >= kShortestPitch && pitch <= kLongestPitch;
    return ee::max((plausible ? pitch : kDefaultPitch) * kHalf, kShortestStep);
}

std::optional<F> GridPattern::distance_of(int slot, F step) const {
    // With 8 course slots, the last at -66, and a step of 8, slot 9 has one made slot before it
    // and lies at -66 - 2 * 8 = -82.
    const F distance = places_.back().distance - F(made_before(slot) + 1) * step;
    if (distance < -(lap_length_ - kLapMargin)) {
        return std::nullopt;
    }
    return distance;
}

F GridPattern::wanted_offset(int slot, const Across& road) const {
    const Place& own = same_column(slot);
    const Place& other = other_column(slot);
    const F fraction = single_file() ? own.fraction : (own.fraction + other.fraction) * kHalf;
    const F room = non_negative(road.width() * kHalf - kRoadEdgeMargin);
    const F stagger = clamp_symmetric((own.offset - other.offset) * kHalf, room);
    // The stagger is taken out of the room first, so the middle can only move by what is left. On
    // a 10 m road the room is 3.8; a stagger of 2 leaves 1.8 each way, and the sum never passes
    // 3.8 from the centre.
    const F slack = room - ee::abs(stagger);
    const F middle = road.left + fraction * road.width();
    return at_most(ee::max(middle, road.centre() - slack), road.centre() + slack) + stagger;
}

Placement settle_beside(const StartRace& race, const Across& road, F offset) {
    const PlanePoint point = PlaneFrame(road).beside(offset);
    Placement place{-1, point.x, point.z, road.height, road.heading};
    // The section's segment is tried first, then a search without a hint. If both miss, the place
    // keeps segment -1 and the section's own height.
    for (int hint : {road.segment, -1}) {
        bool off_road = false;
        const F height =
            road_height(*race.query, hint, off_road, place.x, place.y, road.height + kOne);
        if (!off_road) {
            place.segment = hint;
            place.height = height;
            break;
        }
    }
    return place;
}

}  // namespace trov::sim::exact
