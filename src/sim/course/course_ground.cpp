/*
 * Finds the road triangle under each of four wheels and fills in its height, shading, plane and
 * surface. The constructor flattens the road's triangles into two parallel lists, one for the hit
 * test and one for what a hit hands back, and then groups each grid cell's references into runs by
 * segment. A query looks up the wheels' cells, passes once over each distinct cell keeping the
 * highest hit per wheel, and only then works out the results from the winning faces.
 */
#include "sim/course/course_ground.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "sim/course/shades.h"

namespace trov::sim::exact {
namespace {

constexpr int kWheels = 4;

// Runs last for a wheel, since it copies the final height and segment.
void finish(Ground& g) {
    g.x32 = 0;
    g.h = g.height;
    g.miss = g.seg == -1;
}

}  // namespace

// The state of one query, shared by its passes over the cells. `xs` and `zs` are host copies for
// the quick tests, while the exact test reads the wheel records themselves.
struct CourseGround::Search {
    struct Found {
        const Face* face = nullptr;
        ee::F u, v;
    };

    std::span<Ground, kWheels> wheels;
    int hint;
    float xs[kWheels] = {};
    float zs[kWheels] = {};
    unsigned quick_mask = 0;  ///< The wheels that may go through `box_meets` and `maybe_inside`.
    // A null face means that no triangle has been hit. The pointers lead into `faces_`, which a
    // query never changes.
    Found found[kWheels] = {};

    PointBox box_of(unsigned wheel_mask) const;
};

// Triangles are added segment by segment in road order, the numbering that `index_cells` relies on
// when it adds an item to its segment's first triangle.
CourseGround::CourseGround(const course::Road& road) : cells_(road.road_grid), links_(road) {
    for (const course::RoadSegment& segment : road.segments) {
        for (const course::RoadTriangle& triangle : segment.triangles) {
            add_triangle(segment, triangle);
        }
    }
    // Without a usable grid the cell lists stay empty, so `search_cell` must not be reached.
    if (cells_.usable()) {
        index_cells(road);
    }
}

CourseGround::Gradient CourseGround::Gradient::of(ee::F base, ee::F d1, ee::F d2) {
    // The adder's inline range: a larger operand's exponent field from 26 to 254 beside a zero
    // returns that operand itself.
    const std::uint32_t field = ee::exponent_of(base.bits);
    // A base of zero has field 0 and so is not level: `at` then does the full sum even when both
    // changes are zero.
    const bool level = ee::is_zero(d1) && ee::is_zero(d2) && field >= 26 && field <= 254;
    return {base, d1, d2, level};
}

CourseGround::UnitPlane CourseGround::unit_plane(ee::F slope_x, ee::F slope_z, ee::F plane_d) {
    const ee::F size_sq = (ee::kOne + slope_x * slope_x) + slope_z * slope_z;
    const ee::F scale = ee::rsqrt(ee::kMinusOne, size_sq);
    return {{slope_x * scale, -scale, slope_z * scale}, plane_d * scale};
}

void CourseGround::add_triangle(const course::RoadSegment& segment,
                                const course::RoadTriangle& triangle) {
    // The reference holds only until `tests_` grows again. `faces_` gets its entry in the same
    // call, so one index serves both lists.
    const TriTest& t = tests_.emplace_back(from_host(segment.vertices[triangle.a]),
                                           from_host(segment.vertices[triangle.b]),
                                           from_host(segment.vertices[triangle.c]));
    // A single triangle that is not small turns the quick tests off for the whole course.
    small_ = small_ && t.small();

    const Shades first = Shades::of(segment, triangle.a);
    const Shades second = Shades::of(segment, triangle.b);
    const Shades third = Shades::of(segment, triangle.c);
    const auto gradient = [](std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const ee::F base = light_level(a);
        return Gradient::of(base, light_level(b) - base, light_level(c) - base);
    };
    // Solves the two edges' height changes for the slopes by Cramer's rule. With edges (4, 0) and
    // (0, 4) in x and z, rising by 1 and 0, the determinant is 16 and the slopes are 4 / 16 = 0.25
    // and 0.
    const ee::F slope_x = (t.e2z * t.dy1 - t.e1z * t.dy2) * t.inv_det;
    const ee::F slope_z = (t.e1x * t.dy2 - t.e2x * t.dy1) * t.inv_det;
    faces_.push_back({
        .attr_a = gradient(first.a, second.a, third.a),
        .attr_b = gradient(first.b, second.b, third.b),
        .plane = unit_plane(slope_x, slope_z, -((slope_x * t.x0 + slope_z * t.z0) - t.y0)),
        .attr_a_raw = first.a,
        .attr_b_raw = first.b,
        .material = static_cast<std::uint8_t>(triangle.surface_word),
        .flags = static_cast<std::uint8_t>(triangle.flag_word),
    });
}

// A cell whose references name segments 3, 3, 5 adds two runs, of two triangles and of one. An
// empty cell repeats the previous bound in `cell_runs_`, which gives it no runs.
void CourseGround::index_cells(const course::Road& road) {
    const course::RoadGrid& grid = road.road_grid;
    const std::vector<std::uint32_t> first_triangle = road.first_triangles();
    cell_runs_.push_back(0);
    for (std::size_t cell = 0; cell + 1 < grid.cell_refs.size(); ++cell) {
        for (int i = grid.cell_refs[cell]; i < grid.cell_refs[cell + 1]; ++i) {
            const course::RoadGridRef& ref = grid.refs[i];
            // The first reference of a cell opens a run even if the cell before ended on the same
            // segment, so no run spans two cells. It also keeps `back()` off an empty list.
            if (i == grid.cell_refs[cell] || runs_.back().segment != ref.segment) {
                const auto at = static_cast<std::uint32_t>(triangles_.size());
                runs_.push_back({ref.segment, at, at});
            }
            triangles_.push_back(first_triangle[ref.segment] + ref.item);
            ++runs_.back().end;
        }
        cell_runs_.push_back(static_cast<std::uint32_t>(runs_.size()));
    }
}

bool CourseGround::passes(unsigned segment, int hint) const {
    return links_.reaches(hint, static_cast<int>(segment));
}

// Each step clears the lowest set bit, so mask 0b1010 visits wheels 1 and 3. An empty mask leaves
// the box inside out, and `search_cell` then does not use it.
PointBox CourseGround::Search::box_of(unsigned wheel_mask) const {
    PointBox box{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (unsigned left = wheel_mask; left != 0; left &= left - 1) {
        const int wheel = std::countr_zero(left);
        box = {std::min(box.low_x, xs[wheel]), std::max(box.high_x, xs[wheel]),
               std::min(box.low_z, zs[wheel]), std::max(box.high_z, zs[wheel])};
    }
    return box;
}

void CourseGround::search_cell(int cell, unsigned wheel_mask, Search& search) const {
    // The wheels that may take the quick tests, and the box around them.
    const unsigned quick = wheel_mask & search.quick_mask;
    const unsigned slow = wheel_mask & ~search.quick_mask;
    const PointBox box = search.box_of(quick);
    for (std::uint32_t r = cell_runs_[cell]; r < cell_runs_[cell + 1]; ++r) {
        const Run& run = runs_[r];
        // Tested once per run rather than per triangle, which is what the grouping by segment is
        // for.
        if (!passes(run.segment, search.hint)) {
            continue;
        }
        for (std::uint32_t i = run.first; i < run.end; ++i) {
            const TriTest& test = tests_[triangles_[i]];
            unsigned left = slow;
            // The quick tests only narrow down which wheels go on to `hit`, which alone decides.
            // Wheels outside the quick mask go to it for every triangle here.
            if (quick != 0 && box_meets(test, box)) {
                left |= maybe_inside(test, search.xs, search.zs, quick);
            }
            for (; left != 0; left &= left - 1) {
                const int wheel = std::countr_zero(left);
                Ground& g = search.wheels[wheel];
                const std::optional<TriTest::Hit> hit = test.hit(g.x, g.z);
                // Strictly higher, so of two triangles at the same height the first in the cell's
                // order stays.
                if (hit && g.height < hit->height) {
                    g.height = hit->height;
                    g.seg = static_cast<std::int32_t>(run.segment);
                    search.found[wheel] = {&faces_[triangles_[i]], hit->u, hit->v};
                }
            }
        }
    }
}

void CourseGround::query(std::span<Ground, 4> wheels, const Behaviour& behaviour) const {
    const ee::F off_road =
        behaviour.vexlin(Rule::ground_height_off_road) ? -ee::kLargest : kLowestHeight;
    // The hint has to be taken here, before the loop below overwrites every `seg` with -1.
    Search search{wheels, wheels[0].seg};
    int cells[kWheels];
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        Ground& g = wheels[wheel];
        cells[wheel] = cells_.cell(g.x, g.z);
        g.seg = -1;
        // The starting height is also the bar that a first hit must exceed.
        g.height = off_road;
        search.xs[wheel] = ee::to_host(g.x);
        search.zs[wheel] = ee::to_host(g.z);
        search.quick_mask |= (small_ && is_small(g.x) && is_small(g.z)) << wheel;
    }

    for (int wheel = 0; wheel < kWheels; ++wheel) {
        const int cell = cells[wheel];
        if (cell < 0) {
            continue;
        }
        // Wheels in one cell share a pass over its triangles.
        unsigned sharing = 0;
        // Cells 7, 7, 9, 7 give one pass for wheels 0, 1 and 3 and another for wheel 2. Setting a
        // served wheel's cell to -1 makes the outer loop skip it.
        for (int other = wheel; other < kWheels; ++other) {
            if (cells[other] == cell) {
                sharing |= 1u << other;
                cells[other] = -1;
            }
        }
        search_cell(cell, sharing, search);
    }

    for (int wheel = 0; wheel < kWheels; ++wheel) {
        Ground& g = wheels[wheel];
        // Shading is interpolated here, after the search, so triangles that a higher one replaced
        // cost nothing more.
        if (const auto& [face, u, v] = search.found[wheel]; face) {
            g.attr_a = face->attr_a.at(u, v);
            g.attr_b = face->attr_b.at(u, v);
            g.normal = face->plane.normal;
            g.plane_d = face->plane.plane_d;
            g.attr_a_raw = face->attr_a_raw;
            g.attr_b_raw = face->attr_b_raw;
            g.material = face->material;
            g.flags = face->flags;
        } else {
            // Over no road the old plane is normalised once more.
            const auto [normal, plane_d] = unit_plane(g.normal.x, g.normal.z, g.plane_d);
            g.normal = normal;
            g.plane_d = plane_d;
        }
        finish(g);
    }
}

}  // namespace trov::sim::exact
