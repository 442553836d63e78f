/*
 * Checks the path of a painted livery from a local folder to a package and through the checks made
 * on receipt. SetUp writes a livery whose picture changes a quarter of one real texture. Building
 * compares the pictures with the car's textures and packs only what differs, parsing reads the
 * bytes back, and validation checks names and pictures against the same car. The tests then spoil
 * the package or the folder and expect a particular error or result.
 */
#include "game/packages/livery_package.h"

#include <gtest/gtest.h>

#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "disc/mods/pack_files.h"
#include "game/paints/car_colors.h"
#include "game/paints/custom_paint.h"
#include "model/texture/pack/pack.h"
#include "mods/liveries/livery_template.h"
#include "sample/cars/database.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::game {
namespace {

/// A livery of the sample's first car that paints a stripe over one of its textures.
class OnlineLiveryPackages : public testing::Test {
protected:
    void SetUp() override {
        const data::Car& car = database.cars.front();
        key = race::paint_key(database, car.label, database.model_of(car));
        textures = race::livery_textures(test::sample_vfs(), &database, key, 0);
        ASSERT_FALSE(textures.empty()) << key;
        // The map is ordered by key, so begin() is the same texture here and in the tests that
        // fetch it again.
        const auto& [texture_key, texture] = *textures.begin();
        std::vector<std::uint32_t> pixels = texture.texels.pixels();
        // Only the first quarter is painted. The last pixel keeps the texture's own value, and the
        // tests use it to tell a partly painted picture from a full one.
        for (std::size_t i = 0; i < pixels.size() / 4; ++i) {
            pixels[i] = 0xFF00FFFFu;
        }
        // The key in the file name is what ties a picture to its texture.
        picture_name = "p-" + texture_pack::key_name(texture_key) + ".png";
        const std::string ini = "[livery]\nname = Stripe\nauthor = A=B\nmodel = " + key +
                                "\npaint = 0\ncolor = #336699\n";
        paint.file = temp.write("liveries/stripe/livery.ini", ini);
        temp.write("liveries/stripe/" + picture_name,
                   video::encode_png(texture.width, texture.height, pixels));
        // This picture's key belongs to none of the car's textures, so the build must leave it
        // out.
        temp.write("liveries/stripe/p-00000000000000aa.png",
                   video::encode_png(1, 1, std::vector<std::uint32_t>{0xFF0000FFu}));
        paint.name = "Stripe";
        // This differs from the ini on purpose. The package must say "A B C", which comes from
        // this field with the equals sign and the line break turned into spaces.
        paint.author = "A=B\nC";
        paint.model = key;
        paint.finish = 0;
        // The same colour as #336699 in the ini, with red in the lowest byte: 33, 66, 99 read from
        // the low end.
        paint.color = 0x00996633;
        // The pack is empty, but its presence marks the paint as a livery; without it the build
        // answers "not a livery".
        paint.textures = std::make_shared<texture_pack::Pack>();
    }

    data::CarDatabase database = sample::sample_database().load();
    std::string key;
    std::map<std::uint64_t, scene::Texture> textures;
    std::string picture_name;
    test::TempDir temp;
    race::CustomPaint paint;
};

TEST_F(OnlineLiveryPackages, APaintedLiveryTravelsAndIsShownHere) {
    std::string error;
    const auto bytes = build_livery_package(paint, test::sample_vfs(), &error, &database);
    ASSERT_TRUE(bytes) << error;
    const auto package = parse_livery_package(*bytes, &error);
    ASSERT_TRUE(package) << error;
    ASSERT_EQ(package->files.size(), 2u) << "the picture of no texture of the car stays home";
    EXPECT_EQ(package->files[0].name, "livery.ini");
    EXPECT_EQ(as_text(package->files[0].bytes),
              "[livery]\nname = Stripe\nauthor = A B C\nmodel = " + key +
                  "\npaint = 0\ncolor = #336699\n");
    EXPECT_EQ(package->files[1].name, picture_name);
    // The sent picture holds only the painted pixels and not the game's own texture, so the
    // untouched last pixel must come out as 0.
    const video::PngImage cut = video::decode_png(package->files[1].bytes, 4096);
    EXPECT_EQ(cut.pixels.back(), 0u) << "unpainted pixels are left clear";

    EXPECT_TRUE(validate_livery_package(*package, test::sample_vfs(), key, &error, &database))
        << error;
    EXPECT_FALSE(validate_livery_package(*package, test::sample_vfs(), "other", &error, &database));
    EXPECT_EQ(error, "livery.ini names " + key + ", not other");

    LiveryPackage stranger = *package;
    // The picture's content is unchanged, so the refusal comes from the key in its name.
    stranger.files[1].name = "p-00000000000000aa.png";
    EXPECT_FALSE(validate_livery_package(stranger, test::sample_vfs(), key, &error, &database));
    EXPECT_EQ(error, "p-00000000000000aa.png: not one of " + key + "'s textures here");

    LiveryPackage doubled = *package;
    // The copy is of the ini at index 0. Two of them would leave it unclear which one counts.
    doubled.files.push_back(doubled.files[0]);
    EXPECT_FALSE(validate_livery_package(doubled, test::sample_vfs(), key, &error, &database));
    EXPECT_EQ(error, "two livery.ini files");
}

TEST_F(OnlineLiveryPackages, OnlyTheFirstPictureOfATextureTravelsAsOnlyItPaintsHere) {
    const auto& [texture_key, texture] = *textures.begin();
    std::vector<std::uint32_t> pixels(texture.texels.pixels().size(), 0xFF0000FFu);
    // This second picture for the same texture covers every pixel. If it were sent in place of the
    // stripe, the last pixel would not be clear.
    temp.write("liveries/stripe/sub/later-" + texture_pack::key_name(texture_key) + ".png",
               video::encode_png(texture.width, texture.height, pixels));
    std::string error;
    const auto bytes = build_livery_package(paint, test::sample_vfs(), &error, &database);
    ASSERT_TRUE(bytes) << error;
    const auto package = parse_livery_package(*bytes, &error);
    ASSERT_TRUE(package) << error;
    ASSERT_EQ(package->files.size(), 2u);
    const video::PngImage sent = video::decode_png(package->files[1].bytes, 4096);
    EXPECT_EQ(sent.pixels.back(), 0u) << "the stripe's picture, not the later one painted all over";
}

TEST_F(OnlineLiveryPackages, AnUnpaintedLiveryIsNothingToShare) {
    const auto& [texture_key, texture] = *textures.begin();
    // Replaces the stripe with the texture's own pixels, so no difference is left to send. The
    // stray picture from SetUp is still there and does not count as paint.
    temp.write("liveries/stripe/" + picture_name,
               video::encode_png(texture.width, texture.height, texture.texels.pixels()));
    std::string error;
    EXPECT_FALSE(build_livery_package(paint, test::sample_vfs(), &error, &database));
    EXPECT_EQ(error, "nothing painted");
    race::CustomPaint colour = paint;
    colour.textures.reset();
    EXPECT_FALSE(build_livery_package(colour, test::sample_vfs(), &error, &database));
    EXPECT_EQ(error, "not a livery");
}

}  // namespace
}  // namespace trov::game
