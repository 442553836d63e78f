/*
 * Checks the custom camera list from its rows down to the stored settings: naming a copy, moving,
 * duplicating, deleting, and handing a new camera to the editor. The fixture stores three cameras
 * first; a test then opens one by its name, activates a row and compares the ids read back from
 * the saved settings. Rows show the state of the last build, so a test builds the page again
 * before it looks at what an action changed.
 */
#include <gmock/gmock.h>

#include "race/camera/custom_camera.h"
#include "screens/settings/pages/cameras_page.h"
#include "tests/screens/settings/page_fixture.h"
#include "tests/support/menu_presses.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using settings::CamerasPage;

// The copy's name is the old one plus " copy", cut to at most 40 bytes without splitting a UTF-8
// character. 38 letters leave room for two bytes, so just " c" is added.
TEST(CameraNames, ACopysNameIsCutBeforeACharacterThatWouldPassFortyBytes) {
    EXPECT_EQ(settings::copy_name(std::string(38, 'n')), std::string(38, 'n') + " c");
    EXPECT_EQ(settings::copy_name("Low"), "Low copy");
    // A four-byte character that ends at byte 39 stays whole; the cut falls in " copy".
    const std::string wide = std::string(35, 'n') + "\xf0\x9f\x8f\x81";
    EXPECT_EQ(settings::copy_name(wide), wide + " ");
    // 37 letters and a three-byte character fill the 40 bytes exactly: the character is kept and
    // nothing of " copy" fits.
    const std::string split = std::string(37, 'n') + "\xe2\x82\xac";  // ends at byte 40
    EXPECT_EQ(settings::copy_name(split).size(), 40u);
    // Here the two-byte character would end at byte 41, so it goes as a whole and 39 bytes remain,
    // not 40 with half a character at the end.
    EXPECT_EQ(settings::copy_name(std::string(39, 'n') + "\xc3\xa9"), std::string(39, 'n'));
}

class CameraSettings : public SettingsPageTest {
protected:
    void SetUp() override {
        SettingsPageTest::SetUp();
        std::vector<race::CustomCamera> cameras;
        // The ids have gaps and differ from the positions in the list, so a mix-up of id and index
        // shows up in the tests.
        for (int id : {4, 7, 9}) {
            race::CustomCamera camera;
            camera.id = id;
            camera.name = "Cam " + std::to_string(id);
            cameras.push_back(camera);
        }
        race::save_custom_cameras(app->config, cameras);
    }
    // Reads through saved_config() rather than app->config, so the order compared is the one that
    // was written out.
    std::vector<int> ids() {
        std::vector<int> out;
        for (const race::CustomCamera& camera : race::load_custom_cameras(saved_config())) {
            out.push_back(camera.id);
        }
        return out;
    }
    // Activating the list row changes which camera the page is on, but the rows are still those of
    // the list; the second build brings up the camera's own rows.
    void open(CamerasPage& page, const char* name) {
        build(page);
        row(name).on_activate();
        build(page);
    }
    // Needs an open question. Right moves to the answer that goes ahead and Cross accepts it, each
    // as a press in an update of its own.
    void confirm() {
        tools.question.update(test::pressing(pad_bit(PadButton::Right)));
        tools.question.update(test::pressing(pad_bit(PadButton::Cross)));
    }
};

TEST_F(CameraSettings, MovesDuplicatesAndDeletesReachTheFile) {
    CamerasPage page;
    open(page, "Cam 7");
    ASSERT_EQ(page.camera_page(), 7);
    row("Move earlier").on_activate();
    EXPECT_THAT(ids(), testing::ElementsAre(7, 4, 9));
    build(page);
    EXPECT_FALSE(row("Move earlier").enabled);
    // The copy lands right behind its source, the page moves on to it, and its id is one above the
    // highest in use (9 + 1 = 10), not the free 5.
    row("Duplicate").on_activate();
    EXPECT_THAT(ids(), testing::ElementsAre(7, 10, 4, 9));
    build(page);
    EXPECT_EQ(page.camera_page(), 10);
    EXPECT_EQ(row("Name").value, "Cam 7 copy");
}

TEST_F(CameraSettings, DeletingTheLastSelectsTheOneBeforeAndTheOnlyOneSelectsNothing) {
    CamerasPage page;
    open(page, "Cam 9");
    row("Delete").on_activate();
    ASSERT_TRUE(tools.question.is_open());
    EXPECT_EQ(tools.question.text(), "Delete the camera \"Cam 9\"?");
    confirm();
    EXPECT_THAT(ids(), testing::ElementsAre(4, 7));
    // With the selection cleared, the row selected after the build is the page's own choice: the
    // neighbour before the deleted camera.
    tools.rows.selected = -1;
    build(page);
    EXPECT_EQ(page.camera_page(), 0);
    ASSERT_NE(tools.rows.selected_row(), nullptr);
    EXPECT_EQ(tools.rows.selected_row()->label, "Cam 7");

    // Cuts the list down to its first camera, id 4, so that the next delete empties it.
    race::save_custom_cameras(app->config, {race::load_custom_cameras(app->config)[0]});
    open(page, "Cam 4");
    row("Delete").on_activate();
    confirm();
    EXPECT_THAT(ids(), testing::IsEmpty());
    tools.rows.selected = -1;
    build(page);
    EXPECT_FALSE(row("Export all cameras...").enabled);
}

TEST_F(CameraSettings, TheRaceViewsAndTheShakeWriteTheirKeys) {
    CamerasPage page;
    build(page);
    row("Race views").on_change(1);
    row("In-car camera shake").on_change(1);
    EXPECT_EQ(key("race", "views"), "zv3");
    EXPECT_EQ(key("race", "camera_shake"), "off");
    build(page);
    EXPECT_EQ(row("Race views").value, "ZV3 original");
    EXPECT_FALSE(row("In-car camera shake").on);
}

TEST_F(CameraSettings, WithoutADiscNoCameraCanBePlacedAndTheRowsSayWhy) {
    ASSERT_EQ(app->vfs, nullptr);
    CamerasPage page("new");
    page.before_build(*app, tools);
    build(page);
    EXPECT_FALSE(row("New camera...").enabled);
    EXPECT_EQ(row("New camera...").help,
              "Needs a disc: you place the camera around your car in a moment of a race.");
    EXPECT_TRUE(row("Import cameras...").enabled);
    open(page, "Cam 7");
    EXPECT_FALSE(row("Edit view...").enabled);
    EXPECT_EQ(row("Edit view...").help,
              "Needs a disc: you place the camera in a moment of a race.");
    // The editor's request waits for a disc; nothing was pushed.
    EXPECT_TRUE(app->pending_pushes.empty());
}

TEST_F(CameraSettings, ANewCameraShowsItsPageOnceTheEditorSavedIt) {
    start({sample_disc_path()});
    ASSERT_NE(app->vfs, nullptr);
    race::save_custom_cameras(app->config, race::load_custom_cameras(saved_config()));
    // "new" asks for the editor at once. With a disc, before_build queues one push, and the page
    // stays on the list (0) until a saved camera turns up.
    CamerasPage page("new");
    page.before_build(*app, tools);
    EXPECT_EQ(app->pending_pushes.size(), 1u);
    build(page);
    EXPECT_EQ(page.camera_page(), 0);
    EXPECT_TRUE(row("New camera...").enabled);

    // What the editor saves for the camera it was handed: the next free id.
    race::CustomCamera saved;
    saved.id = 10;
    saved.name = "Camera 1";
    std::vector<race::CustomCamera> cameras = race::load_custom_cameras(app->config);
    cameras.push_back(saved);
    race::save_custom_cameras(app->config, cameras);
    // The page isn't told about the save; this build finds the added camera in the settings and
    // opens it.
    build(page);
    EXPECT_EQ(page.camera_page(), 10);
    EXPECT_EQ(row("Name").value, "Camera 1");
    EXPECT_TRUE(row("Edit view...").enabled);
}

TEST_F(CameraSettings, ThirtyTwoCamerasLeaveNoRoomToImportOrDuplicate) {
    std::vector<race::CustomCamera> cameras;
    // 32 is the full list: importing and duplicating are both refused from here on. Ids run in
    // list order, so "C5" stands fifth.
    for (int id = 1; id <= 32; ++id) {
        race::CustomCamera camera;
        camera.id = id;
        camera.name = "C" + std::to_string(id);
        cameras.push_back(camera);
    }
    race::save_custom_cameras(app->config, cameras);
    CamerasPage page;
    build(page);
    EXPECT_FALSE(row("Import cameras...").enabled);
    EXPECT_EQ(row("Import cameras...").help, "That's as many cameras as there can be.");
    open(page, "C5");
    EXPECT_FALSE(row("Duplicate").enabled);
    EXPECT_EQ(row("Order").value, "5 of 32, after the built-in views");
}

}  // namespace
}  // namespace trov::test
