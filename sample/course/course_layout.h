#pragma once

#include <vector>

#include "core/maths/vec.h"
#include "sample/course/course_spec.h"

namespace trov::sample {

/// A place on the centre line. Vectors are in the course frame (y up) and level.
struct CoursePose {
    Vec3 position;
    Vec3 forward;
    Vec3 right;
    double heading = 0;  ///< Forward is (-sin h, 0, -cos h); it grows in a left turn.
    double radius = 0;   ///< Positive in a left turn, 0 on a straight.
    double tilt = 0;     ///< Metres of rise for each metre to the right.
};

/// What a quad of the ground is for, which tells how to paint it.
enum class GroundKind { road, kerb, verge, pit_lane };

struct GroundPatch {
    GroundKind kind = GroundKind::road;
    RoadMaterial material = RoadMaterial::tarmac;
    std::uint8_t flags = 0;
};

struct CourseWall {
    enum class Kind { left, right, pit_island };
    struct Point {
        Vec3 position;  ///< At the wall's foot.
        double distance = 0;
    };

    Kind kind = Kind::left;
    /// A closed loop with the road on its left, seen from above.
    std::vector<Point> points;
};

/// The geometry of a course, for the road block and for whatever is built around it. A place is
/// a distance along the centre line, which wraps around the lap, and a lateral offset, positive to
/// the driver's right.
///
/// The ground is a mesh of quads between the `rows` and the `columns`; each quad is split along
/// the diagonal from its near right to its far left corner.
class CourseLayout {
public:
    static constexpr double kKerbWidth = 1.2;
    static constexpr double kLaneOffset = 2.5;

    struct Piece : CoursePiece {
        double start = 0;  ///< The distance at which it begins, and the pose there.
        double x = 0, y = 0, z = 0;
        double heading = 0;
    };

    struct Place {
        double distance = 0;
        double lateral = 0;
    };

    /// Throws std::invalid_argument when the pieces do not close.
    explicit CourseLayout(CourseSpec spec);

    const CourseSpec& spec() const { return spec_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    double length() const { return length_; }
    double half_width() const { return spec_.road_width / 2; }
    /// How far the ground reaches to either side, which is a little beyond the walls.
    double reach() const { return columns_.back(); }

    /// Into 0 .. length.
    double wrap(double distance) const;
    /// Into -length / 2 .. length / 2.
    double from_start_line(double distance) const;

    CoursePose pose(double distance) const;
    /// A point of the smooth surface, for any offset.
    Vec3 at(double distance, double lateral) const;
    /// The same on the mesh that the cars drive on, which cuts arcs short by a few centimetres.
    Vec3 ground(double distance, double lateral) const;
    GroundPatch patch(double distance, double lateral) const;
    /// The place of the nearest centre-line point, to keep scenery off other parts of the lap.
    Place locate(float x, float z) const;

    /// Distances from 0 to the length, both included. Every checkpoint lies on a row.
    const std::vector<double>& rows() const { return rows_; }
    /// Lateral offsets from left to right.
    const std::vector<double>& columns() const { return columns_; }
    std::vector<double> checkpoints() const;

    /// The lateral offsets of the outer walls.
    double left_wall() const { return -half_width() - spec_.run_off; }
    double right_wall(double distance) const;
    std::vector<CourseWall> walls() const;

    /// Where a car's nose stands; slot 0 is the pole.
    Place grid_slot(int slot) const;

private:
    void place_pieces();
    void fit_straights();
    void cut_rows();
    void cut_columns();
    const Piece& piece_at(double distance) const;
    double tilt_at(double distance) const;
    bool beside_pits(double distance) const;
    CourseWall pit_island() const;

    CourseSpec spec_;
    std::vector<Piece> pieces_;
    Piece end_;  ///< Where the last piece leads.
    double length_ = 0;
    std::vector<double> rows_;
    std::vector<double> columns_;
};

}  // namespace trov::sample
