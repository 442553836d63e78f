/*
 * Checks where saves and user data live and how a whole save folder is copied to a new place. The
 * first tests go through process-wide state, the environment and the chosen folder, and put it
 * back at their end. The copy tests share a fixture that fills an "old" folder, which `copy` then
 * takes to "new".
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "game/folders/save_folder.h"
#include "game/folders/user_data.h"
#include "tests/support/temp_dir.h"

namespace trov::game {
namespace {

TEST(UserData, TheChosenFolderOutranksTheVariableWhichOutranksTheLauncher) {
    set_env("OSKADEL_DATA", "/launcher");
    // An empty variable counts as not set, so the launcher's folder is still used.
    set_env("TROV_DATA_DIR", "");
    EXPECT_EQ(save_folder(), "/launcher/");
    set_env("TROV_DATA_DIR", "/own");
    EXPECT_EQ(save_folder(), "/own/");
    set_save_folder("/chosen");
    EXPECT_EQ(save_folder(), "/chosen/");
    // The chosen folder moves the saves alone; the user data stays where the variable says.
    EXPECT_EQ(user_data_dir(), "/own/");
    set_save_folder("");
    EXPECT_FALSE(save_folder_chosen());
    unset_env("OSKADEL_DATA");
    unset_env("TROV_DATA_DIR");
}

// The result is the folder that holds the ".app", with its closing slash. A relative path has no
// folder in front of the bundle, and a path without a bundle has none to find: both give an empty
// string.
TEST(UserData, FindsTheFolderAroundABundle) {
    EXPECT_EQ(app_bundle_folder("/Applications/Game.app/Contents/Resources/"), "/Applications/");
    EXPECT_EQ(app_bundle_folder("Game.app/Contents/Resources/"), "");
    EXPECT_EQ(app_bundle_folder("/usr/games/"), "");
}

// Each file holds its own relative name as text, so a copy can be checked by its content.
class SaveFolder : public testing::Test {
protected:
    SaveFolder() {
        for (const char* file : {"saves/a.sav", "saves/eu/B.SAV", "saves/eu/deep/c.sav",
                                 "saves/notes.txt", "replays/r.zv3replay"}) {
            dir.write(std::string("old/") + file, file);
        }
    }

    SaveFolderCopy copy() { return copy_save_folder(dir.path("old"), dir.path("new")); }

    test::TempDir dir;
};

TEST_F(SaveFolder, CopiesTwoLevelsAndCountsByExtension) {
    // Two saves, one replay, success. "B.SAV" counts despite its capitals, "notes.txt" is copied
    // but not counted, and "deep" lies one level too far down to be copied.
    EXPECT_EQ(copy(), (SaveFolderCopy{2, 1, true}));
    EXPECT_EQ(dir.read_text("new/saves/notes.txt"), "saves/notes.txt");
    EXPECT_FALSE(host_path_exists(dir.path("new/saves/eu/deep")));
    EXPECT_TRUE(host_path_exists(dir.path("old/saves/a.sav")));
}

TEST_F(SaveFolder, NeverMergesIntoSavesThatAreThere) {
    dir.write("new/saves/a.sav", "newer");
    // The saves are skipped as a whole because "new/saves" exists, yet the replay is still copied
    // and the result is a success.
    EXPECT_EQ(copy(), (SaveFolderCopy{0, 1, true}));
    EXPECT_EQ(dir.read_text("new/saves/a.sav"), "newer");
}

TEST_F(SaveFolder, AFailureUndoesEverythingCopied) {
    // A link to nowhere does not exist, yet no folder can take its name.
    host_make_dir(dir.path("new"));
    std::filesystem::create_symlink("missing/target", dir.path("new/replays"));
    EXPECT_EQ(copy(), (SaveFolderCopy{0, 0, false}));
    EXPECT_FALSE(host_path_exists(dir.path("new/saves")));
}

TEST_F(SaveFolder, RecognisesOnePlaceWrittenTwoWays) {
    std::filesystem::create_symlink("old", dir.path("link"));
    EXPECT_TRUE(same_save_folder(dir.path("old"), dir.path("link/")));
    // Neither path exists, so they can only be compared as text, with backslashes read as slashes
    // and the closing slash ignored. Two empty paths do not count as one place.
    EXPECT_TRUE(same_save_folder("C:\\no\\such", "C:/no/such/"));
    EXPECT_FALSE(same_save_folder("", ""));
    EXPECT_TRUE(same_save_file(dir.path("old/saves/a.sav"), dir.path("old/./saves/a.sav")));
    EXPECT_TRUE(same_save_file("no\\such.sav", "no/such.sav"));
    EXPECT_FALSE(same_save_file(dir.path("old/saves/a.sav"), dir.path("old/saves/A.sav")));
}

}  // namespace
}  // namespace trov::game
