// A car whose outline ends a tick in a barrier that runs at a slant, in segments of a length of
// its own: the push that takes the outline back out of the wall and the direction of the wall
// that its corners keep, and a car pressed into such a barrier for a few ticks. A course has only
// so many segments, each of one length and direction, so a race meets few of them; here every
// row has a barrier of its own.

#include <array>
#include <cmath>
#include <string>

#include "sim/collide/motion.h"
#include "sim/collide/push_out.h"
#include "sim/collide/step.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;
using sim::collide::exact::Body;
using sim::collide::exact::Response;
using sim::collide::exact::WallPt;

namespace {

constexpr int kPasses = 2;  // as a race steps its cars
constexpr double kReach = 40;
constexpr std::array kTakenTicks{0, 2, 6, 12};

/// The operands of a row, in this order.
enum Operand : std::size_t {
    pressed,  ///< whether the car is then pressed into the barrier for a few ticks
    slant,    ///< the barrier's turn from the road's way, in radians
    segment_length,
    half_width,
    x,
    y,
    heading,
    vx,
    vy,
    yaw_rate,
    front,
    mass,
    yaw_inertia,
    kOperands,
};

/// A straight road between two barriers turned by the row's slant about the origin, each made
/// of segments of the row's length.
class SlantedLane : public sim::collide::exact::Course {
public:
    SlantedLane(double slant, double length, double half_width) {
        const double along_x = std::sin(slant);
        const double along_y = std::cos(slant);
        const int count = static_cast<int>(kReach / length);
        for (const double side : {half_width, -half_width}) {
            for (int i = -count; i <= count; ++i) {
                const double way = (side > 0 ? i : -i) * length;
                add_point(side * along_y + way * along_x, -side * along_x + way * along_y);
            }
        }
        walls_.front().link = static_cast<std::int16_t>(walls_.size());
        walls_.back().link = static_cast<std::int16_t>(-walls_.front().link);
        keep_host_walls(walls_.size());
    }

    const WallPt* walls() const override { return walls_.data(); }
    bool linked(int, int) const override { return false; }
    int road_segment(F, F, int) const override { return 0; }

    void wall_candidates(F x0, F z0, F x1, F z1, int, std::vector<int>& out) const override {
        const int count = static_cast<int>(walls_.size());
        for (int i = 0; i < count; ++i) {
            const WallPt& from = walls_[i];
            const WallPt& to = walls_[sim::collide::exact::wall_next(walls(), i)];
            if (max(from.x, to.x) >= x0 && min(from.x, to.x) <= x1 && max(from.z, to.z) >= z0 &&
                min(from.z, to.z) <= z1) {
                out.push_back(i);
            }
        }
    }

private:
    /// A point of the road's plane, whose y runs against the course's z.
    void add_point(double plane_x, double plane_y) {
        walls_.push_back({ee::from_host(static_cast<float>(plane_x)), F(0),
                          ee::from_host(static_cast<float>(-plane_y))});
    }

    std::vector<WallPt> walls_;
};

// A car at or a little way off the right-hand barrier, heading for it along the road; one row in
// four then presses it into the barrier.
Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[pressed] = draw.choice(4) == 0 ? 1 : 0;
    row[slant] = draw.either_sign(0.005, 0.35).bits;
    row[segment_length] = draw.between(3.5, 24).bits;
    const F width = draw.between(5, 7);
    row[half_width] = width.bits;
    // Mostly within a car's half width of the barrier, so that its outline ends in it.
    row[x] = (width - (draw.choice(4) == 0 ? draw.between(1.7, 3.4) : draw.between(0.3, 1.3))).bits;
    row[y] = draw.either_sign(0.01, 6).bits;
    row[heading] = draw.either_sign(0.01, 0.7).bits;
    row[vx] = draw.between(1, 25).bits;
    row[vy] = draw.between(6, 45).bits;
    row[yaw_rate] = draw.either_sign(0.01, 1.2).bits;
    row[front] = draw.between(1.9, 2.6).bits;
    row[mass] = draw.between(850, 1650).bits;
    row[yaw_inertia] = draw.between(1300, 2600).bits;
    return row;
}

void take_state(const Body& body, Patterns& out) {
    for (const F value :
         {body.car_x, body.car_y, body.car_heading, body.car_vx, body.car_vy, body.car_yaw_rate}) {
        out.push_back(value.bits);
    }
    for (int i = 0; i < sim::collide::exact::kCorners; ++i) {
        const sim::collide::exact::PointHold& hold = body.holds[i];
        out.push_back(body.points[i].flags);
        out.push_back(static_cast<std::uint32_t>(hold.wall));
        out.push_back(hold.wall_dir_x.bits);
        out.push_back(hold.wall_dir_y.bits);
    }
}

Patterns run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const SlantedLane lane(ee::to_host(at(slant)), ee::to_host(at(segment_length)),
                           ee::to_host(at(half_width)));
    std::vector<Body> bodies(1);
    Body& body = bodies.front();
    build(body, at(front), F(2), F(2), at(mass), at(yaw_inertia), 0);
    body.course = &lane;
    body.dt_in = ee::from_host(1 / 60.0f);
    body.car_x = at(x);
    body.car_y = at(y);
    body.car_heading = at(heading);
    body.car_vy = at(vy);
    body.car_yaw_rate = at(yaw_rate);
    // First the outline as it stands, pushed out of the barrier at once.
    body.end = {at(x), at(y), F(0), at(heading)};
    sim::collide::exact::end_points(body);
    sim::collide::exact::fn::push_out(body);
    body.car_x = body.end.x;
    body.car_y = body.end.y;
    body.car_heading = body.end.heading;
    sim::collide::exact::pair_tables(bodies);
    Patterns out;
    std::vector<Response> responses;
    int tick = 0;
    const std::size_t takings = row[pressed] != 0 ? kTakenTicks.size() : 1;
    for (const int until : std::span(kTakenTicks).first(takings)) {
        for (; tick < until; ++tick) {
            // The car keeps steering into the barrier it leans on.
            body.car_vx = at(vx);
            step_all(bodies, &responses, kPasses);
        }
        take_state(body, out);
    }
    out.insert(out.begin(), static_cast<std::uint32_t>(responses.size()));
    return out;
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 6> kCar{"car_x",  "car_y",  "car_heading",
                                                   "car_vx", "car_vy", "car_yaw_rate"};
    constexpr std::array<std::string_view, 4> kCorner{"flags", "wall", "wall_dir_x", "wall_dir_y"};
    constexpr std::size_t kPerTaking = kCar.size() + kCorner.size() * 4;
    if (output == 0) {
        return "the responses";
    }
    const std::size_t taking = (output - 1) / kPerTaking;
    const std::size_t field = (output - 1) % kPerTaking;
    const std::string when =
        taking == 0 ? "pushed out: " : "after tick " + std::to_string(kTakenTicks[taking]) + ": ";
    if (field < kCar.size()) {
        return when + std::string(kCar[field]);
    }
    const std::size_t corner = (field - kCar.size()) / kCorner.size();
    return when + "corner " + std::to_string(corner) + "'s " +
           std::string(kCorner[(field - kCar.size()) % kCorner.size()]);
}

}  // namespace

const BitSite kWallPush{"wall_push", describe, operands, run, 16384};

}  // namespace trov::test
