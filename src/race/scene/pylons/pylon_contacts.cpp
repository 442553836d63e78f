/*
 * Tests a pylon against a car, the ground and the walls, and answers a touch by first shifting the
 * body and then calling its impulse. A car is an upright box, the ground a plane found afresh for
 * each test, and a wall a chain of edges seen from above. The contact states tie these together: a
 * car clears them, which sets a standing pylon moving, and repeated ground contacts build them up
 * again until the body rests.
 */
#include "race/scene/pylons/pylon_contacts.h"

#include <algorithm>
#include <cmath>

namespace trov::race {
namespace {

// The ground and the walls share this answer.
constexpr PylonBounce kOffGround{0.25f, 1, 0.5f};
constexpr PylonBounce kOffCar{0.01f, 1.5f, 0};

// A car is a box whose sides lean in by 2.86 degrees, so that it tosses pylons upward.
constexpr float kSideOut = 0.99875236f;
constexpr float kSideUp = 0.049937617f;
constexpr float kCarMargin = 0.05f;
constexpr float kCarHeight = 1;

struct Face {
    Vec3 normal;
    float offset;  ///< From the car's position.
};

using CarBox = std::array<Face, 5>;

// `ahead` must be level and of unit length. At the height of the car's position a side stands at
// its reach plus the margin; with front 2 that is 2.05, and 1 higher it is about 2. There is no
// bottom face, so a point below the car can count as inside.
CarBox box_of(const PylonCar& car, Vec3 ahead) {
    const Vec3 right{-ahead.z, 0, ahead.x};
    const auto side = [](Vec3 out, float reach) {
        return Face{out * kSideOut + Vec3{0, kSideUp, 0}, kSideOut * (reach + kCarMargin)};
    };
    return {side(ahead, car.front), side(-ahead, car.rear), side(right, car.half_width),
            side(-right, car.half_width), Face{{0, 1, 0}, kCarHeight}};
}

/// For a point inside the box, the nearest face and how deep behind it the point lies.
std::optional<Face> way_out(const CarBox& box, Vec3 point) {
    // The returned Face holds the depth in `offset`, not the distance of the plane. On a tie the
    // earlier face wins.
    std::optional<Face> nearest;
    for (const Face& face : box) {
        const float depth = face.offset - dot(face.normal, point);
        if (!(depth >= 0)) {
            return std::nullopt;
        }
        if (depth < (nearest ? nearest->offset : 1e9f)) {
            nearest = {face.normal, depth};
        }
    }
    return nearest;
}

struct WallEdge {
    Vec3 from;
    Vec3 to;

    Vec2 along() const { return {to.x - from.x, to.z - from.z}; }
    /// 0 at `from` and 1 at `to`.
    float fraction(Vec3 p) const { return dot(offset(p), along()) / dot(along(), along()); }
    /// Negative on the road's side; scaled by the edge's length.
    float side(Vec3 p) const { return cross(along(), offset(p)); }
    // Points to the road, where side() is negative. For an edge from x 0 to x 10 at z 0 the normal
    // is -z, and a point at z -1 has side -10, which over the length 10 is a distance of 1.
    Vec3 normal() const { return normalize(Vec3{along().y, 0, -along().x}); }
    Vec2 offset(Vec3 p) const { return {p.x - from.x, p.z - from.z}; }

    bool near(Vec3 p, float reach) const {
        // The height limits, 8 below the edge and 5 above it, leave out walls on another level of
        // the course.
        const Vec3 low = min_each(from, to) - Vec3{reach, 8, reach};
        const Vec3 high = max_each(from, to) + Vec3{reach, 5, reach};
        return max_each(low, min_each(p, high)) == p;
    }
};

/// Where the pylon belongs instead, when it touches the edge or has just passed through it.
std::optional<Vec3> off_edge(const WallEdge& edge, Vec3 at, Vec3 before, float radius) {
    // An edge without length in plan has no direction, and fraction would divide by zero.
    if (dot(edge.along(), edge.along()) < 1e-8f) {
        return std::nullopt;
    }
    const float fraction = edge.fraction(at);
    const float side = edge.side(at);
    // Either side of the edge counts as touching, but the pylon is put back on the road's side,
    // one radius off, at its own height.
    if (fraction > 0 && fraction < 1 && std::fabs(side) / length(edge.along()) < radius) {
        const Vec3 clear = mix(edge.from, edge.to, fraction) + edge.normal() * radius;
        return Vec3{clear.x, at.y, clear.z};
    }
    const float side_before = edge.side(before);
    if (side >= 0 && side_before <= 0 && side - side_before > 1e-9f) {
        // The sides give the share of the way back to `before`: with 30 now and -10 then it is
        // 0.75. Only a passage away from the road counts here.
        const Vec3 crossing = mix(at, before, side / (side - side_before));
        if (const float there = edge.fraction(crossing); there >= 0 && there <= 1) {
            return crossing;
        }
    }
    return std::nullopt;
}

void bounce_off_wall(PylonBody& body, const PylonShape& shape, Vec3 normal) {
    const auto clearance = [&](Vec3 point) { return dot(normal, body.arm_to(point)); };
    // The point with the least clearance is the one furthest into the wall; a shape without points
    // takes the impulse at its centre.
    const Vec3 deepest =
        shape.points.empty() ? Vec3{} : std::ranges::min(shape.points, {}, clearance);
    body.impulse(shape, body.arm_to(deepest), normal, {}, kOffGround);
}

}  // namespace

bool car_contact(PylonBody& body, const PylonShape& shape, const PylonCar& car) {
    const float reach = shape.radius + car.front + car.rear + car.half_width + 2;
    const Vec3 apart = body.position - car.position;
    const auto [w, x, y, z] = car.orientation;
    // The car's -z axis laid flat, so pitch and roll do not tilt the box. A car pointing straight
    // up or down has no heading and touches nothing.
    const Vec3 heading{-2 * (x * z + w * y), 0, 2 * (x * x + y * y) - 1};
    if (dot(apart, apart) > reach * reach || length(heading) < 1e-6f) {
        return false;
    }
    const CarBox box = box_of(car, normalize(heading));
    for (const Vec3& point : shape.points) {
        const Vec3 arm = body.arm_to(point);
        if (const std::optional<Face> face = way_out(box, apart + arm)) {
            body.position += face->normal * face->offset;
            // Taken after the shift, so that the car's speed is that of the point on its face: 2
            // ahead of the centre, a yaw rate of 1 adds 2 m/s sideways.
            const Vec3 from_car = body.position + arm - car.position;
            const Vec3 turning = cross({0, car.yaw_rate, 0}, from_car);
            body.impulse(shape, arm, face->normal, car.velocity + turning, kOffCar);
            body.contact = {};
            return true;
        }
    }
    return false;
}

void ground_contact(PylonBody& body, const PylonShape& shape, const sim::TrackQuery& track) {
    using Contact = PylonBody::Contact;
    if (!body.find_ground(track)) {
        body.active = false;
        return;
    }
    float deepest = 0;
    Vec3 deepest_arm;
    // The shape may have at most kMostPoints points, since `contact` has one entry for each.
    for (std::size_t k = 0; k < shape.points.size(); ++k) {
        const Vec3 arm = body.arm_to(shape.points[k]);
        const float depth = body.depth_in_ground(body.position + arm).value_or(0);
        if (depth <= 0) {
            body.contact[k] = Contact::none;
        } else if (depth > deepest) {
            // A point goes from none to fresh and, in a later call, to continuing. One in the
            // ground but no deeper than an earlier point keeps its state.
            body.contact[k] =
                body.contact[k] == Contact::none ? Contact::fresh : Contact::continuing;
            deepest = depth;
            deepest_arm = arm;
        }
    }
    if (deepest > 0) {
        // The depth is vertical and the points share one plane, so lifting by the largest brings
        // them all out.
        body.position.y += deepest;
        body.impulse(shape, deepest_arm, body.ground_normal, {}, kOffGround);
    }
}

void wall_contact(PylonBody& body, const PylonShape& shape, Vec3 before,
                  std::span<const track::WallLine> walls) {
    const Vec3 moved = body.position - before;
    const Vec3 middle = mix(before, body.position, 0.5f);
    // Half the path is added because the box is tested around its middle.
    const float reach = 8 + std::hypot(moved.x, moved.z) / 2;
    for (const auto& [points, closed] : walls) {
        // A closed line also joins its last point to its first: four points give four edges, an
        // open line three.
        for (std::size_t i = 0; i + (closed ? 0 : 1) < points.size(); ++i) {
            const track::WallPoint& a = points[i];
            const track::WallPoint& b = points[(i + 1) % points.size()];
            const WallEdge edge{{a.x, a.y, a.z}, {b.x, b.y, b.z}};
            if (a.tag & track::WallPoint::kOpen || !edge.near(middle, reach)) {
                continue;
            }
            if (const auto clear = off_edge(edge, body.position, before, shape.radius)) {
                body.position = *clear;
                bounce_off_wall(body, shape, edge.normal());
            }
        }
    }
}

}  // namespace trov::race
