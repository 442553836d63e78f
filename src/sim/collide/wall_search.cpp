#include "sim/collide/wall_search.h"

#include <cmath>

namespace trov::sim::collide::exact {
namespace {

// Far more than host and console arithmetic can disagree by in a cross product.
constexpr float kRelativeMargin = 0x1p-14f;
constexpr float kAbsoluteMargin = 0x1p-100f;

/// Enough that a list is allocated once, in the first step.
constexpr std::size_t kUsualCandidates = 512;

bool below_2_to_60(F value) {
    return ee::exponent_of(value.bits) <= 186;
}

}  // namespace

void Box::include(Vec2 p) {
    low = {min(low.x, p.x), min(low.y, p.y)};
    high = {max(high.x, p.x), max(high.y, p.y)};
}

const std::vector<int>& find_walls(const Body& body, const Box& box, WallList list) {
    thread_local std::vector<int> lists[2];
    std::vector<int>& out = lists[list == WallList::sweep ? 0 : 1];
    out.clear();
    out.reserve(kUsualCandidates);
    body.course->wall_candidates(box.low.x, -box.high.y, box.high.x, -box.low.y, body.road_seg,
                                 out);
    return out;
}

void EndPoints::load(const Body& body) {
    in_range = true;
    for (int i = 0; i < kCorners; ++i) {
        const Vec2 end = end_of(body.points[i]);
        x[i] = to_host(end.x);
        y[i] = to_host(end.y);
        in_range = in_range && below_2_to_60(end.x) && below_2_to_60(end.y);
    }
}

void EndPoints::sides(F dx, F dy, F x0, F y0, unsigned& ahead, unsigned& behind) const {
    ahead = 0;
    behind = 0;
    if (!in_range || !below_2_to_60(max(max(abs(dx), abs(dy)), max(abs(x0), abs(y0))))) {
        return;
    }
    const float along_x = to_host(dx);
    const float along_y = to_host(dy);
    const float from_x = to_host(x0);
    const float from_y = to_host(y0);
    for (int i = 0; i < kCorners; ++i) {
        const float side = along_x * (y[i] - from_y) - along_y * (x[i] - from_x);
        const float scale = std::abs(along_x) * std::max(std::abs(y[i]), std::abs(from_y)) +
                            std::abs(along_y) * std::max(std::abs(x[i]), std::abs(from_x));
        const float margin = scale * kRelativeMargin + kAbsoluteMargin;
        ahead |= unsigned{side > margin} << i;
        behind |= unsigned{side < -margin} << i;
    }
}

}  // namespace trov::sim::collide::exact
