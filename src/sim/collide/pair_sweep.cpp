/*
 * Finds when a corner of one body first enters another during what is left of the tick, and
 * records it. The checks run from cheap to costly: box tests and `may_touch`, then the squared
 * distance of the centres at their nearest, and last the tracing of corners in `first_entry`. The
 * tracing is done in the frame of `self`, so its edges stand still while the other body's corners
 * move along straight lines. Host estimates only rule corners and edges out; times and places come
 * from `F` arithmetic. An impact already held by `self` competes with the new one, so its wall
 * sweep has to run first.
 */
#include <cstdint>
#include <optional>

#include "sim/collide/host_signs.h"
#include "sim/collide/pair_bounds.h"
#include "sim/collide/plane.h"
#include "sim/collide/sweep.h"

namespace trov::sim::collide::exact {
namespace {

// A hit on either of these edges marks neither the front nor the rear of the body that owns it.
constexpr int kLeftEdge = 3;
constexpr int kRightEdge = 7;

// `edge` belongs to the body entered, `corner` to the one entering, and `at` is in the frame of
// the former. `corner` stays -1 until an entry is accepted.
struct PairHit {
    F time = kNoHit;
    int edge = -1;
    int corner = -1;
    Vec2 at;
};

/// One pose as seen from the frame of another.
struct RelativePose {
    Vec2 origin;
    Rotation rotation;

    // Turning by minus the frame's heading brings the plane offset into the frame. With the frame
    // at a quarter turn, an offset of (0, 2) becomes (2, 0).
    RelativePose(const Pose& frame, const Pose& pose)
        : origin(Rotation::of(-frame.heading).apply(position(pose) - position(frame))),
          rotation(Rotation::of(pose.heading - frame.heading)) {}

    Vec2 place(Vec2 p) const { return rotation.apply(p) + origin; }
};

/// True only when the host's estimates settle every edge for the corner's path: it ends outside
/// the edge, or starts inside it, so it cannot enter through any.
bool plainly_enters_nowhere(const HostEstimate& start, const HostEstimate& end,
                            const HostEdges& edges) {
    for (const HostEdge& edge : edges) {
        if (!plainly_outside(end, edge) && !plainly_inside(start, edge)) {
            return false;
        }
    }
    return true;
}

// Each span runs from self's low side to other's high side, so the boxes overlap while it lies
// between zero and the summed widths. For 0..4 and 3..5 the span 5 is within 4 + 2; for 5..7 it is
// 7 and they miss. Touching counts as meeting.
bool boxes_meet(const Body& self, const Body& other) {
    const F span_x = other.box_max_x - self.box_min_x;
    const F span_y = other.box_max_y - self.box_min_y;
    return span_x >= kZero && span_y >= kZero && other.box_w + self.box_w >= span_x &&
           other.box_h + self.box_h >= span_y;
}

/// The offset between the two centres when they are nearest during the pass.
Vec2 closest_approach(const Body& self, const Body& other) {
    const Vec2 motion = position(other.delta) - position(self.delta);
    const Vec2 offset = position(other.start) - position(self.start);
    const F closing = dot(-offset, motion);
    // Without approach the start is nearest, and bodies with no relative motion leave here before
    // the division. Otherwise an offset of (3, 1) with motion (-6, 0) gives 18 / 36, so the
    // nearest offset is (0, 1), halfway along.
    if (closing <= kZero) {
        return offset;
    }
    const F motion_sq = dot(motion, motion);
    return closing < motion_sq ? offset + motion * (closing / motion_sq) : offset + motion;
}

/// The fraction of the path from `start` to `end` at which it enters through the edge.
std::optional<F> entry_fraction(const Edge& edge, Vec2 start, Vec2 end) {
    const Vec2 normal{edge.nx, edge.ny};
    const F end_distance = dot(end, normal) + edge.d;
    const F start_distance = dot(start, normal) + edge.d;
    if (end_distance > kZero || start_distance < kZero) {
        return std::nullopt;
    }
    const Vec2 path = end - start;
    const F first = cross(Vec2{edge.x0, edge.y0} - start, path);
    const F second = cross(Vec2{edge.x1, edge.y1} - start, path);
    // Both ends of the edge strictly on one side of the path means that the path passes beside it.
    // A path through an end still counts.
    if ((first < kZero && second < kZero) || (first > kZero && second > kZero)) {
        return std::nullopt;
    }
    // The first test leaves a start distance of at least zero and an end distance of at most zero.
    // Distances 3 and -1 give 3 / 4; a path lying along the edge has no travel and counts as
    // entering at its end.
    const F travel = start_distance - end_distance;
    return is_zero(travel) ? kOne : start_distance / travel;
}

PairHit first_entry(const Body& self, const Body& other) {
    const RelativePose before(self.start, other.start);
    const RelativePose after(self.end, other.end);
    const HostPlacement host_before(before.rotation, before.origin);
    const HostPlacement host_after(after.rotation, after.origin);
    const HostEdges edges = host_edges(self);
    PairHit first;
    for (int corner = 0; corner < kCorners; ++corner) {
        if (other.points[corner].flags != 0) {
            continue;
        }
        const Vec2 local{other.edges[corner].x0, other.edges[corner].y0};
        // Most corners of a near pair plainly enter through no edge, which the host tells
        // before the console places them.
        const HostPoint host_local = host_point(local);
        if (plainly_enters_nowhere(host_before.place(host_local), host_after.place(host_local),
                                   edges)) {
            continue;
        }
        const Vec2 start = before.place(local);
        const Vec2 end = after.place(local);
        const HostPoint host_start = host_point(start);
        const HostPoint host_end = host_point(end);
        for (int edge = 0; edge < kCorners; ++edge) {
            // Most corners of a near pair end outside most edges, or start inside them.
            if (plainly_outside(host_end, edges[edge]) || plainly_inside(host_start, edges[edge])) {
                continue;
            }
            const std::optional<F> fraction = entry_fraction(self.edges[edge], start, end);
            if (!fraction) {
                continue;
            }
            const F time = self.t0 + (self.t1 - self.t0) * *fraction;
            // The strict comparison keeps the lower corner, then the lower edge, when times are
            // equal.
            if (time >= kZero && time <= kOne && time < first.time) {
                first = {time, edge, corner, start + (end - start) * *fraction};
            }
        }
    }
    return first;
}

void record(Body& self, Body& other, int other_index, const PairHit& hit) {
    self.pair_hit = 1;
    self.hit_time = hit.time;
    self.pair_edge = hit.edge;
    self.pair_other = other_index;
    self.pair_corner = hit.corner;
    self.pair_at_x = hit.at.x;
    self.pair_at_y = hit.at.y;
    self.pair_contact = 1;
    // The edge's index is used as a corner's here, so the lower half of the indices marks the
    // front.
    if (hit.edge != kLeftEdge && hit.edge != kRightEdge) {
        mark_corner_hit(self, hit.edge);
    }
    other.pair_contact = 1;
    mark_corner_hit(other, hit.corner);
}

}  // namespace

bool fn::pair_sweep(std::vector<Body>& bodies, int self, int other) {
    Body& body = bodies[self];
    Body& intruder = bodies[other];
    if (boxes_plainly_apart(body, intruder) || !boxes_meet(body, intruder) ||
        !may_touch(body, intruder)) {
        return false;
    }
    const Vec2 nearest = closest_approach(body, intruder);
    if (body.reach_sq[other] < dot(nearest, nearest)) {
        return false;
    }
    const PairHit hit = first_entry(body, intruder);
    // `hit_time` counts only when one of these marks is set. A new hit at exactly the same time
    // still replaces the recorded one.
    const bool has_hit = body.pair_hit != 0 || body.wall_point_hit == 1;
    if (hit.corner < 0 || (has_hit && body.hit_time < hit.time)) {
        return false;
    }
    record(body, intruder, other, hit);
    return true;
}

}  // namespace trov::sim::collide::exact
