/*
 * Carries each car through the collision part of a tick. `collide` lends the cars' motion to their
 * bodies, steps the bodies against walls and each other, copies the motion back, and only then
 * turns the responses into hits, which change the cars' mood and feedback. Bodies and cars share
 * their indices, so `build_bodies` must have run for the same field first. Hits pile up over the
 * steps of one tick until the owner clears them.
 */
#include "sim/race/contacts.h"

#include <tuple>

#include "sim/car/arithmetic.h"
#include "sim/car/special/pod.h"
#include "sim/collide/step.h"
#include "sim/race/flow/step/race_modes.h"

namespace trov::sim::exact {
namespace {

using collide::exact::Body;
using collide::exact::kCorners;
using collide::exact::Point;
using collide::exact::PointHold;
using collide::exact::Response;
using collide::exact::SavedCorner;

// It also sizes the room that `build_bodies` reserves.
constexpr int kPasses = 2;

// The impulses at which a hit counts as one.
constexpr F kFullCarImpulse = F(15000);
constexpr F kFullWallImpulse = F(50000);

void copy_in(Body& body, const Car& car) {
    body.car_x = car.pos.x;
    body.car_y = car.pos.y;
    body.car_z = car.pos.z;
    body.car_vx = car.vel.x;
    body.car_vy = car.vel.y;
    body.car_vz = car.vel.z;
    body.road_seg = car.road_seg;
    body.car_heading = car.heading;
    body.car_yaw_rate = car.yaw_rate;
}

// `rumble_out` points into the car itself, so it may be used only while the step runs; `collide`
// takes it away afterwards.
void lend_to_body(Body& body, Car& car) {
    copy_in(body, car);
    body.dt_in = car.dt;
    body.steer_pct = car.steer_pct;
    body.ghost = car.ghost != 0;
    body.control = car.control;
    body.rumble_out = &car.hit_rumble;
}

// The road segment goes into the body but is not written back from it.
void copy_out(const Body& body, Car& car) {
    car.pos = {body.car_x, body.car_y, body.car_z};
    car.vel = {body.car_vx, body.car_vy, body.car_vz};
    car.heading = body.car_heading;
    car.yaw_rate = body.car_yaw_rate;
}

}  // namespace

void feel_hit(Car& car, const Hit& hit) {
    // A wall hit arrives as a raw impulse and a car hit already divided by 15000. So a wall
    // impulse of 25000 gives 0.5, while a car impulse of 7500 arrives as 0.5 and doubles to 1.
    F strength = hit.kind == Hit::kWall ? hit.value / kFullWallImpulse : doubled(hit.value);
    strength = strength < kFifth(car.behaviour) ? kZero : at_most(strength, kOne);
    if (strength > car.feedback) {
        car.feedback = strength;
        car.hit_kind = hit.kind;
        car.hit_part = hit.part;
    }
}

void follow_pose(Body& body, const Car& car) {
    body.car_x = car.pos.x + car.vel.x * car.dt;
    body.car_y = car.pos.y + car.vel.y * car.dt;
    body.car_z = car.pos.z + car.vel.z * car.dt;
    body.car_heading = car.heading + car.yaw_rate * car.dt;
    body.ready = 0;
    for (Point& corner : body.points) {
        corner.flags = 0;
    }
}

void Contacts::build_bodies(std::span<const Car> cars, const CourseCollision& course) {
    // This comes before the loop because `build_body` hands the pointer on to each body.
    course_ = &course;
    bodies.resize(cars.size());
    contact.assign(cars.size(), 0);
    wall.assign(cars.size(), 0);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        bodies[i].behaviour = cars[i].behaviour;
        build_body(cars[i], i);
    }
    collide::exact::pair_tables(bodies);

    // Six cars get room for 24 responses and 48 hits, as an impact between two cars gives a hit to
    // each.
    const std::size_t most_responses = 2 * kPasses * cars.size();
    responses_.reserve(most_responses);
    pair_contacts.reserve(most_responses);
    hits.reserve(2 * most_responses);
}

void Contacts::build_body(const Car& car, std::size_t index) {
    const Params& p = car.p;
    Body& body = bodies[index];
    build(body, p.body_front, p.body_rear, p.body_width, p.mass, p.yaw_inertia, index);
    body.course = course_;
    copy_in(body, car);
}

void Contacts::collide(std::span<Car> cars, std::span<const std::uint8_t> posed, std::size_t first,
                       Conductor mode, const MoodTables& moods) {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        lend_to_body(bodies[i], cars[i]);
        // This must follow the lending, which would otherwise put back the pose from before the
        // tick.
        if (posed[i]) {
            follow_pose(bodies[i], cars[i]);
        }
    }

    responses_.clear();
    // With `first` above 0 the cars meet walls only, though all bodies are still lent and copied
    // back.
    if (first == 0 && !is_solo(mode)) {
        step_all(bodies, &responses_, kPasses);
    } else {
        for (std::size_t i = first; i < cars.size(); ++i) {
            step_walls(bodies, i, &responses_, kPasses);
        }
    }

    for (std::size_t i = 0; i < cars.size(); ++i) {
        Body& body = bodies[i];
        body.rumble_out = nullptr;
        // `contact` takes just the lowest bit of the two flags, while `wall` takes its flag whole.
        contact[i] = (body.wall_contact | body.pair_contact) & 1;
        wall[i] = body.wall_contact;
        if (!posed[i]) {
            copy_out(body, cars[i]);
        }
    }

    // An extra step adds to the list that the full step began. If that left 3 hits, the new ones
    // start at index 3, and the earlier ones are not felt twice.
    const std::size_t earlier_hits = hits.size();
    for (const Response& response : responses_) {
        list_hits(response);
    }
    for (const Hit& hit : std::span(hits).subspan(earlier_hits)) {
        hit_mood(cars[hit.car], moods, hit.kind, hit.part);
        hit_course_out(cars[hit.car], mode, hit.kind, hit.value);
        feel_hit(cars[hit.car], hit);
    }
}

void Contacts::list_hits(const Response& response) {
    // Sides are numbered after the corners, so side 2 becomes part 10. A response of kind `kWall`
    // names a corner and keeps its number.
    const int side = kCorners + response.part;
    if (response.kind != Response::kPair) {
        const int part = response.kind == Response::kWall ? response.part : side;
        hits.push_back({response.car, Hit::kWall, part, response.strength_f});
        return;
    }
    const F value = response.strength_f / kFullCarImpulse;
    hits.push_back({response.car, Hit::kCar, side, value});
    hits.push_back({response.other, Hit::kCar, response.other_part, value});
    pair_contacts.push_back({response.car, response.other, static_cast<float>(response.x),
                             static_cast<float>(response.y),
                             static_cast<float>(response.nx * -response.strength),
                             static_cast<float>(response.ny * -response.strength)});
}

// An index without a body leaves the snapshot as it was, `has_body` included.
void Contacts::save_body(std::size_t index, Snapshot& snapshot) const {
    if (index < bodies.size()) {
        for (int i = 0; i < kCorners; ++i) {
            snapshot.body[i] = {bodies[index].points[i], bodies[index].holds[i]};
        }
        snapshot.has_body = 1;
    }
}

void Contacts::restore_body(const Car& car, std::size_t index, const Snapshot& snapshot) {
    // The Japanese release keeps the outline that the body had.
    if (car.behaviour.follows(Rule::replay_lap_start_restore) != Program::ntsc_j) {
        // A rebuilt outline makes the pair tables stale, so both are renewed together.
        build_body(car, index);
        collide::exact::pair_tables(bodies);
    }
    for (int i = 0; snapshot.has_body && i < kCorners; ++i) {
        restore_corner(bodies[index].points[i], bodies[index].holds[i], snapshot.body[i]);
    }
}

/// The corner keeps its place on the outline. A snapshot may come from a file, so it lets go of any
/// wall or body that this race does not have.
void Contacts::restore_corner(Point& corner, PointHold& hold, const SavedCorner& saved) const {
    // The tuple holds copies, taken before the saved corner overwrites the four values.
    const auto shape = std::tuple(corner.x, corner.y, hold.ux, hold.uy);
    corner = saved.point;
    hold = saved.hold;
    std::tie(corner.x, corner.y, hold.ux, hold.uy) = shape;
    // The cast turns a wall of -1 into a huge number, so a corner without a wall takes this branch
    // too.
    if (static_cast<std::size_t>(hold.wall) >= course_->wall_count()) {
        corner.flags &= ~Point::kOnWall;
        hold.wall = -1;
    }
    if (static_cast<std::size_t>(hold.contact_body) >= bodies.size() ||
        static_cast<unsigned>(hold.contact_edge) >= kCorners) {
        // Body 0 and edge 0 are real ones, so it is the cleared flag that says nothing is held.
        corner.flags &= ~Point::kOnBody;
        hold.contact_body = hold.contact_edge = 0;
    }
}

}  // namespace trov::sim::exact
