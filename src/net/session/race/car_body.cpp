#include "net/session/race/car_body.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace trov::net {
namespace {

/// A body's box on the plane: its middle and the unit vectors along its nose and its right side.
struct Box {
    Vec2 middle;
    Vec2 ahead;
    Vec2 right;
    float half_length = 0;
    float half_width = 0;
};

/// The simulation's plane has its second axis the other way from the host's z, so a heading of 0
/// points along -z and the right side along +x.
Box box_of(const CarBody& body, const BodyPlace& at) {
    const float s = std::sin(at.heading);
    const float c = std::cos(at.heading);
    const Vec2 ahead{-s, -c};
    const Vec2 right{c, -s};
    return {.middle = at.centre + ahead * ((body.front - body.rear) / 2),
            .ahead = ahead,
            .right = right,
            .half_length = (body.front + body.rear) / 2,
            .half_width = body.width / 2};
}

/// Half the box's extent along a unit axis.
float half_extent(const Box& box, Vec2 axis) {
    return box.half_length * std::fabs(dot(box.ahead, axis)) +
           box.half_width * std::fabs(dot(box.right, axis));
}

/// The gap between the two boxes along a unit axis; negative where their shadows overlap.
float gap_along(const Box& a, const Box& b, Vec2 axis) {
    const float apart = std::fabs(dot(b.middle - a.middle, axis));
    return apart - half_extent(a, axis) - half_extent(b, axis);
}

}  // namespace

float CarBody::reach() const {
    const float length = std::max(front, rear);
    return std::sqrt(length * length + width * width / 4);
}

float gap_between(const CarBody& a, const BodyPlace& a_at, const CarBody& b,
                  const BodyPlace& b_at) {
    const Box box_a = box_of(a, a_at);
    const Box box_b = box_of(b, b_at);
    const std::array<Vec2, 4> axes = {box_a.ahead, box_a.right, box_b.ahead, box_b.right};
    float widest = -INFINITY;
    for (const Vec2 axis : axes) {
        widest = std::max(widest, gap_along(box_a, box_b, axis));
    }
    return widest;
}

float distance_off(const CarBody& body, const BodyPlace& at, Vec2 point) {
    const Box box = box_of(body, at);
    const Vec2 from_middle = point - box.middle;
    const float along = std::fabs(dot(from_middle, box.ahead)) - box.half_length;
    const float across = std::fabs(dot(from_middle, box.right)) - box.half_width;
    return length(Vec2{std::max(along, 0.0f), std::max(across, 0.0f)});
}

}  // namespace trov::net
