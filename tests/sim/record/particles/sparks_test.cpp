#include "sim/record/particles/sparks.h"

#include <cmath>

#include "sim/car/axes.h"
#include "sim/car/tyre/flaps.h"
#include "sim/course/course_query.h"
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

}  // namespace
}  // namespace trov::sim::exact
