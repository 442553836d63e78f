#include "sim/record/particles/sparks.h"

#include <cmath>
#include <random>

#include "sim/car/axes.h"
#include "sim/car/tyre/flaps.h"
#include "sim/course/course_query.h"
#include "sim/record/particles/vectors.h"
#include "tests/course/small_road.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

constexpr Vec3 kUp{kZero, kOne, kZero};

class Particles : public testing::Test {
protected:
    Particles() {
        pool.reset();
        pool.rules = spark_rules({});
        random.init(0.1f);
    }

    /// How many draws have been taken since the last call.
    int draws() {
        int count = 0;
        for (; counted_.state != random.state; counted_.next()) {
            ++count;
        }
        return count;
    }

    void burst(int count) {
        pool.burst({kZero, f(0.05), kZero}, {F(40), kZero, kZero}, kUp, kZero, count, random);
    }

    Sparks pool;
    Vu0Random random;

private:
    Vu0Random counted_{0x3FCCCCCD};
};

TEST_F(Particles, ABurstTakesSixDrawsASparkUntilThePoolIsFull) {
    burst(125);
    EXPECT_EQ(draws(), 750);
    burst(20);
    EXPECT_EQ(draws(), 18);
    burst(20);
    EXPECT_EQ(draws(), 0);
    EXPECT_EQ(pool.active(), 128);
    EXPECT_EQ(pool.alloc(), -1);
}

// Slot 0 ahead of another on the list: freeing that one must leave slot 0 on it.
TEST_F(Particles, FreeingASlotKeepsTheOneBeforeIt) {
    const int first = pool.alloc();
    const int second = pool.alloc();
    ASSERT_EQ(first, 0);
    pool.remove(first, second);
    ASSERT_EQ(pool.alloc(), first);
    ASSERT_EQ(pool.slots[first].next, second);
    pool.remove(second, first);
    EXPECT_EQ(pool.active(), 1);
    EXPECT_EQ(pool.active_head, first);
}

TEST_F(Particles, SparksStayAboveTheirPlaneAndBurnOutWithinTwoSeconds) {
    burst(128);
    for (int tick = 0; tick < 121; ++tick) {
        pool.update(particle_dt({}), random);
        for (int i = pool.active_head; i >= 0; i = pool.slots[i].next) {
            ASSERT_FALSE(negative(pool.slots[i].pos.y));
            ASSERT_TRUE(ee::abs(pool.slots[i].vel.x) < F(28));
        }
    }
    EXPECT_EQ(pool.active(), 0);
    burst(128);
    EXPECT_EQ(pool.active(), 128);
    EXPECT_EQ(pool.issued, 256);
}

TEST_F(Particles, OnlyAFastCarScrapingAPavedRoadThrowsSparks) {
    const struct {
        Program program;
        std::uint16_t material;
        int speed;
        double pitch;
        int sparks;
    } cases[] = {{Program::ntsc_u, 0, 30, 0, 0},        {Program::ntsc_u, 0, 30, -0.055, 5},
                 {Program::ntsc_u, 0, 30, -0.0765, 10}, {Program::vexlin1, 7, 30, -0.3, 20},
                 {Program::ntsc_u, 0, 27, -0.3, 0},     {Program::ntsc_u, 2, 30, -0.3, 0}};
    for (const auto& c : cases) {
        course::RoadSegment flat;
        flat.vertices = {{0, 0, 0}, {19, 0, 0}, {0, 0, 19}};
        flat.triangles = {{0, 1, 2, c.material, 0}};
        flat.measure();
        const CourseQuery course(test::reread(test::one_cell_road({flat})));

        Car car;
        car.road_seg = -1;
        car.draw_pos = {F(5), f(0.1), F(5)};
        car.vel.y = F(c.speed);
        car.pitch = f(c.pitch);
        const SparkPoint nose{kZero, kZero, F(-2)};
        pool.reset();
        pool.rules = spark_rules(Behaviour::of(c.program));
        pool.emit(car, {&nose, 1}, course, true, random);
        ASSERT_EQ(pool.active(), c.sparks) << c.pitch;
        if (c.sparks > 0) {
            EXPECT_CLOSE(pool.slots[0].pos.y, 0.05, 1e-3);
            EXPECT_CLOSE(pool.slots[0].pos.z, 3, 0.1);
            EXPECT_TRUE(negative(pool.slots[0].vel.z));
        }
    }
}

/// A level 19 m triangle of one material at `height`, and a car over it at (5, 5), its nose 2 m
/// ahead of its origin.
class Scrapes : public Particles {
protected:
    static CourseQuery flat_course(std::uint16_t material, float height = 0) {
        course::RoadSegment flat;
        flat.vertices = {{0, height, 0}, {19, height, 0}, {0, height, 19}};
        flat.triangles = {{0, 1, 2, material, 0}};
        flat.measure();
        return CourseQuery(test::reread(test::one_cell_road({flat})));
    }

    static Car fast_car(double pitch = -0.3) {
        Car car;
        car.road_seg = -1;
        car.draw_pos = {F(5), f(0.1), F(5)};
        car.vel.y = F(30);
        car.pitch = f(pitch);
        return car;
    }

    int sparks(const Car& car, const CourseQuery& course, const SparkPoint& point,
               Program program = Program::ntsc_u) {
        pool.reset();
        pool.rules = spark_rules(Behaviour::of(program));
        pool.emit(car, {&point, 1}, course, true, random);
        return pool.active();
    }

    static constexpr SparkPoint kNose{kZero, kZero, F(-2)};
};

TEST_F(Scrapes, OnlyTheRoadsPavedMaterialsThrowSparks) {
    for (std::uint16_t material = 0; material < 12; ++material) {
        const bool paved = material == 0 || material == 1 || material == 7 || material == 9;
        EXPECT_EQ(sparks(fast_car(), flat_course(material), kNose) > 0, paved) << material;
    }
}

// The least speed is 100 km/h: its square, 771.6 m^2/s^2, is met exactly by 20 m/s along and
// 19.277 m/s across.
TEST_F(Scrapes, ACarAtTheLeastSpeedThrowsSparksAndOneJustSlowerDoesNot) {
    const CourseQuery course = flat_course(0);
    Car car = fast_car();
    car.vel.x = F(20);
    car.vel.y = kZero;
    for (const std::uint32_t across : {0x419A376Au, 0x419A3769u}) {
        car.vel.z = ee::bits(across);
        const F squared = dot(course_velocity(car), course_velocity(car));
        ASSERT_EQ(squared.bits == 0x4440E6B7, across == 0x419A376A);
        EXPECT_EQ(sparks(car, course, kNose) > 0, across == 0x419A376A) << std::hex << across;
    }
}

// A point on the road to the bit does not scrape it; the least depth below throws the fewest. A
// point at the car's origin lies at its height to the bit, however the car is turned.
TEST_F(Scrapes, APointThatOnlyTouchesTheRoadThrowsNone) {
    const CourseQuery course = flat_course(0, 0.25f);
    Car car = fast_car(0);
    Ground ground{};
    ground.x = car.draw_pos.x;
    ground.z = car.draw_pos.z;
    ground.seg = -1;
    course.ground(ground);
    car.draw_pos.h = plane_height(ground.normal, ground.plane_d, ground.x, ground.z);
    const SparkPoint origin{};
    EXPECT_EQ(sparks(car, course, origin), 0);
    car.draw_pos.h = ee::bits(car.draw_pos.h.bits - 1);
    EXPECT_EQ(sparks(car, course, origin), 5);
}

// A spark for every 5 mm that a point lies under the road, from 5 to 20.
TEST_F(Scrapes, ThePointsDepthCountsTheSparks) {
    const CourseQuery course = flat_course(0, 0.25f);
    Car car = fast_car(0);
    const struct {
        double depth;
        int sparks;
    } cases[] = {{0.0001, 5},   {0.02505, 5},  {0.03005, 6}, {0.05005, 10},
                 {0.09505, 19}, {0.10005, 20}, {0.3, 20}};
    for (const auto& c : cases) {
        car.draw_pos.h = f(0.25) - f(c.depth);
        EXPECT_EQ(sparks(car, course, kNose), c.sparks) << c.depth;
    }
}

// A car rolled by a positive angle drops its right side.
TEST_F(Scrapes, ARolledCarScrapesTheSideItLeansTo) {
    const CourseQuery course = flat_course(0);
    Car car = fast_car(0);
    car.roll = f(0.3);
    const SparkPoint left{F(-1), kZero, kZero};
    const SparkPoint right{F(1), kZero, kZero};
    EXPECT_EQ(sparks(car, course, left), 0);
    EXPECT_GT(sparks(car, course, right), 0);
    car.roll = -car.roll;
    EXPECT_GT(sparks(car, course, left), 0);
    EXPECT_EQ(sparks(car, course, right), 0);
}

// The later programs bounce the sparks on the plane under the car's wheels, the earlier ones on
// the road's triangle.
TEST_F(Scrapes, TheLaterProgramsThrowSparksOntoThePlaneUnderTheWheels) {
    const CourseQuery course = flat_course(0);
    Car car = fast_car();
    car.ground_pitch = f(0.1);
    car.prev.ground_pitch = car.ground_pitch;
    ASSERT_GT(sparks(car, course, kNose), 0);
    EXPECT_TRUE(ee::is_zero(pool.slots[pool.active_head].normal.z));
    ASSERT_GT(sparks(car, course, kNose, Program::vexlin1), 0);
    const Spark& spark = pool.slots[pool.active_head];
    EXPECT_CLOSE(ee::abs(spark.normal.y), std::cos(0.1), 1e-4);
    EXPECT_CLOSE(ee::abs(spark.normal.z), std::sin(0.1), 1e-4);
}

TEST_F(Particles, ALeafNeedsALaterProgramAndASlippingTyreAndFluttersDown) {
    TyreEffect effect;
    effect.normal = kUp;
    effect.rim_speed = F(12);
    pool.set_leaves({});
    pool.leaf(effect, {}, random);
    EXPECT_EQ(draws(), 0);

    const Behaviour later = Behaviour::of(Program::vexlin4, 50);
    pool.set_leaves(later);
    pool.leaf(effect, {}, random);
    EXPECT_EQ(draws(), 13);
    EXPECT_TRUE(positive(pool.leaves[0].vel.y) && positive(pool.leaves[0].vel.z));
    effect.hub_vx = F(10);
    pool.leaf(effect, {}, random);
    EXPECT_EQ(draws(), 1);

    while (pool.active() == 1 && pool.update_count < 500) {
        pool.update(particle_dt(later), random);
        const Vec3& angles = pool.leaves[0].angles;
        for (const F angle : {angles.x, angles.y, angles.z}) {
            ASSERT_TRUE(!negative(angle) && angle < pool.leaf_rules.full_turn);
        }
    }
    EXPECT_EQ(pool.active(), 0);
    EXPECT_GT(pool.update_count, 10);
}

TEST_F(Particles, OnlyTheSlopeAlongALeafsWayTurnsItsThrow) {
    const Behaviour later = Behaviour::of(Program::vexlin5);
    const LeafRules rules = leaf_rules(later);
    TyreEffect effect;
    // The way the leaf will take, from the throw's first draw.
    Vu0Random ahead = random;
    const F way =
        (effect.heading + vu0_random(ahead) * rules.heading_spread) + rules.heading_offset;
    const F s = ee::sin(way);
    const F c = ee::cos(way);
    const F tilt = f(0.3);
    const auto thrown = [&](const Vec3& normal) {
        effect.normal = normal;
        Vu0Random draws = random;
        Leaf leaf;
        leaf_throw(effect, {}, F(5), rules, draws, leaf);
        return leaf.vel;
    };
    const Vec3 level = thrown(kUp);
    const Vec3 across = thrown({c * tilt, kOne, -(s * tilt)});
    const Vec3 along = thrown({s * tilt, kOne, c * tilt});
    for (F Vec3::*axis : {&Vec3::x, &Vec3::y, &Vec3::z}) {
        EXPECT_CLOSE(across.*axis, ee::to_host(level.*axis), 1e-5);
    }
    EXPECT_GT(std::abs(ee::to_host(along.y - level.y)), 0.1);
}

TEST(LeafMatrix, IsOrthonormal) {
    const auto axes = leaf_matrix({kHalf, F(2), F(4)});
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_CLOSE(summed_dot(axes[i], axes[j]), i == j, 1e-4);
        }
    }
}

/// Folds the bytes of `values` into an FNV-1a digest.
template <typename T>
std::uint64_t folded(std::uint64_t digest, const T& values) {
    for (const std::byte byte : std::as_bytes(std::span(&values, 1))) {
        digest = (digest ^ std::to_integer<std::uint64_t>(byte)) * 0x100'0000'01B3;
    }
    return digest;
}

// Bursts of sparks thrown several ways onto tilted planes under the early and the later rules, and
// leaves thrown off slipping tyres on slopes under an early and a later release, followed until
// they die, to the bit. The digests are
// of what this code makes today (a failure prints the new one).
TEST_F(Particles, SparksAndLeavesFlyAsTheyDidToTheBit) {
    const Behaviour later = Behaviour::of(Program::vexlin4, 50);
    std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
    for (const Behaviour& behaviour : {Behaviour{}, later}) {
        pool.reset();
        pool.rules = spark_rules(behaviour);
        const Vec3 tilted{f(0.2), f(0.97), f(-0.1)};
        pool.burst({F(3), f(0.05), F(-2)}, {F(40), kZero, F(5)}, kUp, kZero, 30, random);
        pool.burst({F(-8), f(0.4), F(11)}, {F(-12), F(2), F(-30)}, tilted, f(-0.3), 30, random);
        pool.burst({kZero, f(1.5), kZero}, {F(3), F(-1), F(70)}, tilted, f(0.2), 30, random);
        for (int tick = 0; tick < 130; ++tick) {
            pool.update(particle_dt(behaviour), random);
            if (tick % 10 == 0) {
                digest = folded(digest, pool.slots);
            }
        }
    }
    EXPECT_EQ(digest, 0xcaff'f39f'aad0'2039u) << std::hex << digest;

    digest = 0xCBF2'9CE4'8422'2325;
    for (const Behaviour& behaviour : {Behaviour::of(Program::vexlin1), later}) {
        pool.reset();
        pool.set_leaves(behaviour);
        for (const float rim : {6.0f, 12.0f, 25.0f}) {
            for (const float slope : {0.0f, 0.3f, -0.2f}) {
                TyreEffect effect;
                effect.normal = {f(slope), F(1), f(-slope / 2)};
                effect.rim_speed = ee::from_host(rim);
                effect.hub_vx = ee::from_host(rim / 5);
                effect.heading = ee::from_host(rim / 10 + slope);
                effect.x = ee::from_host(rim);
                pool.leaf(effect, {F(4), kZero, F(-9)}, random);
            }
        }
        ASSERT_GE(pool.active(), 6);
        for (int tick = 0; tick < 400 && pool.active() > 0; ++tick) {
            pool.update(particle_dt(behaviour), random);
            if (tick % 10 == 0) {
                digest = folded(digest, pool.leaves);
            }
        }
    }
    EXPECT_EQ(digest, 0xf9f8'4a84'246e'e15fu) << std::hex << digest;
}

// Cars of every pose, between two ticks, scraping a level and a sloping road under the early and
// the later rules, to the bit: each pose turns its angles into the drawn matrix's degrees. The cars
// stand near the course's origin and their points near their own, so that a matrix's last places
// show in where the sparks start. The digest is of what this code makes today (a failure prints
// the new one).
TEST_F(Scrapes, SparksFromCarsOfEveryPoseLandAsTheyDidToTheBit) {
    const CourseQuery level = flat_course(0);
    const CourseQuery sloping(test::reread(test::one_cell_road({test::sloping_square(0)})));
    std::mt19937 draws(11);
    const auto between = [&](double low, double high) {
        return f(low + (high - low) * (draws() / 4294967296.0));
    };
    const SparkPoint points[] = {{f(-0.3), f(-0.3), f(-0.35)}, {f(0.28), f(-0.25), f(0.3)}};
    std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
    for (int pose = 0; pose < 20000; ++pose) {
        const CourseQuery& course = pose % 2 == 0 ? level : sloping;
        Car car;
        car.road_seg = -1;
        car.draw_pos = {between(0.55, 0.65), between(0.05, 0.15), between(0.55, 0.65)};
        car.draw_pos_prev = {between(0.55, 0.65), between(0.05, 0.15), between(0.55, 0.65)};
        car.draw_ground = {car.draw_pos.x, kZero, car.draw_pos.z};
        car.draw_ground_prev = {car.draw_pos_prev.x, kZero, car.draw_pos_prev.z};
        car.flow = between(0, 1);
        for (auto [now, before] : {std::pair{&car.pitch, &car.prev.pitch},
                                   {&car.roll, &car.prev.roll},
                                   {&car.heading, &car.prev.heading},
                                   {&car.ground_pitch, &car.prev.ground_pitch},
                                   {&car.ground_roll, &car.prev.ground_roll}}) {
            *now = between(-3.1, 3.1);
            *before = between(-3.1, 3.1);
        }
        car.vel = {between(-40, 40), between(25, 60), between(-3, 3)};
        pool.reset();
        pool.rules = spark_rules(Behaviour::of(pose % 4 < 2 ? Program::ntsc_u : Program::vexlin4));
        pool.emit(car, points, course, true, random);
        digest = folded(digest, pool.slots);
    }
    EXPECT_EQ(digest, 0x86eb'242b'1a58'0c83u) << std::hex << digest;
}

}  // namespace
}  // namespace trov::sim::exact
