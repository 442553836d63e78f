/*
 * Takes zip archives from planning to installed mod folders. plan_mod_install finds the mods in an
 * archive or refuses it as a whole, and install_mod_archive unpacks them in a staging folder
 * before they replace what is in the mods folder. The tests also stop installs halfway, with a
 * file size limit, a cancel or a second install, and check that the mods already there stay whole.
 * InterruptedFile makes such a moment repeatable without threads by acting when a read reaches a
 * chosen offset.
 */
#include "disc/archive/mod_install.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>

#include "core/files/host_files.h"
#include "core/files/reader.h"
#include "core/text/strings.h"
#include "disc/archive/zip_writer.h"
#include "disc/disc.h"
#include "disc/mods/host_tree.h"
#include "disc/vfs.h"
#include "sample/disc/content.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Holds the archive, plan and error of the latest plan() call. install() uses the archive and the
// plan directly, so a plan has to succeed first.
class ModInstall : public testing::Test {
protected:
    /// Plans an archive of files that each hold `content`.
    bool plan(const std::vector<std::string>& names, const std::string& content = "new") {
        // A list of pairs keeps the order given and allows one name twice, which the test of equal
        // names needs.
        std::vector<std::pair<std::string, Bytes>> files;
        for (const std::string& name : names) {
            files.emplace_back(name, to_bytes(content));
        }
        return plan_file(dir_.write("in.zip", write_zip(files)));
    }

    bool plan_file(const std::string& path) {
        archive_ = ZipArchive::open(path, &error_);
        // The archive's name is fixed and differs from the file on disk. A mod at the root of the
        // archive takes its folder from it: "My Pack!.ZIP" gives My_Pack.
        plan_ = plan_mod_install(*archive_, "My Pack!.ZIP", mods_, &error_);
        return plan_.has_value();
    }

    bool install() {
        return install_mod_archive(*archive_, *plan_, mods_, staging_, &progress_, &error_);
    }

    // Has to stay above mods_ and staging_, whose initializers call it, as members are initialized
    // in the order they are declared.
    test::TempDir dir_;
    const std::string mods_ = dir_.path("mods");
    const std::string staging_ = dir_.path("staging");
    std::unique_ptr<ZipArchive> archive_;
    std::optional<ModArchivePlan> plan_;
    ModInstallProgress progress_;
    std::string error_;
};

// The first four rows turn on mod.ini, matched in any case. System clutter and files outside the
// mod's folder are not counted. A mod.ini at the root takes in a nested one. Two folders named x
// are told apart in order of their roots, so a/x keeps the name and bb/x becomes x-2 although it
// came first. A mod.ini four folders down is found, one five down is not.
TEST_F(ModInstall, FindsTheModsOfAnArchive) {
    // Each mod as root=folder:number of files.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"M/MOD.INI", "M/cars/x.ini", "M/.DS_Store", "__MACOSX/M/mod.ini", "readme"}, "M/=M:2"},
        {{"extra/mod.ini", "mod.ini"}, "=My_Pack:2"},
        {{"bb/x/mod.ini", "a/x/mod.ini"}, "a/x/=x:1 bb/x/=x-2:1"},
        {{"a/b/c/d/mod.ini", "b/c/d/e/f/mod.ini"}, "a/b/c/d/=d:1"},
        {{"textures/G/replacements/a.png", "textures/G/dumps/a.png"}, "textures/G/=G:1"},
        {{"T/G/replacements/a.png", "T/textures/H/replacements/a.png"},
         "T/G/=G:1 T/textures/H/=H:1"},
        {{"cars/a.ini", "notes"}, "=My_Pack:2"},
        {{"T/wheels/a.ini", "notes"}, "T/=T:1"},
    };
    // The last four rows have no mod.ini and are known by their folders instead: a replacements
    // folder marks its parent, without counting the dumps beside it, and a cars or wheels folder
    // marks the folder that holds it, loose notes included.
    for (const auto& [names, expected] : cases) {
        ASSERT_TRUE(plan(names)) << error_;
        std::vector<std::string> found;
        for (const ArchiveMod& mod : plan_->mods) {
            found.push_back(mod.root + '=' + mod.folder + ':' + std::to_string(mod.files.size()));
        }
        EXPECT_EQ(join(found, " "), expected);
    }
    // Here b/cars does not make b a mod, unlike T/wheels above, as another folder stands beside b.
    EXPECT_FALSE(plan({"a/loose", "b/cars/x.ini"}));
    EXPECT_THAT(error_, StartsWith("no mod in this archive"));
}

TEST_F(ModInstall, OneUnsafePathRefusesTheArchive) {
    // U+009B in UTF-8 opens a terminal's command as ESC [ does.
    for (const std::string& name :
         std::vector<std::string>{"../x", "a\\..\\..\\x/", "/x", "c:x", "a\tb", "a\x7F",
                                  "a\xC2\x9B"
                                  "2J",
                                  std::string(256, 'a')}) {
        // The mod.ini would make a valid plan by itself, so the refusal can only come from the
        // second name.
        EXPECT_FALSE(plan({"mod.ini", name})) << name;
        EXPECT_THAT(error_, StartsWith("the archive has an unsafe path ("));
    }
    // Planning wrote nothing: neither the mods nor the staging folder exists.
    EXPECT_THAT(list_host_dir(dir_.path()), ElementsAre("in.zip"));
    EXPECT_EQ(mod_id_from("..My Cool Mod!!"), "My_Cool_Mod");
    // Windows reserves device names even with an extension, so the ending is added after it.
    EXPECT_EQ(mod_id_from("com1.x"), "com1.x_mod");
    EXPECT_EQ(mod_id_from("LPT9"), "LPT9_mod");
    EXPECT_EQ(mod_id_from("com0"), "com0");  // no device has that name
    // The 49 characters are shortened, and no dot may be left at the end.
    EXPECT_EQ(mod_id_from(std::string(47, 'a') + ".b"), std::string(47, 'a'));
}

TEST(ModArchivePaths, EachPieceAndTheWholeKeepToTheirLengthsAndNoneStaysOrClimbs) {
    const std::string piece(255, 'a');
    // Three pieces of 255 with their slashes are 768, and 254 + 2 more make 1024. One more letter
    // exceeds the whole length while its own piece stays short, so that case tests the total
    // alone.
    const std::string long_path =
        piece + '/' + piece + '/' + piece + '/' + std::string(254, 'b') + "/c";
    ASSERT_EQ(long_path.size(), 1024u);
    const std::pair<std::string, bool> cases[] = {
        {piece, true},    {piece + "a", false}, {long_path, true}, {long_path + "b", false},
        {"a/./b", false}, {"./a", false},       {"a/../b", false}, {"a//b", false},
        {"a/b/", true},   {"a.b/c..", true},
    };
    // A slash at the end is accepted, as zip files name folders that way. Dots are refused only
    // when they are the whole piece, so "c.." passes.
    for (const auto& [path, safe] : cases) {
        EXPECT_EQ(safe_archive_path(path), safe) << path;
    }
}

TEST_F(ModInstall, TwoFilesOfOneNameRefuseTheArchive) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"mod.ini", "MOD.INI"}, "(mod.ini and MOD.INI)"},
        {{"m/files/a.bin", "m/mod.ini", "m/files/a.bin"}, "(m/files/a.bin and m/files/a.bin)"},
    };
    // The message gives both names as the archive spells them. In the second row another file lies
    // between the two, so comparing neighbours would not be enough.
    for (const auto& [names, pair] : cases) {
        EXPECT_FALSE(plan(names)) << pair;
        EXPECT_EQ(error_, std::string("the archive holds two files of one name ") + pair);
    }
    EXPECT_TRUE(plan({"m/mod.ini", "m/files/a.bin", "m/files/b.bin"})) << error_;
}

TEST_F(ModInstall, AnArchiveFromPythonReplacesAModAndOverridesTheDisc) {
    // An archive by another writer, with deflated entries. The link is marked by its Unix file
    // mode in the upper 16 bits of the attributes, which is where the installer has to look for
    // it.
    const char* script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("M/Mod.ini", "[mod]\nname = Mine\nversion = 2")
    z.writestr("M/files/a/file", "modded")
    link = zipfile.ZipInfo("M/files/link")  # a link is no file of the mod's
    link.create_system, link.external_attr = 3, 0o120777 << 16
    z.writestr(link, "/etc/passwd")
)";
    ASSERT_EQ(test::run({"python3", "-c", script, dir_.path("in.zip")}).status, 0);
    dir_.write("mods/M/mod.ini", "[mod]\nversion = 1");
    // The new version has no such file. It has to be gone afterwards, which shows that the folder
    // is replaced and not written over.
    dir_.write("mods/M/stale", "");
    ASSERT_TRUE(plan_file(dir_.path("in.zip")));
    // The name comes from the mod.ini inside the archive, the installed version from the one in
    // the mods folder, so the old mod has to be in place before planning.
    EXPECT_EQ(plan_->mods[0].name, "Mine");
    EXPECT_EQ(plan_->mods[0].installed_version, "1");
    ASSERT_TRUE(install()) << error_;
    EXPECT_EQ(progress_.done, plan_->total_bytes);
    // Mod.ini is installed under its lower case name, and the link is left out.
    EXPECT_THAT(collect_files(mods_), ElementsAre("M/files/a/file", "M/mod.ini"));
    EXPECT_THAT(list_host_dir(staging_), ElementsAre());

    sample::DiscContent content;
    // The disc holds the same path, so the read shows which of the two wins.
    content.add_file("a/file", to_bytes("disc"));
    const auto disc = content.open();
    Vfs vfs(&disc->volume());
    vfs.scan_mods(mods_, nullptr);
    EXPECT_EQ(vfs.read("a/file"), to_bytes("modded"));

    // Only a plain folder name directly inside the mods folder may be removed: not the parent, not
    // a path into a mod, not a name that is a single zero character.
    for (const std::string& name : std::vector<std::string>{"..", "M/files", {"\0", 1}}) {
        EXPECT_FALSE(remove_mod_folder(mods_, name, &error_));
    }
    EXPECT_TRUE(remove_mod_folder(mods_, "M", &error_));
    EXPECT_THAT(list_host_dir(mods_), ElementsAre());
}

TEST_F(ModInstall, AFullDiskLeavesTheInstalledModAlone) {
    dir_.write("mods/M/mod.ini", "old");
    ASSERT_TRUE(plan({"M/mod.ini"}, std::string(60000, ' ')));
    // Set after plan() has written the archive, since it lasts to the end of the test and would
    // limit that file too. The 60000 bytes of mod.ini cannot fit in 1000.
    const test::FileSizeLimit limit(1000);
    EXPECT_FALSE(install());
    EXPECT_EQ(error_, "cannot write mod.ini (is the storage full?)");
    EXPECT_EQ(dir_.read_text("mods/M/mod.ini"), "old");
    EXPECT_THAT(list_host_dir(staging_), ElementsAre());
}

TEST(ModInstallSpace, TheMessageCountsTheRoomKeptSpare) {
    constexpr std::uint64_t kMb = 1 << 20;
    EXPECT_EQ(free_space_shortfall(1 * kMb, 1 * kMb),
              "not enough free space: the mods need 1 MB and 16 MB are kept spare, 1 MB is free");
    // 1 MB needed and 16 MB spare make 17 MB, which is just enough; one byte more is not.
    EXPECT_EQ(free_space_shortfall(1 * kMb, 17 * kMb), "");
    EXPECT_NE(free_space_shortfall(1 * kMb + 1, 17 * kMb), "");
}

TEST_F(ModInstall, TheOnlyCopyOfAModIsNeverDeleted) {
    // What a crash between the two renames leaves behind, and one after both.
    dir_.write("staging/.trov-0000dead.tmp/.old-lost/mod.ini", "only copy");
    // Unlike lost, this mod will have a newer copy in the mods folder by the second install.
    dir_.write("staging/.trov-0000dead.tmp/.old-done/mod.ini", "replaced");
    // Planned before a file takes the place of the mods folder, and used for both installs.
    ASSERT_TRUE(plan({"M/mod.ini"}));

    // With a file in the mods folder's place, nothing can be moved back.
    dir_.write("mods", "");
    // The install has to stop here and say where the copy lies, and not clear the staging folder.
    EXPECT_FALSE(install());
    EXPECT_THAT(error_, HasSubstr(staging_ + "/.trov-0000dead.tmp/.old-"));
    EXPECT_EQ(dir_.read_text("staging/.trov-0000dead.tmp/.old-lost/mod.ini"), "only copy");

    host_remove(mods_);
    dir_.write("mods/done/mod.ini", "newer");
    // The install first settles what the earlier one left, though its own archive holds only M:
    // lost has no folder and is moved back, done has one and keeps it.
    EXPECT_TRUE(install()) << error_;
    EXPECT_EQ(dir_.read_text("mods/lost/mod.ini"), "only copy");
    EXPECT_EQ(dir_.read_text("mods/done/mod.ini"), "newer");
}

/// A host file that runs `meanwhile`, once, when a read first reaches `from`.
class InterruptedFile final : public Reader {
public:
    // The offset is held by reference, because it is known only after the archive has been parsed
    // through this very file. The variable has to outlive the file.
    InterruptedFile(std::unique_ptr<File> file, const std::uint64_t& from,
                    std::function<void()> meanwhile)
        : file_(std::move(file)), from_(from), meanwhile_(std::move(meanwhile)) {}

    std::uint64_t size() const override { return file_->size(); }
    const std::string& path() const override { return file_->path(); }
    void read_at(std::uint64_t offset, void* buffer, std::size_t count) override {
        if (offset >= from_ && meanwhile_) {
            // The callback is taken out before it runs, so a read made while it runs cannot start
            // it again. The interrupted read then goes on as usual.
            std::exchange(meanwhile_, nullptr)();
        }
        file_->read_at(offset, buffer, count);
    }
    using Reader::read_at;

private:
    std::unique_ptr<File> file_;
    const std::uint64_t& from_;
    std::function<void()> meanwhile_;
};

TEST_F(ModInstall, AnotherInstallInTheMiddleOfOneLeavesEachModWhole) {
    // Each file carries its version's number, so a mix of two installs would show in the contents.
    const auto version = [](const std::string& text) {
        return write_zip({{"M/mod.ini", to_bytes("[mod]\nversion = " + text + "\n")},
                          {"M/cars/a.ini", to_bytes(text)},
                          {"M/cars/b.ini", to_bytes(text)},
                          {"M/cars/c.ini", to_bytes(text)}});
    };
    const std::string second_path = dir_.write("second.zip", version("3"));
    const std::unique_ptr<ZipArchive> second = ZipArchive::open(second_path, &error_);
    const std::optional<ModArchivePlan> second_plan =
        plan_mod_install(*second, "second.zip", mods_, &error_);
    ASSERT_TRUE(second_plan) << error_;

    // The first install meets the second one when it reaches its third file.
    std::uint64_t third_file = std::numeric_limits<std::uint64_t>::max();
    bool second_installed = false;
    std::string second_error;
    // Until the offset is set, it is the largest number there is, so the reads of parsing and
    // planning do not set off the second install.
    ZipArchive first(std::make_unique<InterruptedFile>(
        File::open(dir_.write("first.zip", version("2"))), third_file, [&] {
            second_installed =
                install_mod_archive(*second, *second_plan, mods_, staging_, nullptr, &second_error);
        }));
    ASSERT_TRUE(first.parse(&error_)) << error_;
    const std::optional<ModArchivePlan> first_plan =
        plan_mod_install(first, "first.zip", mods_, &error_);
    ASSERT_TRUE(first_plan) << error_;
    // This arms the interruption, with two files of the first install already unpacked.
    third_file = first.entries().at(2).offset;

    EXPECT_TRUE(install_mod_archive(first, *first_plan, mods_, staging_, nullptr, &error_))
        << error_;
    // Also proves that the callback ran; without this the test could pass with no second install
    // at all. Both share one staging folder, so neither may clear the other's files.
    EXPECT_TRUE(second_installed) << second_error;
    // The first came last, so its version is the one installed, and the whole of it.
    EXPECT_THAT(collect_files(mods_),
                ElementsAre("M/cars/a.ini", "M/cars/b.ini", "M/cars/c.ini", "M/mod.ini"));
    for (const char* name : {"cars/a.ini", "cars/b.ini", "cars/c.ini"}) {
        EXPECT_EQ(dir_.read_text(std::string("mods/M/") + name), "2") << name;
    }
    EXPECT_THAT(list_host_dir(staging_), ElementsAre());
}

TEST_F(ModInstall, ACancelStopsTheUnpackAndLeavesTheInstalledModAsItWas) {
    dir_.write("mods/M/mod.ini", "old");
    const std::string big(600 << 10, 'x');  // more than one piece of an entry
    const std::string path = dir_.write("new.zip", write_zip({{"M/mod.ini", to_bytes("new")},
                                                              {"M/a.bin", to_bytes(big)},
                                                              {"M/b.bin", to_bytes(big)},
                                                              {"M/c.bin", to_bytes(big)}}));

    // Cancelled once the read reaches the second file, as quitting the game would.
    std::uint64_t second_file = std::numeric_limits<std::uint64_t>::max();
    // The cancel is set from within a read, on the installing thread, so it comes at the same
    // point in each run.
    ZipArchive archive(std::make_unique<InterruptedFile>(File::open(path), second_file,
                                                         [&] { progress_.cancel = true; }));
    ASSERT_TRUE(archive.parse(&error_)) << error_;
    const std::optional<ModArchivePlan> plan = plan_mod_install(archive, "new.zip", mods_, &error_);
    ASSERT_TRUE(plan) << error_;
    second_file = archive.entries().at(1).offset;

    EXPECT_FALSE(install_mod_archive(archive, *plan, mods_, staging_, &progress_, &error_));
    EXPECT_THAT(error_, HasSubstr("the install was cancelled"));
    // Fewer bytes than one big file were done, so the install stopped inside a.bin instead of
    // finishing it first.
    EXPECT_LT(progress_.done.load(), big.size());
    EXPECT_THAT(collect_files(mods_), ElementsAre("M/mod.ini"));
    EXPECT_EQ(dir_.read_text("mods/M/mod.ini"), "old");
    EXPECT_THAT(list_host_dir(staging_), ElementsAre());
}

}  // namespace
}  // namespace trov
