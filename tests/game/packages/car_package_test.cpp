/*
 * Checks a shared car package in its two stages. Parsing takes raw bytes and enforces the layout,
 * paths, file types, sizes and file count. Validation takes a parsed package and checks its
 * definition, pictures, body and donor against the car database. Nearly every refusal starts from
 * the valid fixture package, spoils one thing and compares the exact error text, so a reworded
 * message breaks these tests.
 */
#include "game/packages/car_package.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "sample/cars/database.h"
#include "tests/game/packages/package_fixture.h"

namespace trov::game {
namespace {

// Also fails the test if the bytes do parse, so callers need only compare the message.
std::string parse_error(ByteSpan bytes) {
    std::string error;
    EXPECT_FALSE(parse_mod_package(bytes, &error));
    return error;
}

class OnlinePackages : public testing::Test {
protected:
    // The package is checked against its own label, so a name mismatch can never be the error
    // returned.
    std::string validate_error(const ModPackage& package) {
        std::string error;
        EXPECT_FALSE(validate_mod_package(package, database, package.label, &error));
        return error;
    }

    data::CarDatabase database = sample::sample_database().load();
};

TEST_F(OnlinePackages, ACarPackageReadsBackAndPassesItsChecks) {
    const ModPackage package = test::car_package();
    const Bytes bytes = serialize_mod_package(package);
    std::string error;
    const auto back = parse_mod_package(bytes, &error);
    ASSERT_TRUE(back) << error;
    // The fixture adds the picture before the body, so finding the body at index 1 shows that the
    // round trip sorts the files and does not keep the order they were added in.
    ASSERT_EQ(back->files.size(), 3u);
    EXPECT_EQ(back->files[0].path, "cars/corvan_share.ini");  // the definition first
    EXPECT_EQ(back->files[1].path, "models/body.glb");        // then by path
    EXPECT_TRUE(validate_mod_package(*back, database, "corvan_share", &error)) << error;
    EXPECT_FALSE(validate_mod_package(*back, database, "other", &error));
    EXPECT_EQ(error, "package is for corvan_share, not other");
}

TEST(OnlinePackagePaths, OnlyPlainPathsInsideAModAreSafe) {
    for (const char* safe : {"cars/my_car.ini", "models/body_lod.glb", "a/b/c.png", "x.png"}) {
        EXPECT_TRUE(safe_package_path(safe)) << safe;
    }
    // Each entry breaks a path rule: climbing out, hidden or empty parts, too many folders, drive
    // letters, absolute paths, spaces, reserved folders or bytes outside ASCII. Three levels, as
    // in a/b/c.png, are accepted above, while a/b/c/d.png is one too many.
    for (const char* unsafe :
         {"../x.glb", ".hidden/a.png", "a//b.png", "a/b/c/d.png", "C:\\x.glb", "C:x.glb",
          "/abs.png", "a/", "a b.png", "textures/0123456789abcdef.png", "Textures/a.png",
          "REPLACEMENTS/x.png", "files/sound.glb", "caf\xC3\xA9.png", ""}) {
        EXPECT_FALSE(safe_package_path(unsafe)) << unsafe;
    }
    EXPECT_TRUE(safe_package_path("textures.png")) << "only a folder of that name is refused";
    EXPECT_FALSE(safe_package_path(std::string(97, 'a')));
    // This path is only 51 characters long in all, so it is the 49-character folder name that gets
    // it refused.
    EXPECT_FALSE(safe_package_path(std::string(49, 'a') + "/b"));
    // The extension is whatever follows the last dot of the whole path, in lower case. Slashes are
    // not considered, so a file without an extension in a dotted folder yields "d/file", which is
    // no allowed type.
    EXPECT_EQ(extension_of("dir.v2/FILE.PNG"), "png");
    EXPECT_EQ(extension_of("v2.d/file"), "d/file");
}

TEST_F(OnlinePackages, ParsingEnforcesEveryLimit) {
    ModPackage package = test::car_package();
    Bytes bytes = serialize_mod_package(package);
    // Nine bytes are too few to be recognised as a package at all, while losing only the last byte
    // is reported as truncation.
    EXPECT_EQ(parse_error(ByteSpan(bytes).first(9)), "package: not a car package");
    Bytes trailing = bytes;
    trailing.push_back(0);
    EXPECT_EQ(parse_error(trailing), "package: trailing data");
    EXPECT_EQ(parse_error(Bytes(bytes.begin(), bytes.end() - 1)), "package: truncated");

    struct Case {
        std::string path;
        std::size_t size;
        std::string error;
    };
    // The two sizes are one byte over their limits. Duplicates are found without regard to case:
    // pics/DEALER.png collides with the fixture's pics/dealer.png and is reported in lower case.
    const Case cases[] = {
        {"models/big.glb", (16u << 20) + 1, "package: models/big.glb is larger than 16 MB"},
        {"pics/big.png", (4u << 20) + 1, "package: pics/big.png is larger than 4 MB"},
        {"pics/DEALER.png", 10, "package: duplicate path 'pics/dealer.png'"},
        {"pics/photo.jpg", 10, "package: file type not allowed: pics/photo.jpg"},
        {"textures/0123456789abcdef.png", 10,
         "package: unsafe path 'textures/0123456789abcdef.png'"},
        {"../up.png", 10, "package: unsafe path '../up.png'"},
    };
    for (const Case& c : cases) {
        ModPackage bad = test::car_package();
        // The content is filler, not a real picture or model. Parsing judges paths and sizes, and
        // the contents are left to validation.
        bad.files.push_back({c.path, Bytes(c.size, 1)});
        EXPECT_EQ(parse_error(serialize_mod_package(bad)), c.error);
    }
    ModPackage capital = test::car_package();
    // The definition's path must match exactly, including case.
    capital.files[0].path = "Cars/corvan_share.ini";
    EXPECT_EQ(parse_error(serialize_mod_package(capital)),
              "package: the definition must be cars/corvan_share.ini");

    ModPackage exact = test::car_package();
    // Exactly 16 MB is still accepted, so the limit is inclusive. The null argument shows that a
    // caller may decline the error text.
    exact.files.push_back({"models/huge.glb", Bytes(16u << 20, 1)});
    EXPECT_TRUE(parse_mod_package(serialize_mod_package(exact), nullptr));

    ModPackage big_definition = test::car_package();
    // One byte over 64 KB, which is far below the limit for a model.
    big_definition.files[0].bytes.resize(65537, ' ');
    EXPECT_EQ(parse_error(serialize_mod_package(big_definition)), "package: definition too large");

    ModPackage none;
    none.label = "x";
    EXPECT_EQ(parse_error(serialize_mod_package(none)), "package: bad file count");
    ModPackage nine = test::car_package();
    // The fixture's three files and these six make nine, which is too many.
    for (int i = 0; i < 6; ++i) {
        nine.files.push_back({"pics/p" + std::to_string(i) + ".png", Bytes(4, 1)});
    }
    EXPECT_EQ(parse_error(serialize_mod_package(nine)), "package: bad file count");
}

TEST_F(OnlinePackages, ADefinitionMayNotReachOutsideItsPackage) {
    struct Case {
        const char* change;
        const char* error;
    };
    const Case cases[] = {
        {"[car]\nrecords = /etc/passwd\n",
         "a shared car may not name a records file or a sound bank"},
        {"[sound]\nbank = C:/game/engine.bnk\n",
         "a shared car may not name a records file or a sound bank"},
        {"[body]\ncd = 0.05\n", "implausible aerodynamics"},
        {"[drivetrain]\ngears = 3.0, 0.19\n", "implausible gear ratio"},
        {"[powertrain]\ncurve = 1000:100, 25001:200\n", "implausible torque curve"},
    };
    for (const Case& c : cases) {
        // The change is appended, so it can reopen a section the valid definition already has,
        // such as [car] or [body], and its values must still be checked.
        const std::string definition = std::string(test::kDefinition) + c.change;
        EXPECT_EQ(validate_error(test::car_package(definition)), c.error) << c.change;
    }
    ModPackage extra = test::car_package();
    // The picture itself is valid. It is refused because the files must be exactly those the
    // definition names, with nothing left over.
    extra.files.push_back({"pics/unreferenced.png", test::png_of(2, 2)});
    EXPECT_EQ(validate_error(extra),
              "the package's files do not match what the definition references");
    const std::string other_donor =
        std::string(test::kDefinition)
            .replace(std::string(test::kDefinition).find("arden_coupe_99"), 14, "no_such_donor");
    EXPECT_EQ(validate_error(test::car_package(other_donor)),
              "its donor car no_such_donor is not on this disc");
}

TEST_F(OnlinePackages, PicturesAndBodiesMustBeSmallEnoughToShow) {
    ModPackage wide = test::car_package();
    // Index 1 is the picture and index 2 the body, in the order the fixture adds them.
    wide.files[1].bytes = test::png_of(2049, 1);
    EXPECT_EQ(validate_error(wide), "pics/dealer.png: not a PNG of at most 2048 x 2048");

    ModPackage claims = test::car_package();
    Bytes header = test::png_of(1, 1);
    const std::uint8_t huge[8] = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60};  // 60000 x 60000
    // In a PNG the width and height are big-endian numbers at bytes 16 to 23, so this changes only
    // the claimed size. At four bytes a pixel, 60000 x 60000 would need 14.4 billion bytes.
    std::copy(huge, huge + 8, header.begin() + 16);
    claims.files[1].bytes = header;
    EXPECT_EQ(validate_error(claims), "pics/dealer.png: not a PNG of at most 2048 x 2048");

    ModPackage heavy = test::car_package();
    // One vertex over the limit, and still a multiple of three, so the triangles stay whole.
    heavy.files[2].bytes = test::glb_of(500'001);
    EXPECT_EQ(validate_error(heavy), "models/body.glb: more than 500,000 vertices");

    ModPackage broken = test::car_package();
    broken.files[2].bytes = Bytes(40, 7);
    // Only the file name at the start is fixed; the rest of the message is left open.
    EXPECT_TRUE(validate_error(broken).starts_with("models/body.glb: ")) << validate_error(broken);
}

}  // namespace
}  // namespace trov::game
