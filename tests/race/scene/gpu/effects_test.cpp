/*
 * Drives the smaller race effects one at a time: tyre smoke, sparks, leaves, reflection discs and
 * car lamp glows. The input is made in memory, as blocks filled at set offsets and pictures of one
 * colour, so no sample file is read. A test loads its effect where it has a load, sets particles
 * or lamps to known values, and asks for draw items or screen indices. Exact values are read from
 * the effect's own vertices, while drawn pictures of 32 by 32 are only checked for lit pixels and
 * the colour at the centre. Several tests call the same effect again to see what it keeps between
 * calls.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "race/scene/light/car_lamp_glows.h"
#include "race/scene/light/reflection_discs.h"
#include "race/scene/particles/leaf_draw.h"
#include "race/scene/particles/spark_draw.h"
#include "race/scene/particles/tyre_smoke.h"
#include "sample/kit/texture_set.h"
#include "sim/record/particles/sparks.h"
#include "tests/race/scene/env0_fixture.h"
#include "tests/render/gpu/gpu_rig.h"

namespace trov::race {
namespace {

using ee::from_host;
using render::Image;
using test::env0_block;

/// Pictures of one colour each.
Bytes pictures(std::size_t count, std::uint32_t colour = render::kWhite) {
    // Clamping in both directions keeps one edge of a picture from blending with the opposite edge
    // when it is sampled.
    return sample::texture_set_of(std::vector(count, sample::Picture(8, 8, colour)),
                                  {.clamp_u = true, .clamp_v = true});
}

// The mask drops alpha, so an opaque black pixel counts as unlit.
int lit_pixels(const Image& image) {
    return static_cast<int>(std::ranges::count_if(
        image.pixels, [](std::uint32_t pixel) { return (pixel & kRgbMask) != 0; }));
}

class Effects : public render::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        use_perspective();
        size = {32, 32};
    }
};

/// White smoke on every ground, with the stock sizes.
Bytes smoke_env0(bool additive = false) {
    // The records of the kinds lie 68 bytes apart from offset 1232. Kind 1 starts at 1300, its
    // nine floats fill 1300 to 1335, and one more float goes at 1348.
    Bytes block = env0_block(2336);
    for (std::size_t kind = 0; kind < TyreSmoke::kKinds; ++kind) {
        const std::size_t at = 1232 + 68 * kind;
        const std::array<float, 9> look = {1, 1, 1, 1, 0.3f, 2.4f, 0.9f, 114, 0.6f};
        for (std::size_t i = 0; i < look.size(); ++i) {
            store_le<float>(block, at + 4 * i, look[i]);
        }
        store_le<float>(block, at + 48, 1);
    }
    store_le<float>(block, 2320, 0.42f);
    store_le<std::uint32_t>(block, 2324, additive ? 8 : 0);
    return block;
}

TEST_F(Effects, SmokeRecyclesItsWeakestPuffAndSinksIntoTheGround) {
    TyreSmoke smoke;
    // A block one byte short of 2336 is refused, and so are 64 zero bytes in place of a texture
    // set.
    EXPECT_FALSE(smoke.load(context(), env0_block(2335), pictures(1)));
    EXPECT_FALSE(smoke.load(context(), smoke_env0(), Bytes(64)));
    ASSERT_TRUE(smoke.load(context(), smoke_env0(), pictures(1)));
    EXPECT_FALSE(smoke.additive);

    // Emits exactly as many puffs as the pool has slots, so the next `emit` finds none free.
    for (std::size_t i = 0; i < TyreSmoke::kPuffs; ++i) {
        smoke.emit({0, -0.5f, -3}, 0, 1, 1, i % 2 == 0);
    }
    EXPECT_EQ(smoke.live(), TyreSmoke::kPuffs);
    // Strength is amount times opacity: a puff of 0.8 and 0.5 has 0.4 and is weaker than one of
    // 0.5 and 0.9, which has 0.45. The slot is found before the next `emit`, which overwrites it.
    const auto weakest = std::ranges::min_element(
        smoke.particles, {}, [](const auto& puff) { return puff.amount * puff.opacity; });
    const std::size_t slot = static_cast<std::size_t>(weakest - smoke.particles.begin());
    // The other puffs were set down at x = 0, so x = 5 marks the newcomer.
    smoke.emit({5, -0.5f, -3}, 0, 1, 1, false);
    EXPECT_EQ(smoke.particles[slot].origin.x, 5) << "the weakest puff made way";

    std::vector<render::DrawItem> items;
    smoke.add_items(items, eye, {1, 0, 0}, {0, 1, 0}, {}, false);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].after_scene);
    EXPECT_TRUE(items[0].no_cull);
    EXPECT_GT(lit_pixels(draw(items)), 5);

    // Strong gravity pulls every puff under the ground before its smoke is gone.
    for (SmokeKind& kind : smoke.kinds) {
        kind.gravity = 100;
    }
    smoke.update(0.2);
    EXPECT_EQ(smoke.live(), 0u);
    // `add_items` appends, so without this the item from the earlier call would still be in the
    // list.
    items.clear();
    smoke.add_items(items, eye, {1, 0, 0}, {0, 1, 0}, {}, false);
    EXPECT_TRUE(items.empty());
}

TEST_F(Effects, SmokeIsCutAtTheGroundUnlessAskedWhole) {
    TyreSmoke smoke;
    ASSERT_TRUE(smoke.load(context(), smoke_env0(), pictures(1)));
    smoke.emit({0, 0, -3}, 0, 1, 1, false);
    // The first puff after a load lands in slot 0. Its size, angle and strength are then
    // overwritten, so that the corners and colours checked below don't depend on what `emit`
    // chose.
    SmokeParticle& puff = smoke.particles[0];
    puff.size = 0.5f;
    puff.angle = 0;
    puff.amount = 1;
    puff.opacity = 1;
    std::vector<render::DrawItem> items;
    smoke.add_items(items, eye, {1, 0, 0}, {0, 1, 0}, {}, false);
    // The quad reaches 0.5 below the ground: its lower part fades out as it sinks.
    const auto& below = std::span(smoke.vertices).subspan(5, 5);
    // Vertices 5 to 9 are the part of the puff below the ground, and they start slightly under it,
    // at -0.05. The small allowance takes up float rounding.
    EXPECT_TRUE(std::ranges::all_of(
        below, [](const scene::Vertex& v) { return v.position[1] <= -0.05f + 1e-5f; }));
    EXPECT_LT(rgba_alpha(below[0].colour), rgba_alpha(below[2].colour)) << "the corner is deeper";
    // The list isn't cleared here, as only the vertices are looked at. The last argument asks for
    // the puff uncut.
    smoke.add_items(items, eye, {1, 0, 0}, {0, 1, 0}, {}, true);
    EXPECT_EQ(smoke.vertices[5].colour, 0u) << "whole: nothing below";

    // The puff is at z = -3, so along a view direction of -z it lies past the far distance of 2.
    const SmokeView ahead{.view_dir = {0, 0, -1}, .near = 0.1f, .far = 2};
    items.clear();
    smoke.add_items(items, eye, {1, 0, 0}, {0, 1, 0}, ahead, false);
    EXPECT_TRUE(items.empty()) << "beyond the far distance";
}

sim::exact::Sparks spark_pool() {
    sim::exact::Sparks pool;
    pool.reset();
    return pool;
}

// Positions in the pool are in the simulation's own number type, so each coordinate goes through
// `from_host`. Equal `from` and `to` hold a spark still, whatever fraction between two updates is
// drawn.
void place(sim::exact::Spark& spark, Vec3 from, Vec3 to) {
    spark.prev_pos = {from_host(from.x), from_host(from.y), from_host(from.z)};
    spark.pos = {from_host(to.x), from_host(to.y), from_host(to.z)};
}

// A trail keeps the places where a spark was seen, and it takes two of them to make a streak. The
// steps below change `update_count`, the spark's life and the reset argument to show when a place
// is added, kept or dropped.
TEST_F(Effects, ASparkStreaksFromTheNextFrameOnAndCoolsToNothing) {
    SparkDraw sparks;
    EXPECT_FALSE(sparks.load(context(), {}));
    ASSERT_TRUE(sparks.load(context(), pictures(1)));
    sim::exact::Sparks pool = spark_pool();
    sim::exact::Spark& spark = pool.slots[pool.alloc()];
    spark.serial = 7;
    spark.size = from_host(0.5f);
    spark.life = from_host(1);
    place(spark, {-0.5f, 0, -3}, {-0.5f, 0, -3});

    std::vector<render::DrawItem> items;
    sparks.add_items(items, pool, camera, 0, false);
    EXPECT_TRUE(items.empty()) << "seen for the first time";
    // A new count marks a new moment, so the spark's place is added to its trail. The streak then
    // runs from x = -0.5 to 0.4, across the middle of the picture, where the colour is read.
    pool.update_count = 1;
    place(spark, {0.4f, 0, -3}, {0.4f, 0, -3});
    sparks.add_items(items, pool, camera, 0, false);
    ASSERT_EQ(items.size(), 1u);
    const Image hot = draw(items);
    EXPECT_GT(lit_pixels(hot), 10);
    EXPECT_EQ(rgba_channel(hot.centre(), 2), 50) << "full-scale blue of the hottest colour";

    items.clear();
    // `update_count` is still 1, so the trail stays at two places instead of taking the same one
    // twice.
    sparks.add_items(items, pool, camera, 0, false);
    EXPECT_EQ(items.size(), 1u) << "the same moment again keeps its streak";
    EXPECT_EQ(sparks.trails[0].count, 2u);

    spark.life = from_host(0);
    pool.update_count = 2;
    items.clear();
    sparks.add_items(items, pool, camera, 0, false);
    EXPECT_TRUE(items.empty()) << "burnt out";

    // The spark is given life again, so an empty list can't be put down to its being burnt out.
    // After the reset the trail holds just this one place.
    spark.life = from_host(1);
    items.clear();
    sparks.add_items(items, pool, camera, 0.5f, true);
    EXPECT_TRUE(items.empty()) << "a reset starts every trail again";
    EXPECT_EQ(sparks.trails[0].count, 1u);
}

TEST_F(Effects, LeavesLieInTheirPlaneWithTheirKindsPicture) {
    LeafDraw leaves;
    // A set of eight pictures is refused and one of nine is taken.
    EXPECT_FALSE(leaves.load(context(), pictures(8)));
    ASSERT_TRUE(leaves.load(context(), pictures(9, pack_rgba(40, 200, 40))));
    sim::exact::Sparks pool = spark_pool();
    const LeafLight light{{0, -1, 0}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}};
    std::vector<render::DrawItem> items;
    leaves.add_items(items, pool, 0, camera, light);
    EXPECT_TRUE(items.empty());

    pool.leaves_on = 1;
    const int slot = pool.alloc();
    pool.leaf_flags[slot] = 1;
    sim::exact::Leaf& leaf = pool.leaves[slot];
    // Set above 7 on purpose. The corners are therefore filled in for shape 7, and the leaf's
    // vertices are looked for in the block of kind 7, which starts at 7 * 512 = 3584.
    leaf.shape = 12;
    leaf.shade = from_host(1);
    // Stood up to face the camera: a quarter turn about x.
    leaf.angles = leaf.prev_angles = {from_host(1.5707964f), from_host(0), from_host(0)};
    leaf.pos = leaf.prev_pos = {from_host(0), from_host(0), from_host(-3)};
    auto& corners = pool.leaf_rules.shapes[7].corners;
    // The square is 2 by 2 and flat, with y left at 0. The quarter turn about x sends its z extent
    // into y, so it stands facing the camera.
    corners = {sim::exact::Vec3{from_host(-1), {}, from_host(-1)},
               {from_host(1), {}, from_host(-1)},
               {from_host(-1), {}, from_host(1)},
               {from_host(1), {}, from_host(1)}};
    leaves.add_items(items, pool, 0, camera, light);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(leaves.vertices[7 * 512].colour, 0u) << "a kind above 7 is drawn as kind 7";
    EXPECT_EQ(leaves.vertices[0].colour, 0u);
    const Image picture = draw(items);
    EXPECT_GT(lit_pixels(picture), 40);
    // The pictures have 40 red and 200 green and the light is grey, so green stays the stronger
    // channel.
    EXPECT_GT(rgba_channel(picture.centre(), 1), rgba_channel(picture.centre(), 0));
}

// Seen from either side, and with the camera turned to look along the world's x axis, the face of
// a leaf that the camera sees is the one that the light from behind the camera falls on.
TEST_F(Effects, TheFaceOfALeafThatTheCameraSeesTakesTheLightFromTheCamerasSide) {
    LeafDraw leaves;
    ASSERT_TRUE(leaves.load(context(), pictures(9)));
    sim::exact::Sparks pool = spark_pool();
    pool.leaves_on = 1;
    pool.leaf_rules.shade_base = from_host(1);
    const int slot = pool.alloc();
    pool.leaf_flags[slot] = 1;
    sim::exact::Leaf& leaf = pool.leaves[slot];
    leaf.shade = from_host(1);
    // Stood in the plane x = 0, its normal along +x: a quarter turn about z.
    leaf.angles = leaf.prev_angles = {from_host(0), from_host(0), from_host(1.5707964f)};
    // Gives the green of the leaf's first vertex under one light. Nothing is drawn, so the leaf's
    // corners don't need setting, and with a grey light one channel is enough to compare.
    const auto green = [&](Vec3 eye, Vec3 light_travels) {
        const render::Mat4 view = render::look_at(eye, {0, 0, 0}, {0, 1, 0});
        const LeafLight light{light_travels, {0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}};
        std::vector<render::DrawItem> items;
        leaves.add_items(items, pool, 0, view, light);
        EXPECT_EQ(items.size(), 1u);
        return rgba_channel(leaves.vertices[0].colour, 1);
    };
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        // For side 1 the eye is at x = 10 and the light travels along -x, onto the face the camera
        // sees. The opposite light travels along +x and falls on the far face. Side -1 mirrors
        // both.
        const Vec3 eye{10 * side, 0, 0};
        const Vec3 from_the_camera{-side, 0, 0};
        EXPECT_GT(green(eye, from_the_camera), green(eye, from_the_camera * -1.0f));
    }
}

// The eleven floats start at 0x9F0, which is 2544, and take 44 bytes, so they end exactly at the
// block's 2588. A block of that size without these values loads with the glows off.
Bytes night_env0() {
    Bytes block = env0_block(2588);
    store_le<std::uint32_t>(block, 0x10, 0x8000);
    const std::array<float, 11> params = {1, 1, 1, 1, 0.1f, 3, 1, 1, 0, 0, 100};
    for (std::size_t i = 0; i < params.size(); ++i) {
        store_le<float>(block, 0x9F0 + 4 * i, params[i]);
    }
    return block;
}

CarLampRecord lamp_at(Vec3 point) {
    return {.faces = {0, 0, -1},
            .point = point,
            .test = point,
            .scale = {0.2f, 0.2f},
            .color = {1, 1, 1}};
}

// A disc takes 21 vertices: its centre, ten on the inner ring and ten on the outer. Six slots make
// 126, and the discs fill them in the order given, so `ahead`, third in the list, has its centre
// at 42, its inner ring from 43 and its outer ring from 53.
TEST_F(Effects, ReflectionDiscsLieOnTheSphereAroundTheEye) {
    const ReflectionDiscMesh::Orientation level = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    const Vec3 from{1, 2, 3};
    ReflectionDiscMesh discs;
    const ReflectionDisc ahead{
        .pos = from + Vec3{0, 0, 10}, .color = {1, 0.5f, 0, 1}, .intensity = 1, .radius = 2};
    ReflectionDisc behind = ahead;
    behind.pos = from + Vec3{0, 0, -10};
    // At 0.0005 from the eye, this disc is too near to be placed in any direction.
    ReflectionDisc at_eye = ahead;
    at_eye.pos = from + Vec3{0.0005f, 0, 0};
    discs.update(context(), {behind, at_eye, ahead}, from, level);
    ASSERT_TRUE(discs.model);
    EXPECT_TRUE(discs.visible);
    std::vector<render::DrawItem> items;
    discs.add_item(items);
    ASSERT_EQ(items.size(), 1u);
    // The vertices are relative to the eye, and the matrix moves them there. `ahead` is 10 away
    // along z, which becomes (0, 0, 1) on a sphere of radius 1, with its normal pointing back at
    // the eye.
    EXPECT_EQ(items[0].matrix.column(3), from);

    ASSERT_EQ(discs.vertices.size(), 126u);
    EXPECT_EQ(discs.vertices[0].colour, 0u) << "the disc straight behind is left out";
    EXPECT_EQ(discs.vertices[0].position, (scene::Float3{1, 0, 0})) << "an unused slot";
    EXPECT_EQ(discs.vertices[21].colour, 0u) << "so is the one at the eye";
    const scene::Vertex& centre = discs.vertices[42];
    EXPECT_THAT(centre.position, testing::Pointwise(testing::FloatNear(1e-6f), {0.0f, 0.0f, 1.0f}));
    EXPECT_THAT(centre.normal, testing::Pointwise(testing::FloatNear(1e-6f), {0.0f, 0.0f, -1.0f}));
    // Half of 255 is 127.5, which comes out as 128.
    EXPECT_EQ(centre.colour, pack_rgba(255, 128, 0, 255));
    EXPECT_EQ(rgba_alpha(discs.vertices[43].colour), 128) << "the inner ring at half";
    EXPECT_EQ(rgba_alpha(discs.vertices[53].colour), 0) << "the outer ring clear";

    ReflectionDisc dark = ahead;
    // With no intensity there is nothing to show, so the mesh is hidden even though its model was
    // made by the earlier update.
    dark.intensity = 0;
    discs.update(context(), {dark}, from, level);
    EXPECT_FALSE(discs.visible);
    items.clear();
    discs.add_item(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(Effects, CarLampGlowsFollowTheBrakesAndStopAtAHundredLamps) {
    CarLampGlows glows;
    glows.load(context().renderer(), &context(), env0_block(2588), {});
    EXPECT_FALSE(glows.enabled) << "a day course";
    glows.load(context().renderer(), &context(), night_env0(), {});
    ASSERT_TRUE(glows.enabled);
    EXPECT_EQ(glows.params.glow_size, 0.8f);

    const SDL_FRect rect{0, 0, 64, 64};
    const render::Frustum frustum{-1, 1, -1, 1};
    const BlockedTest open = [](Vec3, Vec3) { return false; };
    // Counts the indices that one car adds to a fresh batch, so glows can be compared without
    // drawing them: equal counts mean that equally much was added.
    const auto indices = [&](const CarLampSet& lamps, float brake, bool on) {
        render::ScreenBatch batch;
        const std::vector<CarLampGlows::Car> cars{{&lamps, {}, brake, on}};
        glows.add(batch, rect, {}, {}, frustum, cars, open, nullptr);
        return batch.indices.size();
    };

    CarLampSet braking;
    braking.brake = {lamp_at({0, 0, -5})};
    EXPECT_EQ(indices(braking, 0, true), 0u) << "no brake, no glow";
    EXPECT_EQ(indices(braking, 0.3f, false), 0u) << "a switched lamp stays dark";
    const std::size_t lit = indices(braking, 0.3f, true);
    EXPECT_GT(lit, 0u);
    // With `fade` set, the brake value brings the glow even though the switch is off.
    braking.brake[0].fade = true;
    EXPECT_EQ(indices(braking, 0.3f, false), lit) << "a fading lamp follows the pedal";

    CarLampSet tails;
    // Sets of 99, 100 and 101 lamps stand around the limit: the hundredth still adds indices and
    // the next adds none. Tail lamps glow here with no brake and the switch off.
    tails.tail = std::vector(99, lamp_at({0, 0, -5}));
    const std::size_t ninety_nine = indices(tails, 0, false);
    tails.tail.push_back(lamp_at({0, 0, -5}));
    const std::size_t hundred = indices(tails, 0, false);
    tails.tail.push_back(lamp_at({0, 0, -5}));
    EXPECT_GT(hundred, ninety_nine);
    EXPECT_EQ(indices(tails, 0, false), hundred) << "the 101st lamp is left out";
}

}  // namespace
}  // namespace trov::race
