/*
 * Checks custom cameras from their ini text to the edited values. Loading takes numbered sections
 * and skips those it cannot use, saving rewrites just those sections in the same document, and
 * export and import pass the same text between players. Adding cameras to a list gives them fresh
 * ids and names, and clamp() brings a camera's values into the range of its mount. The tests use
 * small texts or cameras built in place, so no file is read.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/documents/ini.h"
#include "race/camera/custom_camera.h"

namespace trov::race {
namespace {

std::vector<CustomCamera> load(std::string_view text) {
    return load_custom_cameras(IniDocument::parse(text));
}

TEST(CustomCameras, ReadOnlyTheirOwnSectionsAndSkipBadOnes) {
    // A section counts when digits alone follow the name, so 07 is read but _1 is not. Of two with
    // the same id the first stays; an id that is zero, not a number or too large drops the
    // section, and so does a missing name. An id of 5.9 is cut to 5.
    const auto cameras = load(
        "[custom_camera]\nid = 9\nname = no digits\n"
        "[custom_camera_1]\nid = 8\nname = underscore\n"
        "[custom_camera07]\nid = 3\nname =  Low  \nmount = Cockpit\nroll_lock = 30\n"
        "[custom_camera2]\nid = 3\nname = same id\n"
        "[custom_camera3]\nid = 0\nname = zero\n"
        "[custom_camera4]\nid = x\nname = not a number\n"
        "[custom_camera5]\nid = 1e20\nname = too large for an id\n"
        "[custom_camera6]\nid = 4\n"
        "[custom_camera8]\nid = 5.9\nname = Chase\nmount = chase\nbody_roll = 50\nroll_lock = 30\n"
        "enabled = NO\ncar = Hidden\nmirror = on\nfov = 500\n");
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0].name, "Low");
    EXPECT_EQ(cameras[0].mount, CustomCamera::Mount::incar);
    // With no body_roll in the section, roll_lock gives its complement: 30 percent locked leaves
    // 0.7. The other camera has both keys, and there body_roll wins.
    EXPECT_FLOAT_EQ(cameras[0].body_roll, 0.7f);
    EXPECT_EQ(cameras[1].id, 5);
    EXPECT_EQ(cameras[1].mount, CustomCamera::Mount::follow);
    EXPECT_FLOAT_EQ(cameras[1].body_roll, 0.5f);
    EXPECT_FALSE(cameras[1].enabled);
    EXPECT_TRUE(cameras[1].car_hidden);
    EXPECT_TRUE(cameras[1].mirror);
    EXPECT_EQ(cameras[1].fov, 100);
}

TEST(CustomCameras, SaveReplacesOnlyCameraSectionsAndReadsBack) {
    std::string text;
    for (int i = 1; i <= 33; ++i) {
        text += "[custom_camera" + std::to_string(i) + "]\nid = " + std::to_string(i) +
                "\nname = C" + std::to_string(i) + "\n";
    }
    IniDocument document =
        IniDocument::parse("[race]\nviews = all\n[custom_camera]\nkeep = 1\n" + text);
    std::vector<CustomCamera> cameras = load_custom_cameras(document);
    EXPECT_EQ(cameras.size(), 32u) << "a 33rd camera is ignored";

    // With two cameras left, saving has to remove sections 3 to 33 as well, or the old cameras
    // would come back at the next load.
    cameras.resize(2);
    cameras[0].x = 0.1f;
    cameras[0].y = 2;
    cameras[0].z = -0.0001f;
    save_custom_cameras(document, cameras);
    EXPECT_TRUE(document.find("custom_camera")) << "not a camera section";
    EXPECT_TRUE(document.find("race"));
    EXPECT_FALSE(document.find("custom_camera3"));
    EXPECT_EQ(document.get("custom_camera1", "x"), "0.1");
    EXPECT_EQ(document.get("custom_camera1", "y"), "2");
    // The value rounds to zero at three decimals and is written without a minus sign.
    EXPECT_EQ(document.get("custom_camera1", "z"), "0");
    EXPECT_EQ(document.get("custom_camera1", "body_roll"), "100");
    // Three decimals are kept, so a second round trip changes nothing.
    const std::vector<CustomCamera> reread = load_custom_cameras(document);
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0].x, 0.1f);
    EXPECT_EQ(reread[1].name, "C2");
    EXPECT_EQ(reread[0].mirror_y, 0.116f);

    const std::string exported = export_custom_cameras(reread);
    EXPECT_TRUE(exported.starts_with("# Trovale cameras: Settings > Cameras > Import cameras\n"));
    // The heading that export puts first is a comment in the ini text, so import passes over it.
    EXPECT_EQ(import_custom_cameras(exported), reread);
}

TEST(CustomCameras, ImportGivesNewIdsAndUniqueNames) {
    std::vector<CustomCamera> list = {{.id = 4, .name = "Camera 1"},
                                      {.id = 7, .name = "Camera 1 2"}};
    const std::string long_name = std::string(38, 'a') + "\xC3\xA9";  // 40 bytes, an accent last
    const int added =
        add_custom_cameras(list, {{.id = 1, .name = "Camera 1"}, {.id = 1, .name = long_name}});
    EXPECT_EQ(added, 2);
    // "Camera 1" and "Camera 1 2" are both taken, so the number goes on to 3. The id is one more
    // than the largest in the list, 7 + 1.
    EXPECT_EQ(list[2].name, "Camera 1 3");
    EXPECT_EQ(list[2].id, 8);
    add_custom_cameras(list, {{.id = 1, .name = long_name}});
    // A name holds 40 bytes at most. Room for " 2" leaves 38, which is just where the two-byte
    // accent starts, so it goes as a whole.
    EXPECT_EQ(list[4].name, std::string(38, 'a') + " 2") << "the accent is not split";
    EXPECT_EQ(new_custom_camera_name(list), "Camera 6");

    // The largest id cannot grow, so a free one is found instead.
    std::vector<CustomCamera> full = {{.id = std::numeric_limits<std::int32_t>::max(), .name = "a"},
                                      {.id = 1, .name = "b"}};
    EXPECT_EQ(new_custom_camera_id(full), 2);
    EXPECT_EQ(new_custom_camera_id({}), 1);
}

TEST(CustomCameras, FileNamesAndLimits) {
    // Characters that a file name cannot hold are removed, and so are spaces and dots at the ends.
    // A name with nothing left becomes Camera.
    EXPECT_EQ(camera_file_name("  my/cam?.. "), "mycam.ini");
    EXPECT_EQ(camera_file_name("..."), "Camera.ini");
    EXPECT_EQ(camera_file_name("caf\xC3\xA9"), "caf\xC3\xA9.ini");

    CustomCamera hood{.mount = CustomCamera::Mount::hood, .x = 5};
    hood.clamp();
    EXPECT_EQ(hood.x, 0.4f);
    CustomCamera body{.mount = CustomCamera::Mount::body, .x = 100, .y = 0, .z = 0, .yaw = -180};
    body.clamp();
    EXPECT_FLOAT_EQ(body.x, 60);
    // -180 and 180 are the same direction, and clamping keeps the positive one, so equal views
    // compare equal.
    EXPECT_EQ(body.yaw, 180);
    CustomCamera lost{.x = std::numeric_limits<float>::infinity()};
    lost.clamp();
    EXPECT_EQ(lost.z, 6);
    CustomCamera named{.name = std::string(39, 'b') + "\xE2\x82\xAC"};
    named.clamp();
    // The three-byte character would end at byte 42, past the limit of 40, so all of it is dropped
    // and 39 bytes remain.
    EXPECT_EQ(named.name, std::string(39, 'b'));
}

TEST(CustomCameras, EditingMoves) {
    CustomCamera camera{.x = 0, .y = 0, .z = 5};
    // A quarter turn about the origin takes the camera from z = 5 to x = 5. Its yaw turns by the
    // same quarter, which keeps the pivot in view.
    orbit_camera(camera, {0, 0, 0}, 1.5707964f, 0);
    EXPECT_NEAR(camera.x, 5, 1e-4f);
    EXPECT_NEAR(camera.z, 0, 1e-4f);
    EXPECT_NEAR(camera.yaw, -90, 1e-3f);

    CustomCamera turned;
    look_camera(turned, 0.1f, 2);
    // Two radians are about 115 degrees; the pitch stops at 89, just short of straight up.
    EXPECT_EQ(turned.pitch, 89);

    CustomCamera panned{.x = 0, .y = 0, .z = 0};
    // At zero yaw forward is -z, so moving 2 ahead lowers z.
    pan_camera(panned, 1, 0, 2);
    EXPECT_NEAR(panned.x, 1, 1e-5f);
    EXPECT_NEAR(panned.z, -2, 1e-5f);
}

}  // namespace
}  // namespace trov::race
