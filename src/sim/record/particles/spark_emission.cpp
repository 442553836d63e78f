// Where a car's underside meets the road.

#include "sim/car/arithmetic.h"
#include "sim/car/drawn.h"
#include "sim/course/course_query.h"
#include "sim/program/maths/vu0.h"
#include "sim/record/particles/sparks.h"
#include "sim/record/particles/vectors.h"

namespace trov::sim::exact {
namespace {

// Holds the points p for which dot(normal, p) + d = 0.
struct Plane {
    Vec3 normal;
    F d;

    F height_under(const Vec3& point) const { return plane_height(normal, d, point.x, point.z); }
};

/// A car's pose as it is drawn this tick.
class DrawnPose {
public:
    // Keeps a reference, so the car must outlive the pose.
    DrawnPose(const Car& car, F rad_to_deg) : car_(car), rad_to_deg_(rad_to_deg) {}

    Vu0Matrix body() const {
        const Vec3 origin = point(car_.draw_pos_prev, car_.draw_pos);
        Vu0Matrix matrix = Vu0Matrix::identity();
        matrix.translate(origin.x, origin.y, origin.z);
        orient(matrix, degrees(car_.prev.pitch, car_.pitch), degrees(car_.prev.roll, car_.roll));
        return matrix;
    }

    // Row 1 of the turned matrix is the up axis and serves as the normal; d is chosen so that the
    // plane passes through the drawn ground point. Level ground at height 2 gives (0, 1, 0) and
    // -2.
    Plane ground() const {
        Vu0Matrix matrix = Vu0Matrix::identity();
        orient(matrix, degrees(car_.prev.ground_pitch, car_.ground_pitch),
               degrees(car_.prev.ground_roll, car_.ground_roll));
        const Vec3& normal = matrix.rows[1];
        return {normal, -dot(normal, point(car_.draw_ground_prev, car_.draw_ground))};
    }

private:
    F degrees(F previous, F present) const {
        return drawn(previous, present, car_.flow) * rad_to_deg_;
    }

    Vec3 point(const DrawPoint& previous, const DrawPoint& present) const {
        return {drawn(previous.x, present.x, car_.flow), drawn(previous.h, present.h, car_.flow),
                drawn(previous.z, present.z, car_.flow)};
    }

    // Turns don't commute, so heading, pitch and roll must stay in this order, for body and ground
    // alike.
    void orient(Vu0Matrix& matrix, F pitch, F roll) const {
        matrix.rotate_y(degrees(car_.prev.heading, car_.heading));
        matrix.rotate_x(pitch);
        matrix.rotate_z(-roll);
    }

    const Car& car_;
    F rad_to_deg_;
};

bool is_paved(std::uint16_t material) {
    return material == 0 || material == 1 || material == 7 || material == 9;
}

}  // namespace

void Sparks::emit(const Car& car, std::span<const SparkPoint> points, const CourseQuery& course,
                  bool is_drawn, Vu0Random& random) {
    const Vec3 velocity = course_velocity(car);
    // Comparing squares avoids a root: 100 km/h becomes 10000 * 0.0772, about 772, which is 27.8
    // m/s squared. The early returns take no random draws.
    if (!is_drawn || points.empty() ||
        dot(velocity, velocity) < (rules.min_speed * rules.min_speed) * rules.kmh_sq) {
        return;
    }
    const DrawnPose pose(car, rules.rad_to_deg);
    const Vu0Matrix body = pose.body();

    Ground sample{};
    sample.x = body.rows[3].x;
    sample.h = body.rows[3].y;
    sample.z = body.rows[3].z;
    sample.seg = car.road_seg;
    std::uint16_t material = 0;
    course.ground(sample, &material);
    if (sample.miss || !is_paved(material)) {
        return;
    }

    // One query at the body's origin serves the whole car, so the points are measured against this
    // flat plane, not the road right below them.
    const Plane road{sample.normal, sample.plane_d};
    for (const SparkPoint& point : points) {
        const Vec3 at = body.point(point.x, point.y, point.z);
        const F road_height = road.height_under(at);
        if (at.y >= road_height) {
            continue;
        }
        // At 200 per metre, 0.05 m gives 10 sparks; 0.01 m gives 2, raised to 5; 0.2 m gives 40,
        // cut to 20.
        const int count = std::clamp(ee::to_int((road_height - at.y) * rules.count_per_depth),
                                     rules.count_min, rules.count_max);
        // Depth is judged against the road, but with car_plane set the sparks start from and
        // bounce off the car's own ground plane.
        const Plane floor = rules.car_plane ? pose.ground() : road;
        burst({at.x, floor.height_under(at) + rules.emit_height, at.z}, velocity, floor.normal,
              floor.d, count, random);
    }
}

}  // namespace trov::sim::exact
