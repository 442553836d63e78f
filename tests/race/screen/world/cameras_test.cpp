/*
 * Drives the camera rigs of both players through settings, chosen views and course reach. Custom
 * cameras are read from the configuration into both rigs, after which a remembered or chosen view
 * can refer to one by its id. The player's live view is kept apart from what the rig shows, so
 * replays and demonstrations can take the rig over and hand it back. The remembered views are
 * global state, which a test has to put back.
 */
#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "race/scene/light/sun_params.h"
#include "race/screen/world/cameras/cameras.h"

namespace trov::race_screen {
namespace {

TEST(Cameras, ThePlayersEnabledCamerasReachBothRigsAndARememberedOneComesBack) {
    const IniDocument config = IniDocument::parse(
        "[custom_camera1]\nid=4\nname=Hood\nenabled=yes\nmount=hood\n"
        "[custom_camera2]\nid=7\nname=Off\nenabled=no\n"
        "[custom_camera3]\nid=9\nname=Roof\nenabled=yes\nmount=roof\n");
    // The remembered views outlive this test, so they are saved here and put back as soon as
    // restore_views has read them.
    const std::array<LastView, 2> before = g_last_view;
    g_last_view[0] = {.mode = race::CameraMode::custom, .custom_id = 9};
    g_last_view[1] = {.mode = race::CameraMode::custom, .custom_id = 7};
    Cameras cameras;
    // The cameras are taken first so that the remembered ids have something to match. Id 9 is
    // enabled and comes back; id 7 is disabled, is missing from the rigs, and player two falls
    // back to the bumper view.
    cameras.take_custom_cameras(config);
    cameras.restore_views();
    g_last_view = before;

    for (const race::CameraRig* rig : {&cameras.camera(), &cameras.second_camera()}) {
        ASSERT_EQ(rig->custom_cameras.size(), 2u);
        EXPECT_EQ(rig->custom_cameras[0].id, 4);
        EXPECT_EQ(rig->custom_cameras[1].id, 9);
    }
    EXPECT_EQ(cameras.camera().mode, race::CameraMode::custom);
    EXPECT_EQ(cameras.camera().custom_id, 9);
    EXPECT_EQ(cameras.second_camera().mode, race::CameraMode::bumper)
        << "a camera turned off is not chosen";
}

TEST(Cameras, TheViewChosenInTheOptionsIsThePlayersOwnAndComesBackAfterTheTrackside) {
    const IniDocument config = IniDocument::parse(
        "[custom_camera1]\nid=4\nname=Hood\nenabled=yes\nmount=hood\n"
        "[custom_camera2]\nid=9\nname=Roof\nenabled=yes\nmount=roof\n");
    Cameras cameras;
    cameras.take_custom_cameras(config);
    const race::CameraRig& rig = cameras.camera();

    // The last argument says that a replay is playing: the choice is stored as the live view and
    // the rig's mode stays untouched until show_live_view.
    cameras.choose_live_view(race::CameraMode::custom, 9, true);
    EXPECT_EQ(cameras.live_camera_mode(), race::CameraMode::custom);
    EXPECT_EQ(rig.custom_id, 9);
    EXPECT_EQ(rig.mode, race::CameraMode::bumper) << "a playing replay keeps its view";
    cameras.show_live_view();
    EXPECT_EQ(rig.mode, race::CameraMode::custom);

    // Called twice on purpose. Each call could store the rig's current mode as the live one, and
    // the second would then store the trackside view and lose the custom one.
    cameras.film_demo_on_tv();
    cameras.film_demo_on_tv();
    EXPECT_EQ(rig.mode, race::CameraMode::replay_tv);
    EXPECT_EQ(cameras.live_camera_mode(), race::CameraMode::custom)
        << "a second demonstration does not take the trackside view for the player's";
    cameras.show_live_view();
    EXPECT_EQ(rig.mode, race::CameraMode::custom);
    EXPECT_EQ(rig.custom_id, 9);

    // With no replay playing, the rig changes at once. Id 4 is passed too but ignored, because
    // chase is not a custom view.
    cameras.choose_live_view(race::CameraMode::chase, 4, false);
    EXPECT_EQ(rig.mode, race::CameraMode::chase);
    EXPECT_EQ(rig.custom_id, 9) << "only a custom view takes the chosen camera";
    cameras.start_replay_view();
    EXPECT_EQ(rig.mode, race::CameraMode::replay_tv);
    EXPECT_EQ(cameras.live_camera_mode(), race::CameraMode::chase);
}

TEST(Cameras, TheCoursesFarDistanceSetsHowFarBothRigsSeeUnlessItIsIgnored) {
    race::SunParams sun;
    sun.far = 300;
    EXPECT_EQ(course_far(sun, false), 0) << "a course without a sun block has none";
    sun.valid = true;
    EXPECT_EQ(course_far(sun, false), 300);
    EXPECT_EQ(course_far(sun, true), 0);

    Cameras cameras;
    // A reach of 300 becomes a cull distance of 300 and a far plane of 30000, a hundred times as
    // much. A reach of 0 then restores a far plane of 6000, so nothing of the earlier course is
    // left over.
    cameras.set_reach(300);
    for (const race::CameraRig* rig : {&cameras.camera(), &cameras.second_camera()}) {
        EXPECT_EQ(rig->cull_distance, 300);
        EXPECT_FLOAT_EQ(rig->far, 30000);
    }
    cameras.set_reach(course_far(sun, true));
    for (const race::CameraRig* rig : {&cameras.camera(), &cameras.second_camera()}) {
        EXPECT_EQ(rig->cull_distance, 0);
        EXPECT_EQ(rig->far, 6000);
    }
}

}  // namespace
}  // namespace trov::race_screen
