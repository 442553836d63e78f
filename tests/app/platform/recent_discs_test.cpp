/*
 * Checks how disc paths are compared, searched for, named and moved, and how the list of recent
 * discs is kept in the settings. The list tests go through an `IniDocument`: a list is loaded, a
 * path is pushed to its front and the result is saved again, with a record stored per disc. Paths
 * in the style of Windows, Unix, Android content links and iOS containers are told apart by their
 * text, so one test run covers them all.
 */
#include "app/platform/recent_discs.h"

#include <gmock/gmock.h>

#include "app/platform/disc_paths.h"
#include "app/platform/folders.h"

namespace trov::platform {
namespace {

using testing::ElementsAre;

TEST(DiscPaths, CompareAsTheirOwnSystemWould) {
    // Drive and share paths ignore letter case, the kind of slash and a slash at the end.
    EXPECT_TRUE(same_disc_path("C:\\Games\\Disc.ISO", "c:/games/disc.iso/"));
    EXPECT_TRUE(same_disc_path("\\\\SERVER\\share\\A.iso", "//server/share/a.iso"));
    EXPECT_TRUE(same_disc_path("//", "/"));
    // Unix paths keep their letter case, and content links have to match exactly, down to the last
    // slash.
    EXPECT_FALSE(same_disc_path("/Games/Disc.iso", "/games/disc.iso"));
    EXPECT_FALSE(same_disc_path("content://a/b/", "content://a/b"));
}

TEST(DiscPaths, RelativeOnesAreAlsoSoughtBesideTheProgram) {
    // The path is tried as given first. Its leading `./` parts are dropped before it is joined to
    // the program's folder.
    EXPECT_THAT(disc_path_candidates("././disc.iso", "/game"),
                ElementsAre("././disc.iso", "/game/disc.iso"));
    EXPECT_THAT(disc_path_candidates("D:\\disc.iso", "/game"), ElementsAre("D:\\disc.iso"));
    EXPECT_TRUE(disc_path_candidates("", "/game").empty());
}

TEST(DiscPaths, AreListedByTheirFileName) {
    EXPECT_EQ(disc_file_name("/a/b/disc.iso//"), "disc.iso");
    // Only a content link is decoded before its last part is taken; in a plain path `%2F` is an
    // ordinary part of the name.
    EXPECT_EQ(disc_file_name("content://a/primary%3AGames%2Fdisc.iso"), "disc.iso");
    EXPECT_EQ(disc_file_name("a%2Fb.iso"), "a%2Fb.iso");
}

TEST(DiscPaths, FollowAMovedContainer) {
    const std::string stored = "/var/Containers/Data/Application/OLD/Documents/a.iso";
    const std::string current = "/private/Containers/Data/Application/NEW/Library/";
    // Everything up to the container's id is taken from the current path, and what follows the id
    // is kept from the stored one. So `/var` changes to `/private` along with OLD to NEW.
    const std::string moved = rebase_app_container_path(stored, current);
    EXPECT_EQ(moved, "/private/Containers/Data/Application/NEW/Documents/a.iso");
    EXPECT_TRUE(same_app_container(moved, current));
    EXPECT_FALSE(same_app_container(stored, current));
    // The current path lies in no container, so the stored one comes back unchanged.
    EXPECT_EQ(rebase_app_container_path(stored, "/home/"), stored);
}

TEST(RecentDiscs, SkipGapsAndDuplicates) {
    // The second entry is missing and the fourth is the first in another spelling, so two discs
    // remain.
    const auto config =
        IniDocument::parse("[game]\nrecent1=C:\\a.iso\nrecent3=/b.iso\nrecent4=c:/A.iso");
    const auto list = load_recent_discs(config);
    EXPECT_THAT(list, ElementsAre("C:\\a.iso", "/b.iso"));
    // Pushing a known disc moves it to the front in its new spelling instead of listing it twice.
    EXPECT_THAT(push_recent_disc(list, "/b.iso/"), ElementsAre("/b.iso/", "C:\\a.iso"));
}

TEST(RecentDiscs, KeepRecordsOnlyForTheNewest) {
    IniDocument config = IniDocument::parse("[game]\nrecent99=/stale\nrecently=kept");
    const DiscRecord record{"AB_1", "1.10", "us", "f00", "key", "A | B", true, true};
    // This saves 33 discs, one more than are kept, so `/0` falls off the end and its record goes
    // with it.
    for (int i = 0; i <= 32; ++i) {
        const std::string path = "/" + std::to_string(i);
        save_recent_discs(config, push_recent_disc(load_recent_discs(config), path));
        save_disc_record(config, path, record);
    }
    EXPECT_EQ(load_recent_discs(config).size(), 32u);
    EXPECT_FALSE(load_disc_record(config, "/0"));
    EXPECT_EQ(load_disc_record(config, "/1"), record);
    // Saving clears numbered entries beyond the list, but leaves `recently`, which only begins
    // with the same letters.
    EXPECT_FALSE(config.get("game", "recent99"));
    EXPECT_TRUE(config.get("game", "recently"));
    EXPECT_EQ(disc_record_label(record), "NTSC-U v1.10, modified");
    EXPECT_EQ(disc_record_label({.region = "us", .key = "key"}), "key");
}

TEST(FolderUrl, EncodesWhatWouldChangeItsMeaning) {
    EXPECT_EQ(folder_url("C:\\Users\\me\\mods"), "file:///C:/Users/me/mods");
    // The hash, question mark and percent sign would be read as part of the link's syntax. The
    // accented letter is encoded as its two UTF-8 bytes.
    EXPECT_EQ(folder_url("/a b/#1?/50%/\u00E9"), "file:///a%20b/%231%3F/50%25/%C3%A9");
}

}  // namespace
}  // namespace trov::platform
