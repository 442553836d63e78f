// Signs of the console's sums of products that the host's doubles settle, so that the corners
// and edges of two bodies that plainly miss each other skip the console's arithmetic. Each test
// says yes only where the console's value surely has that sign; elsewhere it leaves the answer to
// the console.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "sim/collide/pair_bounds.h"
#include "sim/collide/plane.h"

namespace trov::sim::collide::exact {

namespace bounds {

// The few chopped differences, products and sums of a test lie within 2^-20 of its terms'
// magnitudes together (each within 2^-22 of its own exact value); a test keeps 2^-16 of them to
// spare. A result that the console flushes to zero is off by less than 2^-126, times at most the
// factor it then meets: the slack takes 2^-100 of each factor and 2^-100 more.
inline constexpr double kMargin = 0x1p-16;

/// Whether a sum with these terms is surely above zero, or surely below it, in the console's
/// arithmetic; `factors` is the sum of the magnitudes of what the terms were made from, and
/// `slack` how far the terms' sum may lie from the one the console takes them from.
inline bool surely_positive(double a, double b, double c, double factors, double slack = 0) {
    const double margin =
        (std::fabs(a) + std::fabs(b) + std::fabs(c)) * kMargin + (factors + 1) * kSmallest + slack;
    return (a + b) + c > margin;
}

inline bool surely_negative(double a, double b, double c, double factors, double slack = 0) {
    return surely_positive(-a, -b, -c, factors, slack);
}

}  // namespace bounds

/// A console point in host doubles; `plain` when both values are moderate.
struct HostPoint {
    double x = 0, y = 0;
    bool plain = false;
};

inline HostPoint host_point(Vec2 p) {
    return {bounds::host(p.x), bounds::host(p.y), bounds::moderate(p.x) && bounds::moderate(p.y)};
}

/// An edge's outward normal and offset in host doubles; `plain` when all three are moderate. For
/// the tests of an estimate (`estimate_margin`) it also keeps the larger magnitude of the normal's
/// two values and the offset's share of the margin.
struct HostEdge {
    double nx = 0, ny = 0, d = 0;
    bool plain = false;
    double scale = 0, offset_margin = 0;
};

inline HostEdge host_edge(const Edge& edge) {
    using bounds::host;
    using bounds::moderate;
    const double nx = host(edge.nx);
    const double ny = host(edge.ny);
    const double d = host(edge.d);
    const bool plain = moderate(edge.nx) && moderate(edge.ny) && moderate(edge.d);
    return {
        nx, ny, d, plain, std::max(std::fabs(nx), std::fabs(ny)), std::fabs(d) * bounds::kMargin};
}

using HostEdges = std::array<HostEdge, kCorners>;

inline HostEdges host_edges(const Body& body) {
    HostEdges edges;
    for (int i = 0; i < kCorners; ++i) {
        edges[i] = host_edge(body.edges[i]);
    }
    return edges;
}

/// True only when the console's `dot(p, normal) + edge.d` is surely above zero: `p` lies outside
/// the edge.
inline bool plainly_outside(HostPoint p, const HostEdge& edge) {
    const double factors =
        std::fabs(p.x) + std::fabs(p.y) + std::fabs(edge.nx) + std::fabs(edge.ny);
    return p.plain && edge.plain &&
           bounds::surely_positive(p.x * edge.nx, p.y * edge.ny, edge.d, factors);
}

/// True only when the same distance is surely below zero: `p` lies inside the edge.
inline bool plainly_inside(HostPoint p, const HostEdge& edge) {
    const double factors =
        std::fabs(p.x) + std::fabs(p.y) + std::fabs(edge.nx) + std::fabs(edge.ny);
    return p.plain && edge.plain &&
           bounds::surely_negative(p.x * edge.nx, p.y * edge.ny, edge.d, factors);
}

/// A console point that the host has not been given but has made from the values the console
/// makes it from: the console's point lies within `spread_x` and `spread_y` of (x, y).
struct HostEstimate {
    double x = 0, y = 0;
    double spread_x = 0, spread_y = 0;
    /// The two parts of every edge's margin for the estimate that do not depend on the edge, the
    /// first to be taken times the edge's `scale` (see `estimate_margin`).
    double per_scale = 0, fixed = 0;
    bool plain = false;
};

/// A rotation and an offset in host doubles, to estimate where `rotation.apply(p) + origin` puts a
/// point without the console's arithmetic. Each of the console's two products and two sums for a
/// coordinate lies within 2^-22 of its exact value (or 2^-126, flushed), so the console's point
/// lies within 2^-20 of the magnitudes of the terms of the exact one, and the host's within
/// 2^-50: a spread of 2^-19 of them and 2^-100 takes both.
class HostPlacement {
public:
    HostPlacement(const Rotation& rotation, Vec2 origin)
        : c_(bounds::host(rotation.c)),
          s_(bounds::host(rotation.s)),
          x_(bounds::host(origin.x)),
          y_(bounds::host(origin.y)),
          plain_(bounds::moderate(rotation.c) && bounds::moderate(rotation.s) &&
                 bounds::moderate(origin.x) && bounds::moderate(origin.y)) {}

    /// Where the point `p`, in host doubles, is placed.
    HostEstimate place(const HostPoint& p) const {
        const double cx = c_ * p.x;
        const double sy = s_ * p.y;
        const double sx = s_ * p.x;
        const double cy = c_ * p.y;
        const double x = (cx - sy) + x_;
        const double y = (sx + cy) + y_;
        const double spread_x =
            (std::fabs(cx) + std::fabs(sy) + std::fabs(x_)) * kSpread + bounds::kSmallest;
        const double spread_y =
            (std::fabs(sx) + std::fabs(cy) + std::fabs(y_)) * kSpread + bounds::kSmallest;
        const double size = std::fabs(x) + std::fabs(y);
        const double spreads = spread_x + spread_y;
        const double per_scale = size * bounds::kMargin + 2 * spreads + 2 * bounds::kSmallest;
        const double fixed = (size + spreads + 1) * bounds::kSmallest;
        return {x, y, spread_x, spread_y, per_scale, fixed, plain_ && p.plain};
    }

private:
    static constexpr double kSpread = 0x1p-19;

    double c_, s_, x_, y_;
    bool plain_;
};

/// What an edge's distance at the point an estimate stands for is measured against. At a console
/// point the test (`surely_positive`) takes 2^-16 of the magnitudes of the distance's terms,
/// |x nx| + |y ny| + |d|, and 2^-100 of its factors' magnitudes and one more. The console's point
/// lies within the spreads of the estimate, which moves the terms' sum by at most spread_x |nx| +
/// spread_y |ny|, and, within 2^-16 of that, their magnitudes: twice that takes both. With m the
/// larger of |nx| and |ny|, the magnitudes are at most (|x| + |y|) m + |d|, the factors' (|x| +
/// |y| + the spreads) + 2 m, and the spreads' share (spread_x + spread_y) m, which the margin
/// takes as m times the estimate's `per_scale`, the edge's `offset_margin` and the estimate's
/// `fixed`: no less than their sum, at a product and two sums an edge.
inline double estimate_margin(const HostEstimate& p, const HostEdge& edge) {
    return edge.scale * p.per_scale + edge.offset_margin + p.fixed;
}

/// The edge's distance at the estimate, in the order of the console's `dot(p, normal) + edge.d`.
inline double estimated_distance(const HostEstimate& p, const HostEdge& edge) {
    return (p.x * edge.nx + p.y * edge.ny) + edge.d;
}

/// `plainly_outside` for the point the estimate stands for.
inline bool plainly_outside(const HostEstimate& p, const HostEdge& edge) {
    return p.plain && edge.plain && estimated_distance(p, edge) > estimate_margin(p, edge);
}

/// `plainly_inside` for the point the estimate stands for, likewise.
inline bool plainly_inside(const HostEstimate& p, const HostEdge& edge) {
    return p.plain && edge.plain && estimated_distance(p, edge) < -estimate_margin(p, edge);
}

/// The two terms of the console's `cross(to - from, q - from)` in host doubles, and the sum of the
/// magnitudes of their factors.
struct HostCross {
    double first, second, factors;
};

inline HostCross host_cross(HostPoint from, HostPoint to, HostPoint q) {
    const double ex = to.x - from.x;
    const double ey = to.y - from.y;
    const double ox = q.x - from.x;
    const double oy = q.y - from.y;
    return {ex * oy, -(ey * ox), std::fabs(ex) + std::fabs(ey) + std::fabs(ox) + std::fabs(oy)};
}

/// True only when the console's `cross(to - from, q - from)` is surely below zero: `q` lies to
/// the right of the line from `from` to `to`.
inline bool plainly_right_of(HostPoint from, HostPoint to, HostPoint q) {
    if (!from.plain || !to.plain || !q.plain) {
        return false;
    }
    const HostCross cross = host_cross(from, to, q);
    return bounds::surely_negative(cross.first, cross.second, 0, cross.factors);
}

/// True only when the same cross product is surely above zero: `q` lies to the left.
inline bool plainly_left_of(HostPoint from, HostPoint to, HostPoint q) {
    if (!from.plain || !to.plain || !q.plain) {
        return false;
    }
    const HostCross cross = host_cross(from, to, q);
    return bounds::surely_positive(cross.first, cross.second, 0, cross.factors);
}

}  // namespace trov::sim::collide::exact
