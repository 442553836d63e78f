/*
 * Packages the share mod's car, wheel and livery as their owner would and checks the results as a
 * receiver would. A test writes the mod into a temporary folder, scans it into a Vfs over the
 * sample disc, builds a package, parses the bytes back and validates them against a disc and
 * database without the mod. The link tests put symbolic links in the mod before the scan and check
 * that files from outside its folder stay out of the packages. The mod loaders have to be
 * installed before the owner's database is loaded.
 */
#include "sample/mods/share_mod.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::sample {
namespace {

using testing::HasSubstr;

// Stands in for the mod's own corvan_split.ini in the link test. It keeps the label, so the wheel
// is still found by the same name, and adds a picture by a path relative to the mod's folder.
constexpr const char* kWheelWithPicture = R"([wheel]
label = corvan_split
brand = Corvan
model = disc:turbine10
picture = pics/wheel.png
)";

/// One player with the share mod installed over the sample disc. Each package is judged by the
/// checks a second player runs on what arrives, against the plain disc.
class ShareMod : public testing::Test {
protected:
    // The order matters: the files must be on disk before scan_mods looks for them, and the scan
    // must be done before owner reads the cars through the Vfs. A failed assertion here ends the
    // set-up, so the test body does not run on null pointers.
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
        // The receiver's database comes from the plain sample, so what the mod adds is unknown to
        // it.
        other = test::sample_car_database();
    }

    test::TempDir mods;
    // Declared before vfs, which points into this disc's volume, so that vfs is destroyed first.
    std::unique_ptr<Disc> disc;
    std::unique_ptr<Vfs> vfs;
    data::CarDatabase owner;
    data::CarDatabase other;
    std::string error;
};

TEST_F(ShareMod, TheCarAndItsWheelTravelAndPassTheOthersChecks) {
    // The owner must know the car as a mod's and the receiver must not know it at all, or the
    // checks below would prove nothing about a car that is new to the receiver.
    ASSERT_NE(owner.mod_car("corvan_rs"), nullptr);
    EXPECT_EQ(other.car("corvan_rs"), nullptr);

    const std::optional<Bytes> car = game::build_mod_package(owner, *vfs, "corvan_rs", &error);
    ASSERT_TRUE(car) << error;
    const std::optional<game::ModPackage> car_package = game::parse_mod_package(*car, &error);
    ASSERT_TRUE(car_package) << error;
    EXPECT_TRUE(game::validate_mod_package(*car_package, other, "corvan_rs", &error)) << error;

    // Confirms that the wheel comes from the mod, as a wheel of that name on the disc would make
    // the package pointless.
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
    // In the link tests the temporary folder is the parent of the mods folder, hence the extra
    // mods/ in the paths. That leaves room beside it for files that belong to no mod.
    const std::string ini = "mods/sample_share/cars/corvan_rs.ini";
    // The read is limited to 65536 bytes, and value() throws if the definition can't be read.
    const Bytes definition = read_regular_host_file(mods.path(ini), 1 << 16).value();
    // The definition is written back whole with a dealer section at its end, so the car's own
    // settings stay as they were.
    mods.write(ini, std::string(as_text(definition)) + "\n[dealer]\npicture = pics/dealer.png\n");
    std::filesystem::create_directories(mods.path("mods/sample_share/pics"));
    EXPECT_EQ(symlink(target.c_str(), mods.path("mods/sample_share/pics/dealer.png").c_str()), 0);
    // The scan comes after the link is made, so the Vfs sees the mod with its picture in place.
    vfs.scan_mods(mods.path("mods"), nullptr);
    data::CarDatabase owner;
    EXPECT_TRUE(owner.load(vfs));
    return game::build_mod_package(owner, vfs, "corvan_rs", &error);
}

/// The bytes of the package's file at `path`; none when it holds no such file.
std::optional<Bytes> file_in(const Bytes& package_bytes, const std::string& path) {
    std::string error;
    // value() throws on bytes that don't parse, so a broken package is not mistaken for one that
    // lacks the file.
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
    // 8 by 4 is 32 pixels, one opaque colour throughout.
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
        // Both places lie under the temporary root, but just the second is inside the mod's
        // folder. The link has the same name in both rounds, so the place it leads to is what
        // decides.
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
            // An absent file compares unequal to the picture, so this covers both that the file is
            // in the package and that its bytes are those of the link's target.
            EXPECT_EQ(file_in(*package, "pics/dealer.png"), picture);
        }
    }
}

/// Moves a file of the share mod out to `outside` and leaves a link to it in its place.
void link_out(test::TempDir& root, const std::string& in_mod, const std::string& outside) {
    // The target's folder has to exist before the rename, and the rename has to free the old path
    // before a link can be made there.
    std::filesystem::create_directories(std::filesystem::path(root.path(outside)).parent_path());
    std::filesystem::rename(root.path("mods/sample_share/" + in_mod), root.path(outside));
    std::filesystem::create_symlink(root.path(outside), root.path("mods/sample_share/" + in_mod));
}

/// Whether any file of a package holds `bytes` whole.
bool holds(const std::vector<Bytes>& files, const Bytes& bytes) {
    // A search that finds nothing returns an empty range at the file's end. An empty `bytes`
    // matches at the start and so counts as held by a file that isn't empty itself.
    return std::ranges::any_of(files, [&](const Bytes& file) {
        return std::ranges::search(file, bytes).begin() != file.end();
    });
}

TEST(ShareModLinks, NoLiveryOrWheelPackageTakesAFileLinkedOutOfItsFolder) {
    const std::optional<Bytes> coupe = test::sample_vfs().read("cars/day/arden_coupe");
    ASSERT_TRUE(coupe);
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    ASSERT_TRUE(disc);
    data::install_mod_loaders(mods::file_loaders());
    test::TempDir root;
    std::vector<std::string> canvases;
    for (const auto& [path, bytes] : share_mod_files(*coupe)) {
        root.write("mods/sample_share/" + path, bytes);
        // Remembers the livery's pictures by their paths in the mod. One of them is linked out
        // below, and their number gives the expected size of the package.
        if (path.starts_with("liveries/") && path.ends_with(".png")) {
            canvases.push_back(path);
        }
    }
    ASSERT_FALSE(canvases.empty());
    // A second canvas of the livery that is the player's own picture elsewhere, painted so that
    // it would travel were it read.
    const std::string linked = canvases.front();
    // The name is what follows the last slash, and the copy gets "a-" before it in the same
    // folder: a/b.png gives the name b.png and the copy a/a-b.png.
    const std::string name = linked.substr(linked.rfind('/') + 1);
    const std::string copy = linked.substr(0, linked.rfind('/') + 1) + "a-" + name;
    // The copy keeps the original painting inside the folder, so the livery still has a canvas to
    // share once the original's place is taken by a link.
    ASSERT_TRUE(std::filesystem::copy_file(root.path("mods/sample_share/" + linked),
                                           root.path("mods/sample_share/" + copy)));
    video::PngImage own = video::decode_png(
        read_regular_host_file(root.path("mods/sample_share/" + linked), 1 << 24).value(), 4096);
    // One flat colour makes the private picture recognisable by its pixels, even where a canvas is
    // encoded again on its way into the package.
    std::ranges::fill(own.pixels, 0xFF0A0B0Cu);
    const Bytes private_picture = video::encode_png(own.width, own.height, own.pixels);
    root.write("mods/sample_share/" + linked, private_picture);
    // The private picture is written first, because link_out moves whatever file stands at that
    // path.
    link_out(root, linked, "private/holiday.png");
    // The wheel's picture, linked out of the mod the same way.
    root.write("mods/sample_share/wheels/corvan_split.ini", std::string(kWheelWithPicture));
    root.write("mods/sample_share/pics/wheel.png", private_picture);
    link_out(root, "pics/wheel.png", "private/wheel.png");

    Vfs vfs(&disc->volume());
    vfs.scan_mods(root.path("mods"), nullptr);
    data::CarDatabase owner;
    ASSERT_TRUE(owner.load(vfs));
    // The capture has to be alive before the paints are loaded, since the warning about the link
    // is logged during that load.
    const test::LogCapture log;
    const std::shared_ptr<const race::CustomPaints> paints = race::load_custom_paints(vfs);
    EXPECT_THAT(log.warnings(), HasSubstr(name + " leads out of the livery's folder"));
    // The livery is found by its mod's id and its own name, then fetched by the index that gives.
    const race::CustomPaint* livery = paints->at(
        "arden_coupe", paints->index_of_livery("arden_coupe", "sample_share/harbour_stripe"));
    ASSERT_NE(livery, nullptr);
    std::string error;
    std::vector<std::string> left_out;
    // The build succeeds without the linked canvas and reports its name through left_out, unlike
    // the car package above, which is refused as a whole.
    const std::optional<Bytes> bytes =
        game::build_livery_package(*livery, vfs, &error, &owner, &left_out);
    ASSERT_TRUE(bytes) << error;
    const std::optional<game::LiveryPackage> package = game::parse_livery_package(*bytes, &error);
    ASSERT_TRUE(package) << error;
    std::vector<Bytes> files;
    for (const game::LiveryPackage::File& file : package->files) {
        files.push_back(file.bytes);
    }
    // The linked canvas drops out and its copy takes its place, so the number of canvases is
    // unchanged and livery.ini adds one. With a single canvas in the mod that makes 1 - 1 + 1 + 1
    // = 2 files.
    EXPECT_EQ(files.size(), canvases.size() + 1) << "livery.ini and the canvases inside";
    EXPECT_EQ(left_out, std::vector<std::string>{name});
    for (const game::LiveryPackage::File& file : package->files) {
        if (file.name == "livery.ini") {
            continue;
        }
        const video::PngImage picture = video::decode_png(file.bytes, 4096);
        const auto own_colour = [](std::uint32_t pixel) {
            // The mask drops the alpha byte, so 0xFF0A0B0C becomes 0x000A0B0C and the private
            // colour is caught at any opacity.
            return (pixel & 0x00FFFFFFu) == 0x000A0B0Cu;
        };
        EXPECT_EQ(std::ranges::count_if(picture.pixels, own_colour), 0) << file.name;
    }

    const std::optional<Bytes> wheel = game::build_wheel_package(vfs, "corvan_split", &error);
    // Either outcome is accepted: no package at all, or one whose bytes don't contain the picture.
    // The test of `wheel` comes first because an empty optional must not be dereferenced.
    EXPECT_FALSE(wheel && holds({*wheel}, private_picture));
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
    // The disc and the database given here are both without the mod, so the livery has to pass on
    // what the package itself carries and the plain car.
    EXPECT_TRUE(
        game::validate_livery_package(*package, test::sample_vfs(), "arden_coupe", &error, &other))
        << error;
}

}  // namespace
}  // namespace trov::sample
