/*
 * Checks how colours and liveries are added to a car beside its own paints, and how a paint index
 * is turned into what is drawn. CustomPaints is built on a CarColors table: a car's own paints
 * take the first indexes and added ones follow, so a caller can use one index for both. The
 * registry tests go through load_custom_paints, which fills such a set from mod files, and through
 * a current set shared by the whole process. received_paint publishes a new set there when a
 * colour is new, and the test that sets it clears it again at its end.
 */
#include "game/paints/custom_paints.h"

#include <gmock/gmock.h>

#include "core/documents/ini.h"
#include "data/database/mod_loaders.h"
#include "disc/db/id_hash.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/paints/paint_registry.h"
#include "model/texture/pack/pack.h"
#include "mods/loading/file_loaders.h"
#include "sample/cars/car_models.h"
#include "sample/cars/catalogue.h"
#include "sample/disc/content.h"
#include "sample/mods/sample_mod.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov::race {
namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kDarkRed = 0x000080;

/// "six" has six own paints, "duo" pure red and pure blue.
CarColors colour_table() {
    // Ids 1 to 6 get the greys 0x111111 to 0x666666, so the six paints differ from each other and
    // from the colours the tests add.
    CarColors colors;
    for (std::uint32_t id = 1; id <= 6; ++id) {
        colors.model_ids[db::id_hash("six")].push_back(id);
        colors.rgb_of[id] = id * 0x111111;
    }
    colors.model_ids[db::id_hash("duo")] = {7, 8};
    colors.rgb_of[7] = kRed;
    colors.rgb_of[8] = kBlue;
    return colors;
}

// A finish of -1 leaves the choice to add, which takes the car's own paint nearest to the colour.
// The word has red in its low byte.
CustomPaint colour(std::string key, std::uint32_t word, std::int32_t finish = -1) {
    return {.model = std::move(key), .color = word, .finish = finish};
}

// Returns the message of an add that has to fail; an add that succeeds fails the calling test
// here.
std::string refusal(CustomPaints& paints, CustomPaint paint) {
    std::string error;
    EXPECT_FALSE(paints.add(std::move(paint), &error));
    return error;
}

TEST(CustomPaints, CountAfterTheCarsOwnPaints) {
    CustomPaints paints(colour_table());
    std::int32_t first = 0;
    std::int32_t second = 0;
    ASSERT_TRUE(paints.add(colour("six", 0x123456, 2), nullptr, &first));
    ASSERT_TRUE(paints.add(colour("six", 0x654321, 3), nullptr, &second));
    // The car's own paints hold indexes 0 to 5, so the first added paint gets 6 and the next one
    // 7.
    EXPECT_EQ(first, 6);
    EXPECT_EQ(second, 7);
    EXPECT_EQ(paints.disc_count("six"), 6u);
    EXPECT_EQ(paints.disc_count("none"), 0u);
    // Only added paints are found here: 5 is still one of the car's own, and 8 is one past the
    // last added.
    EXPECT_EQ(paints.at("six", 5), nullptr);
    EXPECT_EQ(paints.at("six", 8), nullptr);
    ASSERT_NE(paints.at("six", 7), nullptr);
    EXPECT_EQ(paints.at("six", 7)->color, 0x654321u);
    // A paint without a name is named after its colour in the usual red-first order, so the word
    // 0x654321 reads as #214365.
    EXPECT_EQ(paints.at("six", 7)->name, "#214365");
    // Colour and finish must both match: the same colour with finish 2 is another paint, and is
    // not found.
    EXPECT_EQ(paints.index_of("six", 0x654321, 3), 7);
    EXPECT_EQ(paints.index_of("six", 0x654321, 2), -1);

    // An added colour is drawn by recolouring: the variant is the finish whose pictures are the
    // start, and the references are the colours of the car's own paints.
    const std::optional<zvm1::ComputedPaint> computed = paints.computed("six", 6);
    ASSERT_TRUE(computed);
    EXPECT_EQ(computed->colour, 0x123456u);
    EXPECT_EQ(computed->variant, 2);
    EXPECT_EQ(computed->references, paints.paint_rgb("six"));
    EXPECT_FALSE(paints.computed("six", 5)) << "an own paint";
    EXPECT_FALSE(paints.resolved("six", -1));

    std::int32_t nearest = 0;
    // Dark red is 127 away from the red in one channel, but 128 and 255 away from the blue in two,
    // so finish 0 is chosen.
    ASSERT_TRUE(paints.add(colour("duo", kDarkRed), nullptr, &nearest));
    EXPECT_EQ(paints.at("duo", nearest)->finish, 0) << "dark red is nearest the red";
    // The size counts added paints over all cars, two for "six" and one for "duo"; the cars' own
    // paints are not in it.
    EXPECT_EQ(paints.size(), 3u);
}

TEST(CustomPaints, RefuseWhatTheCarCannotWear) {
    CustomPaints paints(colour_table());
    EXPECT_EQ(refusal(paints, colour("six", kRed, 6)), "finish 6: six has paints 0 to 5");
    EXPECT_EQ(refusal(paints, colour("mod:ghost", kRed)), "mod car ghost: not installed");
    EXPECT_EQ(refusal(paints, colour("gone", kRed)), "model gone: no paints on this disc");
    // Without a colour a paint needs textures to show anything. This one has neither, so it is
    // refused, while the livery in the next test passes.
    CustomPaint bare = colour("duo", 0);
    bare.has_color = false;
    EXPECT_EQ(refusal(paints, bare), "[livery] color: missing");
    EXPECT_EQ(paints.size(), 0u);
}

TEST(CustomPaints, ALiveryTakesTheFirstFinishAndItsFolderName) {
    CustomPaints paints(colour_table());
    // With no colour and no finish given, add falls back on the car's first paint: finish 0, and
    // that paint's red as the colour. The name comes from the last part of the livery id.
    CustomPaint livery = colour("duo", 0);
    livery.has_color = false;
    livery.textures = std::make_shared<texture_pack::Pack>();
    livery.livery_id = "mine/flames";
    std::int32_t index = 0;
    ASSERT_TRUE(paints.add(livery, nullptr, &index));
    const CustomPaint& added = *paints.at("duo", index);
    EXPECT_EQ(added.finish, 0);
    EXPECT_EQ(added.color, kRed);
    EXPECT_EQ(added.name, "flames");
    EXPECT_EQ(paints.index_of_livery("duo", "mine/flames"), index);
    EXPECT_EQ(paints.index_of("duo", kRed, 0), -1) << "a livery is no plain colour";
    const std::optional<ResolvedPaint> resolved = paints.resolved("duo", index);
    ASSERT_TRUE(resolved);
    // A livery brings its own pictures, so it resolves to its finish and its texture pack, with no
    // colour to compute.
    EXPECT_EQ(resolved->paint, 0);
    EXPECT_FALSE(resolved->computed_paint);
    EXPECT_EQ(resolved->paint_pack, livery.textures);
}

TEST(CustomPaints, AModCarsOwnPaintsAreComputedOverThePaintsOfTheModelItIsDrawnOn) {
    // "volt" is drawn on the model "duo", whose pictures come in red and in blue.
    constexpr std::uint32_t kVoltBlue = 0xD16F1D;
    constexpr std::uint32_t kEmber = 0x1030E0;
    CarColors colors = colour_table();
    const std::uint64_t volt = db::id_hash("mod:volt");
    // The mod car's own paints and those of the model it is drawn on are kept apart: model_ids
    // holds what the player can choose, drawn_ids the colours in which the pictures exist.
    colors.model_ids[volt] = {mod_paint_id(0, 0), mod_paint_id(0, 1)};
    colors.rgb_of[mod_paint_id(0, 0)] = kVoltBlue;
    colors.rgb_of[mod_paint_id(0, 1)] = kEmber;
    colors.drawn_ids[volt] = colors.model_ids[db::id_hash("duo")];
    CustomPaints paints(colors);
    const std::vector<std::uint32_t> duo = {kRed, kBlue};
    EXPECT_EQ(paints.drawn_rgb("mod:volt"), duo);
    EXPECT_EQ(paints.drawn_rgb("duo"), duo);

    struct Case {
        std::int32_t index;
        std::uint32_t colour;
        std::int32_t variant;
    };
    // The variant follows the nearest picture colour and not the paint's index. Volt blue has its
    // largest channel in blue and starts from duo's paint 1; the ember is mostly red and starts
    // from paint 0. The order is crossed, so passing the index through would fail.
    for (const Case& c : {Case{0, kVoltBlue, 1}, Case{1, kEmber, 0}}) {
        const std::optional<ResolvedPaint> resolved = paints.resolved("mod:volt", c.index);
        ASSERT_TRUE(resolved && resolved->computed_paint) << c.index;
        EXPECT_EQ(resolved->paint, c.variant) << c.index;
        EXPECT_EQ(resolved->computed_paint->colour, c.colour) << c.index;
        EXPECT_EQ(resolved->computed_paint->variant, c.variant) << c.index;
        EXPECT_EQ(resolved->computed_paint->references, duo) << c.index;
        EXPECT_FALSE(resolved->paint_pack);
    }
    EXPECT_FALSE(paints.resolved("mod:volt", 2)) << "past its paints";
    EXPECT_FALSE(paints.resolved("mod:volt", -1));
    EXPECT_FALSE(paints.resolved("duo", 1)) << "a disc car's own paint is its model's";

    // A colour of the player's own takes the finish of the volt's paint nearest to it, and is
    // computed over the model's paints too.
    std::int32_t index = 0;
    // Two lookups follow each other. The finish counts in the car's own paints, where the ember at
    // index 1 is nearest; the variant counts in the model's paints, where the ember's nearest is
    // the red at index 0.
    ASSERT_TRUE(paints.add(colour("mod:volt", 0x2040F0), nullptr, &index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(paints.at("mod:volt", index)->finish, 1) << "the ember's";
    const std::optional<zvm1::ComputedPaint> computed = paints.computed("mod:volt", index);
    ASSERT_TRUE(computed);
    EXPECT_EQ(computed->colour, 0x2040F0u);
    EXPECT_EQ(computed->variant, 0) << "the ember is drawn from the red";
    EXPECT_EQ(computed->references, duo);
}

TEST(PaintRegistry, TheSampleGaragesElectricCarWearsItsOwnPaintsOnItsDonorsModel) {
    const test::TempDir mods;
    for (const auto& [path, bytes] : sample::sample_mod_files({})) {
        mods.write("sample_garage/" + path, bytes);
    }
    // The Vfs works on the disc's volume by pointer, so the disc is declared first and outlives
    // it.
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    Vfs vfs(&disc->volume());
    vfs.scan_mods(mods.path(), nullptr);
    data::install_mod_loaders(::trov::mods::file_loaders());

    const std::shared_ptr<const CustomPaints> paints = load_custom_paints(vfs);
    const std::string key = "mod:corvan_volt";
    // Volt Blue (#1D6FD1) and Silver (#B8BCC2), as colour words.
    const std::vector<std::uint32_t> own = {0xD16F1D, 0xC2BCB8};
    ASSERT_EQ(paints->paint_rgb(key), own);
    const std::vector<std::uint32_t> donor = paints->drawn_rgb(key);
    ASSERT_FALSE(donor.empty());
    EXPECT_NE(donor, own) << "drawn on the donor's model, whose pictures are in its paints";
    for (std::int32_t paint = 0; paint < 2; ++paint) {
        const std::optional<ResolvedPaint> drawn = paints->resolved(key, paint);
        ASSERT_TRUE(drawn && drawn->computed_paint) << paint;
        EXPECT_EQ(drawn->computed_paint->colour, own[static_cast<std::size_t>(paint)]);
        EXPECT_EQ(drawn->computed_paint->references, donor);
    }
}

TEST(PaintRegistry, ReceivedColoursJoinTheCurrentSet) {
    auto paints = std::make_shared<CustomPaints>(colour_table());
    std::int32_t from_file = 0;
    ASSERT_TRUE(paints->add(colour("six", 0xABCDEF, 1), nullptr, &from_file));
    set_custom_paints(paints);

    // A colour and finish already in the set give back their index, and the set stays the same
    // object.
    EXPECT_EQ(received_paint("six", 0xABCDEF, 1, "Ana"), from_file);
    EXPECT_EQ(custom_paints(), paints) << "nothing new to publish";
    // A new colour goes into a new set that replaces the current one. Readers that hold the old
    // pointer keep a set that does not change under them.
    const std::int32_t received = received_paint("six", 0x102030, 4, "Ana");
    EXPECT_EQ(received, from_file + 1);
    EXPECT_NE(custom_paints(), paints);
    EXPECT_EQ(paints->size(), 1u) << "a published set never changes";
    EXPECT_EQ(custom_paints()->at("six", received)->received_from, "Ana");
    // The sender is no part of the match: the same colour from Bo finds the paint first received
    // from Ana.
    EXPECT_EQ(received_paint("six", 0x102030, 4, "Bo"), received);
    // Unlike add, a received paint must state its finish. -1 is refused here, and so is 6, one
    // past the car's last paint.
    EXPECT_EQ(received_paint("six", 0x405060, -1, "Bo"), -1);
    EXPECT_EQ(received_paint("six", 0x405060, 6, "Bo"), -1);
    const std::optional<ResolvedPaint> resolved = resolve_paint("six", received);
    ASSERT_TRUE(resolved) << "the resolver answers from the newest set";
    EXPECT_EQ(resolved->computed_paint->colour, 0x102030u);

    // Clearing leaves an empty set and not a null pointer, so custom_paints() can still be
    // followed. It also keeps this test's paints from reaching later tests in the same process.
    set_custom_paints(nullptr);
    EXPECT_EQ(custom_paints()->disc_count("six"), 0u);
    EXPECT_FALSE(resolve_paint("six", received));
    EXPECT_EQ(received_paint("six", 0x102030, 4, "Ana"), -1);
}

TEST(PaintRegistry, LoadsTheActiveModsPaintFilesAndLeavesOutTheBadOnes) {
    sample::DiscContent content;
    sample::add_car_colours(content);
    const std::unique_ptr<Disc> disc = content.open();
    const std::string key = sample::sample_cars().front().model;
    const test::TempDir mods;
    // The body has to begin with a line break, which ends the model line.
    const auto livery = [&](const std::string& body) { return "[livery]\nmodel = " + key + body; };
    mods.write("m/liveries/blue.ini", livery("\ncolor = #0000FF\n"));
    mods.write("m/liveries/bad.ini", livery("\ncolor = #00FF00\nfinish = 99\n"));
    mods.write("m/liveries/flames/livery.ini", livery("\ncolor = #FF8000\n"));
    mods.write("off/liveries/grey.ini", livery("\ncolor = #808080\n"));
    Vfs vfs(&disc->volume());
    // The folder "off" is switched off by its name in the [mods] section, so its grey paint must
    // not show up.
    const IniDocument config = IniDocument::parse("[mods]\noff = off\n");
    vfs.scan_mods(mods.path(), &config);

    const std::shared_ptr<const CustomPaints> paints = load_custom_paints(vfs);
    const std::size_t own = paints->disc_count(key);
    ASSERT_GT(own, 0u);
    // Holds only the added paints, so its index 0 is paint number "own" of the car.
    const std::vector<CustomPaint>& added = paints->of(key);
    ASSERT_EQ(added.size(), 2u) << "the bad finish and the disabled mod are left out";
    EXPECT_EQ(added[0].color, 0xFF0000u);
    EXPECT_EQ(added[0].name, "#0000FF");
    EXPECT_EQ(added[0].mod, "m");
    EXPECT_EQ(added[0].livery_id, "");
    EXPECT_EQ(added[1].livery_id, "m/flames") << "a folder without pictures still names it";
    EXPECT_EQ(added[1].name, "#FF8000") << "a coloured file is named after its colour";
    EXPECT_FALSE(added[1].textures);
    // #FF8000 is the word 0x0080FF. It was added second, so its index is one past the first added
    // paint.
    EXPECT_EQ(paints->index_of(key, 0x0080FF, added[1].finish), static_cast<std::int32_t>(own) + 1);
}

TEST(PaintRegistry, LiveryHashesNameTheirLivery) {
    EXPECT_EQ(livery_id_for_hash("never"), "");
    // The table of hashes is also shared by the process. A later note for the same hash replaces
    // the earlier one, and an unknown hash gives an empty id.
    note_livery_hash("abc", "mine/flames");
    note_livery_hash("abc", "mine/stripes");
    EXPECT_EQ(livery_id_for_hash("abc"), "mine/stripes");
}

}  // namespace
}  // namespace trov::race
