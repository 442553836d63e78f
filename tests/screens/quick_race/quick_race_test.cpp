/*
 * Follows a quick race from text to launch: times and result lines, the script that drives the
 * screen, custom races stored in ini sections, the requests handed to the game, and last the
 * screen itself. The early tests call plain functions on values and an ini document in memory. The
 * screen tests start the app on the sample disc, push the screen with a parsed script, run frames,
 * and then look at the screen stack and the configuration. Clamping is checked both in the script
 * and in the stored races, because their limits differ.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "course/ai_lines.h"
#include "course/course_file.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "menu/flow/game_request.h"
#include "menu/flow/menu_set.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_art.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/catalogue/custom_races.h"
#include "screens/quick_race/launch/last_result.h"
#include "screens/quick_race/launch/quick_launch.h"
#include "screens/quick_race/launch/quick_script.h"
#include "screens/quick_race/pages/custom_race_page.h"
#include "screens/quick_race/quick_race_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using menu::flow::GameRequest;
using menu::flow::GameResult;

TEST(QuickRaceText, LapTimesRoundHalvesUpAndCarryIntoMinutesAndHours) {
    const std::pair<double, const char*> cases[] = {
        {59.999, "59.999"},
        {59.9996, "1'00.000"},
        {83.2, "1'23.200"},
        {3599.9996, "1:00'00.000"},
        {3725.042, "1:02'05.042"},
        {0, "0.000"},
        {-0.001, "--"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(lap_time(seconds), text) << seconds;
    }
}

TEST(QuickRaceText, TheLastResultLineByKindOfRun) {
    GameResult race;
    race.action = "single_race";
    race.finished = true;
    race.position = 3;
    race.cars = 6;
    race.best_lap = 78.717;
    EXPECT_EQ(took_result(race), "Last race: 3rd of 6   best lap 1'18.717");
    // The place and best lap from before are still set, and a race that was not finished must show
    // neither.
    race.finished = false;
    EXPECT_EQ(took_result(race), "Last race: retired");

    GameResult test;
    test.action = "go_license";
    // Medals count from 0 for gold, so 0 is a real medal and kNoMedal is needed to say there is
    // none.
    test.medal = 0;
    test.time = 74.5;
    EXPECT_EQ(took_result(test), "Last run: Gold  1'14.500");
    test.medal = GameResult::kNoMedal;
    test.finished = false;
    EXPECT_EQ(took_result(test), "Last run: not completed");

    GameResult solo;
    // With one car and no best lap there is nothing to report, so the line is empty. A missing
    // result gives the same empty text.
    solo.cars = 1;
    EXPECT_EQ(took_result(solo), "");
    solo.best_lap = 61;
    EXPECT_EQ(took_result(solo), "Last run: best lap 1'01.000");
    EXPECT_EQ(took_result(std::nullopt), "");
}

TEST(QuickRaceScript, ItemsKeysAndClamps) {
    // No script at all and an empty script differ: null leaves the screen to the player, while ""
    // counts as an active script that asks for nothing. A level of -1 means that none was given.
    EXPECT_FALSE(QuickScript::parse(nullptr).active);
    const QuickScript empty = QuickScript::parse("");
    EXPECT_TRUE(empty.active);
    EXPECT_FALSE(empty.start);
    EXPECT_EQ(empty.level, -1);

    // The line holds an empty item, a bare word, a repeated key and an unknown key. None of them
    // may stop the items after it from being read.
    const QuickScript script = QuickScript::parse(
        "event=ANST0001,,car=halvik_jarl_98,level=9,laps=250,place=40,catchup=1,start,"
        "grid=arden_coupe_99:0:1/halvik_fjell_00:1:3,car=arden_coupe_99,unknown=3");
    EXPECT_TRUE(script.start);
    EXPECT_EQ(script.event, "ANST0001");
    EXPECT_EQ(script.car, "arden_coupe_99");  // a later item wins
    // Only the level is cut here, from 9 to 3. Laps and place keep their large values, so the
    // parser does not apply the limits of a custom race.
    EXPECT_EQ(script.level, 3);
    EXPECT_EQ(script.laps, 250);
    EXPECT_EQ(script.place, 40);
    EXPECT_EQ(script.catch_up, 1);
    ASSERT_EQ(script.grid.size(), 2u);
    // A grid entry is split at its colons: the label comes first and the skill is the third
    // number. Entries are divided by slashes, since commas already divide the items.
    EXPECT_EQ(script.grid[1].label, "halvik_fjell_00");
    EXPECT_EQ(script.grid[1].skill, 3);

    std::string forty = "grid=";
    for (int i = 0; i < 40; ++i) {
        forty += "car" + std::to_string(i) + "/";
    }
    // The forty cars also leave a slash at the end. Reading stops at 31 entries, and the rest are
    // dropped without an error.
    EXPECT_EQ(QuickScript::parse(forty.c_str()).grid.size(), 31u);
}

TEST(QuickRaceCustom, SummariesReadStoredValuesSafely) {
    IniDocument ini;
    // The last letter takes two bytes in UTF-8, yet one dash replaces it, so the name is cleaned
    // by character and not by byte.
    ini.set("quickrace_custom", "name", "Caf\xc3\xa9");
    ini.set("quickrace_custom", "laps", "250");
    ini.set("quickrace_custom", "opponents", "4");
    ini.set("quickrace_custom", "place", "31");
    const CustomSummary summary = custom_races::summary(ini, "quickrace_custom");
    EXPECT_EQ(summary.name, "Caf-");
    EXPECT_EQ(summary.laps, 99);
    // No opponent is stored by name, but the count of 4 still gives four labels. The place follows
    // that count: 31 is cut to 4.
    EXPECT_EQ(summary.labels.size(), 4u);
    EXPECT_EQ(summary.place, 4);
    // A missing section reads as 3 laps, the default, while a stored value that is no number gives
    // the lowest value, 1, as the cases below show.
    EXPECT_EQ(custom_races::summary(ini, "missing").laps, 3);

    const std::pair<const char*, int> laps[] = {{"0", 1}, {"1", 1}, {"x", 1}, {"42", 42}};
    for (const auto& [text, read] : laps) {
        ini.set("r", "laps", text);
        EXPECT_EQ(custom_races::summary(ini, "r").laps, read) << text;
    }
}

TEST(QuickRaceCustom, TheRecordReadsOnlyExactWordsAsOn) {
    IniDocument ini;
    ini.set("quickrace_custom", "laps", "250");
    // "MT" in capitals and "yes" are not the exact words looked for, so both settings stay off.
    // "fastest" matches and is taken.
    ini.set("quickrace_custom", "gearbox", "MT");
    ini.set("quickrace_custom", "catch_up", "yes");
    ini.set("quickrace_custom", "grid_order", "fastest");
    ini.set("quickrace_custom", "paint", "-3");
    CustomRace race;
    // The callback turns a car key into an index. It would answer 4 for any key, so the -1 below
    // shows that it does not decide when no key is stored.
    race.read(ini, "quickrace_custom", [](const std::string&) { return 4; });
    EXPECT_EQ(race.laps, 99);
    EXPECT_FALSE(race.manual);
    EXPECT_FALSE(race.catch_up);
    EXPECT_TRUE(race.fastest_first);
    EXPECT_EQ(race.paint, 0);
    EXPECT_EQ(race.car, -1);  // no key stored

    // Writing stores the words for the values that were read, so the unknown "MT" comes out as
    // "at". The car's key is passed in because the record itself holds only an index.
    race.write(ini, "out", "arden_coupe_99");
    EXPECT_EQ(ini.get_or("out", "gearbox"), "at");
    EXPECT_EQ(ini.get_or("out", "catch_up"), "off");
    EXPECT_EQ(ini.get_or("out", "car"), "arden_coupe_99");
}

TEST(QuickRaceCustom, SavedSectionsAreNumberedAndFoundByName) {
    IniDocument ini;
    EXPECT_EQ(custom_races::section_for(ini, "A"), "quickrace_race1");
    ini.set("quickrace_race2", "name", "A");
    ini.set("quickrace_race7", "name", "B");
    ini.set("quickrace_racex", "name", "C");
    // The new number is one above the highest in use, 7 + 1 = 8, and the free numbers 1 and 3 are
    // not filled. "racex" has no number and is left out of the count, but its name is still found.
    EXPECT_EQ(custom_races::section_for(ini, "New"), "quickrace_race8");
    EXPECT_EQ(custom_races::section_for(ini, "A"), "quickrace_race2");
    EXPECT_EQ(custom_races::section_for(ini, "C"), "quickrace_racex");
    EXPECT_TRUE(custom_races::remove(ini, "quickrace_race2"));
    EXPECT_FALSE(custom_races::remove(ini, "quickrace_race2"));
    // Two are left of the three that were set, so asking for the section of "New" did not create
    // one.
    ASSERT_EQ(ini.sections.size(), 2u);
    EXPECT_EQ(ini.sections[0].name, "quickrace_race7");

    ini.set("quickrace_race9", "name", "");
    ini.set("quickrace_race9", "course", "crestpark");
    ini.set("quickrace_race7", "course", "crestpark");
    ini.set("quickrace_racex", "course", "nowhere");
    const std::vector<CustomSummary> listed = custom_races::saved(ini, sample_vfs());
    ASSERT_EQ(listed.size(), 1u);  // no name, or a course the disc lacks, is not listed
    EXPECT_EQ(listed[0].section, "quickrace_race7");
}

TEST(QuickRaceLaunch, EventRequestsByKind) {
    QuickEvent single{.id = "arcade_D",
                      .code = "ANAD0001",
                      .name = "Dirt",
                      .kind = QuickEvent::single_race,
                      .car_class = "D"};
    // The choice's code differs from the event's on purpose: the request and its record both have
    // to use the chosen one.
    quick_launch::EventChoice choice{
        .code = "AHAD0001", .course = "islanddirt", .car = "arden_lark_00", .paint = 2, .level = 2};
    GameRequest request = quick_launch::event_request(single, choice);
    EXPECT_EQ(request.action, "single_race");
    EXPECT_EQ(request.code, "AHAD0001");
    EXPECT_EQ(request.record_code, "AHAD0001");
    // Class D has a name of its own, "class_dirt", while the other letters are put in lower case,
    // as "class_b" below. A vexlin choice sends no class at all.
    EXPECT_EQ(request.car_class, "class_dirt");
    EXPECT_EQ(request.course, "islanddirt");
    EXPECT_EQ(request.level, 2);
    EXPECT_EQ(request.colour, 2);
    EXPECT_TRUE(request.quick_run);
    EXPECT_EQ(request.page, "quickrace");
    single.car_class = "B";
    EXPECT_EQ(quick_launch::event_request(single, choice).car_class, "class_b");
    choice.vexlin = true;
    EXPECT_EQ(quick_launch::event_request(single, choice).car_class, "");

    const QuickEvent trial{.id = "T", .code = "T", .kind = QuickEvent::time_trial, .car = "own"};
    const QuickEvent test{.id = "L", .code = "L", .kind = QuickEvent::license_test, .car = "own"};
    // The paint of 3 belongs to the player's car. With own_car off, the event's car is driven and
    // the colour must fall back to 0.
    quick_launch::EventChoice event_car{.code = "T", .own_car = false, .paint = 3};
    request = quick_launch::event_request(trial, event_car);
    EXPECT_EQ(request.car, "own");
    EXPECT_EQ(request.colour, 0);
    EXPECT_EQ(request.action, "time_trial");
    // A licence test leaves the car empty although the event names one, and only on the vexlin
    // disc is that car passed on. A time trial names it without that flag.
    EXPECT_EQ(quick_launch::event_request(test, event_car).car, "");
    event_car.vexlin = true;
    EXPECT_EQ(quick_launch::event_request(test, event_car).car, "own");
    EXPECT_EQ(quick_launch::event_request(test, event_car).action, "go_license");
}

TEST(QuickRaceLaunch, CustomRequestsCarryTheGrid) {
    quick_launch::CustomChoice choice{.code = "ANST0001",
                                      .course = "crestpark",
                                      .laps = 1,
                                      .car = "arden_coupe_99",
                                      .catch_up = true,
                                      .opponents = {{"a", 0, "ANST0001"}, {"b", 1, "APST0001"}},
                                      .player_slot = 2};
    const GameRequest request = quick_launch::custom_request(choice);
    // The grid is sent as three lists side by side, so entry i of each describes the same
    // opponent: "b" has colour 1 and the name "APST0001".
    EXPECT_EQ(request.opponents, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(request.opponent_colours, (std::vector<int>{0, 1}));
    EXPECT_EQ(request.opponent_names, (std::vector<std::string>{"ANST0001", "APST0001"}));
    // The request has the opposite sense of the choice, so catch_up = true must arrive as false.
    EXPECT_FALSE(request.no_catch_up);
    EXPECT_FALSE(request.mod_event_flag);
    EXPECT_EQ(request.grid_position, 2);
    // Set with just two opponents, so it does not depend on how many cars there are.
    EXPECT_TRUE(request.large_field);
    EXPECT_EQ(request.level, 1);
    EXPECT_EQ(request.laps, 1);
}

/// The screen over the sample disc, driven by its test script.
class QuickRaceScreenTest : public AppTest {
protected:
    void run_script(const char* script) {
        start({sample_disc_path()});
        app->push(std::make_unique<QuickRaceScreen>(QuickScript::parse(script)));
        // The screen acts on its script while frames run, so the tests read their results only
        // after these two.
        frame();
        frame();
    }
};

TEST_F(QuickRaceScreenTest, AScriptForAnUnknownEventStaysOnTheList) {
    run_script("event=NOSUCH01,start");
    // The two are the screen the app starts with and the quick race screen, so the "start" in the
    // script had no effect. The unknown event is not remembered in the configuration either.
    EXPECT_EQ(app->screens.size(), 2u);  // no race was pushed
    EXPECT_FALSE(app->config.get("quickrace", "event"));
}

TEST_F(QuickRaceScreenTest, AScriptedCustomRaceIsSavedUnderItsName) {
    run_script(
        "page=custom,course=crestpark,laps=1,grid=arden_coupe_99:0:1/halvik_fjell_00:1:3,"
        "save=Test");
    const IniDocument saved = saved_config();
    // With nothing saved yet, the first race gets number 1. The grid of two also fixes the
    // opponent count, and each car is stored in the same form the script uses.
    EXPECT_EQ(saved.get_or("quickrace_race1", "name"), "Test");
    EXPECT_EQ(saved.get_or("quickrace_race1", "laps"), "1");
    EXPECT_EQ(saved.get_or("quickrace_race1", "opponents"), "2");
    EXPECT_EQ(saved.get_or("quickrace_race1", "opponent2"), "halvik_fjell_00:1:3");
}

/// Whether some line of the course's AI lines has points to drive along.
bool has_lines_to_drive(const Vfs& vfs, const std::string& course) {
    const std::optional<Bytes> bytes = vfs.read(course_file_path(vfs, course));
    if (!bytes) {
        return false;
    }
    const course::CourseFile file = course::CourseFile::parse(*bytes);
    // The slot is looked up first, because a course may come without AI lines, and only then is
    // its section cut out and parsed.
    if (file.find(course::slot::ai_lines) == nullptr) {
        return false;
    }
    const course::AiLines lines =
        course::AiLines::parse(file.section(*bytes, course::slot::ai_lines));
    // Lines without points count as none, and so does an empty list, for which any_of answers
    // false.
    return std::ranges::any_of(lines.lines,
                               [](const course::AiLine& line) { return !line.points.empty(); });
}

TEST_F(QuickRaceScreenTest, EveryCourseThatOffersOpponentsHasLinesForThemToDrive) {
    start({sample_disc_path()});
    const Vfs& vfs = *app->vfs;
    // The catalogue is filled by hand and without events, as the page is only asked about cars and
    // courses.
    Catalogue catalogue;
    ASSERT_TRUE(catalogue.database.load(vfs));
    auto data = std::make_shared<game::ZvData>();
    ASSERT_TRUE(data->load(menu::flow::vfs_reader(vfs)));
    catalogue.data = data;
    catalogue.add_disc_cars(vfs);
    PickerArt art;
    CarPicker picker;
    CustomRacePage page(catalogue, art, picker);
    const std::vector<LobbyCourse> courses = catalogue.custom_courses(vfs);
    page.attach(courses, false);
    for (const LobbyCourse& course : courses) {
        SCOPED_TRACE(course.id);
        // The one page is used for all courses, and each script names only the course. The
        // opponents therefore come from the page's own defaults, as they would for a player who
        // changes nothing else.
        page.apply_script(*app,
                          QuickScript::parse(strprintf("course=%s", course.id.c_str()).c_str()));
        // The race refuses computer cars on a course without lines to drive along.
        if (!page.choice(*app).opponents.empty()) {
            EXPECT_TRUE(has_lines_to_drive(vfs, course.id));
        }
    }
    // The paddock's grid has four places; the rest of the default five start behind them.
    page.apply_script(*app, QuickScript::parse("course=paddock"));
    EXPECT_EQ(page.choice(*app).opponents.size(), 5u);
}

TEST_F(QuickRaceScreenTest, ASavedRaceIsReopenedByNameAndDeletedOnTheSecondPress) {
    // The script has no "start", so it saves the race without leaving the screen. The second
    // screen then opens on top of the first and finds the race by its name.
    run_script("page=custom,course=crestpark,laps=2,save=Test");
    app->push(std::make_unique<QuickRaceScreen>(QuickScript::parse("race=Test")));
    frame();
    frame();
    press(PadButton::Up);  // from "Start race" to "Delete race", which only a saved race has
    press(PadButton::Cross);
    EXPECT_TRUE(app->config.find("quickrace_race1"));  // the first press only arms it
    // No other button comes between the two presses, so the delete entry is still armed.
    press(PadButton::Cross);
    EXPECT_FALSE(app->config.find("quickrace_race1"));
    // The section has to be gone from the stored configuration too, or the race would be back at
    // the next start. The working race in quickrace_custom is a separate section and stays.
    EXPECT_FALSE(saved_config().find("quickrace_race1"));
    EXPECT_TRUE(saved_config().find("quickrace_custom"));
}

}  // namespace
}  // namespace trov::test
