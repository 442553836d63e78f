#include "sample/mods/share_mod.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/files/bounded_read.h"
#include "data/database/car_database.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/packages/car_package.h"
#include "game/packages/livery_package.h"
#include "game/packages/wheel_package.h"
#include "game/paints/custom_paints.h"
#include "game/paints/paint_registry.h"
#include "mods/loading/file_loaders.h"
#include "tests/data/sample_car_database.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::sample {
namespace {

using testing::HasSubstr;

/// One player with the share mod installed over the sample disc. Each package is judged by the
/// checks a second player runs on what arrives, against the plain disc.
class ShareMod : public testing::Test {
protected:
    void SetUp() override {
        const std::optional<Bytes> coupe = test::sample_vfs().read("cars/day/arden_coupe");
        ASSERT_TRUE(coupe);
        for (const auto& [path, bytes] : share_mod_files(*coupe)) {
            mods.write("sample_share/" + path, bytes);
        }
        disc = Disc::open(test::sample_disc_path());
        ASSERT_TRUE(disc);
        vfs = std::make_unique<Vfs>(&disc->volume());
        vfs->scan_mods(mods.path(), nullptr);
        data::install_mod_loaders(mods::file_loaders());
        ASSERT_TRUE(owner.load(*vfs));
        other = test::sample_car_database();
    }

    test::TempDir mods;
    std::unique_ptr<Disc> disc;
    std::unique_ptr<Vfs> vfs;
    data::CarDatabase owner;
    data::CarDatabase other;
    std::string error;
};

TEST_F(ShareMod, TheCarAndItsWheelTravelAndPassTheOthersChecks) {
    ASSERT_NE(owner.mod_car("corvan_rs"), nullptr);
    EXPECT_EQ(other.car("corvan_rs"), nullptr);

    const std::optional<Bytes> car = game::build_mod_package(owner, *vfs, "corvan_rs", &error);
    ASSERT_TRUE(car) << error;
    const std::optional<game::ModPackage> car_package = game::parse_mod_package(*car, &error);
    ASSERT_TRUE(car_package) << error;
    EXPECT_TRUE(game::validate_mod_package(*car_package, other, "corvan_rs", &error)) << error;

    EXPECT_NE(vfs->source_of("wheel/corvan_split"), "disc");
    const std::optional<Bytes> wheel = game::build_wheel_package(*vfs, "corvan_split", &error);
    ASSERT_TRUE(wheel) << error;
    const std::optional<game::ModPackage> wheel_package = game::parse_wheel_package(*wheel, &error);
    ASSERT_TRUE(wheel_package) << error;
    EXPECT_TRUE(
        game::validate_wheel_package(*wheel_package, test::sample_vfs(), "corvan_split", &error))
        << error;
}

/// The share mod's car, its dealer picture a link to `target`, packaged after the mod is scanned.
std::optional<Bytes> package_with_linked_picture(test::TempDir& mods, const std::string& target,
                                                 Vfs& vfs, std::string& error) {
    const std::string ini = "mods/sample_share/cars/corvan_rs.ini";
    const Bytes definition = read_regular_host_file(mods.path(ini), 1 << 16).value();
    mods.write(ini, std::string(as_text(definition)) + "\n[dealer]\npicture = pics/dealer.png\n");
    std::filesystem::create_directories(mods.path("mods/sample_share/pics"));
    EXPECT_EQ(symlink(target.c_str(), mods.path("mods/sample_share/pics/dealer.png").c_str()), 0);
    vfs.scan_mods(mods.path("mods"), nullptr);
    data::CarDatabase owner;
    EXPECT_TRUE(owner.load(vfs));
    return game::build_mod_package(owner, vfs, "corvan_rs", &error);
}

/// The bytes of the package's file at `path`; none when it holds no such file.
std::optional<Bytes> file_in(const Bytes& package_bytes, const std::string& path) {
    std::string error;
    const game::ModPackage package = game::parse_mod_package(package_bytes, &error).value();
    for (const game::ModPackage::File& file : package.files) {
        if (file.path == path) {
            return file.bytes;
        }
    }
    return std::nullopt;
}

TEST(ShareModLinks, AFileLinkedOutOfTheModIsNeverSharedOneLinkedInsideIs) {
    const std::optional<Bytes> coupe = test::sample_vfs().read("cars/day/arden_coupe");
    ASSERT_TRUE(coupe);
    const std::vector<std::uint32_t> pixels(8 * 4, 0xFF123456u);
    const Bytes picture = video::encode_png(8, 4, pixels);
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    ASSERT_TRUE(disc);
    data::install_mod_loaders(mods::file_loaders());
    for (const bool outside : {true, false}) {
        SCOPED_TRACE(outside ? "a link out of the mod" : "a link inside it");
        test::TempDir root;
        for (const auto& [path, bytes] : share_mod_files(*coupe)) {
            root.write("mods/sample_share/" + path, bytes);
        }
        const std::string place =
            outside ? "private/holiday.png" : "mods/sample_share/shared/dealer.png";
        root.write(place, picture);
        Vfs vfs(&disc->volume());
        std::string error;
        const std::optional<Bytes> package =
            package_with_linked_picture(root, root.path(place), vfs, error);
        if (outside) {
            EXPECT_FALSE(package);
            EXPECT_THAT(error, HasSubstr("pics/dealer.png leads out of the mod folder"));
        } else {
            ASSERT_TRUE(package) << error;
            EXPECT_EQ(file_in(*package, "pics/dealer.png"), picture);
        }
    }
}

TEST_F(ShareMod, TheCoupesLiveryIsPaintedAndShowsOnAPlainDisc) {
    const std::shared_ptr<const race::CustomPaints> paints = race::load_custom_paints(*vfs);
    const std::int32_t index =
        paints->index_of_livery("arden_coupe", "sample_share/harbour_stripe");
    const race::CustomPaint* livery = paints->at("arden_coupe", index);
    ASSERT_NE(livery, nullptr);

    const std::optional<Bytes> bytes = game::build_livery_package(*livery, *vfs, &error, &owner);
    ASSERT_TRUE(bytes) << error;
    const std::optional<game::LiveryPackage> package = game::parse_livery_package(*bytes, &error);
    ASSERT_TRUE(package) << error;
    EXPECT_TRUE(
        game::validate_livery_package(*package, test::sample_vfs(), "arden_coupe", &error, &other))
        << error;
}

}  // namespace
}  // namespace trov::sample
