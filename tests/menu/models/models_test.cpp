/*
 * Checks the parts of the menu models that need no GPU. Context strings are cut into an arcade
 * entry, page units are mapped to the screen, and the showroom's camera is stepped by frame number
 * or by clock. Other tests cover the fingerprint of a menu image, the splitting of the ground
 * shadow from a car, and the renderer's camera cache, which is tied to the disc given in
 * begin_frame(). Inputs are small hand-made values, so the expected numbers can be worked out on
 * paper.
 */
#include <gmock/gmock.h>

#include "disc/vfs.h"
#include "menu/files/element.h"
#include "menu/models/arcade_spec.h"
#include "menu/models/menu_cars.h"
#include "menu/models/menu_model_renderer.h"
#include "menu/models/page_rect.h"
#include "menu/models/showroom_state.h"
#include "menu/pages/menu_scene.h"
#include "model/scene/scene.h"
#include "render/showroom.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::menu::models {
namespace {

// After the colon comes the car, then # with the colour, @ with the frame and % with the side.
// Parts left out become colour 0, frame -1 and side -1, so "arden_coupe_99#3@12" gives colour 3,
// frame 12 and no side. A page without an entry, or one that is not an arcade page, gives nothing.
TEST(ArcadeSpec, CutsSideFrameAndColourOffTheEntry) {
    struct Case {
        const char* context;
        std::optional<ArcadeSpec> spec;
    };
    const Case cases[] = {
        {"ar/select_car:arden_coupe_99#3@12", ArcadeSpec{"arden_coupe_99", -1, 12, 3}},
        {"ar/select_car_2p:_garage_2#1@0%1", ArcadeSpec{"_garage_2", 1, 0, 1}},
        {"ar/select_car:arden_coupe_99", ArcadeSpec{"arden_coupe_99", -1, -1, 0}},
        {"ar/select_car", std::nullopt},
        {"cd/dealer:car", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<ArcadeSpec> spec = parse_arcade_spec(c.context);
        // Checked with ASSERT because `c.spec` is dereferenced below whenever a spec was parsed.
        ASSERT_EQ(spec.has_value(), c.spec.has_value()) << c.context;
        if (spec) {
            EXPECT_EQ(spec->spec, c.spec->spec);
            EXPECT_EQ(spec->side, c.spec->side);
            EXPECT_EQ(spec->frame, c.spec->frame);
            EXPECT_EQ(spec->colour, c.spec->colour);
        }
    }
}

TEST(PageRect, MapsPageUnitsThroughTheElementsBox) {
    Element element;
    element.x = 100;
    element.y = 48;  // its top edge is 448 - 48 - 200 = 200 units down
    element.w = 200;
    element.h = 200;
    const SDL_FRect rect{50, 100, 100, 100};  // drawn at half size
    // The 200 unit box is drawn 100 wide, a scale of 0.5. The page's corner is then 50 - 100 * 0.5
    // = 0 across and 100 - 200 * 0.5 = 0 down, and its 640 by 448 units become 320 by 224.
    const SDL_FRect page = whole_page(element, rect);
    EXPECT_FLOAT_EQ(page.x, 0);
    EXPECT_FLOAT_EQ(page.y, 0);
    EXPECT_FLOAT_EQ(page.w, 320);
    EXPECT_FLOAT_EQ(page.h, 224);
    // The part is given in units from the page's top: 40 * 0.5 = 20 down and 250 * 0.5 = 125 high.
    const SDL_FRect part = page_rect(element, rect, 0, 40, 640, 250);
    EXPECT_FLOAT_EQ(part.y, 20);
    EXPECT_FLOAT_EQ(part.h, 125);
}

// Start and rest values differ, so any step past the hold shows: the distance springs from 10
// towards 5 and the yaw is pushed on from 30.
render::ShowroomCamera moving_camera() {
    render::ShowroomCamera camera;
    camera.look_start = {0, 1, 0};
    camera.look_rest = {0, 0.5f, 0};
    camera.look_stiffness = 20;
    camera.look_damping = 8;
    camera.yaw_start = 30;
    camera.yaw_push = 40;
    camera.turn_damping = 1;
    camera.distance_start = 10;
    camera.distance_rest = 5;
    camera.distance_stiffness = 10;
    camera.distance_damping = 5;
    return camera;
}

// The first 25 frames are held still and the rest move the camera, so frame 120 means 120 - 25 =
// 95 steps. The fade is 0 at the end of the hold and complete by frame 120.
TEST(ShowroomState, HoldsStillThenSpringsAndFollowsFrameNumbersExactly) {
    const render::ShowroomCamera camera = moving_camera();
    ShowroomState slot;
    slot.advance(camera, "single:a", 25, 0, nullptr);
    EXPECT_EQ(slot.hold, 25);
    EXPECT_EQ(slot.steps, 0);
    EXPECT_EQ(slot.distance, 10);
    EXPECT_EQ(slot.fade_in(false), 0);

    slot.advance(camera, "single:a", 120, 0, nullptr);
    EXPECT_EQ(slot.steps, 95);
    EXPECT_LT(slot.distance, 10);
    EXPECT_GT(slot.yaw, 30);
    EXPECT_FLOAT_EQ(slot.fade_in(false), 1);
    EXPECT_FLOAT_EQ(slot.fade_in(true), 1);

    // The same frame number gives the same picture, whatever was shown before.
    ShowroomState direct;
    direct.advance(camera, "single:a", 120, 0, nullptr);
    // Going back to frame 60 and on to 120 must give exactly the values of a direct run, so the
    // comparison allows no rounding difference.
    slot.advance(camera, "single:a", 60, 0, nullptr);
    slot.advance(camera, "single:a", 120, 0, nullptr);
    EXPECT_EQ(slot.yaw, direct.yaw);
    EXPECT_EQ(slot.distance, direct.distance);

    // Another car restarts the slot.
    slot.advance(camera, "single:b", 10, 0, nullptr);
    // Frame 10 lies within the hold, so all ten frames count there and the distance is back at its
    // start.
    EXPECT_EQ(slot.hold, 10);
    EXPECT_EQ(slot.distance, 10);
}

// A frame of -1 makes the slot follow the clock, given in nanoseconds at 60 steps a second. The
// first call takes 1 step, and 0.1 s later 6 more make 7. The next gap of 7.9 s would be 474 steps
// but is cut to 30, which makes 37 in all.
TEST(ShowroomState, FollowsTheClockAtMostThirtyStepsACall) {
    const render::ShowroomCamera camera = moving_camera();
    ShowroomState slot;
    slot.advance(camera, "k", -1, 1'000'000'000, nullptr);
    EXPECT_EQ(slot.hold, 1);  // a call without time passing still steps once
    slot.advance(camera, "k", -1, 1'100'000'000, nullptr);
    EXPECT_EQ(slot.hold, 7);
    slot.advance(camera, "k", -1, 9'000'000'000, nullptr);
    EXPECT_EQ(slot.hold + slot.steps, 37);
}

// Both slots run the same frames and differ only in the spin, so the gap in yaw speed is the
// spin's doing. Ten steps pass between frames 30 and 40, but only the two released spins are used.
TEST(ShowroomState, ACarWashSpinsTheCameraOnceAReleasedStep) {
    const render::ShowroomCamera camera = moving_camera();
    ShowroomState plain;
    ShowroomState washed;
    CarWashSpin spin{.wash = 1, .released = 0};
    plain.advance(camera, "carwash:a", 30, 0, nullptr);
    washed.advance(camera, "carwash:a", 30, 0, &spin);
    EXPECT_EQ(washed.spin_id, 1);
    spin.released = 2;
    plain.advance(camera, "carwash:a", 40, 0, nullptr);
    washed.advance(camera, "carwash:a", 40, 0, &spin);
    EXPECT_EQ(washed.spin_done, 2);
    EXPECT_GT(washed.yaw_speed, plain.yaw_speed + 250);

    // A new wash starts counting again.
    spin.wash = 2;
    washed.advance(camera, "carwash:a", 41, 0, &spin);
    // Two spins are still released, but from frame 40 to 41 there is one step and so one spin.
    EXPECT_EQ(washed.spin_done, 1);
}

// Of the 2048 pixels, those at 0, 997 and 1994 are sampled, so a change at 1 goes unnoticed and
// one at 997 does not. The turned image has the same pixels in the same order, which shows that
// the size counts as well.
TEST(MenuImages, TheFingerprintSamplesEvery997thPixel) {
    MenuImage image{32, 64, std::vector<std::uint32_t>(32 * 64, 7)};
    const std::uint64_t print = image_fingerprint(image);
    image.pixels[1] = 8;
    EXPECT_EQ(image_fingerprint(image), print);
    image.pixels[997] = 8;
    EXPECT_NE(image_fingerprint(image), print);
    const MenuImage turned{64, 32, std::vector<std::uint32_t>(32 * 64, 7)};
    EXPECT_NE(image_fingerprint(turned), print);
}

TEST(MenuCars, TheGroundShadowGoesToAModelOfItsOwnWithItsTextures) {
    scene::Model car;
    car.textures.resize(3);
    car.textures[2].name = "shadow";
    scene::Mesh body;
    body.name = "body";
    body.vertices.resize(1);
    body.vertices[0].position = {0, 2, 0};
    scene::Mesh shadow;
    shadow.name = "node6";
    shadow.vertices.resize(1);
    shadow.vertices[0].position = {0, -1, 0};
    shadow.primitives.resize(3);
    shadow.primitives[0].texture = 2;
    shadow.primitives[1].texture = 2;
    // Texture 9 does not exist in a car with three textures. It tests that an index out of range
    // is carried over as it is.
    shadow.primitives[2].texture = 9;
    car.meshes = {body, shadow, body};

    // The car is changed in place: its shadow mesh is removed and its bounds are worked out again
    // from the two bodies at y = 2. The shadow's texture 2 is copied once for both primitives and
    // becomes number 0 in the new model.
    const scene::Model extra = split_ground_shadow(car);
    ASSERT_EQ(car.meshes.size(), 2u);
    EXPECT_EQ(car.bounds_min[1], 2);
    ASSERT_EQ(extra.meshes.size(), 1u);
    ASSERT_EQ(extra.textures.size(), 1u);
    EXPECT_EQ(extra.textures[0].name, "shadow");
    EXPECT_EQ(extra.meshes[0].primitives[0].texture, 0);
    EXPECT_EQ(extra.meshes[0].primitives[1].texture, 0);
    EXPECT_EQ(extra.meshes[0].primitives[2].texture, 9);
    EXPECT_EQ(extra.bounds_max[1], -1);
}

TEST(MenuModelRenderer, ForgetsTheCamerasOfAnotherDisc) {
    const std::shared_ptr<const Vfs> sample(&test::sample_vfs(), [](const Vfs*) {});
    const auto other = std::make_shared<const Vfs>(nullptr);
    MenuModelRenderer renderer;
    renderer.begin_frame({nullptr, sample, 1});
    EXPECT_TRUE(renderer.showroom_camera("single").has_value());
    EXPECT_FALSE(renderer.showroom_camera("nowhere").has_value());
    renderer.begin_frame({nullptr, sample, 2});
    // The count is 2 because the failed lookup of "nowhere" is remembered beside "single", and a
    // new frame on the same disc keeps both.
    EXPECT_EQ(renderer.camera_count(), 2u);

    renderer.begin_frame({nullptr, other, 3});
    EXPECT_EQ(renderer.camera_count(), 0u);
    EXPECT_FALSE(renderer.showroom_camera("single").has_value());
    // Coming back to the first disc looks the camera up afresh, so the miss on the other disc is
    // not carried over.
    renderer.begin_frame({nullptr, sample, 4});
    EXPECT_TRUE(renderer.showroom_camera("single").has_value());
}

}  // namespace
}  // namespace trov::menu::models
