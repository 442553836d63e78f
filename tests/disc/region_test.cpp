/*
 * Checks the path from a disc's program to its region. The names found in the program's bytes give
 * a region and its files, RegionData packs these into a short text and reads it back, and the
 * languages, course folders and speed unit follow from it. The last test goes through a read
 * function instead, and shows what the disc facts answer when a file on the disc cannot be used.
 */
#include "disc/release/region.h"

#include <gmock/gmock.h>

#include "core/text/strings.h"
#include "disc/disc_facts.h"
#include "disc/release/units.h"

namespace trov {
namespace {

using enum text::Language;
using testing::ElementsAre;

/// Bars stand for zero bytes.
Bytes program(std::string_view strings) {
    // The length of 1 is needed: a view made from "\0" alone would stop at the zero and be empty,
    // so each bar would vanish and neighbouring names would run together.
    return to_bytes(replace_all(strings, "|", std::string_view("\0", 1)));
}

TEST(Region, OnlyWholeStringsOfTheProgramCount) {
    EXPECT_EQ(region_of_program(program("database/paramdb_us.db|database/paramdb_eu.db|")),
              Region::pal);
    // The x in front makes the eu name part of a longer string, so just the plain name counts.
    EXPECT_EQ(region_of_program(program("xdatabase/paramdb_eu.db|database/paramdb.db|")),
              Region::ntsc_j);
    // Neither name counts: the first runs on into ".old", and the second has no zero byte after
    // it.
    EXPECT_EQ(region_of_program(program("database/paramdb_us.db.old|database/paramdb_eu.db")),
              std::nullopt);

    // The pattern with %s is no file name and is left out, and the repeated name is listed once.
    const ProgramFiles files = files_of_program(
        program("database/paramdb_tw.db|gameconf/%s.gcf|gameconf/a.gcf|gameconf/a.gcf|"));
    EXPECT_EQ(files.db_suffix, "_tw");
    EXPECT_THAT(files.gcfs, ElementsAre("gameconf/a.gcf"));
}

TEST(Region, StoresOnlyWhatDiffersAndSurvivesItsTextForm) {
    const std::vector<std::string> products = {"gameconf/product_eu.gcf", "gameconf/product.gcf"};
    const std::vector<std::string> vexlins = {"gameconf/vexlin.gcf", "gameconf/vexlin_tw.gcf"};
    const struct {
        Region region;
        ProgramFiles files;
        const char* text;
        std::vector<text::Language> languages;
    } cases[] = {
        {Region::ntsc_u, {"_us", products}, "us", {US}},
        {Region::pal, {"_eu", products}, "eu", {BR, FR, GR, IT, SP}},
        {Region::pal,
         {"", {products[1]}},
         "eu\ndb=\ngcf=gameconf/product.gcf",
         {BR, FR, GR, IT, SP}},
        {Region::ntsc_j, {"", vexlins}, "jp\ngame=vexlin\ngcf=gameconf/vexlin.gcf", {JP}},
        {Region::ntsc_j,
         {"_tw", vexlins},
         "jp\ngame=vexlin\ndb=_tw\ngcf=gameconf/vexlin_tw.gcf\ngcfs=per-language",
         {TW, US}},
    };
    for (const auto& one : cases) {
        const RegionData data = RegionData::of_program(one.region, one.files);
        EXPECT_EQ(data.to_text(), one.text);
        // Reading the text back must restore what was left out, so "eu" alone yields the _eu
        // suffix and both product files.
        EXPECT_EQ(RegionData::from_text(one.text), data);
        EXPECT_EQ(data.languages(), one.languages);
    }
    EXPECT_EQ(RegionData::from_text("eu\r\n"), std::nullopt);
}

TEST(Region, ChoosesALanguageAndItsCourses) {
    const RegionData pal = RegionData::of_program(Region::pal, {});
    EXPECT_THAT(
        playable_languages(pal, [](auto language) { return language == FR || language == US; }),
        ElementsAre(FR));
    // US is not among the PAL languages, yet it is the answer when no PAL language can be played.
    EXPECT_THAT(playable_languages(pal, [](auto language) { return language == US; }),
                ElementsAre(US));
    EXPECT_EQ(choose_language(pal, {FR, BR}, FR), FR);
    // A wish that is not on offer gives BR here, though FR stands first; without BR on offer, the
    // first entry is taken.
    EXPECT_EQ(choose_language(pal, {FR, BR}, IT), BR);
    EXPECT_EQ(choose_language(pal, {FR, GR}, std::nullopt), FR);
    EXPECT_EQ(pal.course_path("x", IT), "courses/EU/x");
    EXPECT_EQ(RegionData::of_program(Region::ntsc_j, {}).course_path("x", US), "courses/x");
    EXPECT_EQ(parse_speed_unit("  MPH "), true);
    EXPECT_EQ(parse_speed_unit("kph"), std::nullopt);
}

TEST(Region, ARaceTakesThePlayersUnitThenTheCareersThenTheDiscs) {
    const struct {
        std::optional<bool> chosen;
        std::optional<bool> career;
        std::optional<text::Language> disc;
        bool miles;
    } cases[] = {
        {false, true, text::Language::US, false},
        {true, false, text::Language::BR, true},
        {std::nullopt, false, text::Language::US, false},
        {std::nullopt, true, text::Language::FR, true},
        {std::nullopt, std::nullopt, text::Language::US, true},
        {std::nullopt, std::nullopt, text::Language::FR, false},
        {std::nullopt, std::nullopt, std::nullopt, true},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(race_speed_in_miles(each.chosen, each.career, each.disc), each.miles)
            << each.chosen.value_or(2) << " " << each.career.value_or(2);
    }
}

TEST(DiscFacts, FallBackToTheRegion) {
    EXPECT_EQ(disc_key_of(nullptr), "us");
    const ReadFn read = [](const std::string& path) {
        return to_bytes(path == "disc/.region" ? "eu" : path == "disc/.language" ? "FR\n" : "");
    };
    // The line break after FR keeps the text from naming a language, so the answer is BR, the
    // first language of region eu.
    EXPECT_EQ(language_of(read), BR);
    EXPECT_EQ(disc_key_of(read), "eu");
}

}  // namespace
}  // namespace trov
