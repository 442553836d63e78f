/*
 * Hands mod archives to the real program's mods screen and judges each install by the files,
 * configuration, log and picture it leaves. Both tests go through one helper, whose runs share the
 * fixture's data folder; that is how a second install meets the first.
 */
#include <gmock/gmock.h>

#include "app/ui/colors.h"
#include "core/files/host_files.h"
#include "disc/archive/zip_writer.h"
#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

class ModsScreenRun : public testing::Test {
protected:
    Shot install(const std::string& archive) const {
        return game.shot({sample_disc_path(), "--screen", "mods", "--no-gpu"},
                         {{"TROV_MOD_ZIP", archive}, {"TROV_SHOT_FRAME", "30"}});
    }

    const Game game = Game::without_display();
};

TEST_F(ModsScreenRun, AnArchiveInstallsAndASecondCopyAsksToReplaceIt) {
    const Shot first = install(sample_disc_path("sample_garage.zip"));
    EXPECT_TRUE(host_path_exists(game.data.path("mods/sample_garage/cars/corvan_zr.ini")));
    EXPECT_EQ(game.config().get("mods", "sample_garage"), "on");
    EXPECT_THAT(game.log(), HasSubstr("Installed mod 'Sample Garage' (sample_garage)"));
    EXPECT_THAT(game.log(), HasSubstr("Mod car 'corvan_zr' (Corvan ZR) from sample_garage"));
    // The replace dialog covers the middle of the screen with its panel.
    EXPECT_NE(first.at(115, 180), colors::kPanel);
    EXPECT_EQ(install(sample_disc_path("sample_garage.zip")).at(115, 180), colors::kPanel);
}

TEST_F(ModsScreenRun, AnArchiveThatWouldWriteOutsideTheModsFolderIsRefused) {
    const std::string archive = game.data.path("evil.zip");
    // The first entry is harmless and only the second climbs out, from the mods folder to
    // "outside" in the data folder.
    write_host_file(archive, write_zip({{"evil/mod.ini", to_bytes(as_bytes("[mod]\nname = E\n"))},
                                        {"../outside", to_bytes(as_bytes("x"))}}));
    install(archive);
    EXPECT_FALSE(host_path_exists(game.data.path("outside")));
    // The harmless entry must not be unpacked either: one bad path refuses the whole archive.
    EXPECT_TRUE(host_dir_entries(game.data.path("mods")).empty());
    EXPECT_FALSE(game.config().find("mods"));
}

}  // namespace
}  // namespace trov::test
