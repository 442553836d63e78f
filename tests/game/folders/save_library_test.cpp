/*
 * Checks the folder of saves as a whole: listing it, tracking the current save, finding free
 * names, and creating, renaming, copying, removing and bringing in saves. The fixture points the
 * process-wide save folder at a temporary one and gives each test a library in its "saves" folder.
 * Names and paths are tied together: a save's name gives a file stem, the stem gives a free path,
 * and "current.txt" records the file name of the current save, which a rename must keep up to
 * date.
 */
#include "game/folders/save_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "game/folders/save_files.h"
#include "game/folders/save_folder.h"
#include "tests/support/temp_dir.h"

namespace trov::game {
namespace {

GameState named(std::string name, std::int64_t credits = 0) {
    GameState state;
    state.fcomment = std::move(name);
    state.credits = credits;
    return state;
}

// Sets a file's age outright, so that the order of a list does not hang on how quickly the files
// were written.
void set_mtime(const std::string& path, int seconds_ago) {
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds_ago));
}

class Library : public testing::Test {
protected:
    Library() {
        // This setting outlives the fixture, so the destructor clears it for the tests that
        // follow.
        set_save_folder(dir.path());
        host_make_dir(dir.path("data"));
    }

    /// A library's folder exists once something was written to it.
    void make_folder() const { host_make_dir(library.dir()); }
    ~Library() override { set_save_folder(""); }

    test::TempDir dir;
    // Must come after `dir`: members are built in the order they are declared, and this one needs
    // the folder's path. The `true` makes the library keep track of its current save;
    // `CurrentSave` shows one made with `false`.
    SaveLibrary library{dir.path("saves"), true};
};

// The "us" saves lie directly in "saves" and the other two in folders below it, so one library's
// folder can contain another's.
TEST_F(Library, FoldersByDiscKey) {
    EXPECT_EQ(SaveLibrary::user_dir("us"), dir.path() + "/saves/");
    EXPECT_EQ(SaveLibrary::user_dir("jp"), dir.path() + "/saves/jp/");
    EXPECT_EQ(SaveLibrary::user_dir(Region::pal), dir.path() + "/saves/eu/");
}

TEST_F(Library, ListsSavesNewestFirst) {
    make_folder();
    ASSERT_TRUE(write_save(dir.path("saves/old.sav"), named("")));
    ASSERT_TRUE(write_save(dir.path("saves/B.SAV"), named("Named")));
    ASSERT_TRUE(write_save(dir.path("saves/a.sav"), named("")));
    // A file that cannot be read is still listed, under its stem and with the reason, so that the
    // player can see it. The two entries after it are left out: one has another extension, the
    // other is a folder.
    dir.write("saves/broken.sav", "nothing");
    dir.write("saves/x.sav.bak", "");
    host_make_dir(dir.path("saves/folder.sav"));
    set_mtime(dir.path("saves/old.sav"), 100);
    set_mtime(dir.path("saves/B.SAV"), 10);
    set_mtime(dir.path("saves/a.sav"), 10);
    set_mtime(dir.path("saves/broken.sav"), 5);
    // Two calls of `set_mtime` read the clock twice and so differ slightly. Copying the time makes
    // the two really equal, which the check of the order needs.
    std::filesystem::last_write_time(dir.path("saves/a.sav"),
                                     std::filesystem::last_write_time(dir.path("saves/B.SAV")));

    const std::vector<SaveInfo> saves = library.list();
    ASSERT_EQ(saves.size(), 4u);
    EXPECT_EQ(saves[0].name, "broken");
    EXPECT_FALSE(saves[0].state);
    EXPECT_EQ(saves[0].error, "zvmode save: not a VI vedu save");
    // Equal times in path order: "B.SAV" sorts before "a.sav".
    EXPECT_EQ(saves[1].name, "Named");
    EXPECT_EQ(saves[2].name, "a");
    EXPECT_EQ(saves[3].name, "old");
}

TEST_F(Library, CurrentSave) {
    // Neither the folder nor "current.txt" exists yet, and that means no current save.
    EXPECT_EQ(library.current(), "");
    make_folder();
    ASSERT_TRUE(write_save(dir.path("saves/a.sav"), named("")));
    // Written with a Windows line end: both the carriage return and the newline must go before the
    // name is looked up.
    dir.write("saves/current.txt", "a.sav\r\n");
    EXPECT_EQ(library.current(), dir.path("saves/a.sav"));
    // A name with a folder in it, a name whose file does not exist, and a blank line each count as
    // no current save.
    for (const char* bad : {"sub/a.sav\n", "gone.sav\n", " \n"}) {
        dir.write("saves/current.txt", bad);
        EXPECT_EQ(library.current(), "") << bad;
    }
    ASSERT_TRUE(library.set_current(dir.path("saves/a.sav")));
    EXPECT_EQ(dir.read_text("saves/current.txt"), "a.sav\n");

    SaveLibrary untracked(dir.path("saves"), false);
    EXPECT_EQ(untracked.current(), "");
    // A library that does not track its current save reports success but leaves "current.txt" as
    // it was.
    EXPECT_TRUE(untracked.set_current("other.sav"));
    EXPECT_EQ(dir.read_text("saves/current.txt"), "a.sav\n");
}

TEST_F(Library, UniqueNames) {
    EXPECT_EQ(library.unique_name("", 16, ""), "GAME");
    // The folder is not there yet: `create` makes it.
    ASSERT_TRUE(library.create(named(""), "GAME"));
    ASSERT_TRUE(library.create(named(""), "GAME 2"));
    EXPECT_EQ(library.unique_name("", 16, ""), "GAME 3");
    // The taken name of the save left out counts as free.
    EXPECT_EQ(library.unique_name("GAME", 16, dir.path("saves/GAME.sav")), "GAME");

    ASSERT_TRUE(library.create(named(""), "ABCDEFGHIJKLMNOP"));
    // The limit of 16 covers the number too. " 2" takes 2 bytes, so the name is cut to 14 letters
    // before it is added.
    EXPECT_EQ(library.unique_name("ABCDEFGHIJKLMNOP", 16, ""), "ABCDEFGHIJKLMN 2");
    // The 16th and 17th bytes are one character: it goes whole.
    EXPECT_EQ(library.unique_name("ABCDEFGHIJKLMNO\xC3\xA9", 16, ""), "ABCDEFGHIJKLMNO");
}

TEST_F(Library, FileStemsAndPaths) {
    make_folder();
    // Characters that cannot stand in a file name on every system, and control bytes, each become
    // an underscore.
    EXPECT_EQ(SaveLibrary::file_stem("a:b?c\x01"), "a_b_c_");
    // Spaces and dots are taken off both ends. Here nothing is left, so a stock stem stands in.
    EXPECT_EQ(SaveLibrary::file_stem(" .. . "), "save");
    EXPECT_EQ(SaveLibrary::file_stem(". Name. "), "Name");
    const std::string plain = dir.path("saves/Run.sav");
    EXPECT_EQ(library.path_for("Run", ""), plain);
    ASSERT_TRUE(write_save(plain, named("Run")));
    EXPECT_EQ(library.path_for("Run", ""), dir.path("saves/Run 2.sav"));
    // The second argument is the path of the save being named. Its own file does not count as
    // taken, or a save renamed to its own name would move to "Run 2".
    EXPECT_EQ(library.path_for("Run", plain), plain);
}

// A save from elsewhere names itself: its list name loses what would break a page's line or run
// across it, and so does a file's stem; the file keeps its name as written.
TEST_F(Library, ListedNamesLoseControlBytesAndLongTailsTheFileKeeps) {
    make_folder();
    // Holds a newline, an escape, a carriage return, a right-to-left override (three bytes of
    // UTF-8) and a delete byte, between letters that should stay.
    const std::string forged = "Evil\nOnline: forged\x1B[2J\r\xE2\x80\xAEgnp\x7F";
    const std::string path = dir.path("saves/Forged.sav");
    ASSERT_TRUE(write_save(path, named(forged + std::string(1000, 'x'))));
    dir.write("saves/Stem\nline.sav", "not a save");
    const std::vector<SaveInfo> saves = library.list();
    ASSERT_EQ(saves.size(), 2u);
    for (const SaveInfo& save : saves) {
        if (save.path == path) {
            // What is left of the forged part is 24 bytes, and 16 of the thousand x's bring it to
            // 40, where the listed name is cut.
            EXPECT_EQ(save.name, "EvilOnline: forged[2Jgnp" + std::string(16, 'x'));
        } else {
            EXPECT_EQ(save.name, "Stemline");
        }
    }
    EXPECT_EQ(read_save(path)->fcomment, forged + std::string(1000, 'x'));
}

TEST_F(Library, NoFreeNameIsAFailureNotAnOverwrite) {
    host_make_dir(dir.path("saves"));
    dir.write("saves/Full.sav", "first");
    // "Full" and "Full 2" to "Full 999" use up the numbers that are tried. The answer is then an
    // empty path with an error, and `create` must fail with it and leave the files alone.
    for (int n = 2; n <= 999; ++n) {
        dir.write("saves/Full " + std::to_string(n) + ".sav", "taken");
    }
    std::string error;
    EXPECT_EQ(library.path_for("Full", "", &error), "");
    EXPECT_EQ(error, "no free name for Full");
    EXPECT_FALSE(library.create(named(""), "Full", nullptr, &error));
    EXPECT_EQ(dir.read_text("saves/Full.sav"), "first");
}

TEST_F(Library, CreateRenameCopyRemove) {
    std::string path;
    ASSERT_TRUE(library.create(named("ignored", 10), "Run", &path));
    EXPECT_EQ(path, dir.path("saves/Run.sav"));
    // The name given to `create` replaces the one inside the state.
    EXPECT_EQ(read_save(path)->fcomment, "Run");
    ASSERT_TRUE(library.set_current(path));

    // The same stem keeps its file.
    std::string renamed;
    // "Run." loses its dot as a stem and gives "Run" again, so the file stays and only the name
    // inside it changes.
    ASSERT_TRUE(library.rename(path, "Run.", &renamed));
    EXPECT_EQ(renamed, path);
    EXPECT_EQ(read_save(path)->fcomment, "Run.");

    GameState replacement = named("", 99);
    // With a replacement, that state is saved under the new name in place of the one on disk,
    // hence the 99 credits below.
    ASSERT_TRUE(library.rename(path, "Fast", &renamed, &replacement));
    EXPECT_EQ(renamed, dir.path("saves/Fast.sav"));
    EXPECT_FALSE(host_path_exists(path));
    // The renamed save was the current one, so the record has to follow it; otherwise
    // "current.txt" would name a file that is gone.
    EXPECT_EQ(library.current(), renamed);
    EXPECT_EQ(read_save(renamed)->credits, 99);

    std::string copied;
    ASSERT_TRUE(library.copy(renamed, &copied));
    EXPECT_EQ(copied, dir.path("saves/Fast 2.sav"));
    // A copy gets a free name inside the save as well as on the file.
    EXPECT_EQ(read_save(copied)->fcomment, "Fast 2");
    EXPECT_EQ(read_save(copied)->credits, 99);

    EXPECT_TRUE(library.remove(copied));
    EXPECT_EQ(library.list().size(), 1u);
    EXPECT_FALSE(library.rename(dir.path("saves/none.sav"), "X"));
}

TEST_F(Library, BringsOlderSavesInOnce) {
    // Has to be set before `legacy_path` is asked, which builds its answer from this folder.
    set_env("TROV_DATA_DIR", dir.path("data"));
    const std::string legacy = SaveLibrary::legacy_path();
    EXPECT_EQ(legacy, dir.path("data/zvmode.sav"));
    ASSERT_TRUE(write_save(dir.path("data/zvmode_2.sav"), named("second")));
    // "zvmode.sav" itself does not exist, yet its numbered neighbour is found and brought in, and
    // becomes the current save. A second call brings in nothing.
    EXPECT_EQ(library.migrate(legacy), 1);
    EXPECT_EQ(library.current(), dir.path("saves/zvmode_2.sav"));
    EXPECT_EQ(library.migrate(legacy), 0);

    SaveLibrary jp(dir.path("saves/jp"), true);
    EXPECT_EQ(jp.copy_library(dir.path("saves")), 1);
    EXPECT_EQ(jp.current(), dir.path("saves/jp/zvmode_2.sav"));
    // The folder now exists, though empty, and that alone keeps `copy_library` from filling it.
    // The "jp" folder above did not exist, so it received the one save.
    host_make_dir(dir.path("saves/eu"));
    EXPECT_EQ(SaveLibrary(dir.path("saves/eu"), true).copy_library(dir.path("saves")), 0);
    unset_env("TROV_DATA_DIR");
}

}  // namespace
}  // namespace trov::game
