#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sim/course/ground.h"
#include "sim/course/road_cells.h"
#include "sim/course/segment_links.h"
#include "sim/course/tri_test.h"
#include "sim/program/behaviour.h"

namespace trov::sim::exact {

/// The road under a car's four wheels. It keeps no reference to the road and never changes, so
/// every car and race on a course may share one.
class CourseGround {
public:
    explicit CourseGround(const course::Road& road);

    /// Reads `x` and `z` of each record; the first one's `seg` is the hint for all four. A wheel
    /// over no road gets the lowest height, and its old plane is normalised once more.
    void query(std::span<Ground, 4> wheels, const Behaviour& behaviour) const;

    bool passes(unsigned segment, int hint) const;

private:
    /// Consecutive references of one cell to one segment.
    struct Run {
        std::uint32_t segment, first, end;
    };

    /// A value at a triangle's first corner, and its changes toward the other two.
    struct Gradient {
        ee::F base, d1, d2;
        /// No change either way, and a base that the adder returns whole beside a zero: then the
        /// products are zeros, their sum a zero, and the value the base wherever the point lies.
        bool level = false;

        static Gradient of(ee::F base, ee::F d1, ee::F d2);
        ee::F at(ee::F u, ee::F v) const { return level ? base : (d1 * u + d2 * v) + base; }
    };

    /// A triangle's plane, height = normal.x * x + normal.z * z + plane_d, scaled to a unit normal.
    struct UnitPlane {
        Vec3 normal;
        ee::F plane_d;
    };

    /// What a query reads of the triangle that a wheel stands on: 56 bytes, each face on a line
    /// of the cache of its own, where most would have lain across two.
    struct alignas(64) Face {
        Gradient attr_a, attr_b;
        /// The plane as every query of a point on the triangle finishes it: its operands are the
        /// triangle's own, so it is made once, with the same operations.
        UnitPlane plane;
        std::uint16_t attr_a_raw, attr_b_raw;
        std::uint8_t material, flags;
    };

    struct Search;

    /// Turns the plane height = slope_x * x + slope_z * z + plane_d into one with a unit normal.
    static UnitPlane unit_plane(ee::F slope_x, ee::F slope_z, ee::F plane_d);

    void add_triangle(const course::RoadSegment& segment, const course::RoadTriangle& triangle);
    void index_cells(const course::Road& road);
    void search_cell(int cell, unsigned wheel_mask, Search& search) const;

    RoadCells cells_;
    std::vector<std::uint32_t> cell_runs_;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> triangles_;
    std::vector<TriTest> tests_;
    std::vector<Face> faces_;
    SegmentLinks links_;
    bool small_ = true;
};

}  // namespace trov::sim::exact
