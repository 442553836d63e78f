/*
 * Checks that downloaded packages turn into folders on disk and that refused ones leave no files
 * behind. Car and livery installs take a package and a hash, name the folder after the first
 * twelve hash characters and write an ini file with the sender's name cleaned up. The wheel and
 * livery tests also cover their own package formats. Each install test works in its own temporary
 * directory and lists or reads the files there afterwards, so stray files show up as well as
 * missing ones.
 */
#include "game/packages/install_package.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/host_files.h"
#include "game/packages/livery_package.h"
#include "game/packages/wheel_package.h"
#include "tests/game/packages/package_fixture.h"
#include "tests/support/temp_dir.h"

namespace trov::game {
namespace {

// Its first twelve characters, 0123456789ab, become the folder name dl-0123456789ab.
const std::string kHash = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Gives the paths of regular files relative to dir, with forward slashes. They are sorted because
// directory iteration has no fixed order. A missing directory counts as empty, since the iterator
// would throw on it; empty folders are not reported.
std::vector<std::string> files_below(const std::string& dir) {
    std::vector<std::string> found;
    if (!std::filesystem::exists(dir)) {
        return found;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            found.push_back(std::filesystem::relative(entry.path(), dir).generic_string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(OnlinePackageInstall, APackageBecomesAModOfItsOwn) {
    const test::TempDir temp;
    const std::string mods = temp.path() + "/mods";
    std::string error;
    const auto folder =
        install_mod_package(test::car_package(), kHash, mods, "Corvan = Share\n", "Kai#;", &error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, mods + "/dl-0123456789ab");
    // The whole temporary directory is listed, not just the mod's folder, so leftovers from the
    // installation would be noticed.
    EXPECT_EQ(files_below(temp.path()),
              (std::vector<std::string>{
                  "mods/dl-0123456789ab/cars/corvan_share.ini", "mods/dl-0123456789ab/mod.ini",
                  "mods/dl-0123456789ab/models/body.glb", "mods/dl-0123456789ab/pics/dealer.png"}));
    // The equals sign and the line break in the name each become a space, which gives three spaces
    // before Share and two after it. Left as they were, they could alter the ini's structure. The
    // # and ; in the author's name are kept.
    EXPECT_EQ(*read_host_text(*folder + "/mod.ini"),
              "[mod]\nname = Corvan   Share  (downloaded)\nauthor = Kai#;\ndescription = "
              "Downloaded from an online battle. Package " +
                  kHash + "\npriority = -100\n");
    const auto picture = read_host_file(*folder + "/pics/dealer.png");
    ASSERT_TRUE(picture);
    const video::PngImage image = video::decode_png(*picture, 64);
    EXPECT_EQ(image.width, 8u);

    // Again: the same folder, its files replaced.
    EXPECT_TRUE(install_mod_package(test::car_package(), kHash, mods, "Again", "Kai", nullptr));
    EXPECT_NE(read_host_text(*folder + "/mod.ini")->find("Again"), std::string::npos);
}

TEST(OnlinePackageInstall, AFailedInstallLeavesNothingForTheModScan) {
    const test::TempDir temp;
    const std::string mods = temp.path() + "/mods";
    ModPackage broken = test::car_package();
    // The unreadable picture is the last of four files, so valid ones come before it; none of them
    // may remain after the failure.
    broken.files.push_back({"pics/zz_broken.png", Bytes{1, 2, 3}});
    std::string error;
    EXPECT_FALSE(install_mod_package(broken, kHash, mods, "Car", "Kai", &error));
    EXPECT_TRUE(error.starts_with("pics/zz_broken.png: ")) << error;
    EXPECT_TRUE(files_below(temp.path()).empty());

    EXPECT_FALSE(
        install_mod_package(test::car_package(), kHash.substr(0, 11), mods, "C", "K", &error));
    EXPECT_EQ(error, "bad package hash");

    ModPackage escaping = test::car_package();
    // The picture is valid, so only its path can be refused. This package never went through the
    // parser, so the installer has to check paths itself. From mods/dl-0123456789ab the path leads
    // to outside.png at the top of the temporary directory, which is why the listing below starts
    // there.
    escaping.files.push_back({"../../outside.png", test::png_of(1, 1)});
    EXPECT_FALSE(install_mod_package(escaping, kHash, mods, "C", "K", &error));
    EXPECT_EQ(error, "unsafe path");
    EXPECT_TRUE(files_below(temp.path()).empty());
}

TEST(OnlinePackageInstall, WheelPackagesCarryAWheelLabel) {
    ModPackage wheel;
    wheel.label = "star_rim";
    wheel.files.push_back({"wheels/star_rim.ini", to_bytes("[wheel]\nlabel = star_rim\n")});
    wheel.files.push_back({"rims/star.glb", test::glb_of(3)});
    const Bytes bytes = serialize_wheel_package(wheel);
    std::string error;
    const auto back = parse_wheel_package(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->files[0].path, "wheels/star_rim.ini");
    // Wheels use the same ModPackage type in memory, but their bytes are marked differently, so
    // one kind cannot be read as the other.
    EXPECT_FALSE(parse_mod_package(bytes, &error));
    EXPECT_EQ(error, "package: not a car package");

    for (const std::string& label : {std::string("Star_rim"), std::string(33, 'a')}) {
        ModPackage bad = wheel;
        bad.label = label;
        // The definition's path follows the label, so the label itself is what gets refused: one
        // has a capital, the other has 33 characters.
        bad.files[0].path = "wheels/" + label + ".ini";
        EXPECT_FALSE(parse_wheel_package(serialize_wheel_package(bad), &error));
        EXPECT_EQ(error, "package: bad label");
    }
    ModPackage big = wheel;
    // One byte over 16 KB; wheel definitions have a smaller limit than car definitions.
    big.files[0].bytes.resize(16385, ' ');
    EXPECT_FALSE(parse_wheel_package(serialize_wheel_package(big), &error));
    EXPECT_EQ(error, "package: definition too large");
}

// The ini text has no final line break, so the installer must add one before it appends the
// sender's line.
LiveryPackage livery() {
    LiveryPackage package;
    package.files.push_back({"livery.ini", to_bytes("[livery]\nname = Stripe\nmodel = coupe")});
    package.files.push_back({"p-0123456789abcdef.png", test::png_of(4, 4)});
    return package;
}

TEST(OnlinePackageInstall, LiveryPackagesParseStrictly) {
    const Bytes bytes = serialize_livery_package(livery());
    std::string error;
    ASSERT_TRUE(parse_livery_package(bytes, &error)) << error;
    EXPECT_FALSE(parse_livery_package(ByteSpan(bytes).first(9), &error));
    EXPECT_EQ(error, "not a livery package");
    Bytes trailing = bytes;
    trailing.push_back(0);
    EXPECT_FALSE(parse_livery_package(trailing, &error));
    EXPECT_EQ(error, "package truncated");
    Bytes cut(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(parse_livery_package(cut, &error));
    EXPECT_EQ(error, "package truncated or too large");
    // Livery files have plain names without folders, so a slash is refused here although car
    // packages allow it.
    for (const std::string& name : {std::string(".hidden.png"), std::string(97, 'a'),
                                    std::string("a/b.png"), std::string("a b.png")}) {
        LiveryPackage bad = livery();
        bad.files[1].name = name;
        EXPECT_FALSE(parse_livery_package(serialize_livery_package(bad), &error)) << name;
        EXPECT_EQ(error, "bad file name");
    }
    LiveryPackage none;
    EXPECT_FALSE(parse_livery_package(serialize_livery_package(none), &error));
    EXPECT_EQ(error, "bad file count");
    // The id leaves out the "liveries" folder that lies between these two parts on disk.
    EXPECT_EQ(downloaded_livery_id(kHash), "downloaded_liveries/dl-0123456789ab");
}

TEST(OnlinePackageInstall, AReceivedLiveryNamesItsSender) {
    const test::TempDir temp;
    const std::string mods = temp.path() + "/mods";
    std::string error;
    const auto folder = install_livery_package(livery(), kHash, mods, "Kai\n=x", &error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, mods + "/downloaded_liveries/liveries/dl-0123456789ab");
    // The line break and the equals sign in the sender's name become two spaces, so the name
    // cannot start a line of its own.
    EXPECT_EQ(*read_host_text(*folder + "/livery.ini"),
              "[livery]\nname = Stripe\nmodel = coupe\nfrom = Kai  x\n");
    const std::string mod_ini = mods + "/downloaded_liveries/mod.ini";
    // All downloaded liveries share this one mod.ini. Its exact length is pinned, so any change to
    // the generated text has to be matched here.
    EXPECT_EQ(read_host_text(mod_ini)->size(), 115u);
    // A later install must leave an existing mod.ini alone, so edits made to it survive.
    write_host_text(mod_ini, "kept");
    EXPECT_TRUE(install_livery_package(livery(), kHash, mods, "Kai", nullptr));
    EXPECT_EQ(*read_host_text(mod_ini), "kept");

    LiveryPackage broken = livery();
    broken.files[1].bytes = {1, 2};
    // A different hash is needed because the first install's folder already exists and would hide
    // whether the failed one left anything.
    const std::string other_hash = "ffffffffffff" + kHash.substr(12);
    EXPECT_FALSE(install_livery_package(broken, other_hash, mods, "Kai", &error));
    EXPECT_FALSE(std::filesystem::exists(mods + "/downloaded_liveries/liveries/dl-ffffffffffff"));
}

TEST(OnlinePackageInstall, AHashThatIsNotLowerCaseHexNamesNoFolder) {
    const test::TempDir temp;
    // The extra level matters: from mods/inner/dl- the first hash below would climb to mods/kept,
    // where a file is waiting to show any damage.
    const std::string mods = temp.path() + "/mods/inner";
    host_make_dir(temp.path() + "/mods/kept");
    write_host_text(temp.path() + "/mods/kept/mod.ini", "kept");
    // The first prefix is exactly twelve characters, the part used for the folder name. The second
    // has capitals. The third starts with twelve good characters but carries ini lines that would
    // end up in mod.ini, so the whole hash has to be checked and not just its start. The last is
    // one character short.
    for (const std::string& hash :
         {std::string("/../../kept/") + kHash.substr(12),
          std::string("0123456789AB") + kHash.substr(12),
          "0123456789ab" + std::string("\n[mod]\npriority = 9"), std::string("0123456789a")}) {
        std::string error;
        EXPECT_FALSE(install_mod_package(test::car_package(), hash, mods, "C", "K", &error))
            << hash;
        EXPECT_EQ(error, "bad package hash") << hash;
        error.clear();
        EXPECT_FALSE(install_livery_package(livery(), hash, mods, "Kai", &error)) << hash;
        EXPECT_EQ(error, "bad package hash") << hash;
    }
    EXPECT_EQ(files_below(temp.path()), (std::vector<std::string>{"mods/kept/mod.ini"}));
    EXPECT_TRUE(
        install_mod_package(test::car_package(), kHash.substr(0, 12), mods, "C", "K", nullptr));
}

}  // namespace
}  // namespace trov::game
