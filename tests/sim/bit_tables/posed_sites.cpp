// The body of a car posed from outside, as a remote car of an online race is: each tick it starts
// from the pose it was given, carried on by the car's velocity and turn. No pinned race poses a
// car, so every row is a pose and a motion of its own.

#include <array>
#include <string>

#include "sim/race/contacts.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

/// The operands of a row, in this order.
enum Operand : std::size_t {
    program,
    time_scale,
    x,
    y,
    z,
    vx,
    vy,
    vz,
    heading,
    yaw_rate,
    kOperands,
};

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[time_scale] = (draw.choice(4) == 0 ? ee::kOne : draw.between(0.8, 1.25)).bits;
    // Half the poses lie near the origin, where the sum keeps every place of the tick's motion.
    const bool near_origin = draw.choice(2) == 0;
    const double far = near_origin ? 0.02 : 2500;
    row[x] = draw.either_sign(0.0001, far).bits;
    row[y] = draw.either_sign(0.0001, far).bits;
    row[z] = draw.either_sign(0.0001, near_origin ? 0.01 : 120).bits;
    row[vx] = draw.either_sign(0.01, 90).bits;
    row[vy] = draw.either_sign(0.01, 90).bits;
    row[vz] = draw.either_sign(0.001, 8).bits;
    row[heading] = draw.either_sign(0.0001, near_origin ? 0.01 : 3.14).bits;
    row[yaw_rate] = draw.either_sign(0.001, 2.5).bits;
    return row;
}

Patterns run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.dt = at(time_scale) * sim::exact::step_seconds(car.behaviour);
    car.pos = {at(x), at(y), at(z)};
    car.vel = {at(vx), at(vy), at(vz)};
    car.heading = at(heading);
    car.yaw_rate = at(yaw_rate);
    sim::collide::exact::Body body;
    body.ready = 1;
    for (sim::collide::exact::Point& corner : body.points) {
        corner.flags = sim::collide::exact::Point::kOnWall;
    }
    sim::exact::follow_pose(body, car);
    Patterns out{body.car_x.bits, body.car_y.bits, body.car_z.bits, body.car_heading.bits,
                 static_cast<std::uint32_t>(body.ready)};
    for (const sim::collide::exact::Point& corner : body.points) {
        out.push_back(corner.flags);
    }
    return out;
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 5> kOutputs{"car_x", "car_y", "car_z", "car_heading",
                                                       "ready"};
    return output < kOutputs.size()
               ? std::string(kOutputs[output])
               : "corner " + std::to_string(output - kOutputs.size()) + "'s flags";
}

}  // namespace

const BitSite kPosedBody{"posed_body", describe, operands, run, 16384};

}  // namespace trov::test
