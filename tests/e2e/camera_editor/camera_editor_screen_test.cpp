/*
 * Runs the whole game with the camera editor open, feeds it scripted clicks, and judges the result
 * by the log and the config file left behind. Each test may first write a config with two cameras,
 * then calls edit() with the camera to open and the steps from script(), and reads the config back
 * afterwards.
 */
#include <gmock/gmock.h>

#include "race/camera/custom_camera.h"
#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The editor's controls in canvas units, once its preview race stands: the bar's Save and Cancel
// and the right arrow of its first row, "Anchor" (follows, fixed to the car, hood, ...).
constexpr const char* kSave = "click:613 11";
constexpr const char* kCancel = "click:563 11";
constexpr const char* kNextAnchor = "click:623 42";
// The preview race is loaded and standing well before this frame.
constexpr const char* kEditorUp = "wait:40";

// Every step is followed by a short wait so that the game handles one click before the next. A
// script of just kCancel reads "wait:40;click:563 11;wait:3".
std::string script(std::initializer_list<const char*> steps) {
    std::string text = kEditorUp;
    for (const char* step : steps) {
        text += std::string(";") + step + ";wait:3";
    }
    return text;
}

// The shot at frame 70 has to come after the last step. The longest script here waits 40 + 3 * 3 =
// 49 frames, so longer ones need a later shot.
Shot edit(const Game& game, const std::string& request, const std::string& steps) {
    return game.shot({sample_disc_path(), "--screen", "settings", "--msaa", "1"},
                     {{"TROV_CAMERA_EDITOR", request},
                      {"TROV_POINTER_SCRIPT", steps},
                      {"TROV_NO_ENV", "1"},
                      {"TROV_SHOT_FRAME", "70"}});
}

std::string two_cameras() {
    IniDocument config;
    race::CustomCamera first;
    first.id = 1;
    first.name = "Low chase";
    race::CustomCamera second;
    second.id = 2;
    second.name = "Wide";
    // Set explicitly so that the cancelling test can tell that this value survived.
    second.fov = 70;
    race::save_custom_cameras(config, {first, second});
    return config.serialize();
}

TEST(CameraEditorScreen, ANewCameraPlacedOnTheHoodIsSaved) {
    const Game game;
    // A new camera starts on follow, so two clicks on the arrow pass the fixed mount and reach the
    // hood.
    edit(game, "new", script({kNextAnchor, kNextAnchor, kSave}));
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Camera editor: Camera 1, the race at 5."));
    EXPECT_THAT(log, HasSubstr("Camera editor: saved Camera 1"));
    const IniDocument config = game.config();
    EXPECT_EQ(config.get("custom_camera1", "mount"), "hood");
    // No step touches the field of view, so a new camera's starting value is written out too.
    EXPECT_EQ(config.get("custom_camera1", "fov"), "55");
    // The editor's own race is not remembered as the last one raced.
    EXPECT_FALSE(config.get("cameras", "preview_course"));
    EXPECT_THAT(log, Not(HasSubstr("WARN")));
}

TEST(CameraEditorScreen, AnEditedCameraKeepsItsPlaceInTheList) {
    const Game game;
    // The config has to be in place before edit() starts the game.
    game.data.write("config.ini", two_cameras());
    edit(game, "1", script({kNextAnchor, kSave}));
    EXPECT_THAT(game.log(), HasSubstr("Camera editor: saved Low chase"));
    const std::vector<race::CustomCamera> cameras = race::load_custom_cameras(game.config());
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0].name, "Low chase");
    // One click moves the first camera from follow to body, while the second must keep its place
    // behind it.
    EXPECT_EQ(cameras[0].mount, race::CustomCamera::Mount::body);
    EXPECT_EQ(cameras[1].name, "Wide");
}

TEST(CameraEditorScreen, CancellingAnUnchangedCameraWritesNothing) {
    const Game game;
    game.data.write("config.ini", two_cameras());
    edit(game, "2", script({kCancel}));
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Camera editor: Wide, the race at 5."));
    EXPECT_THAT(log, Not(HasSubstr("Camera editor: saved")));
    const std::vector<race::CustomCamera> cameras = race::load_custom_cameras(game.config());
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[1].fov, 70);
    EXPECT_EQ(cameras[1].mount, race::CustomCamera::Mount::follow);
}

}  // namespace
}  // namespace trov::test
