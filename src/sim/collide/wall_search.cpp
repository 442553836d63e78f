#include "sim/collide/wall_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace trov::sim::collide::exact {
namespace {

// Far more than host and console arithmetic can disagree by in a cross product.
constexpr float kRelativeMargin = 0x1p-14f;
constexpr float kAbsoluteMargin = 0x1p-100f;

/// Enough that a list is allocated once, in the first step.
constexpr std::size_t kUsualCandidates = 512;

/// The exponent field of the values below 2^60.
constexpr std::uint32_t kExponentOf2To60 = 186;

bool below_2_to_60(F value) {
    return ee::exponent_of(value.bits) <= kExponentOf2To60;
}

constexpr unsigned kEveryCorner = (1u << kCorners) - 1;

float side_of(float along_x, float along_y, float from_x, float from_y, float x, float y) {
    return along_x * (y - from_y) - along_y * (x - from_x);
}

/// What a side is measured against: no product of the cross product is larger.
float scale_of(float along_x, float along_y, float from_x, float from_y, float x, float y) {
    return std::abs(along_x) * std::max(std::abs(y), std::abs(from_y)) +
           std::abs(along_y) * std::max(std::abs(x), std::abs(from_x));
}

/// The line through (x0, y0) along (dx, dy); the largest magnitude of the four lies below 2^60
/// when each exponent field does.
HostWall line_of(F dx, F dy, F x0, F y0) {
    return {to_host(x0), to_host(y0), to_host(dx), to_host(dy),
            below_2_to_60(dx) && below_2_to_60(dy) && below_2_to_60(x0) && below_2_to_60(y0)};
}

}  // namespace

Box::Box(Vec2 first)
    : low(first),
      high(first),
      low_x_(ee::detail::order_key(first.x.bits)),
      low_y_(ee::detail::order_key(first.y.bits)),
      high_x_(low_x_),
      high_y_(low_y_) {}

void Box::include(Vec2 p) {
    const std::int32_t x = ee::detail::order_key(p.x.bits);
    const std::int32_t y = ee::detail::order_key(p.y.bits);
    if (x < low_x_) {
        low.x = p.x;
        low_x_ = x;
    }
    if (y < low_y_) {
        low.y = p.y;
        low_y_ = y;
    }
    if (x > high_x_) {
        high.x = p.x;
        high_x_ = x;
    }
    if (y > high_y_) {
        high.y = p.y;
        high_y_ = y;
    }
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

// One pass over the corners: the box keeps the first of equal least values and the last of equal
// largest ones, as `std::minmax_element` would, and a corner is in range when the larger of its
// coordinates' exponent fields is.
template <typename Place>
void EndPoints::load_points(const Body& body, Place place) {
    std::uint32_t widest = 0;
    for (int i = 0; i < kCorners; ++i) {
        const Vec2 point = place(body.points[i]);
        x[i] = to_host(point.x);
        y[i] = to_host(point.y);
        widest = std::max({widest, ee::exponent_of(point.x.bits), ee::exponent_of(point.y.bits)});
    }
    in_range = widest <= kExponentOf2To60;
    float left = x[0], right = x[0], bottom = y[0], top = y[0];
    for (int i = 1; i < kCorners; ++i) {
        left = x[i] < left ? x[i] : left;
        right = x[i] < right ? right : x[i];
        bottom = y[i] < bottom ? y[i] : bottom;
        top = y[i] < top ? top : y[i];
    }
    low_x = left;
    high_x = right;
    low_y = bottom;
    high_y = top;
    reach_x = std::max(std::abs(left), std::abs(right));
    reach_y = std::max(std::abs(bottom), std::abs(top));
}

void EndPoints::load(const Body& body) {
    load_points(body, [](const Point& corner) { return end_of(corner); });
}

void EndPoints::load_starts(const Body& body) {
    load_points(body, [](const Point& corner) { return start_of(corner); });
}

// A side is linear in the point, so over the box it lies between the sides of the box's corners,
// and the box's largest magnitudes bound every corner's scale. A box side that clears its margin,
// measured at that larger scale, puts every corner's exact side beyond the corner's own margin,
// less what the host's rounding of four corners' sides can take, far within 2^-14.
bool EndPoints::box_sides(const HostWall& wall, unsigned& ahead, unsigned& behind) const {
    const auto [from_x, from_y, along_x, along_y, plain] = wall;
    const float scale = scale_of(along_x, along_y, from_x, from_y, reach_x, reach_y);
    const float margin = scale * kRelativeMargin + kAbsoluteMargin;
    const float corners[] = {
        side_of(along_x, along_y, from_x, from_y, low_x, low_y),
        side_of(along_x, along_y, from_x, from_y, low_x, high_y),
        side_of(along_x, along_y, from_x, from_y, high_x, low_y),
        side_of(along_x, along_y, from_x, from_y, high_x, high_y),
    };
    const float least = std::min({corners[0], corners[1], corners[2], corners[3]});
    const float most = std::max({corners[0], corners[1], corners[2], corners[3]});
    if (least > margin) {
        ahead = kEveryCorner;
        return true;
    }
    if (most < -margin) {
        behind = kEveryCorner;
        return true;
    }
    return false;
}

void EndPoints::sides(F dx, F dy, F x0, F y0, unsigned& ahead, unsigned& behind) const {
    sides(line_of(dx, dy, x0, y0), ahead, behind);
}

void EndPoints::sides(const HostWall& wall, unsigned& ahead, unsigned& behind) const {
    ahead = 0;
    behind = 0;
    if (!in_range || !wall.plain) {
        return;
    }
    if (box_sides(wall, ahead, behind)) {
        return;
    }
    const auto [from_x, from_y, along_x, along_y, plain] = wall;
    for (int i = 0; i < kCorners; ++i) {
        const float side = side_of(along_x, along_y, from_x, from_y, x[i], y[i]);
        const float scale = scale_of(along_x, along_y, from_x, from_y, x[i], y[i]);
        const float margin = scale * kRelativeMargin + kAbsoluteMargin;
        ahead |= unsigned{side > margin} << i;
        behind |= unsigned{side < -margin} << i;
    }
}

HostWall host_wall(const WallPt* walls, int i) {
    const Segment wall(walls, i);
    return line_of(wall.along.x, wall.along.y, wall.from.x, wall.from.y);
}

void Course::keep_host_walls(std::size_t count) {
    const WallPt* table = walls();
    const auto inside = [&](int index) { return index >= 0 && index < std::ssize(host_walls_); };
    host_walls_.assign(count, HostWall{});
    for (int i = 0; i < std::ssize(host_walls_); ++i) {
        // A point whose link leads out of the table keeps a line that is not plain: the sweep and
        // the push-out then take no quick test of it, and the console's arithmetic decides alone.
        if (inside(wall_next(table, i))) {
            host_walls_[i] = host_wall(table, i);
        }
    }
}

}  // namespace trov::sim::collide::exact
