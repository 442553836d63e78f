/*
 * Drives a CameraRig through its views with a car on a circular path and checks what ends up in
 * the picture. A test sets the mode, the custom cameras and, for replays, a director and the
 * course position; update then renews view, fov and eye for a frame, usually of 1/60 s. With a
 * director the shot is chosen there, and the rig takes it up in its next update. The intro, the
 * free view and the look stick act on top of the chosen mode, and the last two must give the
 * ordinary view back when released.
 */
#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>

#include <set>

#include "pad/pad_state.h"
#include "race/camera/camera_rig.h"
#include "race/clock/quaternion.h"
#include "sample/camera/camera_writers.h"
#include "sample/camera/replay_cameras.h"
#include "tests/race/camera/camera_fixtures.h"

namespace trov::race {
namespace {

using test::circling_car;
using test::in_view;

std::vector<CustomCamera> two_customs() {
    // Order and ids both matter to the tests: cycling expects Wing before Hood, and id 9 selects
    // the hood camera.
    return {{.id = 3,
             .name = "Wing",
             .mount = CustomCamera::Mount::body,
             .x = 1.2f,
             .y = 0.3f,
             .z = 0.5f},
            {.id = 9, .name = "Hood", .mount = CustomCamera::Mount::hood, .x = 0, .y = 0, .z = 0}};
}

TEST(CameraRig, ButtonCyclesThroughTheViews) {
    CameraRig rig;
    rig.mode = CameraMode::far_chase;
    rig.next_mode();
    EXPECT_EQ(rig.mode, CameraMode::bumper) << "no custom cameras";
    // The bumper has two stops in the cycle under one mode; bumper_variant tells them apart, first
    // true, then false.
    EXPECT_TRUE(rig.bumper_variant());
    rig.next_mode();
    EXPECT_EQ(rig.mode, CameraMode::bumper);
    EXPECT_FALSE(rig.bumper_variant());
    rig.next_mode();
    EXPECT_EQ(rig.mode, CameraMode::chase);

    rig.custom_cameras = two_customs();
    std::vector<std::string> names;
    // Six presses from chase make one full round, with the custom cameras between the far chase
    // and the bumper.
    for (int i = 0; i < 6; ++i) {
        rig.next_mode();
        names.emplace_back(rig.view_name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"chase (far)", "Wing", "Hood", "bumper", "bumper",
                                               "chase"}));
    rig.console_views = true;
    rig.next_mode();
    EXPECT_EQ(rig.view_name(), "Wing") << "the console's views skip the far chase";
    EXPECT_EQ(camera_mode_name(static_cast<CameraMode>(9)), std::string("?"));
}

TEST(CameraRig, RememberedViewsAndSounds) {
    CameraRig rig;
    rig.custom_cameras = two_customs();
    // No camera has id 77, so the view falls back to the bumper with its variant on, although
    // false was passed.
    rig.set_view(CameraMode::custom, false, 77);
    EXPECT_EQ(rig.mode, CameraMode::bumper);
    EXPECT_TRUE(rig.bumper_variant());
    rig.set_view(CameraMode::custom, false, 9);
    EXPECT_EQ(rig.view_name(), "Hood");
    EXPECT_EQ(rig.sound_kind(), 0);
    // The mode stays custom with nothing left to show, so sound_kind has to cope with an empty
    // list.
    rig.custom_cameras.clear();
    EXPECT_EQ(rig.sound_kind(), 1) << "a deleted camera counts as following";
    rig.mode = CameraMode::free_orbit;
    EXPECT_EQ(rig.sound_kind(), 2);
}

/// One car-aimed post beside the circle, in each of three lap variants of 1000 m.
ZvrcScript one_post() {
    ZvrcScript script{.lap_length = 1000, .span = 4000};
    // Four shots fill the 4000 m span, 1000 m each: v = 2 runs from 2000 to 3000. The eye is at
    // (100, 10, 0) in each of them.
    for (int v = 0; v < 4; ++v) {
        script.shots.push_back({.flags = 0x4,
                                .start = 1000.0f * v,
                                .end = 1000.0f * v + 1000,
                                .zoom = {{{0.0f, 2.0f}}},
                                .eye_x = {{{0.0f, 100.0f}}},
                                .eye_y = {{{0.0f, 10.0f}}},
                                .eye_z = {{{0.0f, 0.0f}}}});
    }
    return script;
}

TEST(CameraRig, EveryModeKeepsAMovingCarInView) {
    const sim::VehicleSetup setup;
    const PadState pad;
    const ZvrcScript script = one_post();
    for (int m = 0; m <= 6; ++m) {
        for (bool with_director : {false, true}) {
            // A fresh rig and director for each pairing, so no eased position or shot carries over
            // between the fourteen runs.
            CameraRig rig;
            ReplayDirector director(&script);
            rig.custom_cameras = two_customs();
            rig.director = with_director ? &director : nullptr;
            rig.tv_cameras = {{{90, 4, 0}, 0, 1}, {{0, 4, -90}, 125, 1}, {{-90, 4, 0}, 250, 1}};
            rig.course_length = 500;
            rig.set_mode(static_cast<CameraMode>(m));
            rig.snap(circling_car(0));
            for (int frame = 0; frame < 300; ++frame) {
                const sim::VehicleState car = circling_car(frame / 60.0f);
                // At 30 m/s the distance reaches 149.5 by frame 299, past the 125 of the second TV
                // camera.
                rig.course_distance = 30 * frame / 60.0f;
                rig.lap = 1;
                rig.update(car, setup, pad, 1.0 / 60);
                if (m == static_cast<int>(CameraMode::bumper) ||
                    m == static_cast<int>(CameraMode::roof) || rig.onboard) {
                    continue;  // these look out of the car
                }
                if (m == static_cast<int>(CameraMode::custom)) {
                    continue;  // checked below by the camera's own direction
                }
                EXPECT_TRUE(in_view(rig.view, rig.fov, car.position + Vec3{0, 0.5f, 0}))
                    << camera_mode_name(rig.mode) << " frame " << frame;
            }
            // NaN or infinity from a smoothing step would spread from frame to frame and still be
            // here at the end.
            EXPECT_TRUE(std::isfinite(rig.velocity.x));
        }
    }
}

TEST(CameraRig, AvantGardeCutsKeepTheCarInView) {
    const sim::VehicleSetup setup;
    const ZvrcScript script = one_post();
    const std::vector<CarMount> mounts = sample::sample_camera_mounts();
    ReplayDirector director(&script);
    director.set_view_mode(ReplayDirector::avant_garde);
    CameraRig rig;
    rig.director = &director;
    rig.set_mode(CameraMode::replay_tv);
    rig.ground_query = [](float, float, float) -> std::optional<float> { return -0.13f; };
    std::set<int> kinds;
    int restarts = 0;
    int last_cut = -1;
    for (int frame = 0; frame < 900; ++frame) {
        const sim::VehicleState car = circling_car(frame / 60.0f);
        const float distance = 30 * frame / 60.0f;
        // A cut every 75 frames is 1.25 s at 60 frames per second, so 900 frames hold twelve. The
        // cut comes before update, so the rig can take up the new shot in the same frame.
        if (frame % 75 == 0) {
            // As the race screen does when the cut clock asks for a cut.
            ASSERT_TRUE(director.avant_garde_cut({{.distance = distance,
                                                   .lap = 1,
                                                   .speed = 30,
                                                   .mounts = static_cast<int>(mounts.size())}},
                                                 0, false, 1.25f, 1, false, frame));
        }
        rig.course_distance = distance;
        rig.lap = 1;
        rig.followed_mounts = &mounts;
        rig.update(car, setup, {}, 1.0 / 60);
        const int kind = director.procedural().kind;
        kinds.insert(kind);
        // A negative kind means a script shot. The cut count is compared with the previous
        // frame's, so the check runs when a procedural shot begins and not on its later frames.
        if (kind >= 0 && director.cut_count() != last_cut) {
            ++restarts;
            EXPECT_EQ(rig.procedural.kind, kind) << "the rig starts the director's shot";
        }
        last_cut = director.cut_count();
        // A mounted camera looks out of the car and need not show it.
        if (rig.onboard) {
            EXPECT_EQ(kind, ProceduralShot::kMount);
            continue;
        }
        // Procedural shots drift and shake about the car, so the frame is given some slack.
        const float slack = kind >= 0 ? 1.6f : 1;
        EXPECT_TRUE(in_view(rig.view, rig.fov * slack, car.position + Vec3{0, 0.5f, 0}))
            << "kind " << kind << " frame " << frame;
    }
    EXPECT_GE(kinds.size(), 3u) << "free script shots and procedural ones";
    EXPECT_GT(restarts, 0);
}

TEST(CameraRig, CarFixedViewsLookForward) {
    const sim::VehicleSetup setup;
    for (CameraMode m : {CameraMode::bumper, CameraMode::roof, CameraMode::custom}) {
        CameraRig rig;
        rig.custom_cameras = two_customs();
        rig.set_view(m, true, 9);
        for (int frame = 0; frame < 120; ++frame) {
            rig.update(circling_car(frame / 60.0f), setup, {}, 1.0 / 60);
        }
        const sim::VehicleState car = circling_car(119 / 60.0f);
        // 0.9999 allows about 0.8 degrees between heading and velocity. The target point below
        // lies along the velocity, so a car facing elsewhere would make the view checks
        // meaningless.
        ASSERT_GT(dot(rotate(car.orientation, {0, 0, -1}), normalize(car.velocity)), 0.9999f)
            << "the car faces where it drives";
        const Vec3 ahead = car.position + normalize(car.velocity) * 40;
        EXPECT_TRUE(in_view(rig.view, rig.fov, ahead)) << camera_mode_name(m);
    }
}

TEST(CameraRig, LookAroundEasesBackAndLongFramesAreCut) {
    CameraRig rig;
    rig.mode = CameraMode::chase;
    const sim::VehicleSetup setup;
    rig.look_stick[0] = 1;
    // The car is held at one state throughout, so a change of the eye comes from the stick: one
    // second held, then four released.
    for (int i = 0; i < 60; ++i) {
        rig.update(circling_car(0), setup, {}, 1.0 / 60);
    }
    const Vec3 looking = rig.eye;
    rig.look_stick[0] = 0;
    for (int i = 0; i < 240; ++i) {
        rig.update(circling_car(0), setup, {}, 1.0 / 60);
    }
    EXPECT_GT(length(looking - rig.eye), 1);
    const Vec3 settled = rig.eye;
    rig.update(circling_car(0), setup, {}, 5.0);
    EXPECT_NEAR(length(rig.eye - settled), 0, 1e-3f) << "the backlog is dropped";

    SDL_Event wheel{};
    wheel.type = SDL_EVENT_MOUSE_WHEEL;
    wheel.wheel.y = 1;
    EXPECT_FALSE(rig.handle_event(wheel)) << "only the free orbit takes the mouse";
    rig.mode = CameraMode::free_orbit;
    EXPECT_TRUE(rig.handle_event(wheel));
}

TEST(CameraRig, FlyInLooksAtTheCarFromStartToEnd) {
    for (const bool scripted : {false, true}) {
        CameraRig rig;
        rig.mode = CameraMode::chase;
        rig.intro = true;
        // Without a record the rig has to find its own path. Either way the car must be in view at
        // each step, and the sound kind is 2 although the mode is chase.
        if (scripted) {
            rig.intro_record = sample::start_camera().shots.front();
        }
        const sim::VehicleState car = circling_car(0);
        for (float progress = 0; progress <= 1; progress += 0.05f) {
            rig.intro_progress = progress;
            rig.update(car, {}, {}, 1.0 / 60);
            EXPECT_TRUE(in_view(rig.view, rig.fov, car.position)) << progress;
            EXPECT_EQ(rig.sound_kind(), 2);
        }
    }
}

TEST(CameraRig, FreeViewIsRestored) {
    CameraRig rig;
    rig.update(circling_car(0), {}, {}, 1.0 / 60);
    const render::Mat4 own = rig.view;
    // From here update leaves the free view in place, even with the car moved on. Clearing it
    // brings back the matrix from before this call.
    rig.set_free_view({1, 2, 3}, render::translate({5, 5, 5}), 0.5f, 7);
    rig.update(circling_car(1), {}, {}, 1.0 / 60);
    EXPECT_EQ(rig.eye, (Vec3{1, 2, 3})) << "photo mode holds the camera";
    rig.clear_free_view();
    EXPECT_EQ(rig.view, own);
}

TEST(CameraRig, RollShareAndIcon) {
    const Vec3 axis{0, 0, -1};
    // An up vector tilted by about 27 degrees: share 1 keeps it, share 0 levels it to straight up.
    const Vec3 rolled = normalize(Vec3{0.5f, 1, 0});
    EXPECT_EQ(roll_share_up(axis, rolled, 1), rolled);
    const Vec3 level = roll_share_up(axis, rolled, 0);
    EXPECT_NEAR(level.x, 0, 1e-6f);
    EXPECT_NEAR(level.y, 1, 1e-6f);
    // The height goes in as millimetres: 1300 is 1.3 m, and the target sits at half of that.
    const IconCamera icon = car_icon_camera(1300);
    EXPECT_NEAR(icon.target.y, 0.65f, 1e-6f);
    EXPECT_EQ(icon.distance_scale, 2.0f);
}

}  // namespace
}  // namespace trov::race
