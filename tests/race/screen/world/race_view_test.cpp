/*
 * Checks how settings, course data and a camera turn into the options a view is drawn with. The
 * video settings are read first and environment overrides are applied on top of them. The draw
 * options, smoke view and screen layers are then derived from the camera rig and from the course's
 * sun parameters, which count only when marked valid. The helpers that hide a car answer from the
 * rig's mode and flags.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "race/camera/camera_rig.h"
#include "race/scene/light/sun_params.h"
#include "race/screen/world/course_effects.h"
#include "race/screen/world/view/view.h"
#include "race/screen/world/world.h"
#include "tests/race/screen/world_stage.h"

namespace trov::race_screen {
namespace {

TEST(ViewSettings, OnlyTheWordsTheSettingsNameTurnThemOff) {
    const ViewSettings plain = read_view_settings(IniDocument::parse(""));
    EXPECT_TRUE(plain.car_reflections);
    EXPECT_TRUE(plain.replay_vignette);
    EXPECT_FALSE(plain.heat_haze);
    EXPECT_FALSE(plain.original_res);

    // An unknown word leaves each switch at its default: "yes please" keeps the reflections on,
    // and "yes" keeps the console picture off. The values come in mixed case to show that case
    // does not matter.
    const ViewSettings odd = read_view_settings(
        IniDocument::parse("[video]\ncar_reflections = yes please\ncar_shadows = off\n"
                           "heat_haze = ON\nreplay_vignette = OFF\nreplay_trail = Off\n"
                           "original_res = yes\n"));
    EXPECT_TRUE(odd.car_reflections) << "anything but \"off\" keeps them";
    EXPECT_FALSE(odd.car_shadows);
    EXPECT_TRUE(odd.heat_haze) << "compared lower-cased";
    EXPECT_FALSE(odd.replay_vignette);
    EXPECT_FALSE(odd.replay_trail);
    EXPECT_FALSE(odd.original_res) << "only \"on\" turns it on";
}

TEST(ViewSettings, TheEnvironmentOverridesReflectionsAndTheConsolePicture) {
    struct Case {
        bool no_env;
        const char* original_res;
        bool reflections;
        bool console;
        bool sharp;
    };
    // The first flag touches the reflections alone. For the second value, null and "0" leave the
    // console picture off, "1" turns it on with the sharp filter, and "bilinear" turns it on
    // without it.
    for (const Case& c :
         {Case{false, nullptr, true, false, true}, Case{true, nullptr, false, false, true},
          Case{false, "1", true, true, true}, Case{false, "bilinear", true, true, false},
          Case{false, "0", true, false, true}}) {
        ViewSettings settings = read_view_settings(IniDocument::parse(""));
        apply_view_overrides(settings, c.no_env, c.original_res);
        const char* shown = c.original_res ? c.original_res : "(unset)";
        EXPECT_EQ(settings.car_reflections, c.reflections) << shown;
        EXPECT_EQ(settings.original_res, c.console) << shown;
        EXPECT_EQ(settings.original_filter_sharp, c.sharp) << shown;
    }
}

TEST(ViewOptions, TheCourseReachReplacesThePlainDrawDistance) {
    const View view;
    const World world;
    race::CameraRig camera;
    // A new rig has no cull distance, so the plain limit of 2500 applies and far stays at or below
    // 0, which means that no size-scaled culling takes place.
    const render::DrawOptions plain = view.draw_options(world, camera);
    EXPECT_FLOAT_EQ(plain.draw_distance, 2500);
    EXPECT_LE(plain.far, 0) << "no size-scaled culling";
    EXPECT_FLOAT_EQ(plain.env_weight, 0.8f);
    EXPECT_TRUE(plain.frustum_cull);

    // The two limits exclude each other: once the course gives 300, far takes it and the draw
    // distance drops to 0, otherwise the 2500 would still apply as well.
    camera.cull_distance = 300;
    const render::DrawOptions reached = view.draw_options(world, camera);
    EXPECT_FLOAT_EQ(reached.far, 300);
    EXPECT_FLOAT_EQ(reached.draw_distance, 0);
}

TEST(ViewOptions, TheCourseSetsTheReflectionsPanorama) {
    const View view;
    World world;
    // A reference into the world, so each change below shows in the next draw_options call without
    // any further step.
    race::SunParams& sun = test::WorldStage::sun(world);
    sun.pano_scale = 3;
    sun.pano_offset = 0.5f;
    const race::CameraRig camera;
    // The scale of 3 is already set but not yet valid, so the default of 4 is used. Marking the
    // block valid is all it takes for 3 and 0.5 to come through.
    EXPECT_FLOAT_EQ(view.draw_options(world, camera).pano_scale, 4) << "no environment block";
    sun.valid = true;
    const render::DrawOptions options = view.draw_options(world, camera);
    EXPECT_FLOAT_EQ(options.pano_scale, 3);
    EXPECT_FLOAT_EQ(options.pano_offset, 0.5f);
}

TEST(ViewSmoke, LooksAlongTheCameraAsFarAsTheCourseReaches) {
    race::CameraRig camera;
    // The camera looks from the origin along positive x, so the direction read back from its view
    // matrix has to be 1 in x and 0 in z.
    camera.view = render::look_at({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    camera.near = 0.25f;
    camera.far = 4000;
    const race::SmokeView plain = smoke_view(camera, 2, 0.8f);
    EXPECT_NEAR(plain.view_dir.x, 1, 1e-5f);
    EXPECT_NEAR(plain.view_dir.z, 0, 1e-5f);
    // The 0.4 is half of the angle of 0.8 passed in, which makes the scale about 1.18.
    EXPECT_FLOAT_EQ(plain.size_scale, 1 / (2 * std::tan(0.4f)));
    EXPECT_FLOAT_EQ(plain.near, 0.25f);
    EXPECT_FLOAT_EQ(plain.far, 4000);
    // The course's 150 takes the place of the camera's own far plane of 4000, so smoke ends where
    // the course does.
    camera.cull_distance = 150;
    EXPECT_FLOAT_EQ(smoke_view(camera, 2, 0.8f).far, 150);
}

// Both questions are put to the same rig. The on-board flag counts for player one in the trackside
// mode and is ignored for player two, whose answer follows from the seated mode and the intro.
TEST(ViewCars, PlayerTwosCameraHidesItsCarOnlyFromItsSeat) {
    race::CameraRig camera;
    camera.set_mode(race::CameraMode::replay_tv);
    camera.onboard_hides_car = true;
    EXPECT_TRUE(hides_own_car(camera)) << "the director's on-board shot";
    EXPECT_FALSE(hides_second_car(camera)) << "player two's view has no director";
    camera.set_mode(race::CameraMode::roof);
    EXPECT_TRUE(hides_second_car(camera));
    camera.intro = true;
    EXPECT_FALSE(hides_second_car(camera)) << "the sweep before the start shows the car";
}

TEST(ViewLayers, TheHazeAndVignetteCoverOnlyASingleMainViewThatAsks) {
    CourseEffects effects;
    // The parameters have to be complete before reset, which builds the haze particles from them.
    // The assertion after it guards the cases below: without particles, a missing haze layer would
    // prove nothing.
    race::SunParams& sun = effects.sun.params;
    sun.valid = true;
    sun.vignette = true;
    sun.vignette_params = {100, 300, 0, 0, 0, 0, 0, 0, 0, 1};
    sun.haze = true;
    sun.haze_mode = 50;
    sun.haze_params = {6, 16, 3, 12, 0.01f, 0.002f};
    effects.reset(nullptr);
    ASSERT_FALSE(effects.heat_haze.particles.empty());

    struct Case {
        ItemsView kind;
        int player;
        bool asked;
        bool layered;
    };
    for (const Case& c :
         {Case{ItemsView::main_view, 0, true, true}, Case{ItemsView::main_view, 0, false, false},
          Case{ItemsView::split_view, 0, true, false},
          Case{ItemsView::split_view, 1, true, false}}) {
        // View and options are new for each case, so a layer pointer left by an earlier case
        // cannot pass for one added by this one.
        EffectView view;
        view.kind = c.kind;
        view.player = c.player;
        view.rect = {0, 0, 640, 360};
        view.projection = render::perspective(0.8f, 16.0f / 9, 0.1f, 6000);
        render::DrawOptions options;
        const ScreenLayers layers{.haze = c.asked, .vignette = c.asked};
        // Haze and vignette are asked for together, and both screen_after and screen_before must
        // then be set or both be null. A split view gets neither, even when it asks.
        effects.add_screen_passes(options, view, {}, nullptr, layers);
        const auto label = testing::Message() << "view " << static_cast<int>(c.kind) << " player "
                                              << c.player << (c.asked ? " asking" : "");
        EXPECT_EQ(options.screen_after != nullptr, c.layered) << label;
        EXPECT_EQ(options.screen_before != nullptr, c.layered) << label;
        // The glows are attached in each case, whether or not the layers are. Each player has a
        // separate batch, and the addresses are compared to show that player two's view does not
        // get player one's.
        const render::ScreenBatch* glows =
            c.player == 1 ? &effects.glow_batch_second : &effects.glow_batch;
        EXPECT_EQ(options.screen_after_scene, glows) << label;
    }
}

}  // namespace
}  // namespace trov::race_screen
