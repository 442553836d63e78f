/*
 * Checks what the disc page says about a disc, its list of recent images and the folder for saves.
 * The identity rows and folder messages are tested as plain functions on hand-filled values; the
 * page tests run without a disc and look at rows built from the settings. A row's action changes
 * the settings first, and the list follows at the next build.
 */
#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "disc/disc.h"
#include "screens/settings/pages/disc_page.h"
#include "tests/screens/settings/page_fixture.h"

namespace trov::test {
namespace {

using settings::DiscPage;

TEST(DiscIdentity, APatchedCopyAndADiscWithItsOwnSavesSaySo) {
    DiscInfo info;
    info.title = "Made-up disc";
    info.serial = "TEST_000.00";
    info.version = "1.10";
    info.region = Region::pal;
    // With the region's plain key the disc gets no "Saves and replays" row. The second half sets a
    // key of its own, and that row then names the key and both folders.
    info.key = region_key(Region::pal);
    settings::RowList plain;
    settings::disc_identity_rows(plain, info);
    ASSERT_NE(labelled_row(plain, "Current disc"), nullptr);
    EXPECT_EQ(labelled_row(plain, "Current disc")->value, "Made-up disc");
    // The serial, version and region stand on an unlabelled line of their own.
    ASSERT_NE(labelled_row(plain, ""), nullptr);
    EXPECT_EQ(labelled_row(plain, "")->value,
              std::string("TEST_000.00  v1.10  ") + region_name(Region::pal));
    for (const char* warning : {"Disc image", "Files", "Saves and replays"}) {
        EXPECT_EQ(labelled_row(plain, warning), nullptr) << warning;
    }

    info.files_differ = true;
    info.key = "pal-ab12";
    // Any text here brings up the "Disc image" row as "Incomplete", with the text as its help.
    info.warning = "The image is 100 bytes short.";
    settings::RowList marked;
    settings::disc_identity_rows(marked, info);
    const settings::Row* image = labelled_row(marked, "Disc image");
    const settings::Row* files = labelled_row(marked, "Files");
    const settings::Row* saves = labelled_row(marked, "Saves and replays");
    ASSERT_TRUE(image && files && saves);
    EXPECT_EQ(image->value, "Incomplete");
    EXPECT_EQ(image->help, "The image is 100 bytes short.");
    EXPECT_EQ(files->value, "Modified");
    EXPECT_EQ(saves->value, "Its own (pal-ab12)");
    EXPECT_THAT(saves->help, testing::HasSubstr("(saves/pal-ab12, replays/pal-ab12)"));
}

// The counts pick singular or plural separately, and an empty copy leaves them out. The second
// argument tells a return to the game's folder from a newly chosen one. When ok is false, in_use
// decides which reason is given.
TEST(SaveFolderMessages, TheyCountWhatWasCopiedInOrSayWhyNothingChanged) {
    using Copy = game::SaveFolderCopy;
    EXPECT_EQ(settings::save_folder_message(Copy{.saves = 1, .replays = 3}, false),
              "Copied in: 1 save, 3 replays");
    EXPECT_EQ(settings::save_folder_message(Copy{.saves = 2, .replays = 1}, false),
              "Copied in: 2 saves, 1 replay");
    EXPECT_EQ(settings::save_folder_message(Copy{}, false),
              "Saves and replays now go to this folder");
    EXPECT_EQ(settings::save_folder_message(Copy{}, true),
              "Saves and replays are in the game's folder again");
    EXPECT_EQ(settings::save_folder_message(Copy{.ok = false}, false),
              "Could not copy your saves and replays into that folder (nothing changed)");
    EXPECT_EQ(settings::save_folder_message(Copy{.ok = false, .in_use = true}, false),
              "Another copy of the game saves into that folder (nothing changed)");
}

class DiscSettings : public SettingsPageTest {};

TEST_F(DiscSettings, WithoutADiscTheLibraryListsAGoneImageAsMissingAndSquareForgetsIt) {
    const std::string gone = app->data_dir + "gone.iso";
    const std::string here = app->data_dir + "here.iso";
    // Only this file is written. Its content isn't a disc, yet its row is enabled: the list tells
    // the two apart by whether the file exists.
    ASSERT_TRUE(write_host_text(here, "not a disc"));
    platform::save_recent_discs(app->config, {here, gone});
    DiscPage page;
    build(page);
    EXPECT_EQ(row("Current disc").value, "None");
    EXPECT_NE(find("Add a disc image..."), nullptr);
    EXPECT_TRUE(row("here.iso").enabled);
    settings::Row& missing = row("gone.iso");
    EXPECT_EQ(missing.value, "Missing");
    EXPECT_FALSE(missing.enabled);
    EXPECT_THAT(missing.help, testing::EndsWith("Not found (moved or drive not connected). "
                                                "{Square}: remove."));
    // Takes the image off the recent list. The row reference isn't used past this point, since the
    // build that follows makes the rows anew.
    missing.on_secondary();
    build(page);
    EXPECT_EQ(find("gone.iso"), nullptr);
}

TEST_F(DiscSettings, OpenedFromAGameTheSaveFolderCannotChange) {
    // Set before the build, because that is when the row is made disabled and given its help.
    tools.from_game = true;
    DiscPage page;
    build(page);
    EXPECT_FALSE(row("Save folder").enabled);
    EXPECT_EQ(row("Save folder").help, "Change it in Settings from Trovale's main menu.");
    EXPECT_EQ(find("Use the game's save folder"), nullptr);  // none is chosen
}

TEST_F(DiscSettings, ChoosingTheFolderInUseCopiesNothing) {
    // The data folder is already where saves go, so nothing is copied: the message is the one
    // without counts, and no folder key is stored.
    DiscPage::use_save_folder(*app, tools, app->data_dir);
    EXPECT_EQ(tools.notice.message, "Saves and replays now go to this folder");
    EXPECT_FALSE(app->config.get("saves", "folder"));
}

}  // namespace
}  // namespace trov::test
