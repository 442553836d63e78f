/*
 * Feeds event texts through parse_mod_event and checks the ModEventDef, the error and the warnings
 * that come back. The tests go from a file with nothing but a course, through values that get
 * corrected and files that are refused, to a definition that format_mod_event writes and the
 * parser reads again. Each parse goes through the parse() helper, which gathers the three results
 * in one Parsed.
 */
#include "data/mod_files/mod_event_def.h"

#include <gmock/gmock.h>

namespace trov::data {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// A test asserts def before it reads through it, and prints error when def is empty. The warnings
// stand apart because a file can parse and still warn.
struct Parsed {
    std::optional<ModEventDef> def;
    std::string error;
    std::vector<std::string> warnings;
};

// The id matters for more than lookup: a file without a title takes the id as its title, which is
// why the test of the defaults passes its own.
Parsed parse(const std::string& text, std::string_view id = "cup") {
    Parsed parsed;
    parsed.def = parse_mod_event(text, id, &parsed.error, &parsed.warnings);
    return parsed;
}

TEST(ModEventDef, AFileOfOneRaceTakesEveryDefault) {
    const Parsed parsed = parse("[race1]\ncourse = X\n", "spring");
    ASSERT_TRUE(parsed.def) << parsed.error;
    const ModEventDef& def = *parsed.def;
    EXPECT_EQ(def.title, "spring");
    EXPECT_FALSE(def.championship);
    EXPECT_THAT(def.prizes, ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(def.license, 0);
    ASSERT_THAT(def.races, SizeIs(1));
    const ModEventRace& race = def.races[0];
    EXPECT_EQ(race.course, "X");
    EXPECT_EQ(race.laps, 3);
    EXPECT_EQ(race.skill, -1);
    EXPECT_EQ(race.start, -1);
    EXPECT_EQ(race.tire_wear, -1);
    EXPECT_EQ(race.catch_up, -1);
    EXPECT_THAT(parsed.warnings, IsEmpty());
}

TEST(ModEventDef, ValuesAreCorrectedAndWarned) {
    // Three values and 37 more make 40, eight over the 32 that are kept.
    std::string points = "10, -5, 2000";
    for (int i = 0; i < 37; ++i) {
        points += ", 1";
    }
    // Most lines here hold one bad value among good ones, to show that a bad value costs only
    // itself. The title ends before " ;", where a note begins.
    const Parsed parsed = parse(
        "[event]\ntitle = Spring Cup ; a note\nchampionship = Yes\n"
        "prizes = 1000, , abc, 500, 0, 0, 9, 9\nbonus = -4\n"
        "prize_cars = a:1, b, c:x, d, e\npoints = " +
        points +
        "\n"
        "[entry]\nlicense = IA\ndrivetrain = 6wd\nallowed = a, , b\n"
        "[field]\nopponents = car_a, tune:fast:2, car_b:0x10, :5, tune: slow :3\n"
        "[race1]\ncourse = c1\nlaps = 0\nskill = Hard\nplace = 0\ngrid = listed\ncars = 40\n"
        "[race2]\ncourse = c2\nlaps = 150\nskill = expert\nplace = first\nstart = rolling\n"
        "[race3]\ncourse = c3\nlaps = ten\nplace = 40\ntire_wear = on\ncatch_up = off\n"
        "[race5]\ncourse = c5\n"
        "[tune:fast]\ncar = car_a\nparts = tir_soft, , lsd_2\n[tune:]\ncar = car_b\n");
    ASSERT_TRUE(parsed.def) << parsed.error;
    const ModEventDef& def = *parsed.def;
    EXPECT_EQ(def.title, "Spring Cup");
    EXPECT_TRUE(def.championship);
    // Position counts in this list, so the blank and "abc" each become 0 and 500 stays fourth. The
    // two nines past the sixth place are dropped without a warning.
    EXPECT_THAT(def.prizes, ElementsAre(1000, 0, 0, 500, 0, 0));
    EXPECT_EQ(def.bonus, 0);
    // The fifth car, e, is dropped. A missing paint and the unreadable "x" both give -1.
    ASSERT_THAT(def.prize_cars, SizeIs(4));
    EXPECT_EQ(def.prize_cars[0].paint, 1);
    EXPECT_EQ(def.prize_cars[1].paint, -1);
    EXPECT_EQ(def.prize_cars[2].paint, -1);
    ASSERT_THAT(def.points, SizeIs(32));
    EXPECT_THAT(std::vector(def.points.begin(), def.points.begin() + 3), ElementsAre(10, 0, 999));
    EXPECT_EQ(def.license, 4);
    EXPECT_EQ(def.drivetrain, 0);
    // Blanks vanish here instead of holding a place as they do in prizes.
    EXPECT_THAT(def.allowed, ElementsAre("a", "b"));
    // Five entries give four opponents, since ":5" names no car. The paint follows the last colon,
    // as "tune:fast:2" has one inside the car's name too. Paint may be hexadecimal, so 0x10 is 16,
    // and the spaces around "slow" are trimmed.
    ASSERT_THAT(def.opponents, SizeIs(4));
    EXPECT_EQ(def.opponents[0].paint, kDrawnPaint);
    EXPECT_EQ(def.opponents[1].car, "tune:fast");
    EXPECT_EQ(def.opponents[1].paint, 2u);
    EXPECT_EQ(def.opponents[2].paint, 16u);
    EXPECT_EQ(def.opponents[3].car, "tune:slow");
    // The races are read in number order up to the first gap: with no [race4], [race5] is left
    // out, and no warning tells of it.
    ASSERT_THAT(def.races, SizeIs(3));
    EXPECT_EQ(def.races[0].laps, 1);
    EXPECT_EQ(def.races[0].skill, 2);
    EXPECT_EQ(def.races[0].place, 0);
    EXPECT_EQ(def.races[0].grid, 1);
    EXPECT_EQ(def.races[0].cars, 31);
    EXPECT_EQ(def.races[1].laps, 99);
    EXPECT_EQ(def.races[1].skill, -1);
    EXPECT_EQ(def.races[1].start, 1);
    // "ten" is no number, so the default of 3 stands, whereas 0 and 150 were moved to the nearest
    // limit, 1 and 99.
    EXPECT_EQ(def.races[2].laps, 3);
    EXPECT_EQ(def.races[2].place, 32);
    EXPECT_EQ(def.races[2].tire_wear, 1);
    EXPECT_EQ(def.races[2].catch_up, 0);
    ASSERT_THAT(def.tunes, SizeIs(1));
    EXPECT_THAT(def.tunes[0].parts, ElementsAre("tir_soft", "lsd_2"));
    // The whole list is compared in order, so it also proves which corrections are silent: laps,
    // cars, the bonus and place 40 are changed without a word.
    EXPECT_THAT(parsed.warnings,
                ElementsAre("[event] prize_cars: at most 4 cars, the rest left out",
                            "[event] points: at most 32 places, the rest left out",
                            "[entry] drivetrain: unknown drivetrain '6wd'",
                            "[race1] place: last or a place from 1 (pole), not '0'",
                            "[race2] skill: unknown skill 'expert'",
                            "[race2] place: last or a place from 1 (pole), not 'first'",
                            "[tune:] needs a name and a car"));
}

TEST(ModEventDef, RefusesFilesWithoutRacesOrCourses) {
    EXPECT_EQ(parse("[event]\ntitle = x\n").error, "no races ([race1] with a course)");
    // One race without a course refuses the file, even though the first race is complete.
    EXPECT_EQ(parse("[race1]\ncourse = a\n[race2]\nlaps = 2\n").error, "[race2] has no course");
    // "y" does not count as yes, and leaves the default without refusing the file.
    EXPECT_FALSE(parse("[event]\nchampionship = y\n[race1]\ncourse = a\n").def->championship);
    // A semicolon with no space before it belongs to the value.
    EXPECT_EQ(parse("[race1]\ncourse = a;b\n").def->races[0].course, "a;b");
}

TEST(ModEventDef, WrittenFilesReadBack) {
    ModEventDef def;
    def.id = "cup";
    def.title = "Cup #1; final";
    def.description = "A short one";
    def.championship = true;
    def.prizes = {5000, 3000, 1000, 0, 0, 0};
    def.bonus = 20000;
    def.prize_cars = {{"car_a", 2}, {"car_b", -1}};
    def.points = {10, 6, 4};
    def.license = 2;
    def.aspiration = 2;
    def.allowed = {"car_a", "car_b"};
    def.opponents = {{"car_c", kDrawnPaint}, {"tune:fast", 3}};
    ModEventRace first;
    first.course = "c1";
    first.laps = 5;
    first.skill = 3;
    first.start = 1;
    // Off is 0 and differs from the -1 of an unset field, so the writer has to keep the two apart.
    first.tire_wear = 0;
    first.catch_up = 1;
    first.grid = 1;
    first.place = 4;
    first.cars = 7;
    // Left at its defaults apart from the course, to show that unset fields come back as -1.
    ModEventRace second;
    second.course = "c2";
    def.races = {first, second};
    def.tunes = {{"fast", "car_c", {"tir_soft", "lsd_2"}}};

    const Parsed parsed = parse(format_mod_event(def));
    ASSERT_TRUE(parsed.def) << parsed.error;
    const ModEventDef& read = *parsed.def;
    // The one text that changes on the way: the space before # is gone. "; final" survives because
    // its semicolon directly follows a digit.
    EXPECT_EQ(read.title, "Cup#1; final");
    EXPECT_EQ(read.description, def.description);
    EXPECT_EQ(read.prizes, def.prizes);
    EXPECT_EQ(read.bonus, def.bonus);
    ASSERT_THAT(read.prize_cars, SizeIs(2));
    EXPECT_EQ(read.prize_cars[0].paint, 2);
    EXPECT_EQ(read.prize_cars[1].paint, -1);
    EXPECT_EQ(read.points, def.points);
    EXPECT_EQ(read.license, 2);
    EXPECT_EQ(read.aspiration, 2);
    EXPECT_EQ(read.allowed, def.allowed);
    ASSERT_THAT(read.opponents, SizeIs(2));
    EXPECT_EQ(read.opponents[1].car, "tune:fast");
    EXPECT_EQ(read.opponents[1].paint, 3u);
    ASSERT_THAT(read.races, SizeIs(2));
    const ModEventRace& race = read.races[0];
    EXPECT_EQ(race.laps, 5);
    EXPECT_EQ(race.skill, 3);
    EXPECT_EQ(race.start, 1);
    EXPECT_EQ(race.tire_wear, 0);
    EXPECT_EQ(race.catch_up, 1);
    EXPECT_EQ(race.grid, 1);
    EXPECT_EQ(race.place, 4);
    EXPECT_EQ(race.cars, 7);
    EXPECT_EQ(read.races[1].skill, -1);
    EXPECT_EQ(read.races[1].start, -1);
    ASSERT_THAT(read.tunes, SizeIs(1));
    EXPECT_EQ(read.tunes[0].parts, def.tunes[0].parts);
    EXPECT_EQ(license_key(9), "r");
    EXPECT_EQ(license_key(-2), "none");
}

}  // namespace
}  // namespace trov::data
