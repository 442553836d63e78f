/*
 * Adds mod content to a CarDatabase and checks what is listed, replaced or refused. The ModCourses
 * fixture writes course descriptions to a temporary folder, names them in a mod list and loads the
 * database with that list beside the sample archive. Makers and events are added directly, without
 * files. The last test covers the ids derived for mod events.
 */
#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "data/database/mod_event_ids.h"
#include "sample/cars/database.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov::data {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Files = sample::DatabaseWriter::Files;

/// The sample database and a mod of course descriptions, whose course files `files` holds.
class ModCourses : public testing::Test {
protected:
    ModCourses() : files(sample::sample_database().files("_us")) {}

    // Writes the description and adds its line to the mod list, which `load` reads, so call this
    // before `load`. The returned full path is how messages name the description.
    std::string describe(const std::string& id, const std::string& ini) {
        const std::string path = "mod/courses/" + id + ".ini";
        list += "mod\t" + folder.write(path, ini) + "\n";
        return folder.path(path);
    }

    CarDatabase load() {
        // The list goes in just before loading, so it holds all the descriptions made up to then.
        files["mods/.cars"] = to_bytes(as_bytes(list));
        CarDatabase db;
        db.load([this](const std::string& path) {
            return files.contains(path) ? std::optional(files.at(path)) : std::nullopt;
        });
        return db;
    }

    Files files;
    test::TempDir folder;
    std::string list;
};

TEST_F(ModCourses, AddsACourseWithItsRecordNameAndPictures) {
    files["courses/JP/xpass"] = sample::make_course_file(sample::sample_courses().front());
    // Relative pictures are resolved from the mod's own folder, not from the `courses` folder that
    // holds the ini. Absolute paths and web addresses stay as written, and a picture that is not
    // given is empty.
    const std::string path =
        describe("xpass",
                 "[course]\nname = X Pass\nsurface = dirt\nicon = pics/icon.png\n"
                 "logo = /abs/logo.png\nmap = https://example.org/map.png\n");
    const CarDatabase db = load();
    EXPECT_THAT(db.mod_problems, IsEmpty());
    ASSERT_EQ(db.mod_courses.size(), 1u);
    const ModCourse& course = db.mod_courses[0];
    EXPECT_EQ(course.name, "X Pass");
    EXPECT_EQ(course.icon, folder.path("mod/pics/icon.png"));
    EXPECT_EQ(course.logo, "/abs/logo.png");
    EXPECT_EQ(course.map, "https://example.org/map.png");
    EXPECT_EQ(course.picture, "");
    EXPECT_TRUE(db.mod_course("xpass"));
    // A mod course also joins the ordinary course list, where "dirt" has become surface 2.
    const auto listed = std::ranges::find(db.courses, "xpass", &Course::label);
    ASSERT_NE(listed, db.courses.end());
    EXPECT_EQ(listed->surface, 2);
}

TEST_F(ModCourses, RefusesWhatCannotRaceAndKeepsWhy) {
    files["courses/US/broken"] = Bytes(64, 0);
    // This course file can be raced on, which leaves the label as the reason for refusing L_lic.
    files["courses/US/L_lic"] = sample::make_course_file(sample::sample_courses().front());
    const std::string existing = sample::sample_courses().front().name;
    // Elements of a braced list are evaluated from left to right, so the descriptions enter the
    // mod list in this order and `mod_problems` can be matched by index.
    const std::string paths[] = {
        describe(existing, "[course]\n"), describe("caps", "[course]\nsurface = Dirt\n"),
        describe("L_lic", "[course]\n"),  describe("missing", "[course]\n"),
        describe("broken", "[course]\n"),
    };
    const test::LogCapture log;
    const CarDatabase db = load();
    EXPECT_THAT(db.mod_courses, IsEmpty());
    ASSERT_EQ(db.mod_problems.size(), 5u);
    EXPECT_EQ(db.mod_problems[0], paths[0] + ": there is already a course '" + existing + "'");
    // Surface names are compared with their case, so "Dirt" is refused where "dirt" is accepted.
    EXPECT_EQ(db.mod_problems[1], paths[1] + ": surface is tarmac or dirt, not 'Dirt'");
    EXPECT_THAT(db.mod_problems[2], HasSubstr("a label starting L_"));
    EXPECT_EQ(db.mod_problems[3],
              paths[3] + ": no course file: put it at files/courses/US/missing");
    EXPECT_THAT(db.mod_problems[4],
                HasSubstr(": courses/US/broken is not a course file the game can race on ("));
    EXPECT_THAT(log.text(), HasSubstr("Mod course " + paths[1] + ": surface"));
}

// Makers are matched by their first field and events by their series. A match is overwritten where
// it stands, so "toyo" keeps index 0 and the count does not grow.
TEST(ModAdditions, LaterAdditionsReplaceEarlierOnesInPlace) {
    CarDatabase db;
    db.add_mod_maker({"toyo", "First"});
    db.add_mod_maker({"kei", "Other"});
    db.add_mod_maker({"toyo", "Second"});
    ASSERT_EQ(db.mod_makers.size(), 2u);
    EXPECT_EQ(db.mod_makers[0].name, "Second");

    ModEvent cup;
    cup.series = "Xmod_cup";
    cup.race_ids = {"Xmod_cup_0501", "Xmod_cup_0502"};
    cup.championship_id = "Xmod_cup_0500";
    db.add_mod_event(cup);
    cup.title = "Again";
    db.add_mod_event(cup);
    ASSERT_EQ(db.mod_events.size(), 1u);
    // An event is found by the id of one of its races or by its championship id.
    EXPECT_EQ(db.mod_event("Xmod_cup_0502")->title, "Again");
    EXPECT_EQ(db.mod_event("Xmod_cup_0500"), &db.mod_events[0]);
    EXPECT_EQ(db.mod_event("Xother"), nullptr);
    EXPECT_EQ(db.mod_event(""), nullptr);

    ModEvent plain;
    plain.series = "Gplain";
    plain.race_ids = {"Gplain_0001"};
    db.add_mod_event(plain);
    // The event was added with this very race id, but an id starting with G is not looked up among
    // mod events.
    EXPECT_EQ(db.mod_event("Gplain_0001"), nullptr);
}

}  // namespace
}  // namespace trov::data

namespace trov::data {
namespace {

TEST(ModEventIds, SeriesAndSkillEvents) {
    // The series is an X, the mod and the event name in lower case, with spaces and dashes turned
    // into underscores. An empty mod name leaves no underscore behind the X.
    EXPECT_EQ(mod_event_series("my_events", "Spring Cup"), "Xmy_events_spring_cup");
    EXPECT_EQ(mod_event_series("", "Cup-1"), "Xcup_1");
    const std::string long_series =
        mod_event_series("a_mod_with_a_long_name", "and_a_longer_event");
    // A long series is cut to 31 characters, followed by an underscore and eight more that depend
    // on the full text. The two names here differ in their last letter, far past the cut, and must
    // still give different series.
    EXPECT_EQ(long_series.size(), 40u);
    EXPECT_EQ(long_series.substr(0, 32), "Xa_mod_with_a_long_name_and_a_l_");
    EXPECT_NE(long_series, mod_event_series("a_mod_with_a_long_name", "and_a_longer_evenz"));

    const CarDatabase db = sample::sample_database().load();
    // The number picks the second letter and the flag the next two: 1 gives ANST0001 without the
    // flag and ANAD0001 with it. A negative number is answered too, while an empty database gives
    // an empty id.
    EXPECT_EQ(mod_event_skill_event(db, 1, false), "ANST0001");
    EXPECT_EQ(mod_event_skill_event(db, 7, false), "APST0001");
    EXPECT_EQ(mod_event_skill_event(db, -3, true), "AEAD0001");
    EXPECT_EQ(mod_event_skill_event(db, 1, true), "ANAD0001");
    EXPECT_EQ(mod_event_skill_event(CarDatabase{}, 1, false), "");
}

}  // namespace
}  // namespace trov::data
