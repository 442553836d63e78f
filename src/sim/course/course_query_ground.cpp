/*
 * Finds the highest road triangle under or over a point of the x-z plane and fills a Ground record
 * from it. The point's grid cell gives a run of groups, each the triangles of one segment; groups
 * that the record's seg does not reach are passed over. Each triangle is first tested flat, then
 * for height, and light and plane are worked out for the winner alone. Because seg is both the
 * hint and the result, a record used again searches on from the segment it last found.
 */
#include "sim/course/course_query.h"
#include "sim/course/tri_test.h"

namespace trov::sim::exact {

using ee::F;
using ee::kZero;

/// Unlike the wheels' test, this one counts edges and corners as inside.
struct CourseQuery::Triangle {
    // References into the segment's vertices, so a Triangle must not outlive them.
    const Vertex& p0;
    const Vertex& p1;
    const Vertex& p2;

    Triangle(const Segment& segment, const course::RoadTriangle& corners)
        : p0(segment.vertices[corners.a]),
          p1(segment.vertices[corners.b]),
          p2(segment.vertices[corners.c]) {}

    Vec3 edge_to(const Vertex& corner) const {
        return {corner.x - p0.x, corner.y - p0.y, corner.z - p0.z};
    }

    // The three products give the side of each edge on which the point lies. Signs that do not mix
    // mean inside, so either winding is accepted, and a zero, which is a point on an edge's line,
    // never rules a triangle out.
    bool holds(F x, F z) const {
        const F dx0 = p0.x - x, dz0 = p0.z - z;
        const F dx1 = p1.x - x, dz1 = p1.z - z;
        const F dx2 = p2.x - x, dz2 = p2.z - z;
        const F e01 = dx0 * dz1 - dx1 * dz0;
        const F e20 = dx2 * dz0 - dx0 * dz2;
        const F e12 = dx1 * dz2 - dx2 * dz1;
        const bool any_positive = e01 > kZero || e20 > kZero || e12 > kZero;
        const bool any_negative = e01 < kZero || e20 < kZero || e12 < kZero;
        return !(any_positive && any_negative);
    }

    F height_at(F x, F z) const {
        const F highest = ee::max(p2.y, ee::max(p0.y, p1.y));
        const F lowest = ee::min(p2.y, ee::min(p0.y, p1.y));
        const Vec3 e1 = edge_to(p1);
        const Vec3 e2 = edge_to(p2);
        const F det = e1.x * e2.z - e2.x * e1.z;
        // Seen from above the triangle has no area, as when it stands upright, so there is nothing
        // to divide by. Corners at heights 3, 5 and 9 give 3.
        if (ee::is_zero(det)) {
            return lowest;
        }
        const F dx0 = p0.x - x, dz0 = p0.z - z;
        // s and t are the weights of p1 and p2 times det, which leaves one division for the end.
        // With corners (0,0,0), (4,8,0) and (0,0,4) and the point x = 1, z = 1, det is 16, s and t
        // are 4, and the height is 8 * 4 / 16 = 2.
        const F s = e2.x * dz0 - dx0 * e2.z;
        const F t = dx0 * e1.z - e1.x * dz0;
        const F height = ((p0.y * det + e1.y * s) + e2.y * t) / det;
        // Keeps rounding from carrying the height past the triangle's own corners.
        return ee::min(ee::max(height, lowest), highest);
    }

    void write_shades(Ground& g) const {
        const F x0z1 = p0.x * p1.z, x1z0 = p1.x * p0.z;
        const F x1z2 = p1.x * p2.z, x2z1 = p2.x * p1.z;
        const F x2z0 = p2.x * p0.z, x0z2 = p0.x * p2.z;
        // Twice the signed area. The weights below carry the same sign, so the winding cancels out
        // in the division. The brackets fix the order of the roundings; regrouping the terms can
        // change the last bits.
        const F area = ((((x0z1 - x1z0) + x1z2) - x2z1) + x2z0) - x0z2;
        const F w0 = (((x1z2 - x2z1) + g.x * (p1.z - p2.z)) + g.z * (p2.x - p1.x)) / area;
        const F w1 = (((x2z0 - x0z2) + g.x * (p2.z - p0.z)) + g.z * (p0.x - p2.x)) / area;
        const F w2 = (((x0z1 - x1z0) + g.x * (p0.z - p1.z)) + g.z * (p1.x - p0.x)) / area;
        const auto blend = [&](std::uint16_t Shades::*channel) {
            const F a0 = light_level(p0.shades.*channel);
            const F a1 = light_level(p1.shades.*channel);
            const F a2 = light_level(p2.shades.*channel);
            const F sum = (w0 * a0 + w1 * a1) + w2 * a2;
            // The blend is held between the darkest and the brightest corner, so rounding in the
            // weights cannot leave their range.
            const F raised = ee::max(sum, ee::min(ee::min(a0, a1), a2));
            return ee::min(raised, ee::max(ee::max(a0, a1), a2));
        };
        g.attr_a = blend(&Shades::a);
        g.attr_b = blend(&Shades::b);
        g.attr_a_raw = p0.shades.a;
        g.attr_b_raw = p0.shades.b;
    }

    // The normal is e1 cross e2 at unit length, so the winding decides whether it points up or
    // down. plane_d makes normal · point + plane_d zero on the plane.
    void write_plane(Ground& g) const {
        const Vec3 e1 = edge_to(p1);
        const Vec3 e2 = edge_to(p2);
        const F cx = e1.y * e2.z - e1.z * e2.y;
        const F cy = e1.z * e2.x - e1.x * e2.z;
        const F cz = e1.x * e2.y - e1.y * e2.x;
        const F scale = ee::rsqrt(ee::kOne, (cx * cx + cy * cy) + cz * cz);
        g.normal = {cx * scale, cy * scale, cz * scale};
        g.plane_d = -((g.normal.x * p0.x + g.normal.y * p0.y) + g.normal.z * p0.z);
    }
};

struct CourseQuery::Found {
    const course::RoadTriangle* triangle = nullptr;
    int segment = -1;
    F height = kLowestHeight;
};

CourseQuery::Found CourseQuery::highest_in(const course::RoadGridGroup& group, F x, F z) const {
    const Segment& segment = segments_[group.segment];
    Found best;
    for (int i = group.first; i < group.end; ++i) {
        // A group's range runs over refs_, whose items number the triangles within the group's
        // segment.
        const course::RoadTriangle& corners = segment.triangles[refs_[i].item];
        const Triangle triangle(segment, corners);
        if (!triangle.holds(x, z)) {
            continue;
        }
        if (const F height = triangle.height_at(x, z); best.height < height) {
            best = {&corners, group.segment, height};
        }
    }
    return best;
}

void CourseQuery::ground(Ground& g, std::uint16_t* material_out) const {
    g.attr_a = g.attr_b = ee::kOne;
    g.material = g.x32 = g.flags = 0;
    // These values stand for a miss, so both returns below can leave at once. A point outside the
    // grid also keeps its seg, while one inside that finds no triangle gets -1.
    g.height = g.h;
    g.miss = 1;
    const int cell = cells_.cell(g.x, g.z);
    if (cell < 0) {
        return;
    }

    // Of equal heights, the first triangle of a group wins, but the last group.
    Found best;
    // A cell's groups end where the next cell's begin. The loop still needs seg as the caller's
    // hint, so it is overwritten only afterwards.
    for (int i = cell_groups_[cell]; i < cell_groups_[cell + 1]; ++i) {
        if (!links_.reaches(g.seg, groups_[i].segment)) {
            continue;
        }
        const Found found = highest_in(groups_[i], g.x, g.z);
        if (found.triangle && found.height >= best.height) {
            best = found;
        }
    }
    g.seg = best.segment;
    if (!best.triangle) {
        return;
    }

    g.miss = 0;
    g.height = best.height;
    // The record holds the low eight bits alone; material_out gets the surface as 16 bits and is
    // left unwritten on a miss.
    g.material = static_cast<std::uint8_t>(best.triangle->surface);
    g.flags = static_cast<std::uint8_t>(best.triangle->flags);
    if (material_out) {
        *material_out = best.triangle->surface;
    }
    const Triangle triangle(segments_[best.segment], *best.triangle);
    triangle.write_shades(g);
    triangle.write_plane(g);
}

Ground CourseQuery::ground_at(F x, F h, F z, int segment) const {
    Ground sample{.x = x, .h = h, .z = z, .seg = segment};
    ground(sample);
    return sample;
}

}  // namespace trov::sim::exact
