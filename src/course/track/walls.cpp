/*
 * Turns a road's wall points into polylines and tests spheres against their edges. `wall_lines`
 * makes the polylines, and `WallIndex` flattens them into edges with a unit normal and files each
 * edge's box in a grid. A contact query visits the edges near the sphere and lets each one decide
 * on its own whether it is touched. The grid knows an edge by its position in `edges_`, so boxes
 * and edges must be added in step.
 */
#include "course/track/walls.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace trov::track {
namespace {

constexpr float kShortestEdge = 0.0001f;
constexpr float kWallDepth = 5;
constexpr float kWallHeight = 8;
/// A centre this far behind a wall is still pushed back onto the road.
constexpr float kWallThickness = 2;
constexpr std::size_t kRememberedEdges = 64;

WallLine marked_line(std::span<const course::WallPoint> run) {
    WallLine line;
    for (const course::WallPoint& point : run) {
        line.points.push_back({point.position.x, point.position.y, point.position.z,
                               static_cast<std::uint16_t>(point.info >> 16)});
    }
    // A loop is marked in the last point, whose low 16 bits hold the negated point count. For four
    // points that is 0xFFFC. Fewer than three points cannot enclose anything, so they stay open.
    line.closed = run.size() >= 3 && (run.back().info & 0xFFFF) == (-run.size() & 0xFFFF);
    return line;
}

}  // namespace

std::vector<WallLine> wall_lines(const course::Road& road) {
    std::vector<WallLine> lines;
    const std::span<const course::WallPoint> points = road.wall_points;
    // Advances by the length of the line just added, so each run must hold at least one point or
    // the loop would not end.
    for (std::size_t i = 0; i < points.size(); i += lines.back().points.size()) {
        lines.push_back(marked_line(points.subspan(i, course::wall_run_length(points, i))));
    }
    if (!points.empty()) {
        return lines;
    }
    // Used only when there are no wall points. These lines carry no tags and no closing mark, so
    // they stay open and all their edges can be hit.
    for (const std::vector<Vec3>& wall : road.walls) {
        WallLine& line = lines.emplace_back();
        for (const Vec3& point : wall) {
            line.points.push_back({point.x, point.y, point.z});
        }
    }
    return lines;
}

WallIndex::WallIndex(std::span<const WallLine> walls) {
    std::vector<Box> boxes;
    for (int wall = 0; wall < std::ssize(walls); ++wall) {
        const std::vector<WallPoint>& points = walls[wall].points;
        const int count = static_cast<int>(points.size());
        // A closed line has one more edge, from its last point back to the first, which the modulo
        // below provides.
        for (int edge = 0; edge < (walls[wall].closed ? count : count - 1); ++edge) {
            const WallPoint& p = points[edge];
            const WallPoint& q = points[(edge + 1) % count];
            const float size = std::hypot(q.x - p.x, q.z - p.z);
            // Dropping tiny edges avoids dividing by a length near zero, here and in `touch`.
            // `edge` still counts them, so it remains an index into the line's points.
            if (size < kShortestEdge) {
                continue;
            }
            edges_.push_back({{p.x, p.z},
                              {q.x, q.z},
                              std::min(p.y, q.y),
                              std::max(p.y, q.y),
                              {(q.z - p.z) / size, -(q.x - p.x) / size},
                              (p.tag & WallPoint::kOpen) != 0,
                              wall,
                              edge});
            boxes.emplace_back(Box::around(p.x, p.z)).include(Box::around(q.x, q.z));
        }
    }
    grid_ = CellGrid(boxes);
}

WallContact WallIndex::WallEdge::touch(Vec3 centre, float radius) const {
    if (skip || centre.y < y_low - kWallDepth || centre.y > y_high + kWallHeight) {
        return {};
    }
    const Vec2 position{centre.x, centre.z};
    const Vec2 span = to - from;
    const float t = std::clamp(dot(position - from, span) / dot(span, span), 0.0f, 1.0f);
    const Vec2 nearest = from + span * t;
    const Vec2 away = position - nearest;

    // Signed distance from the edge's infinite line: positive on the road side, negative behind.
    float clearance = dot(position - from, normal);
    Vec2 push = normal;
    // On the road side the true distance to the nearest point counts, so the ends act as round
    // corners. A centre almost on the edge has no usable direction and is pushed along the normal.
    if (clearance >= 0) {
        clearance = std::hypot(away.x, away.y);
        if (radius <= clearance) {
            return {};
        }
        // Behind the wall, only a centre beside the edge itself counts, not one past its ends. The
        // negated comparison also rejects NaN.
        push = clearance > 1e-5f ? away / clearance : normal;
    } else if (!(clearance >= -kWallThickness) || t <= 0 || t >= 1) {
        return {};
    }
    // Behind the wall `clearance` is negative and adds to the depth: with radius 1, a centre 0.5 m
    // behind gives 1.5, and one 0.4 m in front gives 0.6.
    return {true, {nearest.x, centre.y, nearest.y}, {push.x, 0, push.y}, radius - clearance, wall,
            edge};
}

void WallIndex::contacts(Vec3 centre, float radius, std::vector<WallContact>& out) const {
    // Remembers edges already tested, so that one handed over again by another cell is not
    // reported twice. It is a fixed array, which spares an allocation per query.
    std::array<std::uint32_t, kRememberedEdges> seen{};
    auto seen_end = seen.begin();
    // The extra margin takes in walls that the centre has already passed through.
    const Box box = Box::around(centre.x, centre.z, radius + kWallThickness);
    grid_.for_each_in(box, [&](std::uint32_t index) {
        if (std::find(seen.begin(), seen_end, index) != seen_end) {
            return;
        }
        if (seen_end != seen.end()) {
            *seen_end++ = index;
        }
        if (const WallContact contact = edges_[index].touch(centre, radius); contact.hit) {
            out.push_back(contact);
        }
    });
}

}  // namespace trov::track
