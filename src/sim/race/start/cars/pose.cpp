/*
 * Places a car on the road in two passes. pose() first sets it level at the ground under its
 * middle, which gives hub positions for finding the ground below each wheel. lean_with_ground()
 * then tilts the car to the ground and works out its axes, height and hubs again.
 */
#include "sim/race/start/cars/pose.h"

#include "sim/car/arithmetic.h"
#include "sim/car/axes.h"
#include "sim/car/chassis/attitude.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/chassis/suspension.h"
#include "sim/course/course_query.h"
#include "sim/program/maths/rule_maths.h"
#include "sim/race/flow/progress.h"

namespace trov::sim::exact {
namespace {

/// A wheel over no road stands as high as the ground under the car's middle.
void find_wheel_ground(Car& car, int wheel, const CourseQuery& query, F body_ground) {
    Wheel& w = car.w[wheel];
    Ground& g = car.g[wheel];
    // The course query has its height in h and its z against the car's y, hence the swap and the
    // minus sign.
    g.x = car.pos.x + w.hub.x;
    g.h = car.pos.z + w.hub.z;
    g.z = -(car.pos.y + w.hub.y);
    g.seg = car.road_seg;
    query.ground(g);
    w.ground0 = w.ground = g.miss ? body_ground + w.hub.z : g.height;
    w.surface = static_cast<std::uint8_t>(surface_index(g));
    w.x25 = g.x32;
    w.surface_flags = g.flags;
}

void rest_wheel(Car& car, int wheel) {
    const Params& p = car.p;
    const int axle = axle_of(wheel);
    Wheel& w = car.w[wheel];
    w.smoke_count = 0;
    w.load = w.peak_force = kHalf * (axle == 0 ? p.xe54 : p.xe58) + p.susp[axle].preload;
    w.susp = p.susp[axle].x_static;
    w.steer = wheel_steer_angle(p, wheel, kZero);
    w.camber = wheel_camber(p, wheel, kZero, kZero);
    w.half_track = hub_half_track(car.behaviour, p, wheel, kZero);
}

void lean_with_ground(Car& car) {
    const Params& p = car.p;
    ground_frame(car);
    // The car also leans by its ride heights: 0.10 in front, 0.13 behind and a wheelbase of 2.5
    // add atan2(-0.03, 2.5), about -0.012 radians.
    car.pitch =
        car.ground_pitch + atan2(car.behaviour, p.ride_height[0] - p.ride_height[1], p.wheelbase);
    car.roll = car.ground_roll;
    // The axes must follow the new angles, as the height uses car.up and the hubs turn with the
    // body.
    body_axes(car);
    car.pos.z = car.ground_pos.z + car.up.z * p.cog_height;
    hub_offsets(car);
}

}  // namespace

void pose(Car& car, const StartRace& race, const Placement& place) {
    const Ground under = race.query->ground_at(place.x, place.height, -place.y, place.segment);
    car.pos = {place.x, place.y, under.height + car.p.cog_height};
    car.pitch = car.roll = kZero;
    car.heading = place.heading;
    car.road_seg = under.seg;
    body_axes(car);
    hub_offsets(car);

    // Cleared first, so that a single wheel on the pit lane is enough to set it again.
    car.x535 &= ~kCarInPitLane;
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        find_wheel_ground(car, wheel, *race.query, under.height);
        if (race.pits && (car.w[wheel].surface_flags & course::road_flag::pit_lane)) {
            car.x535 |= kCarInPitLane;
        }
        rest_wheel(car, wheel);
    }
    lean_with_ground(car);
    car.f3e4 = race_progress(car, race.mode, *race.query);
}

}  // namespace trov::sim::exact
