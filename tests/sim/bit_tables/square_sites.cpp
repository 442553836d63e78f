// Cars square to the walls and to each other, on a grid of exact places and speeds: a car that
// ends a tick with its side exactly on a wall, two cars whose sides or ends line up exactly, a
// corner that stops exactly on another car's side or on a joint between two segments. Drawn
// values almost never meet a comparison on its equality; these rows meet many of them on every
// tick, so that a comparison made strict, or strict made lax, shows at once.

#include <array>
#include <string>

#include "sim/collide/motion.h"
#include "sim/collide/response.h"
#include "sim/collide/step.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/support/collide/walled_lane.h"

namespace trov::test {

using ee::F;
using sim::collide::exact::Body;
using sim::collide::exact::kCorners;
using sim::collide::exact::Point;
using sim::collide::exact::Response;

namespace {

constexpr float kHalfWidth = 6;  // the walls stand at x = +-6, in segments 20 m long
constexpr int kPasses = 2;       // as a race steps its cars
constexpr std::array kTakenTicks{1, 2, 4, 8};
// A tick of 1/64 s, so that a speed of 2 m/s moves a car by exactly one place of the grid.
constexpr std::uint32_t kTick = 0x3C800000;
constexpr double kPlace = 1 / 32.0;  // the grid's place, in metres

const WalledLane& lane() {
    static const WalledLane kLane(kHalfWidth, 400, 20);
    return kLane;
}

constexpr std::array kPrograms{sim::Program::ntsc_u, sim::Program::ntsc_j, sim::Program::vexlin1,
                               sim::Program::vexlin4};

enum Kind : std::uint32_t { kAtWall, kAbreast, kNoseToTail, kKinds };

/// A car's outline. The widest has its corners cut by more than half a metre, so that a corner
/// that far into a wall has its neighbour still outside it. The round one, 2.5 m wide and 1.40625 m
/// either way of its centre, has its farthest corners exactly 51/32 m from it where the fifth of
/// its width is rounded, so that its swept box too lies on the grid, and two boxes can just touch.
struct Shape {
    double width, front, rear;
    bool round;
};

constexpr std::array kShapes{
    Shape{2, 2, 2, false},     Shape{2, 2.5, 2, false}, Shape{2.5, 2, 2, false},
    Shape{2.5, 2.5, 2, false}, Shape{3, 2.5, 2, false}, Shape{2.5, 1.40625, 1.40625, true},
};

/// The grid places between two round cars whose boxes just touch, side by side and end to end.
constexpr int kBoxesTouchAbreast = 22;
constexpr int kBoxesTouchEndToEnd = 12;

/// The operands of a row, in this order: the shapes, then each car's place and speed.
enum Operand : std::size_t {
    kind,
    program,
    width,
    front,
    rear,
    pressed,  ///< whether each car keeps its speed from tick to tick, pressing on what it meets
    kFirstCar,
};

struct Car {
    F x, y, vx, vy, vz;
    static constexpr std::size_t kCount = 5;
};

constexpr std::size_t kOperands = kFirstCar + 2 * Car::kCount;

F exact(double value) {
    return ee::from_host(static_cast<float>(value));
}

/// A whole number of grid places from `from`, between `low` and `high` places.
F on_grid(Operands& draw, double from, int low, int high) {
    const int places =
        low + static_cast<int>(draw.choice(static_cast<std::uint32_t>(high - low + 1)));
    return exact(from + places * kPlace);
}

/// A speed that moves a car a whole number of places a tick, between `low` and `high`.
F grid_speed(Operands& draw, int low, int high) {
    const int places =
        low + static_cast<int>(draw.choice(static_cast<std::uint32_t>(high - low + 1)));
    return F(2 * places);
}

void append(Patterns& row, const Car& car) {
    for (const F value : {car.x, car.y, car.vx, car.vy, car.vz}) {
        row.push_back(value.bits);
    }
}

Car car_of(std::span<const std::uint32_t> row) {
    return {ee::bits(row[0]), ee::bits(row[1]), ee::bits(row[2]), ee::bits(row[3]),
            ee::bits(row[4])};
}

/// A rising or falling body, or one at rest on its springs.
F vertical(Operands& draw) {
    constexpr std::array kSpeeds{0.0, 1.0, -1.0, 0.5};
    return exact(kSpeeds[draw.choice(kSpeeds.size())]);
}

/// Near the right-hand wall, a whole number of places short of it or on it, heading for it at
/// a speed that ends the tick short of it, on it or through it; its corners on a segment's
/// joint or a few places from one.
void at_wall(Operands& draw, double half, Patterns& row) {
    // One in four starts half a metre into the wall, give or take a place, where the sweep
    // meets nothing and the push-out takes the car back out as deep as it takes a corner.
    const bool inside = draw.choice(4) == 0;
    const int short_of =
        inside ? static_cast<int>(draw.choice(3)) - 17 : static_cast<int>(draw.choice(7));
    Car car;
    car.x = exact(kHalfWidth - half - short_of * kPlace);
    car.y = on_grid(draw, -3, 0, 160);
    car.vx = inside ? grid_speed(draw, -2, 2) : grid_speed(draw, short_of - 1, short_of + 3);
    car.vy = grid_speed(draw, -4, 32);
    car.vz = vertical(draw);
    append(row, car);
    append(row, car);  // not stepped
}

/// The gap between two cars in grid places: a few either way of nothing, or for round cars, as
/// often a few either way of where their boxes touch.
int gap(Operands& draw, bool round, int touch) {
    const int from = round && draw.choice(2) == 0 ? touch - 2 : -2;
    return from + static_cast<int>(draw.choice(7));
}

/// Side by side, the gap between them a few places either way of nothing, closing.
void abreast(Operands& draw, double half, bool round, Patterns& row) {
    Car left;
    left.x = on_grid(draw, -1.5, -16, 0);
    left.y = on_grid(draw, 0, -8, 8);
    left.vx = grid_speed(draw, 0, 3);
    left.vy = grid_speed(draw, 0, 16);
    left.vz = vertical(draw);
    Car right;
    const int apart = gap(draw, round, kBoxesTouchAbreast);
    right.x = exact(ee::to_host(left.x) + 2 * half + apart * kPlace);
    right.y = on_grid(draw, ee::to_host(left.y), -80, 80);
    right.vx = grid_speed(draw, -3, 0);
    right.vy = grid_speed(draw, 0, 16);
    right.vz = vertical(draw);
    append(row, left);
    append(row, right);
}

/// One just behind the other, the gap a few places either way of nothing, the one behind
/// gaining; across the road in line, or off it by a whole number of quarters.
void nose_to_tail(Operands& draw, double length, bool round, Patterns& row) {
    Car behind;
    behind.x = on_grid(draw, -1, -8, 8);
    behind.y = on_grid(draw, 0, -8, 8);
    behind.vx = grid_speed(draw, -1, 1);
    behind.vz = vertical(draw);
    Car ahead;
    ahead.x = on_grid(draw, ee::to_host(behind.x), -64, 64);
    if (draw.choice(2) == 0) {
        ahead.x = behind.x + exact(0.25 * (static_cast<int>(draw.choice(9)) - 4));
    }
    const int apart = gap(draw, round, kBoxesTouchEndToEnd);
    ahead.y = exact(ee::to_host(behind.y) + length + apart * kPlace);
    ahead.vx = grid_speed(draw, -1, 1);
    ahead.vy = grid_speed(draw, 0, 16);
    ahead.vz = vertical(draw);
    behind.vy = ahead.vy + grid_speed(draw, 0, 6);
    append(row, behind);
    append(row, ahead);
}

Patterns operands(Operands& draw) {
    Patterns row;
    row.push_back(draw.choice(kKinds));
    row.push_back(draw.choice(kPrograms.size()));
    const Shape& shape = kShapes[draw.choice(kShapes.size())];
    row.push_back(exact(shape.width).bits);
    row.push_back(exact(shape.front).bits);
    row.push_back(exact(shape.rear).bits);
    row.push_back(draw.choice(2));
    const double half = shape.width / 2;
    switch (row[kind]) {
    case kAtWall:
        at_wall(draw, half, row);
        break;
    case kAbreast:
        abreast(draw, half, shape.round, row);
        break;
    default:
        nose_to_tail(draw, shape.front + shape.rear, shape.round, row);
        break;
    }
    return row;
}

Body& add_body(std::vector<Body>& bodies, std::span<const std::uint32_t> row, const Car& car) {
    Body& body = bodies.emplace_back();
    body.behaviour = sim::Behaviour::of(kPrograms[row[program]]);
    const int index = static_cast<int>(bodies.size()) - 1;
    build(body, ee::bits(row[front]), ee::bits(row[rear]), ee::bits(row[width]), F(1200), F(1800),
          index);
    body.course = &lane();
    body.dt_in = ee::bits(kTick);
    body.car_x = car.x;
    body.car_y = car.y;
    body.car_vx = car.vx;
    body.car_vy = car.vy;
    body.car_vz = car.vz;
    return body;
}

/// The corners' flags of one body, two bits a corner.
std::uint32_t corner_flags(const Body& body) {
    std::uint32_t flags = 0;
    for (int i = 0; i < kCorners; ++i) {
        flags |= body.points[i].flags << (2 * i);
    }
    return flags;
}

constexpr std::size_t kStateFields = 9;

void take_state(const Body& body, Patterns& out) {
    for (const F value : {body.car_x, body.car_y, body.car_heading, body.car_vx, body.car_vy,
                          body.car_vz, body.car_yaw_rate, body.impact}) {
        out.push_back(value.bits);
    }
    out.push_back(corner_flags(body));
}

Patterns run(std::span<const std::uint32_t> row) {
    const std::array cars{car_of(row.subspan(kFirstCar)),
                          car_of(row.subspan(kFirstCar + Car::kCount))};
    const std::size_t count = row[kind] == kAtWall ? 1 : 2;
    std::vector<Body> bodies;
    for (std::size_t i = 0; i < count; ++i) {
        add_body(bodies, row, cars[i]);
    }
    sim::collide::exact::pair_tables(bodies);
    Patterns out;
    std::vector<Response> responses;
    int tick = 0;
    for (const int until : kTakenTicks) {
        for (; tick < until; ++tick) {
            for (std::size_t i = 0; i < count && row[pressed] != 0; ++i) {
                bodies[i].car_vx = cars[i].vx;
                bodies[i].car_vy = cars[i].vy;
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
        out.push_back(static_cast<std::uint32_t>(response.part));
    }
    return out;
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, kStateFields> kFields{
        "x", "y", "heading", "vx", "vy", "vz", "yaw rate", "impact", "corners' flags"};
    const std::size_t per_tick = 2 * kStateFields;
    if (output < kTakenTicks.size() * per_tick) {
        // A row of one car takes half as many, and its impacts follow them.
        return "output " + std::to_string(output) + ": a car's " +
               std::string(kFields[output % kStateFields]) + ", or an impact";
    }
    return "output " + std::to_string(output) + ": an impact";
}

}  // namespace

const BitSite kSquareContact{"square_contact", describe, operands, run, 8192};

}  // namespace trov::test
