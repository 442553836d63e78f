// The collision step on its own: a car that strikes a wall, one pressed along it, and two cars
// side by side or nose to tail pressed into each other, each row stepped for a few ticks.

#include <array>
#include <string>

#include "sim/collide/contacts.h"
#include "sim/collide/motion.h"
#include "sim/collide/plane.h"
#include "sim/collide/response.h"
#include "sim/collide/step.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/support/collide/walled_lane.h"

namespace trov::test {

using ee::F;
using sim::collide::exact::Body;
using sim::collide::exact::Edge;
using sim::collide::exact::Point;
using sim::collide::exact::Response;

namespace {

constexpr float kHalfWidth = 6;
constexpr int kWallStep = 20;
constexpr int kWallReach = 2000;
constexpr int kPasses = 2;  // as a race steps its cars

const WalledLane& lane() {
    static const WalledLane kLane(kHalfWidth, kWallReach, kWallStep);
    return kLane;
}

/// A car's outline, mass and state at the start of a row, as operands in this order.
struct CarRow {
    F x, y, heading, vx, vy, vz, yaw_rate, front, mass, yaw_inertia;

    static constexpr std::size_t kCount = 10;
    static constexpr std::size_t kVy = 4;  ///< where `vy` lies in a row

    static CarRow of(std::span<const std::uint32_t> row) {
        return {ee::bits(row[0]), ee::bits(row[1]), ee::bits(row[2]), ee::bits(row[3]),
                ee::bits(row[4]), ee::bits(row[5]), ee::bits(row[6]), ee::bits(row[7]),
                ee::bits(row[8]), ee::bits(row[9])};
    }

    void append_to(Patterns& row) const {
        for (const F value : {x, y, heading, vx, vy, vz, yaw_rate, front, mass, yaw_inertia}) {
            row.push_back(value.bits);
        }
    }
};

CarRow draw_car(Operands& draw, double x_low, double x_high, double y, double vx_low,
                double vx_high) {
    CarRow car;
    car.x = draw.between(x_low, x_high);
    car.y = draw.between(y - 2, y + 2);
    car.heading = draw.either_sign(0.01, 0.7);
    car.vx = draw.between(vx_low, vx_high);
    car.vy = draw.between(8, 45);
    car.vz = draw.either_sign(0.05, 3);
    car.yaw_rate = draw.either_sign(0.01, 1.2);
    car.front = draw.between(1.9, 2.6);
    car.mass = draw.between(850, 1650);
    car.yaw_inertia = draw.between(1300, 2600);
    return car;
}

Body& add_body(std::vector<Body>& bodies, const CarRow& car) {
    Body& body = bodies.emplace_back();
    const int index = static_cast<int>(bodies.size()) - 1;
    build(body, car.front, F(2), F(2), car.mass, car.yaw_inertia, index);
    body.course = &lane();
    body.dt_in = ee::from_host(1 / 60.0f);
    body.car_x = car.x;
    body.car_y = car.y;
    body.car_heading = car.heading;
    body.car_vx = car.vx;
    body.car_vy = car.vy;
    body.car_vz = car.vz;
    body.car_yaw_rate = car.yaw_rate;
    return body;
}

/// The car's own motion between steps, as the race copies it in: it keeps steering into what it
/// leans on, and its body keeps rising or falling on its springs.
void press(Body& body, const CarRow& car) {
    body.car_vx = car.vx;
    body.car_vz = car.vz;
}

constexpr std::size_t kStateFields = 8;

void take_state(const Body& body, Patterns& out) {
    for (const F value : {body.car_x, body.car_y, body.car_heading, body.car_vx, body.car_vy,
                          body.car_vz, body.car_yaw_rate, body.impact}) {
        out.push_back(value.bits);
    }
}

/// Steps the bodies for `ticks`, pressing them with `pressed` first when it is set, and takes
/// every body's state after each tick of `taken`.
Patterns step_and_take(std::vector<Body>& bodies, std::span<const CarRow> cars, bool pressed,
                       std::span<const int> taken) {
    sim::collide::exact::pair_tables(bodies);
    Patterns out;
    std::vector<Response> responses;
    int tick = 0;
    for (const int until : taken) {
        for (; tick < until; ++tick) {
            for (std::size_t i = 0; i < bodies.size() && pressed; ++i) {
                press(bodies[i], cars[i]);
            }
            step_all(bodies, &responses, kPasses);
        }
        for (const Body& body : bodies) {
            take_state(body, out);
        }
    }
    out.push_back(static_cast<std::uint32_t>(responses.size()));
    for (const Response& response : responses) {
        out.push_back(response.strength_f.bits);
    }
    return out;
}

// A car a little way off the right-hand wall, heading for it.
Patterns strike_operands(Operands& draw) {
    Patterns row;
    draw_car(draw, 2.6, 4.4, 0, 4, 30).append_to(row);
    return row;
}

constexpr std::array kStrikeTicks{2, 6, 14, 30};

Patterns strike(std::span<const std::uint32_t> row) {
    const CarRow car = CarRow::of(row);
    std::vector<Body> bodies;
    add_body(bodies, car);
    return step_and_take(bodies, {&car, 1}, false, kStrikeTicks);
}

Patterns slide(std::span<const std::uint32_t> row) {
    const CarRow car = CarRow::of(row);
    std::vector<Body> bodies;
    add_body(bodies, car);
    return step_and_take(bodies, {&car, 1}, true, kStrikeTicks);
}

// Two cars whose outlines nearly touch, the first closing on the second: side by side, or the
// first just behind the second.
Patterns pair_operands(Operands& draw) {
    Patterns row;
    const bool abreast = draw.choice(2) == 0;
    row.push_back(abreast);
    if (abreast) {
        draw_car(draw, -2.4, -1.9, 0, 0.5, 6).append_to(row);
        draw_car(draw, 0.2, 0.6, 0, -6, -0.5).append_to(row);
    } else {
        draw_car(draw, -0.6, 0.6, -4.6, -1, 1).append_to(row);
        draw_car(draw, -0.6, 0.6, 0, -1, 1).append_to(row);
    }
    return row;
}

constexpr std::array kPairTicks{1, 3, 8, 20};

Patterns pair(std::span<const std::uint32_t> row) {
    const std::array cars{CarRow::of(row.subspan(1)), CarRow::of(row.subspan(1 + CarRow::kCount))};
    std::vector<Body> bodies;
    for (const CarRow& car : cars) {
        add_body(bodies, car);
    }
    if (row[0] == 0) {
        // Nose to tail, the one behind gains on the one ahead.
        bodies[0].car_vy = bodies[1].car_vy + ee::bits(0x40A3D70B);  // 5.12 m/s
    }
    return step_and_take(bodies, cars, true, kPairTicks);
}

// One corner of a car against the right-hand wall, answered once: every product of the wall's
// impulse and friction meets a fresh pair of operands on every row.
constexpr int kImpulseWall = kWallReach / kWallStep;  // the segment from y = 0
constexpr std::size_t kImpulseSpeed = CarRow::kCount + 2;

Patterns impulse_operands(Operands& draw) {
    Patterns row;
    // Heavier cars too, whose friction the mass does not cap.
    CarRow car = draw_car(draw, 3.4, 4.6, 8, -30, 30);
    car.mass = draw.between(850, 40000);
    car.append_to(row);
    row.push_back(draw.choice(sim::collide::exact::kCorners));
    row.push_back(draw.either_sign(0.001, 0.2).bits);  // the wall's slant, as a sine
    row.push_back(draw.between(0.1, 18).bits);         // the car's speed toward the wall
    if (draw.choice(2) == 0) {
        // A slow graze, whose friction shows in the velocity's last places.
        row[CarRow::kVy] = draw.either_sign(0.05, 2).bits;
        row[kImpulseSpeed] = draw.between(0.01, 0.6).bits;
    }
    return row;
}

Patterns impulse(std::span<const std::uint32_t> row) {
    const CarRow car = CarRow::of(row);
    std::vector<Body> bodies;
    Body& body = add_body(bodies, car);
    body.start = {car.x, car.y, F(0), car.heading};
    start_points(body);
    body.vel_x = ee::bits(row[kImpulseSpeed]);
    body.vel_y = car.vy;
    body.vel_z = car.vz;
    body.yaw_rate = car.yaw_rate;
    body.hit_point = static_cast<std::int32_t>(row[CarRow::kCount]);
    body.hit_wall = kImpulseWall;
    const F slant = ee::bits(row[CarRow::kCount + 1]);
    body.wall_dir_x = slant;
    body.wall_dir_y = ee::sqrt(ee::kOne - slant * slant);
    std::vector<Response> responses;
    sim::collide::exact::fn::point_response(body, &responses);
    Patterns out;
    for (const F value : {body.vel_x, body.vel_y, body.vel_z, body.yaw_rate, body.start.x,
                          body.start.y, body.impact, responses.at(0).strength_f}) {
        out.push_back(value.bits);
    }
    return out;
}

// A corner of one car against a side of another, answered once: the pair's impulse, the turn it
// gives each car and the gap it closes, with every product meeting a fresh pair of operands on
// every row, where the races meet a few dozen impacts.
enum PairImpulseOperand : std::size_t {
    kStruckCar = 0,
    kStrikingCar = CarRow::kCount,
    kStruckEdge = 2 * CarRow::kCount,
    kStrikingCorner,
    kAlongEdge,   ///< where the corner meets the side, as a share of its length
    kBeyondEdge,  ///< how far outside the side the corner stands, in metres
    kPairImpulseOperands,
};

Patterns pair_impulse_operands(Operands& draw) {
    Patterns row;
    for (int car = 0; car < 2; ++car) {
        CarRow drawn = draw_car(draw, -1, 1, 0, -40, 40);
        drawn.heading = draw.either_sign(0.01, 3.1);
        drawn.vy = draw.either_sign(0.1, 40);
        // Heavy cars too, whose softness the turn of the contact point decides nearly alone.
        drawn.mass = draw.choice(2) == 0 ? draw.between(850, 1650) : draw.between(8000, 60000);
        drawn.append_to(row);
    }
    row.push_back(draw.choice(sim::collide::exact::kCorners));
    row.push_back(draw.choice(sim::collide::exact::kCorners));
    row.push_back(draw.between(0.02, 0.98).bits);
    row.push_back(draw.either_sign(0.001, 0.08).bits);
    return row;
}

/// Puts the striking car where its corner stands just off the struck car's side, as the sweep
/// leaves a pair that has met.
void place_striker(Body& striker, const Body& struck, const Point& corner, F beyond) {
    using sim::collide::exact::Rotation;
    using sim::collide::exact::Vec2;
    const Edge& edge = struck.edges[struck.pair_edge];
    const Rotation struck_turn = Rotation::of(struck.start.heading);
    const Rotation striker_turn = Rotation::of(striker.start.heading);
    const Vec2 at =
        position(struck.start) + struck_turn.apply({struck.pair_at_x, struck.pair_at_y});
    const Vec2 normal = struck_turn.apply({edge.nx, edge.ny});
    const Vec2 centre = (at - striker_turn.apply({corner.x, corner.y})) + beyond * normal;
    striker.start.x = centre.x;
    striker.start.y = centre.y;
    start_points(striker);
}

/// A body placed where the car stands and moving on the ground as the car does.
Body& add_moving_body(std::vector<Body>& bodies, const CarRow& car) {
    Body& body = add_body(bodies, car);
    body.start = {car.x, car.y, F(0), car.heading};
    start_points(body);
    body.vel_x = car.vx;
    body.vel_y = car.vy;
    return body;
}

Patterns pair_impulse(std::span<const std::uint32_t> row) {
    std::vector<Body> bodies;
    for (const std::size_t first : {kStruckCar, kStrikingCar}) {
        const CarRow car = CarRow::of(row.subspan(first));
        add_moving_body(bodies, car).yaw_rate = car.yaw_rate;
    }
    Body& struck = bodies[0];
    struck.pair_other = 1;
    struck.pair_edge = static_cast<std::int32_t>(row[kStruckEdge]);
    struck.pair_corner = static_cast<std::int32_t>(row[kStrikingCorner]);
    const Edge& edge = struck.edges[struck.pair_edge];
    const F along = ee::bits(row[kAlongEdge]);
    struck.pair_at_x = edge.x0 + along * (edge.x1 - edge.x0);
    struck.pair_at_y = edge.y0 + along * (edge.y1 - edge.y0);
    place_striker(bodies[1], struck, bodies[1].points[struck.pair_corner],
                  ee::bits(row[kBeyondEdge]));

    std::vector<Response> responses;
    sim::collide::exact::fn::pair_response(bodies, 0, &responses);
    Patterns out;
    for (const Body& body : bodies) {
        for (const F value :
             {body.vel_x, body.vel_y, body.yaw_rate, body.start.x, body.start.y, body.impact}) {
            out.push_back(value.bits);
        }
    }
    out.push_back(responses.at(0).strength_f.bits);
    return out;
}

// A corner of one car resting on a side of another, kept there or let go: the side's length and
// where along it the corner lies, at its ends too, where the corner slides off.
enum PersistOperand : std::size_t {
    kResting = 0,
    kRestingOn = CarRow::kCount,
    kRestingCorner = 2 * CarRow::kCount,
    kSide,
    kAlongSide,   ///< where the corner lies along the side, as a share of its length
    kBesideSide,  ///< how far outside the side it stands, in metres
    kPersistOperands,
};

Patterns persist_operands(Operands& draw) {
    Patterns row = pair_impulse_operands(draw);
    // A third at each end of the side, within a few of the share's places.
    const std::uint32_t where = draw.choice(3);
    if (where != 2) {
        const F end = where == 0 ? draw.between(1e-7, 1e-5) : draw.near(1, 4);
        row[kAlongSide] = (draw.choice(4) == 0 ? -end : end).bits;
    }
    return row;
}

Patterns persist(std::span<const std::uint32_t> row) {
    std::vector<Body> bodies;
    for (const std::size_t first : {kResting, kRestingOn}) {
        add_moving_body(bodies, CarRow::of(row.subspan(first)));
    }
    Body& resting_on = bodies[1];
    resting_on.pair_edge = static_cast<std::int32_t>(row[kSide]);
    const Edge& edge = resting_on.edges[resting_on.pair_edge];
    const F along = ee::bits(row[kAlongSide]);
    resting_on.pair_at_x = edge.x0 + along * (edge.x1 - edge.x0);
    resting_on.pair_at_y = edge.y0 + along * (edge.y1 - edge.y0);
    Body& resting = bodies[0];
    Point& corner = resting.points[row[kRestingCorner]];
    place_striker(resting, resting_on, corner, ee::bits(row[kBesideSide]));
    corner.flags |= Point::kOnBody;
    resting.holds[row[kRestingCorner]].contact_body = 1;
    resting.holds[row[kRestingCorner]].contact_edge = resting_on.pair_edge;

    sim::collide::exact::fn::persist(bodies, 0);
    Patterns out;
    for (const Body& body : bodies) {
        for (const F value : {body.start.x, body.start.y, body.vel_x, body.vel_y}) {
            out.push_back(value.bits);
        }
    }
    out.push_back(corner.flags);
    return out;
}

std::string describe_persist(std::size_t output) {
    constexpr std::array<std::string_view, 4> kFields{"start.x", "start.y", "vel_x", "vel_y"};
    if (output < 2 * kFields.size()) {
        return (output < kFields.size() ? "the resting car's " : "the other car's ") +
               std::string(kFields[output % kFields.size()]);
    }
    return "the corner's flags";
}

std::string describe_pair_impulse(std::size_t output) {
    constexpr std::size_t kPerCar = 6;
    constexpr std::array<std::string_view, kPerCar> kFields{"vel_x",   "vel_y",   "yaw_rate",
                                                            "start.x", "start.y", "impact"};
    if (output < 2 * kPerCar) {
        const std::string car = output < kPerCar ? "the struck car's " : "the striking car's ";
        return car + std::string(kFields[output % kPerCar]);
    }
    return output == 2 * kPerCar ? "strength" : "output " + std::to_string(output);
}

std::string describe_impulse(std::size_t output) {
    constexpr std::array<std::string_view, 8> kOutputs{"vel_x",   "vel_y",   "vel_z",  "yaw_rate",
                                                       "start.x", "start.y", "impact", "strength"};
    return describe_output(kOutputs, output);
}

/// Each body's state after each tick taken, then the count of impacts and their strengths.
std::string describe(std::size_t output, std::size_t bodies, std::span<const int> taken) {
    constexpr std::array<std::string_view, kStateFields> kFields{"x",  "y",  "heading",  "vx",
                                                                 "vy", "vz", "yaw rate", "impact"};
    const std::size_t states = bodies * taken.size() * kStateFields;
    if (output < states) {
        const std::size_t tick = output / (bodies * kStateFields);
        const std::size_t body = output / kStateFields % bodies;
        return "car " + std::to_string(body) + "'s " + std::string(kFields[output % kStateFields]) +
               " after tick " + std::to_string(taken[tick]);
    }
    if (output == states) {
        return "the count of impacts";
    }
    return "the strength of impact " + std::to_string(output - states - 1);
}

std::string describe_one(std::size_t output) {
    return describe(output, 1, kStrikeTicks);
}

std::string describe_pair(std::size_t output) {
    return describe(output, 2, kPairTicks);
}

}  // namespace

const BitSite kWallStrike{"wall_strike", describe_one, strike_operands, strike, 1024};
const BitSite kWallSlide{"wall_slide", describe_one, strike_operands, slide, 512};
const BitSite kWallImpulse{"wall_impulse", describe_impulse, impulse_operands, impulse, 8192};
const BitSite kCarContact{"car_contact", describe_pair, pair_operands, pair, 2048};
const BitSite kPairPersist{"pair_persist", describe_persist, persist_operands, persist, 32768};
const BitSite kPairImpulse{"pair_impulse", describe_pair_impulse, pair_impulse_operands,
                           pair_impulse, 32768};

}  // namespace trov::test
