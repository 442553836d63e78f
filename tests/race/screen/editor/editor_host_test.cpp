/*
 * Checks what surrounds the camera editor: the remembered preview scene, the race request made
 * from it, the storing of cameras in the config and the EditorHost that ties an editor to a race.
 * A Preview holds the rig, vehicle states, menu and config that the host works on, starts the host
 * and then drives it a frame at a time. Tests read the results from the rig, the drawn state, the
 * config or the returned EditorStep.
 */
#include "race/screen/editor/editor_host.h"

#include <cmath>

#include <gmock/gmock.h>

#include "app/ui/input/menu_input.h"
#include "core/documents/ini.h"
#include "pad/pad_state.h"
#include "race/camera/camera_rig.h"
#include "race/screen/editor/editor_preview.h"

namespace trov::race_screen {
namespace {

using Mount = race::CustomCamera::Mount;
using testing::HasSubstr;
using testing::Not;

constexpr double kFrame = 1.0 / 60;

race::CustomCamera saved_camera(std::int32_t id, std::string name) {
    race::CustomCamera camera;
    camera.id = id;
    camera.name = std::move(name);
    return camera;
}

/// A preview race without a car or a track: what the editor's host has when nothing loaded.
class Preview {
public:
    explicit Preview(race::CustomCamera camera = saved_camera(4, "Roof low"), bool is_new = false)
        : host(std::move(camera), is_new) {
        // The position is set before start(), and start() runs in the constructor, so a test sees
        // the rig as the host leaves it before the first frame.
        drawn.position = {10, 2, -30};
        host.start(race());
    }

    // Built anew for each call but bound to the same rig and drawn state: tests look for the
    // host's changes in the fixture's own members.
    EditorRace race() {
        return {.camera = rig,
                .drawn_state = drawn,
                .previous_state = previous,
                .view = {0, 0, 640, 360},
                .mirror = {260, 20, 120, 40}};
    }

    EditorStep frame(PadState pad = {}, double dt = kFrame) {
        menu.update(pad, dt);
        return host.update(menu, pad, race(), config, dt);
    }

    EditorStep press(PadButton button) {
        PadState pad;
        pad.press(button);
        const EditorStep held = frame(pad);
        const EditorStep released = frame();
        return held.close ? held : released;
    }

    // Finds the first row that both rocks the car and is enabled, as a row can be listed while it
    // is disabled; -1 when there is none.
    std::int32_t rocking_row() const {
        const std::vector<CameraEditor::Row>& rows = host_rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].rocks && rows[i].enabled) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    // The cast is there because editor() is called from a const method; it is valid as long as the
    // Preview itself is not a const object, and the rows are only read here.
    const std::vector<CameraEditor::Row>& host_rows() const {
        return const_cast<EditorHost&>(host).editor().rows();
    }

    race::CameraRig rig;
    sim::VehicleState drawn;
    sim::VehicleState previous;
    MenuInput menu;
    IniDocument config;
    EditorHost host;
};

TEST(EditorPreview, ReadsTheRememberedSceneWithItsDefaults) {
    struct Case {
        const char* ini;
        const char* course;
        const char* car;
        std::int32_t paint;
    };
    // Missing keys give the course crestpark, no car and paint 0, and a negative paint such as -3
    // also reads as 0.
    for (const Case& c : {
             Case{"", "crestpark", "", 0},
             Case{"[cameras]\npreview_paint = -3\n", "crestpark", "", 0},
             Case{"[cameras]\npreview_course = harbour\npreview_car = vexa_rs\npreview_paint = 5\n",
                  "harbour", "vexa_rs", 5},
         }) {
        const EditorScene scene = read_editor_scene(IniDocument::parse(c.ini));
        EXPECT_EQ(scene.course, c.course) << c.ini;
        EXPECT_EQ(scene.car, c.car) << c.ini;
        EXPECT_EQ(scene.paint, c.paint) << c.ini;
    }
}

TEST(EditorPreview, RemembersASceneOnlyWhenItChanged) {
    IniDocument config;
    // This scene equals the defaults and is still written, because an empty config has none of the
    // keys; the same scene again changes nothing and gives false.
    EXPECT_TRUE(remember_editor_scene(config, {"crestpark", "", 0}));
    EXPECT_EQ(config.get("cameras", "preview_car"), "");
    EXPECT_FALSE(remember_editor_scene(config, {"crestpark", "", 0}));
    EXPECT_TRUE(remember_editor_scene(config, {"crestpark", "", 2}));
    EXPECT_EQ(config.get("cameras", "preview_paint"), "2");

    // A scene of which a key is missing is written whole.
    IniDocument partial = IniDocument::parse("[cameras]\npreview_course = crestpark\n");
    EXPECT_TRUE(remember_editor_scene(partial, {"crestpark", "", 0}));
    EXPECT_EQ(partial.get("cameras", "preview_paint"), "0");
}

TEST(EditorPreview, TheRequestIsAQuickSingleRaceFromTheEditor) {
    const menu::flow::GameRequest request = editor_request({"harbour", "vexa_rs", 3});
    EXPECT_EQ(request.kind, menu::flow::GameRequest::Kind::game);
    EXPECT_EQ(request.action, "single_race");
    EXPECT_EQ(request.course, "harbour");
    EXPECT_EQ(request.car, "vexa_rs");
    EXPECT_EQ(request.colour, 3);
    EXPECT_TRUE(request.quick_run);
    EXPECT_EQ(request.page, "camera_editor");
    EXPECT_EQ(request.level, 1);
    EXPECT_TRUE(request.code.empty());
}

TEST(EditorHost, SavingReplacesTheCameraInPlaceOrAppendsANewOne) {
    IniDocument config;
    race::save_custom_cameras(config, {saved_camera(1, "A"), saved_camera(2, "B")});

    // Cameras are matched by ID, not by name: ID 1 keeps its first place under a new name, while
    // ID 9 matches nothing and goes to the end.
    race::CustomCamera edited = saved_camera(1, "A wide");
    edited.fov = 70;
    store_custom_camera(config, edited);
    store_custom_camera(config, saved_camera(9, "C"));

    const std::vector<race::CustomCamera> cameras = race::load_custom_cameras(config);
    ASSERT_EQ(cameras.size(), 3u);
    EXPECT_EQ(cameras[0].name, "A wide");
    EXPECT_FLOAT_EQ(cameras[0].fov, 70);
    EXPECT_EQ(cameras[1].name, "B");
    EXPECT_EQ(cameras[2].id, 9);
}

TEST(EditorHost, EachMountStartsFromItsPreset) {
    Preview preview;
    const race::CameraRig& rig = preview.rig;
    const sim::VehicleSetup setup;

    const race::CustomCamera hood = preview.host.mount_preset(Mount::hood);
    EXPECT_EQ(hood.mount, Mount::hood);
    EXPECT_FLOAT_EQ(hood.body_roll, 0.5f);
    EXPECT_FLOAT_EQ(hood.fov, 55);
    EXPECT_FLOAT_EQ(hood.z, 0);
    EXPECT_FALSE(hood.mirror);
    EXPECT_FLOAT_EQ(hood.mirror_y, 0.116071425f);

    const race::CustomCamera roof = rig.preset(race::CameraMode::roof, setup);
    const race::CustomCamera on_roof = preview.host.mount_preset(Mount::roof);
    EXPECT_EQ(on_roof.mount, Mount::roof);
    EXPECT_FLOAT_EQ(on_roof.pitch, roof.pitch);
    EXPECT_FLOAT_EQ(on_roof.fov, roof.fov);
    EXPECT_FLOAT_EQ(on_roof.y, 0);

    const race::CustomCamera body = preview.host.mount_preset(Mount::body);
    // The body mount takes the whole roof preset, height included, whereas the roof mount above
    // starts at height 0.
    race::CustomCamera expected = roof;
    expected.mount = Mount::body;
    EXPECT_EQ(body, expected);

    race::CustomCamera chase = rig.preset(race::CameraMode::chase, setup);
    chase.mount = Mount::follow;
    EXPECT_EQ(preview.host.mount_preset(Mount::follow), chase);
    const race::CustomCamera seat = preview.host.mount_preset(Mount::incar);
    EXPECT_FLOAT_EQ(seat.fov, rig.preset(race::CameraMode::bumper, setup).fov);
}

TEST(EditorHost, WithoutACarThePivotAndFloorStandOverTheFollowedPosition) {
    Preview preview;
    const CameraEditor::Scene scene = preview.host.scene(preview.race());
    // The drawn position is (10, 2, -30), so the pivot stands 0.52 above it and the floor 0.02.
    EXPECT_FLOAT_EQ(scene.pivot.y, 2.52f);
    EXPECT_FLOAT_EQ(scene.pivot.x, 10);
    // 0.15 - 0.13 in single precision.
    EXPECT_EQ(scene.floor, 2.0f + 0.020000011f);
    EXPECT_FLOAT_EQ(scene.view.w, 640);
    EXPECT_FLOAT_EQ(scene.mirror.x, 260);
}

TEST(EditorHost, TheEditedCameraIsTheRaceCameraFromTheStart) {
    Preview preview;
    const race::CameraRig& rig = preview.rig;
    EXPECT_EQ(rig.mode, race::CameraMode::custom);
    ASSERT_EQ(rig.custom_cameras.size(), 1u);
    EXPECT_EQ(rig.custom_cameras[0].name, "Roof low");
    EXPECT_EQ(rig.custom_id, 4);
    EXPECT_FALSE(rig.intro);
    EXPECT_FLOAT_EQ(rig.intro_progress, 1);
    EXPECT_FALSE(rig.look_back);

    // A change in the editor reaches the race camera in the same frame.
    preview.host.editor().camera().fov = 80;
    preview.frame();
    EXPECT_FLOAT_EQ(preview.rig.custom_cameras[0].fov, 80);
}

TEST(EditorHost, BodyRollRocksTheCarAndLeavingTheRowLevelsIt) {
    race::CustomCamera hood = saved_camera(5, "Hood");
    hood.mount = Mount::hood;
    Preview preview(hood);
    // From a level car the lean can be read back as 2 * atan2(z, w), the angle of a pure turn
    // about z.
    preview.drawn.orientation = {};
    const std::int32_t row = preview.rocking_row();
    ASSERT_GE(row, 0);
    preview.host.editor().select(row);

    // Half a second gives the full lean of 0.0698 rad, which is 4 degrees; at 1.5 s it is the same
    // to the other side, as in a swing that takes two seconds.
    preview.frame({}, 0.5);
    EXPECT_DOUBLE_EQ(preview.host.rock_time(), 0.5);
    const Quat leaned = preview.drawn.orientation;
    EXPECT_NEAR(2 * std::atan2(leaned.z, leaned.w), 0.06981317, 1e-6);
    // The drawn state still carries the first lean here. A swing of -4 degrees put on top of it
    // would give 0, so the host has to start from the level orientation each time.
    preview.frame({}, 1.0);
    EXPECT_NEAR(2 * std::atan2(preview.drawn.orientation.z, preview.drawn.orientation.w),
                -0.06981317, 1e-6);

    // Any other row will do: leaving the roll row puts back the exact orientation and sets the
    // rock time to 0.
    preview.host.editor().select(row == 0 ? 1 : 0);
    preview.frame();
    EXPECT_EQ(preview.host.rock_time(), 0);
    EXPECT_EQ(preview.drawn.orientation, Quat{});
}

TEST(EditorHost, RockingTurnsTheCarAboutItsLengthwiseAxis) {
    const Quat q = rocked_orientation({0.6f, 0.8f, 0, 0}, 0.5);
    // Quaternions take half the angle. The lean is multiplied on the right, in the car's own axes:
    // (0.6 + 0.8i)(cos h + k sin h) has the y part -0.8 sin h, and the other order would make it
    // positive.
    const float h = 0.06981317f / 2;
    EXPECT_NEAR(q.w, std::cos(h) * 0.6f, 1e-6);
    EXPECT_NEAR(q.x, std::cos(h) * 0.8f, 1e-6);
    EXPECT_NEAR(q.y, -std::sin(h) * 0.8f, 1e-6);
    EXPECT_NEAR(q.z, std::sin(h) * 0.6f, 1e-6);
    const Quat still = rocked_orientation({1, 0, 0, 0}, 0);
    EXPECT_EQ(still, (Quat{1, 0, 0, 0}));
}

TEST(EditorHost, SaveWritesTheCameraAndClosesLeavingWritesNothing) {
    Preview saving(saved_camera(4, "Roof low"), true);
    // Writing the config and closing the editor are separate flags in a step: saving sets both,
    // leaving only the second.
    const EditorStep saved = saving.press(PadButton::Start);
    EXPECT_TRUE(saved.save_config);
    EXPECT_TRUE(saved.close);
    const std::vector<race::CustomCamera> cameras = race::load_custom_cameras(saving.config);
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0].name, "Roof low");
    // The section number is the camera's place, counted from 1, and not its ID, which is 4.
    EXPECT_THAT(saving.config.serialize(), HasSubstr("[custom_camera1]"));

    Preview leaving;
    const EditorStep left = leaving.press(PadButton::Triangle);
    EXPECT_FALSE(left.save_config);
    EXPECT_TRUE(left.close);
    EXPECT_THAT(leaving.config.serialize(), Not(HasSubstr("custom_camera")));
}

}  // namespace
}  // namespace trov::race_screen
