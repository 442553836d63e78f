#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trov::sample {

/// The road materials that the sample courses use.
enum class RoadMaterial : std::uint8_t {
    tarmac = 0,
    kerb = 1,
    grass = 2,
    gravel = 3,
    sand = 4,
    dirt = 5,
    paving = 7,
};

/// A straight or an arc of a course's centre line.
struct CoursePiece {
    /// In place of a length: whatever closes the lap. A course has two such straights or none.
    static constexpr double kFitted = -1;

    double length = 0;
    double radius = 0;  ///< Positive for a left turn, 0 for a straight.
    double rise = 0;
    double bank_degrees = 0;  ///< Leaning into the turn.

    static CoursePiece straight(double length);
    /// AI lines store headings in 4096ths of a turn, so multiples of 11.25 degrees come out best.
    static CoursePiece left(double radius, double degrees = 90);
    static CoursePiece right(double radius, double degrees = 90);

    CoursePiece rising(double metres) const;
    CoursePiece banked(double degrees) const;
};

/// A stretch whose triangles, from wall to wall, carry `course::road_flag` bits.
struct FlagZone {
    double from = 0;
    double to = 0;
    std::uint8_t flags = 0;
};

/// A closed course in metres. The lap starts and ends on a straight, with at least 100 m before
/// the first corner; no arc turns more than 90 degrees or is tighter than 40 m.
struct CourseSpec {
    std::string name;
    std::vector<CoursePiece> pieces;
    double road_width = 14;
    double run_off = 6;  ///< From the road's edge to the wall.
    RoadMaterial road = RoadMaterial::tarmac;
    RoadMaterial verge = RoadMaterial::grass;
    bool kerbs = true;
    /// A pit lane to the right of the start: needs straights of 160 m before the line and 200
    /// after.
    bool pits = false;
    bool wet_night = false;
    /// How many rows of triangles lie between two checkpoints; hills and banks want more.
    int rows_per_checkpoint = 2;
    /// Places on the start grid, two abreast behind the line.
    int grid_slots = 8;
    /// Without AI lines only the grid's places can be raced by other cars.
    bool ai_lines = true;
    std::vector<FlagZone> zones;
};

/// The same course with left and right turns exchanged.
CourseSpec mirrored(CourseSpec spec);

}  // namespace trov::sample
