// The mod scan reads only the mod's own files, once each, and a bounded number of them.

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/documents/ini.h"
#include "disc/mods/folder_access.h"
#include "disc/mods/host_tree.h"
#include "disc/mods/mod_info.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

void link(const std::string& target, const std::string& at) {
    std::filesystem::create_directories(std::filesystem::path(at).parent_path());
    // ASSERT leaves this helper alone, so after a failure the calling test still runs on.
    ASSERT_EQ(symlink(target.c_str(), at.c_str()), 0) << at;
}

ModInfo only_mod(const std::vector<ModInfo>& mods) {
    EXPECT_EQ(mods.size(), 1u);
    // ASSERT cannot be used in a function that returns a value; at() throws on an empty list where
    // an index would read out of bounds.
    return mods.at(0);
}

TEST(ModScan, LinksLeadNowhereTwiceAndNowhereOutOfTheMod) {
    const test::TempDir dir;
    dir.write("mods/m/files/real.bin", "1");
    dir.write("mods/m/extra/shared.bin", "2");
    dir.write("outside/secret", "host file");
    for (const char* loop : {"a", "b", "c"}) {
        // Each link points back at the folder it is in, so a walk must remember the folders it has
        // been to.
        link(".", dir.path("mods/m/files/") + loop);  // 3^16 listings if followed blindly
    }
    link("../extra", dir.path("mods/m/files/shared"));         // inside the mod: followed
    link(dir.path("outside"), dir.path("mods/m/files/font"));  // out of it: not
    link(dir.path("outside/secret"), dir.path("mods/m/files/passwd"));
    link("/", dir.path("mods/m/textures/everything"));
    const ModInfo mod = only_mod(scan_mod_folders(dir.path("mods"), nullptr, "us", ""));
    // Files behind a followed link are listed under the link's name, "shared/", and not under
    // "extra/".
    EXPECT_THAT(mod.files, ElementsAre("real.bin", "shared/shared.bin"));
    EXPECT_THAT(mod.textures, IsEmpty());
}

TEST(ModScan, AFolderBeingWrittenIsNoMod) {
    const test::TempDir mods;
    mods.write("cars_us/mod.ini", "[mod]\nname = Cars\n");
    // A name of the form .trov-*.tmp marks a folder still being written. It is passed over among
    // the mods and, one line down, among a mod's liveries, although both hold a complete
    // description.
    mods.write(".trov-0123abcd.tmp/mod.ini", "[mod]\nname = Half written\n");
    mods.write("cars_us/liveries/.trov-4567cdef.tmp/livery.ini", "[livery]\n");
    const ModInfo mod = only_mod(scan_mod_folders(mods.path(), nullptr, "us", ""));
    EXPECT_EQ(mod.id, "cars_us");
    EXPECT_THAT(mod.liveries, IsEmpty()) << "nor is a livery being written";
}

TEST(ModScan, TheModsDescriptionsAreNoLinksOutOfIt) {
    const test::TempDir dir;
    dir.write("outside/mod.ini", "[mod]\nname = Someone else's\n");
    dir.write("outside/car.ini", "[car]\n");
    dir.write("outside/paint/livery.ini", "[livery]\n");
    dir.write("mods/m/cars/own.ini", "[car]\n");
    dir.write("mods/m/extra/shared.ini", "[car]\n");
    link(dir.path("outside/mod.ini"), dir.path("mods/m/mod.ini"));
    link(dir.path("outside/car.ini"), dir.path("mods/m/cars/stolen.ini"));
    link("../extra/shared.ini", dir.path("mods/m/cars/shared.ini"));  // inside the mod: taken
    // Here the folder itself is the link, so its place has to be checked as well as the files in
    // it.
    link(dir.path("outside"), dir.path("mods/m/events"));
    link(dir.path("outside/paint"), dir.path("mods/m/liveries/paint"));
    const test::LogCapture log;
    const ModInfo mod = only_mod(scan_mod_folders(dir.path("mods"), nullptr, "us", ""));
    // Each file left out is named, so that a car or a livery does not go without a word.
    EXPECT_THAT(log.warnings(),
                HasSubstr(dir.path("mods/m/cars/stolen.ini") + " is not read: it leads out"));
    EXPECT_THAT(log.warnings(), HasSubstr(dir.path("mods/m/liveries/paint/livery.ini") +
                                          " is not read: it leads out"));
    // With mod.ini refused, the mod stays in the list and takes its folder's name.
    EXPECT_EQ(mod.name, "m");
    // The path given for the shared car is that of the link and not of its target in extra.
    EXPECT_THAT(mod.cars,
                ElementsAre(dir.path("mods/m/cars/own.ini"), dir.path("mods/m/cars/shared.ini")));
    EXPECT_THAT(mod.events, IsEmpty());
    EXPECT_THAT(mod.liveries, IsEmpty());
}

TEST(ModScan, ReplacementsStayInsideThePcsx2Folder) {
    const test::TempDir dir;
    dir.write("pack/replacements/ok/0123456789abcdef-00005d3e.png", "");
    // The setting is relative to pcsx2_folder, and three steps up from there leave it.
    dir.write("mods/m/mod.ini",
              "[mod]\npcsx2_folder = " + dir.path("pack") + "\npcsx2_replacements = ../../..\n");
    const test::LogCapture log;
    const ModInfo mod = only_mod(scan_mod_folders(dir.path("mods"), nullptr, "us", ""));
    EXPECT_EQ(mod.replacements_dir, "");
    // A usable picture lies in the pack's replacements folder, so an empty list also shows that a
    // refused setting does not fall back to that folder.
    EXPECT_THAT(mod.pcsx2_pictures, IsEmpty());
    EXPECT_THAT(log.warnings(), HasSubstr("Mod 'm': pcsx2_replacements = ../../.. leaves"));
}

TEST(ModScan, ARenewedPcsx2FolderIsSavedAndRead) {
    const test::TempDir dir;
    dir.write("moved/replacements/ok/0123456789abcdef-00005d3e.png", "");
    const std::string before = "[mod]\nname = Pack\npcsx2_folder = " + dir.path("old") + "\n";
    dir.write("mods/m/mod.ini", before);
    const auto scan = [&](bool renews) {
        std::vector<std::string> asked;
        // The callback is handed the mod's document and may change it; its result says whether it
        // did, and on true the scan saves the document and uses the new folder.
        set_mod_folder_access([&](IniDocument& document, const char* section, const char* key,
                                  const std::string& parent) {
            asked.push_back(std::string(section) + " " + key + " " + parent);
            if (renews) {
                document.set(section, key, dir.path("moved"));
            }
            return renews;
        });
        const ModInfo mod = only_mod(scan_mod_folders(dir.path("mods"), nullptr, "us", ""));
        // The callback outlives the scan and refers to locals of this lambda, so it must be
        // cleared before they go away.
        set_mod_folder_access({});
        // The scan asks once per setting, and passes the parent of the configured folder with a
        // slash at its end.
        EXPECT_THAT(asked, ElementsAre("mod pcsx2_folder " + dir.path() + "/"));
        return mod;
    };

    // When nothing is renewed, the old path is kept although no such folder exists, and mod.ini is
    // left byte for byte as it was.
    EXPECT_EQ(scan(false).replacements_dir, dir.path("old") + "/replacements");
    EXPECT_EQ(dir.read_text("mods/m/mod.ini"), before);

    const ModInfo renewed = scan(true);
    EXPECT_EQ(renewed.replacements_dir, dir.path("moved") + "/replacements");
    EXPECT_EQ(renewed.pcsx2_pictures.size(), 1u);
    EXPECT_THAT(dir.read_text("mods/m/mod.ini"), HasSubstr("pcsx2_folder = " + dir.path("moved")));
}

TEST(ModScan, AScanStopsAtItsBudgetAndNamesTheMod) {
    const test::TempDir dir;
    for (const char* name : {"a", "b", "c", "d/e", "d/f"}) {
        dir.write(std::string("files/") + name, "");
    }
    const test::LogCapture log;
    // The tree has six entries, five files and the folder d. A budget of 4 is used up by a, b, c
    // and d, so nothing in d is listed.
    EntryBudget budget("Mod 'big'", 4);
    const std::vector<std::string> files = collect_files(dir.path("files"), dir.path(), budget);
    EXPECT_THAT(files, ElementsAre("a", "b", "c"));
    EXPECT_TRUE(budget.exhausted());
    EXPECT_THAT(log.warnings(), HasSubstr("Mod 'big': more than 4 files and folders"));

    // Six is exactly enough: the budget counts as exhausted when an entry goes beyond it, not when
    // the last one is used.
    EntryBudget enough("Mod 'big'", 6);
    EXPECT_EQ(collect_files(dir.path("files"), dir.path(), enough).size(), 5u);
    EXPECT_FALSE(enough.exhausted());
}

TEST(ModScan, ADescriptionThatIsNoFileIsRefusedAndAnOverlongOneIsCut) {
    const test::TempDir dir;
    ASSERT_TRUE(std::filesystem::create_directories(dir.path("mods/pipe")));
    ASSERT_EQ(mkfifo(dir.path("mods/pipe/mod.ini").c_str(), 0600), 0);  // would stall a reader
    const std::string letters(60000, 'W');
    dir.write("mods/long/mod.ini", "[mod]\nname = " + letters + "\nauthor = " + letters +
                                       "\ndescription = " + letters + "\n");
    const test::LogCapture log;
    const std::vector<ModInfo> mods = scan_mod_folders(dir.path("mods"), nullptr, "us", "");
    ASSERT_EQ(mods.size(), 2u);
    // The mods are told apart by id, so the test does not depend on the order in which the scan
    // lists them.
    const ModInfo& cut = mods[0].id == "long" ? mods[0] : mods[1];
    const ModInfo& pipe = mods[0].id == "pipe" ? mods[0] : mods[1];
    // A mod.ini that cannot be read costs the mod its texts but not its place in the list.
    EXPECT_EQ(pipe.name, "pipe");
    EXPECT_THAT(log.warnings(), HasSubstr("Mod 'pipe': mod.ini is not read: not a regular file"));
    // Each text is cut on its own, from 60000 letters to 80 for name and author and 2000 for the
    // description, so an overlong name does not swallow the keys after it.
    EXPECT_EQ(cut.name, std::string(80, 'W'));
    EXPECT_EQ(cut.author, std::string(80, 'W'));
    EXPECT_EQ(cut.description, std::string(2000, 'W'));
}

TEST(ModScan, AModsTextsLoseTheirControlCharacters) {
    const test::TempDir dir;
    dir.write("mods/m/mod.ini",
              "[mod]\nname = Evil\rMod 'x': forged\x1b[2J\nauthor = A\xC2\x9B\x7Fn\xC3\xA9\n"
              "description = one\ttwo\n");
    const test::LogCapture log;
    const ModInfo mod = only_mod(scan_mod_folders(dir.path("mods"), nullptr, "us", ""));
    // The carriage return and the escape byte are dropped, while the printable "[2J" after the
    // escape stays.
    EXPECT_EQ(mod.name, "EvilMod 'x': forged[2J");
    // U+009B, stored as C2 9B, goes as one character and 7F goes too, but the bytes C3 A9 of é
    // must survive, so the filter has to work on characters and not on single bytes.
    EXPECT_EQ(mod.author, "An\xC3\xA9");
    // A tab becomes a space instead of vanishing, which keeps the two words apart.
    EXPECT_EQ(mod.description, "one two");
    EXPECT_EQ(log.text().find('\r'), std::string::npos);
    EXPECT_EQ(log.text().find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace trov
