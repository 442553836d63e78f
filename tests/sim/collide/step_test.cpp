#include "sim/collide/step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

#include "sim/collide/contacts.h"
#include "sim/collide/motion.h"
#include "sim/collide/near_pairs.h"
#include "sim/collide/plane.h"
#include "sim/collide/response.h"
#include "tests/support/collide/walled_lane.h"

namespace trov::sim::collide::exact {
namespace {

using ee::from_host;
using ee::to_host;

constexpr float kQuarterTurn = 1.5707964f;
constexpr int kMass = 1200;
constexpr int kYawInertia = 1800;

class Collision : public testing::Test {
protected:
    /// Heading 0 points along +y. The car is 2 m wide and reaches `front` m ahead and 2 m back.
    Body& add_car(float x, float y, float heading, float vx, float vy, int mass = kMass,
                  float front = 2.5f) {
        Body& body = bodies.emplace_back();
        body.behaviour = behaviour;
        build(body, from_host(front), F(2), F(2), F(mass), F(kYawInertia),
              static_cast<int>(bodies.size()) - 1);
        body.course = &corridor;
        body.dt_in = from_host(1 / 60.0f);
        body.car_x = from_host(x);
        body.car_y = from_host(y);
        body.car_heading = from_host(heading);
        body.car_vx = from_host(vx);
        body.car_vy = from_host(vy);
        pair_tables(bodies);
        return body;
    }

    void step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            step_all(bodies, &responses, 2);
        }
    }

    void step_until_impact() {
        for (int i = 0; i < 120 && responses.empty(); ++i) {
            step_all(bodies, &responses, 1);
        }
        ASSERT_EQ(responses.size(), 1u);
    }

    static float energy(const Body& body) {
        const float speed = std::hypot(to_host(body.car_vx), to_host(body.car_vy));
        const float spin = to_host(body.car_yaw_rate);
        return (kMass * speed * speed + 10 * kYawInertia * spin * spin) / 2;
    }

    /// Starts a step of every body, each taking part in contact.
    void start_all() {
        for (Body& body : bodies) {
            fn::init(body, body.dt_in);
            fn::enable(body, true);
        }
    }

    /// The bodies after `separate` of every ordered pair, the first body's index the outer loop.
    static std::vector<Body> separated_pair_by_pair(std::vector<Body> bodies) {
        const int count = static_cast<int>(bodies.size());
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < count; ++j) {
                if (j != i) {
                    fn::separate(bodies, i, j);
                }
            }
        }
        return bodies;
    }

    /// How deep the deepest corner of `b` lies inside `a`.
    static float overlap(const Body& a, const Body& b) {
        float deepest = 0;
        for (const Point& corner : b.points) {
            float depth = 10;
            for (int i = 0; i < kCorners; ++i) {
                const Vec2 from = end_of(a.points[i]);
                const Vec2 side = end_of(a.points[next_corner(i)]) - from;
                const F inside = cross(side, end_of(corner) - from) / sqrt(dot(side, side));
                depth = std::min(depth, to_host(inside));
            }
            deepest = std::max(deepest, depth);
        }
        return deepest;
    }

    Behaviour behaviour;
    const test::WalledLane corridor = test::Corridor::lane();
    std::vector<Body> bodies;
    std::vector<Response> responses;
};

TEST_F(Collision, AFreeBodyMovesByItsVelocity) {
    Body& car = add_car(0, 0, 0, 3, 30);
    car.car_vz = F(6);
    car.car_yaw_rate = from_host(0.6f);
    step(30);
    EXPECT_NEAR(to_host(car.car_x), 1.5, 1e-4);
    EXPECT_NEAR(to_host(car.car_y), 15, 1e-4);
    EXPECT_NEAR(to_host(car.car_z), 3, 1e-4);
    EXPECT_NEAR(to_host(car.car_heading), 0.3, 1e-4);
    EXPECT_TRUE(responses.empty());
}

TEST_F(Collision, AWallReturnsATwentiethOfTheCornersSpeed) {
    Body& car = add_car(2, 5, -0.6f, 12, 16);
    const float energy_before = energy(car);
    step_until_impact();

    const Response& hit = responses[0];
    EXPECT_EQ(hit.kind, Response::kWall);
    EXPECT_EQ(hit.part, 0);
    EXPECT_NEAR(hit.x, test::Corridor::kHalfWidth, 1e-3);
    EXPECT_NEAR(hit.nx, -1, 1e-6);
    EXPECT_TRUE(car.wall_contact && car.hit_front && !car.hit_rear);

    const double arm_y = hit.y - to_host(car.start.y);
    EXPECT_NEAR(to_host(car.car_vx) - to_host(car.car_yaw_rate) * arm_y, -0.05 * 12, 1e-2);
    EXPECT_NEAR(to_host(car.car_vy), 16 - 0.5 * hit.strength / kMass, 1e-2);
    EXPECT_NEAR(to_host(car.impact), hit.strength / 100000, 1e-6);
    EXPECT_LT(energy(car), energy_before);
}

// A corner at the centre of a body of unit inverse mass, so the impulse is the rebound alone.
TEST_F(Collision, TheReboundImpulseIsTruncatedTowardZero) {
    const auto hit = [&](int normal_speed) {
        Body body;
        body.behaviour = behaviour;
        body.inv_mass = kOne;
        body.mass = F(kMass);
        body.course = &corridor;
        body.hit_point = 0;
        body.hit_wall = 0;
        body.wall_dir_x = kOne;
        body.vel_y = F(normal_speed);
        std::vector<Response> out;
        fn::point_response(body, &out);
        EXPECT_EQ(to_host(body.yaw_rate), 0);
        EXPECT_EQ(body.impact.bits, (abs(out.at(0).strength_f) / F(100000)).bits);
        EXPECT_EQ(out[0].strength, std::abs(to_double(out[0].strength_f)));
        EXPECT_EQ(out[0].ny, 1);
        // A twentieth of the normal speed comes back, less a trace of friction on round-off.
        EXPECT_NEAR(to_host(body.vel_y), -normal_speed / 20.0, 0.01);
        return out[0].strength_f.bits;
    };
    EXPECT_EQ(hit(-10), 0x4127FFFFu);  // 10.499999046, not 10.5
    // Moving away from the wall, the impulse pulls toward it all the same.
    EXPECT_EQ(hit(10), 0x4127FFFFu);
}

TEST_F(Collision, NoAngleTakesACarThroughAWallAt300Kmh) {
    for (const int degrees : {-90, -60, -30, -10, -3, 3, 10, 30, 60, 90}) {
        for (const float slide : {0.0f, 0.7f}) {
            const float angle = degrees * kQuarterTurn / 90;
            bodies.clear();
            Body& car =
                add_car(0, -300, angle + slide, -83 * std::sin(angle), 83 * std::cos(angle));
            bool touched = false;
            for (int tick = 0; tick < 180; ++tick) {
                // The engine keeps pressing it against the wall.
                car.car_vx += from_host(degrees > 0 ? -0.2f : 0.2f);
                step();
                touched |= car.wall_contact != 0;
                for (const Point& corner : car.points) {
                    ASSERT_LT(std::abs(to_host(corner.end_x)), test::Corridor::kHalfWidth + 0.2f)
                        << degrees << " degrees, tick " << tick;
                }
            }
            EXPECT_TRUE(touched);
        }
    }
}

// Two cars alike end to end reach a third like them at one moment, one from behind and one from
// ahead: of two first hits at the same time, the body answers the one it found last.
TEST_F(Collision, OfTwoHitsAtOneMomentTheOneFoundLastIsAnswered) {
    add_car(0, 0, 0, 0, 0, kMass, 2);
    add_car(0, -5, 0, 0, 12, kMass, 2);
    add_car(0, 5, 0, 0, -12, kMass, 2);
    step_until_impact();
    EXPECT_EQ(responses[0].car, 0);
    EXPECT_EQ(responses[0].other, 2);
}

// Mirror images across the road striking the two walls at one moment: the lower body's impact
// is answered.
TEST_F(Collision, OfTwoWallHitsAtOneMomentTheLowerBodysIsAnswered) {
    add_car(2, 5, 0, 30, 0);
    add_car(-2, 25, 0, -30, 0);
    step_until_impact();
    EXPECT_EQ(responses[0].kind, Response::kWall);
    EXPECT_EQ(responses[0].car, 0);
    EXPECT_EQ(bodies[0].hit_time.bits, bodies[1].hit_time.bits);
}

TEST_F(Collision, APairKeepsItsMomentumAndPartsAtHalfTheClosingSpeed) {
    add_car(0, 0, 0, 0, 30);
    add_car(0.3f, 6, 0, 0, 10, 2 * kMass);
    step_until_impact();

    const Response& hit = responses[0];
    const auto contact_speed = [&](const Body& car) {
        return to_host(car.car_vy) + to_host(car.car_yaw_rate) * (hit.x - to_host(car.start.x));
    };
    EXPECT_EQ(hit.kind, Response::kPair);
    EXPECT_NEAR(to_host(bodies[0].car_vy) + 2 * to_host(bodies[1].car_vy), 50, 1e-3);
    EXPECT_NEAR(contact_speed(bodies[1]) - contact_speed(bodies[0]), 10, 1e-2);
    EXPECT_TRUE(bodies[0].hit_front && bodies[1].hit_rear);
    EXPECT_EQ(bodies[0].impact.bits, bodies[1].impact.bits);
}

// A near pair's sweep keeps the rotations by the angles it met lately, each by its angle's whole
// pattern: a pair turned by an angle one unit of its last place from one met just before sweeps
// as it does on a thread that never met that other. The two rotations part in their last bits
// only, which a pair's impact shows for some of the angles.
// After an impact the pass after it lays out every body's end pose again; the corners are placed
// anew wherever the pose moved along either axis or turned, and left where it did not.
TEST_F(Collision, ALaterPassPlacesTheEndCornersWhereverTheEndPoseMoved) {
    struct Motion {
        float vx, vy, yaw_rate;
    };
    for (const Motion motion : {Motion{1, 0, 0}, Motion{0, 1, 0}, Motion{0, 0, 0.5f}, Motion{}}) {
        bodies.clear();
        Body& car = add_car(1, 2, 0.3f, 0, 0);
        start_all();
        fn::end_pose(car);
        car.vel_x = from_host(motion.vx);
        car.vel_y = from_host(motion.vy);
        car.yaw_rate = from_host(motion.yaw_rate);
        Body placed = car;
        fn::end_pose(placed);
        fn::end_pose_again(car);
        for (int i = 0; i < kCorners; ++i) {
            EXPECT_EQ(car.points[i].end_x.bits, placed.points[i].end_x.bits) << i;
            EXPECT_EQ(car.points[i].end_y.bits, placed.points[i].end_y.bits) << i;
        }
    }
}

// Only a later pass of the step finds the end corners where the end pose before placed them: a
// body built anew, or given a snapshot's corners, has them anywhere, whatever its pose. So in a
// step of every body, and then of its walls alone, from the pose the step before left.
TEST_F(Collision, TheFirstPassPlacesTheEndCornersWhereverTheyLay) {
    Body& car = add_car(0, 0, 0, 0, 0);
    for (const bool walls_alone : {false, true}) {
        for (Point& corner : car.points) {
            corner.end_x = corner.end_y = F(7);
        }
        if (walls_alone) {
            step_walls(bodies, 0, nullptr, 2);
        } else {
            step();
        }
        Body placed = car;
        end_points(placed);
        for (int i = 0; i < kCorners; ++i) {
            EXPECT_EQ(car.points[i].end_x.bits, placed.points[i].end_x.bits) << walls_alone << i;
            EXPECT_EQ(car.points[i].end_y.bits, placed.points[i].end_y.bits) << walls_alone << i;
        }
    }
}

TEST_F(Collision, ANearPairSweepsAlikeWhicheverAnglesItMetBefore) {
    const auto after_impact = [&](std::uint32_t heading) {
        bodies.clear();
        responses.clear();
        add_car(0, 0, 0, 0, 30);
        add_car(0.3f, 6, to_host(ee::bits(heading)), 0, 10, 2 * kMass);
        step_until_impact();
        const Body& hit = bodies[0].pair_hit ? bodies[0] : bodies[1];
        return std::array{hit.pair_at_x.bits,         hit.pair_at_y.bits,    hit.hit_time.bits,
                          bodies[0].car_vx.bits,      bodies[0].car_vy.bits, bodies[1].car_vx.bits,
                          bodies[1].car_yaw_rate.bits};
    };
    constexpr int kAngles = 64;
    const auto angle = [](int k) { return 0x3E000000u + 0x2468u * static_cast<std::uint32_t>(k); };
    std::array<std::array<std::uint32_t, 7>, kAngles> fresh{};
    std::thread first([&] {
        for (int k = 0; k < kAngles; ++k) {
            fresh[k] = after_impact(angle(k));
        }
    });
    first.join();
    for (int k = 0; k < kAngles; ++k) {
        after_impact(angle(k) + 1);
        EXPECT_EQ(after_impact(angle(k)), fresh[k]) << k;
    }
}

// Crowds of cars pushed apart as every ordered pair in turn would push them, to the bit: cars
// pushed out of one car into another that they started beyond the reach of among them.
// Side by side, the second car's rear corner level with the first's, the rest of it clear: the
// corner is pushed out along the line of the centres through the first car's side that starts at
// that corner, each car by half, to the bit.
TEST_F(Collision, ACornerLevelWithACornerIsPushedOutThroughTheSideThatStartsThere) {
    struct Case {
        float x;
        std::uint32_t first_x, second_x;  ///< after the push
    };
    const Case cases[] = {
        {1.37f, 0x3FAE872B, 0x40574395},    {-2.9113f, 0xC03ABD3C, 0xBF6AF4F0},
        {0.61f, 0x3F1A7EFB, 0x40269FBE},    {3.2187f, 0x404D94AF, 0x40A6CA57},
        {-0.4409f, 0xBEE5119D, 0x3FC6BB99}, {2.0713f, 0x400425AF, 0x408212D7},
        {-1.777f, 0xBFE449BA, 0x3E5DB230},  {0.0931f, 0x3DB15B5E, 0x40058ADA},
    };
    for (const Case& c : cases) {
        bodies.clear();
        add_car(c.x, 5, 0, 0, 0, kMass, 2);
        add_car(c.x + 1.987f, 5, 0, 0, 0, kMass, 3);
        start_all();
        fn::separate(bodies, 0, 1);
        EXPECT_EQ(bodies[0].start.x.bits, c.first_x) << c.x;
        EXPECT_EQ(bodies[1].start.x.bits, c.second_x) << c.x;
        EXPECT_LT(to_host(bodies[0].start.x), c.x) << c.x;
    }
}

TEST_F(Collision, PushingEveryPairApartSkipsOnlyPairsBeyondReach) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-4, 4);
    std::uniform_real_distribution<float> turn(-3.1f, 3.1f);
    for (int round = 0; round < 300; ++round) {
        bodies.clear();
        if (round % 2 == 0 && round < 4) {
            // The third car, pushed out of the first, lands in the second, which it started
            // beyond the reach of.
            add_car(0, 0, 0, 0, 0);
            add_car(0, 6.9f, 0, 0, 0);
            add_car(0, 1, 0, 0, 0);
        } else if (round < 4) {
            // The first car, pushed out of the second, lands in the third.
            add_car(0, 1, 0, 0, 0);
            add_car(0, 0, 0, 0, 0);
            add_car(0, 6.9f, 0, 0, 0);
        }
        // The same pushes, along y alone, in a field large enough to be swept; then now and then
        // such a field, from a crowd to a queue along the corridor.
        for (int i = 0; i < 8 && round >= 2 && round < 4; ++i) {
            add_car(-3 + static_cast<float>(i % 2) * 6, 30 + static_cast<float>(i) * 7, 0, 0, 0);
        }
        const int others = round < 4 ? 0 : round % 3 == 0 ? 6 + round % 27 : 3 + round % 6;
        const float queue = 3.0f * static_cast<float>(1 + round % 5);
        for (int i = 0; i < others; ++i) {
            add_car(place(random), queue * place(random), turn(random), 0, 0);
        }
        start_all();
        const std::vector<Body> every_pair = separated_pair_by_pair(bodies);
        fn::separate_all(bodies);
        const int count = static_cast<int>(bodies.size());
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(bodies[i].start.x.bits, every_pair[i].start.x.bits) << round << ", " << i;
            ASSERT_EQ(bodies[i].start.y.bits, every_pair[i].start.y.bits) << round << ", " << i;
        }
    }
}

// Far out, a push apart is chopped toward zero. The second car of the first pair, pushed toward
// the origin, moves by the push and up to a unit of its place (1/64 m) more; the first, pushed
// away from it, lies just past 2^18, where a unit is 1/32 m, longer than the push, and stays where
// it was. The second car, turned corner to corner with the third, then reaches into it, which it
// started beyond the reach of: that pair is pushed apart only if the pass finds its pairs again
// after a move of either car of a pair.
TEST_F(Collision, APushThatMovesOnlyTheSecondCarFindsItsNewNeighbours) {
    const float far = 262144;  // 2^18
    // Turned so that the front right corner points along +x and the rear left one along -x.
    const float corner_out = -1.2793395f;
    add_car(far + 0.03125f, far, 0, 0, 0, kMass, 2);
    add_car(far - 3, far, corner_out, 0, 0, kMass, 2);
    add_car(far - 7.1875f, far, corner_out, 0, 0, kMass, 2);
    start_all();
    const std::vector<Body> before = bodies;
    const NearPairs near = NearPairs::of_centres(HostCentres(bodies), bodies);
    ASSERT_EQ(near.row(1), 1u);
    ASSERT_EQ(near.row(2), 0u);

    const std::vector<Body> every_pair = separated_pair_by_pair(bodies);
    fn::separate_all(bodies);
    const auto moved = [&](int i) {
        return bodies[i].start.x.bits != before[i].start.x.bits ||
               bodies[i].start.y.bits != before[i].start.y.bits;
    };
    EXPECT_FALSE(moved(0));
    EXPECT_TRUE(moved(1));
    EXPECT_TRUE(moved(2));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bodies[i].start.x.bits, every_pair[i].start.x.bits) << i;
        EXPECT_EQ(bodies[i].start.y.bits, every_pair[i].start.y.bits) << i;
    }
}

TEST_F(Collision, ACarThatKeepsPushingNeverSinksIn) {
    add_car(0, 0, 0, 0, 5);
    add_car(0.2f, 4.8f, 0, 0, 0);
    for (int tick = 0; tick < 120; ++tick) {
        bodies[0].car_vy += from_host(0.15f);
        step();
        ASSERT_LT(overlap(bodies[0], bodies[1]), 0.03f) << tick;
        ASSERT_LT(overlap(bodies[1], bodies[0]), 0.03f) << tick;
    }
    EXPECT_GT(to_host(bodies[1].car_vy), 9) << to_host(bodies[1].car_heading);
}

TEST_F(Collision, OnlySolidCarsOnLinkedRoadsArePushedApart) {
    const auto gap_after = [&](auto&& run) {
        bodies.clear();
        add_car(0, 0, 0, 0, 0);
        add_car(1.5f, 0.5f, 0, 0, 0);
        run();
        return to_host(bodies[1].car_x - bodies[0].car_x);
    };
    const auto as_ghost = [&] {
        bodies[1].ghost = 1;
        step();
    };
    const auto on_a_bridge = [&] {
        bodies[1].road_seg = 7;
        step();
    };
    const auto walls_only = [&] {
        step_walls(bodies, 0, nullptr, 2);
        step_walls(bodies, 1, nullptr, 2);
    };
    EXPECT_NEAR(gap_after([&] { step(); }), 2, 1e-3);
    EXPECT_EQ(gap_after(as_ghost), 1.5f);
    EXPECT_EQ(gap_after(on_a_bridge), 1.5f);
    EXPECT_EQ(gap_after(walls_only), 1.5f);
}

TEST_F(Collision, ACornerLeftInAWallIsPushedOutAndHeld) {
    Body& car = add_car(4.4f, 5, -0.4f, 0, 0);
    step_walls(bodies, 0, nullptr, 2);
    EXPECT_NEAR(to_host(car.points[0].end_x), test::Corridor::kHalfWidth, 1e-4);
    EXPECT_EQ(car.points[0].flags, Point::kOnWall);
    car.car_vx = F(-1);
    step();
    EXPECT_EQ(car.points[0].flags, 0u);
}

TEST_F(Collision, SteeringFreesOnlyThePlayerInLaterPrograms) {
    const auto extra_spin = [&](Program program, std::uint8_t control) {
        float spin = 0;
        for (const int steer : {100, -100}) {
            behaviour = Behaviour::of(program);
            bodies.clear();
            Body& car = add_car(test::Corridor::kHalfWidth - 2.5003f, 5, -kQuarterTurn, 0.5f, 0);
            car.steer_pct = static_cast<std::int8_t>(steer);
            car.control = control;
            step();
            spin += to_host(car.car_yaw_rate) * steer / 200;
        }
        return spin;
    };
    EXPECT_NEAR(extra_spin(Program::ntsc_u, 2), 20 / 60.0, 1e-4);
    EXPECT_NEAR(extra_spin(Program::vexlin1, 0), 20 / 60.0, 1e-4);
    EXPECT_NEAR(extra_spin(Program::vexlin1, 2), 0, 1e-6);
}

// Driven hard into a corner of a small walled box, a car meets a third wall within the tick: a
// step answers the first two impacts only, however many passes it is asked for.
TEST_F(Collision, AStepAnswersAtMostTwoImpacts) {
    const test::WalledLane box(3, 4, 4);
    const auto impacts = [&](auto&& run) {
        bodies.clear();
        responses.clear();
        Body& car = add_car(-1.5f, 1, 0, -36, 40);
        car.course = &box;
        car.car_yaw_rate = F(-9);
        run();
        return responses.size();
    };
    EXPECT_EQ(impacts([&] { step_walls(bodies, 0, &responses, 1); }), 1u);
    EXPECT_EQ(impacts([&] { step_walls(bodies, 0, &responses, 2); }), 2u);
    EXPECT_EQ(impacts([&] { step_walls(bodies, 0, &responses, 3); }), 2u);
    EXPECT_EQ(impacts([&] { step_all(bodies, &responses, 3); }), 2u);
}

// A car's nose driven into the middle of another's side marks its own front as struck, and
// neither end of the other: a side is neither.
TEST_F(Collision, ASideStruckIsNeitherEnd) {
    for (const float side : {1.0f, -1.0f}) {
        bodies.clear();
        responses.clear();
        add_car(0, 0, 0, 0, 0);
        add_car(side * 3.7f, 0.2f, side * kQuarterTurn, side * -12, 0);
        step_until_impact();
        EXPECT_EQ(responses[0].kind, Response::kPair);
        EXPECT_EQ(responses[0].part, side > 0 ? 7 : 3) << "the side struck";
        EXPECT_TRUE(bodies[1].hit_front && !bodies[1].hit_rear) << side;
        EXPECT_FALSE(bodies[0].hit_front || bodies[0].hit_rear) << side;
    }
}

// A car taken out of the contact between cars, as a step of its walls alone takes it, lets go of
// the car its corner rested on.
TEST_F(Collision, ACarTakenOutOfContactLetsGoOfTheCarItRestedOn) {
    add_car(0, 0, 0, 0, 30);
    add_car(0.3f, 6, 0, 0, 10, 2 * kMass);
    step_until_impact();
    const auto resting = [](const Body& body) {
        return std::ranges::count_if(
            body.points, [](const Point& corner) { return corner.flags & Point::kOnBody; });
    };
    const int striker = responses[0].other;
    ASSERT_GT(resting(bodies[striker]), 0);
    step_walls(bodies, striker, nullptr, 2);
    EXPECT_EQ(resting(bodies[striker]), 0);
}

// Two cars' farthest corners meet nose to nose, their centres' offset squared exactly their reach
// squared: the outlines' rounding still leaves the corners overlapping, and the push apart moves
// the car at the origin by 2^-46.
TEST_F(Collision, CarsExactlyTheirReachApartAreStillPushedApart) {
    add_car(0, 0, 0, 0, 0);
    add_car(to_host(ee::bits(0x3F999995)), 5, to_host(ee::bits(0x40490FDB)), 0, 0);
    start_all();
    const Vec2 offset = position(bodies[1].start) - position(bodies[0].start);
    ASSERT_EQ(dot(offset, offset).bits, bodies[0].reach_sq[1].bits);
    fn::separate(bodies, 0, 1);
    EXPECT_EQ(bodies[0].start.x.bits, 0xA8800000u);
    EXPECT_EQ(bodies[0].start.y.bits, 0u);
}

}  // namespace
}  // namespace trov::sim::collide::exact
