/*
 * Checks the wet road's reflection pass in two steps: what a load keeps or drops, and what the
 * finished picture shows. A load builds the reflection models from a course or from ready models;
 * then a list of mirrored car parts, scenery and lamp streaks is drawn into a small buffer, and
 * the resulting texture is laid over the frame. The data must flow in that order, since the laid
 * items take the rendered texture as input. The picture test makes only the left half of the floor
 * wet, so the right half serves as its control.
 */
#include "race/scene/wet/wet_road.h"

#include <gmock/gmock.h>

#include <set>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "course/course_file.h"
#include "disc/vfs.h"
#include "race/scene/car/car_visual.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"
#include "tests/race/scene/env0_fixture.h"
#include "tests/render/gpu/gpu_rig.h"
#include "tests/support/disc/sample_vfs.h"
#include "video/png.h"

namespace trov::race {
namespace {

using test::env0_block;

/// A course whose road reflection is one square with a blinking picture.
Bytes wet_course() {
    sample::TextureSet pictures;
    pictures.add_animated(
        {sample::Picture(2, 2, render::kRed), sample::Picture(2, 2, render::kBlue)}, {{1, 1}});
    sample::Model model;
    const int textures = model.add_textures(pictures.write());
    const sample::Shape square = sample::quad({-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1});
    const int chunk = model.add_chunk({{square, {.texture = 0}}});
    model.add_node(sample::NodeProgram().use_textures(textures).draw(chunk));
    course::CourseSlots slots;
    slots[course::slot::road_reflection] = model.write();
    return course::write_course_file(slots);
}

/// The stock settings: mixed by destination alpha into a 64 x 128 buffer, blurred once.
Bytes wet_env0() {
    // 3712 bytes is the shortest block these tests see accepted: the same load with 3711 is
    // refused.
    Bytes block = env0_block(3712);
    block[0xC20] = 0x54;
    store_le<std::int32_t>(block, 0xC24, 64);
    store_le<std::int32_t>(block, 0xC28, 128);
    store_le<std::int32_t>(block, 0xC2C, 1);
    return block;
}

class WetRoadTest : public render::GpuTest {};

TEST_F(WetRoadTest, ADryCourseAfterAWetOneKeepsNoPaletteOfTheOldReflection) {
    const Vfs vfs(nullptr);
    WetRoad road;
    ASSERT_TRUE(road.load(context(), vfs, wet_course(), wet_env0()));
    EXPECT_THAT(log->text(), testing::HasSubstr("Wet road: reflection pass, mode 0x54, 64x128 "
                                                "buffer, 1 blur pass(es), mask no, cars no, "
                                                "streaks no"));
    // The palette list refers to the model by plain pointer while `reflection_model` owns it. An
    // entry that outlived its model would dangle, which is why the failed loads below must leave
    // the list empty.
    ASSERT_EQ(road.reflection_clut.models.size(), 1u);
    EXPECT_EQ(road.reflection_clut.models[0].model, road.reflection_model.get());

    // The course is as good as before, but the block is one byte short, so the load reports no
    // reflection and must also undo what the load before it set up.
    EXPECT_FALSE(road.load(context(), vfs, wet_course(), env0_block(3711)));
    EXPECT_TRUE(road.reflection_clut.models.empty());
    EXPECT_FALSE(road.on());

    // Loads a good course again so that the next failure has something to clear; without this the
    // emptiness check after the damaged course would pass by itself.
    ASSERT_TRUE(road.load(context(), vfs, wet_course(), wet_env0()));
    EXPECT_FALSE(road.load(context(), vfs, Bytes(64), wet_env0()));
    EXPECT_TRUE(road.reflection_clut.models.empty()) << "a damaged course";
    EXPECT_THAT(log->warnings(), testing::HasSubstr("Wet road: "));
    // A fresh log drops the damaged course's warning, so what the upload may write stands alone.
    log.emplace();
    // Uploading after a failed load must cope with an empty list instead of following a pointer to
    // the freed model.
    road.reflection_clut.upload();
}

/// A flat square of one colour in the plane y = `height`.
scene::Model floor_square(float x0, float x1, float height, std::uint32_t colour,
                          std::uint32_t flags) {
    scene::Mesh mesh;
    mesh.name = "floor";
    // The second part of each corner is used as z, so the square runs from z = -30 to 30. The
    // corners go round the edge, and the two triangles share the diagonal from corner 0 to corner
    // 2.
    for (const Vec2 corner : {Vec2{x0, -30}, Vec2{x1, -30}, Vec2{x1, 30}, Vec2{x0, 30}}) {
        mesh.vertices.push_back({{corner.x, height, corner.y}, {0, 1, 0}, {}, colour});
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.primitives = {{.count = 6, .flags = flags}};
    scene::Model model{"floor", {mesh}};
    model.compute_bounds();
    return model;
}

/// The mirror image of an orange wall behind the car, as a course's reflection scenery holds it.
scene::Model mirrored_wall() {
    scene::Mesh mesh;
    mesh.name = "wall";
    // The wall hangs from y = 0 down to -4 because it is stored already mirrored in the road
    // plane. Its colour has red in the lowest byte: 0xFF2080FF is red 255, green 128, blue 32, far
    // above the red-over-blue margin of 40 that the test counts by.
    for (const Vec2 corner : {Vec2{-8, 0}, Vec2{8, 0}, Vec2{8, -4}, Vec2{-8, -4}}) {
        mesh.vertices.push_back({{corner.x, corner.y, -6}, {0, 0, 1}, {}, 0xFF2080FF});
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.primitives = {{.count = 6, .flags = scene::kUnlit | scene::kDoubleSided}};
    scene::Model model{"wall", {mesh}};
    model.compute_bounds();
    return model;
}

TEST_F(WetRoadTest, TheWetHalfOfTheRoadMirrorsTheCarAndTheScenery) {
    const Vfs& vfs = trov::test::sample_vfs();
    course::RoadReflectionSettings settings;
    settings.blend = 0x58;
    settings.blur = 3;
    settings.mirrored_cars = true;
    settings.lamp_streaks = true;
    settings.streak_gain = 1;
    settings.streak_width = {0.5f, 0.25f};
    settings.streak_cap = 0.2f;
    settings.streak_length = 2;
    // This square covers x = -30 to 0 and touches only the frame's alpha, so it marks where the
    // road is wet without showing up itself.
    const scene::Model wet_left = floor_square(
        -30, 0, 0, 0xFFFFFFFF, scene::kFrameAlphaOnly | scene::kUnlit | scene::kDoubleSided);
    WetRoad road;
    // This form of the load takes ready models and settings in place of course bytes. The test
    // sets no buffer size, so the 64x128 expected in the log comes from the settings' defaults.
    ASSERT_TRUE(road.load(context(), vfs, mirrored_wall(), wet_left, settings));
    EXPECT_THAT(log->text(), testing::HasSubstr("mode 0x58, 64x128 buffer, 3 blur pass(es), "
                                                "mask yes, cars yes, streaks yes"));

    const Bytes car_file = *vfs.read("cars/day/arden_coupe");
    const WheelSpec wheels{.wheelbase = 2.5f,
                           .front_track = 1.5f,
                           .rear_track = 1.5f,
                           .front_width = 0.2f,
                           .rear_width = 0.2f,
                           .front_radius = 0.3f,
                           .rear_radius = 0.3f};
    CarVisual visual(context(), {.car_file = car_file, .wheel_spec = wheels}, "arden_coupe", {});
    sim::VehicleState state;
    for (int wheel = 0; wheel < 4; ++wheel) {
        const Vec3 hub = wheels.centre(wheel);
        // Each contact lies straight below its hub at y = 0, the height of the test's floor, so
        // the car's mirror plane and the floor agree.
        state.wheels[wheel].contact = {hub.x, 0, hub.z};
    }
    sim::VehicleSetup setup;
    for (sim::VehicleSetup::Wheel& wheel : setup.wheels) {
        // The hub height equals the wheel radius of 0.3, which lets the wheels just touch y = 0.
        wheel.hub_y = 0.3f;
    }

    use_perspective();
    size = {320, 200};
    eye = {2.5f, 1.4f, 6.5f};
    camera = render::look_at(eye, {0, 0.2f, 0}, {0, 1, 0});
    projection = render::frustum(-0.8f, 0.8f, -0.5f, 0.5f, 0.1f, 100);
    // These sides must be the ones given to the projection above, because the laid quads are
    // fitted to them. Their ratio, 1.6 to 1, is that of the 320 x 200 picture.
    const render::Frustum sides{-0.8f, 0.8f, -0.5f, 0.5f};
    options.clear_color = {0.55f, 0.6f, 0.65f, 1};

    std::vector<render::DrawItem> buffer;
    const CarLook look;
    visual.add_mirror_items(buffer, state, setup, eye, look);
    // The number of car parts depends on the model, so the test remembers it and checks only what
    // the road adds.
    const std::size_t car_items = buffer.size();
    render::Mat4 mirror;
    ASSERT_TRUE(CarVisual::road_mirror(state, mirror));
    // The lamps are passed by pointer, so `visual` has to live until the buffer items are made.
    const WetRoad::Car reflected{
        .lamps = &visual.lamps(), .body = visual.body_matrix(state, setup), .mirror = mirror};
    road.add_buffer_items(buffer, camera, eye, {&reflected, 1});
    ASSERT_EQ(buffer.size(), car_items + 2) << "the scenery and the head lamps' streaks";
    EXPECT_EQ(buffer.back().model, road.streak_model.get());

    SDL_GPUTexture* reflection = road.render(*view, camera, projection, eye, buffer, options);
    ASSERT_NE(reflection, nullptr);

    std::vector<render::DrawItem> frame{
        item(floor_square(-30, 30, 0, 0xFF505050, scene::kUnlit | scene::kDoubleSided))};
    visual.add_items(frame, state, setup, eye, look);
    // The order of the three laid items matters: alpha is cleared first, the mask then sets it
    // where the road is wet, and the reflection is added last in proportion to it. With the
    // reflection ahead of the mask, the dry half would not be told apart.
    std::vector<render::DrawItem> laid;
    road.add_frame_items(laid, camera, sides, reflection);
    ASSERT_EQ(laid.size(), 3u) << "the cleared alpha, the mask and the reflection";
    EXPECT_EQ(laid[2].blend_override, render::BlendOverride::add_by_frame_alpha);
    EXPECT_EQ(laid[2].texture, reflection);
    frame.insert(frame.end(), laid.begin(), laid.end());
    const render::Image picture = draw(frame);
    // The picture is saved only when the variable names a folder; the checks below do not depend
    // on it.
    if (const std::optional<std::string> folder = env("TROV_SCENE_PICTURES")) {
        write_host_file(*folder + "/wet_road.png", video::encode_png(320, 200, picture.pixels));
    }
    // The floor left of x = 0 is wet: the wall's reflection shows there and not on the right.
    const auto warm = [&](int x0, int x1) {
        int count = 0;
        for (int y = 90; y < 130; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t pixel = picture.pixels[y * 320 + x];
                count += rgba_channel(pixel, 0) > rgba_channel(pixel, 2) + 40 ? 1 : 0;
            }
        }
        return count;
    };
    // The area holds 40 x 40 = 1,600 pixels, so more than a quarter must be warm; the margin
    // leaves room for the blur and the car.
    EXPECT_GT(warm(90, 130), 400) << "the wall mirrored in the wet road";
    EXPECT_EQ(warm(220, 320), 0) << "the dry road";

    std::vector<render::DrawItem> again;
    road.add_frame_items(again, camera, sides, reflection);
    EXPECT_EQ(again[0].model, laid[0].model) << "the same view shape keeps its quads";
    std::vector<render::DrawItem> other;
    road.add_frame_items(other, camera, {-1, 1, -0.5f, 0.5f}, reflection);
    // Items are appended, so without this clear `again[0]` would still be the old item and the
    // check below would prove nothing.
    again.clear();
    road.add_frame_items(again, camera, sides, reflection);
    EXPECT_EQ(again[0].model, laid[0].model) << "two shapes alternate without a rebuild";
}

}  // namespace
}  // namespace trov::race
