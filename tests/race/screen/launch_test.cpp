/*
 * Checks how a launch is put together from a debug preset, a menu's request or a replay, before
 * any race is built. parse_preset turns the text into options, and Launch lists the disc's courses
 * and cars and then resolves names, events, opponents and driving aids against them. Menu tests
 * fill launch.request, call list_entries and then resolve_launch, in that order. The rest covers
 * the inputs a script or pad gives the car, the dirt course lookup, and the way OwnLaunch returns
 * a launch to its own values after a replay.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/maths/random.h"
#include "race/screen/drive/drivers.h"
#include "race/screen/launch/race_entries.h"
#include "race/screen/race_screen.h"
#include "tests/race/screen/sample_race.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;

TEST(DebugPreset, WithoutTheVariableEverythingKeepsItsDefault) {
    const DebugPreset preset = parse_preset(std::nullopt);
    // Tells an unset variable from a text that merely changes nothing, as every option also has a
    // default.
    EXPECT_FALSE(preset.present);
    EXPECT_TRUE(preset.hud && preset.sheen && preset.ghost && preset.music);
    EXPECT_EQ(preset.cam, -1);
    EXPECT_EQ(preset.retry, -1.0);
    EXPECT_EQ(preset.prize, -1);
    EXPECT_EQ(preset.rmode, -1);
    EXPECT_EQ(preset.lcursor, -1.0f);
    // The suffix matters in a comparison for equality: a float holding 0.6 is not equal to the
    // double 0.6.
    EXPECT_EQ(preset.oyaw, 0.6f);
    EXPECT_EQ(preset.opitch, 0.25f);
    EXPECT_EQ(preset.odist, 7.0f);
    EXPECT_TRUE(preset.course.empty() && preset.car.empty());
    EXPECT_EQ(preset.warp, 0);
}

TEST(Launch, AMenuOrTheOnlineSessionNamesTheRaceAndLeavesThePresetAsItWasRead) {
    // names_race says whether the race is already settled. A bare launch leaves that to the
    // selection page; a course in the preset, a menu or the online session settles it.
    Launch bare(parse_preset(std::nullopt));
    EXPECT_EQ(bare.kind(), LaunchKind::select_page);
    EXPECT_FALSE(bare.names_race()) << "the selection page chooses";
    EXPECT_TRUE(Launch(parse_preset("course=crestpark")).names_race());

    for (const LaunchKind kind : {LaunchKind::menu, LaunchKind::online}) {
        Launch launched(parse_preset(std::nullopt));
        // Changes the kind of launch but not the preset, so code asking whether a preset was given
        // still gets no for an answer.
        launched.launched_by(kind);
        EXPECT_TRUE(launched.names_race());
        EXPECT_FALSE(launched.preset().present) << "TROV_RACE is still unset";
    }
}

TEST(DebugPreset, ReadsItemsAsTheyStand) {
    // Each item tries one form: an empty value, an unknown key, a key without an equals sign and a
    // number that cannot be read. None of them stops the reading, since warp, which stands behind
    // foo and bar, still arrives as 200.5.
    const DebugPreset preset = parse_preset("hud=0,course=,cam=2,foo=1,bar,warp=200.5,laps=x");
    EXPECT_TRUE(preset.present);
    EXPECT_FALSE(preset.hud);
    EXPECT_TRUE(preset.course.empty());
    EXPECT_EQ(preset.cam, 2);
    EXPECT_EQ(preset.warp, 200.5);
    EXPECT_EQ(preset.laps, 0);  // not a number
}

TEST(DebugPreset, OnlyAZeroSwitchesOff) {
    struct Case {
        const char* text;
        bool manual;
    };
    // The value is compared as text, not as a number: 00 and an empty value both leave the option
    // on. When a key comes twice the later item holds, so mt=0,mt=1 ends switched on.
    for (const Case& c : {Case{"mt=", true}, Case{"mt=00", true}, Case{"mt=0", false},
                          Case{"mt=1", true}, Case{"mt=0,mt=1", true}}) {
        EXPECT_EQ(parse_preset(c.text).mt, c.manual) << c.text;
    }
}

// A selection within the pause or the replay options makes no sense with the pause closed, so
// these keys open it as well. The replay mode key does not.
TEST(DebugPreset, PauseSelectionAndReplayOptionsOpenThePause) {
    const DebugPreset selected = parse_preset("pause_sel=3");
    EXPECT_TRUE(selected.pause);
    EXPECT_EQ(selected.pause_sel, 3);
    EXPECT_TRUE(parse_preset("ropts=1").pause);
    EXPECT_FALSE(parse_preset("rmode=1").pause);
}

TEST(Script, TheLastItemOfAKeyWhoseTimeHasComeHolds) {
    // Items have the form key:value@time and are split by semicolons. bad@1 has no value and
    // steer1@3 no colon, so both are passed over: the steering is still -0.5 at 4, although
    // steer1@3 would have been due.
    const char* script = "thr:1@0;steer:-0.5@2;thr:0@4;brk:1@4;bad@1;steer1@3;rev:1@6";
    struct Case {
        double at;
        float steer, throttle, brake;
        bool reverse;
    };
    // An item holds from its own time on, that moment included, until another of its key takes
    // over. At 2.5 the throttle is still the 1 set at 0; at exactly 4 it has gone to 0 and the
    // brake to 1; at 7 the brake still holds and reverse has joined it.
    for (const Case& c : {Case{0, 0, 1, 0, false}, Case{2.5, -0.5f, 1, 0, false},
                          Case{4, -0.5f, 0, 1, false}, Case{7, -0.5f, 0, 1, true}}) {
        // Reverse comes back through a reference and not within the inputs, so each case starts it
        // afresh.
        bool reverse = false;
        const sim::ControlInputs inputs = scripted_inputs(script, c.at, false, reverse);
        EXPECT_EQ(inputs.steer, c.steer) << c.at;
        EXPECT_EQ(inputs.throttle, c.throttle) << c.at;
        EXPECT_EQ(inputs.brake, c.brake) << c.at;
        EXPECT_EQ(reverse, c.reverse) << c.at;
        EXPECT_EQ(inputs.steer_kind, sim::kSteerStick);
        EXPECT_FALSE(inputs.automatic);
    }
}

TEST(Drivers, AutoAndNeutralRunsGiveTheCarNoPad) {
    Drivers drivers;
    PadState pad;
    // A pressed button shows that the pad is really left out of an automatic run, rather than just
    // being idle.
    pad.press(PadButton::Cross);
    const TickInputs automatic = drivers.player_inputs(pad, parse_preset("auto=1"), false, 1.0);
    EXPECT_TRUE(automatic.neutral);
    EXPECT_EQ(automatic.pad, nullptr);
    EXPECT_EQ(automatic.inputs.throttle, 0);
    const TickInputs driven = drivers.player_inputs(pad, parse_preset(std::nullopt), false, 1.0);
    EXPECT_FALSE(driven.neutral);
    // The result points at the caller's own pad and not at a copy, so the pad has to outlive it.
    EXPECT_EQ(driven.pad, &pad);
    // Both calls passed 1.0, and the clock counts the automatic one too: a script keeps its time
    // whoever drives.
    EXPECT_EQ(drivers.script_clock(), 2.0);
}

TEST(Launch, ListsWhatTheDiscCanRace) {
    const Launch launch = SampleRace::launch("course=harbour");
    // Both lists must hold something, or the sorting check and the loop below would pass without
    // testing anything.
    ASSERT_FALSE(launch.courses.empty());
    ASSERT_FALSE(launch.cars.empty());
    EXPECT_EQ(launch.course()->name, "harbour");
    EXPECT_TRUE(std::ranges::is_sorted(launch.cars, {}, &CarEntry::label));
    // Courses whose names begin with L_ are kept out of the list that is offered.
    for (const CourseEntry& course : launch.courses) {
        EXPECT_FALSE(course.name.starts_with("L_"));
    }
}

TEST(Launch, UnknownNamesFallBackToTheFirstEntries) {
    // A name that is not in the lists leaves the index at 0 and gives no player source; it is not
    // an error.
    const Launch unknown = SampleRace::launch("course=nowhere,car=no_such_car");
    EXPECT_EQ(unknown.course_index, 0);
    EXPECT_EQ(unknown.car_index, 0);
    EXPECT_FALSE(unknown.player_source);
    // Here neither a course nor a car is named, which is a different case from naming an unknown
    // one. The laps are still taken.
    const Launch fallback = SampleRace::launch("laps=2");
    EXPECT_EQ(fallback.course()->name, "crestpark");
    EXPECT_EQ(fallback.car()->id, "arden_coupe_99");
    EXPECT_EQ(fallback.laps, 2);
}

TEST(Launch, AnEventThatListsEnoughCarsKeepsThem) {
    const Launch launch = SampleRace::launch("event=ANST0001");
    EXPECT_EQ(launch.event_id, "ANST0001");
    const data::Event* event = SampleRace::database().event("ANST0001");
    ASSERT_NE(event, nullptr);
    // The condition this test rests on: event->cars counts the player, so cars - 1 entries fill
    // the grid and none has to be drawn.
    ASSERT_GE(static_cast<int>(event->entries.size()), event->cars - 1);
    // Empty means that the event's own entries are used, not that there are no opponents.
    EXPECT_TRUE(launch.opponent_ids.empty());
}

TEST(Launch, ATimeTrialEventNamesItsCourseAndCar) {
    const Launch launch = SampleRace::launch("tt_event=M400");
    EXPECT_EQ(launch.time_trial_event, "M400");
    // M400 comes in through the time trial key but is a machine test, timed from the go and of
    // kind 1. The event also supplies the course and the car, which the preset does not name.
    EXPECT_TRUE(launch.go_timing);
    EXPECT_EQ(launch.machine_test_kind, 1);
    EXPECT_EQ(launch.course()->name, "testcourse");
    ASSERT_TRUE(launch.player_source);
}

TEST(Launch, ThePageIsTitledByTheRunItDrives) {
    // The same key leads to two titles: tt_event gives LICENSE for a licence test and TIME TRIAL
    // for a machine test. A second player turns the same event from ARCADE into 2P BATTLE.
    const std::pair<const char*, const char*> cases[] = {
        {"course=crestpark", "TIME TRIAL"},   {"course=crestpark,event=ANST0001", "ARCADE"},
        {"event=ANST0001,p2=1", "2P BATTLE"}, {"tt_event=L0B0001", "LICENSE"},
        {"tt_event=M400", "TIME TRIAL"},
    };
    for (const auto& [preset, title] : cases) {
        EXPECT_EQ(drive_title(SampleRace::launch(preset)), title) << preset;
    }
}

TEST(MenuLaunch, OnlyRaceModesOfAGameAreTaken) {
    menu::flow::GameRequest request;
    request.action = "go_race";
    // The kind has not been touched yet, so a new request already counts as a game.
    EXPECT_TRUE(is_race_request(request));
    request.kind = menu::flow::GameRequest::Kind::movie;
    EXPECT_FALSE(is_race_request(request));
    request.kind = menu::flow::GameRequest::Kind::game;
    request.action = "online_battle";
    EXPECT_FALSE(is_race_request(request));
    // The action has to match as a whole: go_races begins with a known mode and is still refused.
    request.action = "go_races";
    EXPECT_FALSE(is_race_request(request));
}

TEST(MenuLaunch, ATimeTrialCourseNamesItsEvent) {
    menu::flow::GameRequest request;
    request.code = "ANST0001";
    // The two digits go into the event code, so tt12 becomes AT120001 in place of the code the
    // request carries. With three digits, as in tt123, the course is not taken for a time trial
    // and the request's code stays.
    request.course = "tt12";
    EXPECT_EQ(effective_event_code(request), "AT120001");
    request.course = "tt123";
    EXPECT_EQ(effective_event_code(request), "ANST0001");
}

TEST(MenuLaunch, MissingCoursesAndCarsFallBack) {
    Launch launch(parse_preset(std::nullopt));
    launch.from_menu = true;
    launch.request.action = "single_race";
    // A menu's request may name things the disc does not have. The launch then falls back to the
    // same course and car as a preset that names neither, so there is something to drive.
    launch.request.course = "no_such_course";
    launch.request.car = "no_such_car";
    launch.list_entries(SampleRace::database(), SampleRace::vfs());
    GameRandom random;
    launch.resolve_launch(SampleRace::database(), SampleRace::vfs(), IniDocument{}, random);
    EXPECT_EQ(launch.course()->name, "crestpark");
    EXPECT_EQ(launch.car()->id, "arden_coupe_99");
    // The aids come from the menu's request and count as settled.
    EXPECT_TRUE(launch.aids_fixed);
    EXPECT_TRUE(launch.event_id.empty());
}

TEST(MenuLaunch, AnEventRaceTakesItsCourseAndCode) {
    Launch launch(parse_preset(std::nullopt));
    launch.from_menu = true;
    launch.request.action = "go_race";
    launch.request.code = "ANAD0001";
    // Level 1 lies between none and all: it gives traction control but not stability management,
    // as the two checks below show. Transmission 1 means manual.
    launch.request.assist_level = 1;
    launch.request.transmission = 1;
    launch.list_entries(SampleRace::database(), SampleRace::vfs());
    GameRandom random;
    launch.resolve_launch(SampleRace::database(), SampleRace::vfs(), IniDocument{}, random);
    EXPECT_EQ(launch.event_id, "ANAD0001");
    // The request names no course, so this one can only have come from the event.
    EXPECT_EQ(launch.course()->name, "islanddirt");
    EXPECT_FALSE(launch.fixed_asm);
    EXPECT_TRUE(launch.fixed_tcs);
    EXPECT_TRUE(launch.plan.mt);
}

/// A menu's request of that mode and event code, resolved against the sample disc.
Launch menu_launch(const std::string& mode, const std::string& code,
                   const std::function<void(menu::flow::GameRequest&)>& more = {}) {
    Launch launch(parse_preset(std::nullopt));
    launch.from_menu = true;
    launch.request.action = mode;
    launch.request.code = code;
    // Runs after the mode and code are set, so it may override them, and before anything is
    // resolved, so what it sets is taken into account. Calling an empty function would throw,
    // hence the test.
    if (more) {
        more(launch.request);
    }
    launch.list_entries(SampleRace::database(), SampleRace::vfs());
    GameRandom random;
    launch.resolve_launch(SampleRace::database(), SampleRace::vfs(), IniDocument{}, random);
    return launch;
}

TEST(MenuLaunch, AnAttractDemonstrationDrivesTheFirstCarItDraws) {
    const data::Event& event = *SampleRace::database().event("ANST0001");
    const Launch demo = menu_launch("attract_demo", "ANST0001",
                                    [](menu::flow::GameRequest& r) { r.attract_time_limit = 30; });
    EXPECT_TRUE(demo.attract_demo);
    EXPECT_FALSE(demo.career_preview);
    EXPECT_EQ(demo.event_id, "ANST0001");
    EXPECT_EQ(demo.demo_time_limit, 30);
    EXPECT_TRUE(demo.plan.auto_drive);
    EXPECT_FALSE(demo.plan.hud);
    EXPECT_EQ(demo.plan.cam, 5);
    // One more car than the event's opponents, the first of them the demonstration's own.
    EXPECT_EQ(static_cast<int>(demo.opponent_ids.size()), event.cars - 1);
    ASSERT_TRUE(demo.player_source);
    EXPECT_EQ(demo.player_source->label, demo.demo_car);

    // With a car named in the request nothing is drawn for the player, but the opponents still
    // number cars - 1.
    const Launch named = menu_launch("go_preview", "ANST0001",
                                     [](menu::flow::GameRequest& r) { r.car = "halvik_jarl_98"; });
    EXPECT_TRUE(named.career_preview);
    EXPECT_EQ(named.plan.car, "halvik_jarl_98");
    EXPECT_EQ(named.player_paint, -1) << "a named car comes in no colour of the event's";
    EXPECT_FALSE(named.demo_own_car);
    EXPECT_EQ(static_cast<int>(named.opponent_ids.size()), event.cars - 1);
}

TEST(MenuLaunch, ModesSetTheirOwnRules) {
    const Launch trial = menu_launch("time_trial", "AT010001");
    EXPECT_EQ(trial.laps, 1);
    EXPECT_EQ(trial.time_trial_event, "AT010001");
    EXPECT_TRUE(trial.license_event.empty());

    // M400, M1000 and MMAX stand for kinds 1, 2 and 3. MMAX_none matches none of them in full and
    // so gets 1, not the 3 of the code it begins with.
    const Launch top_speed = menu_launch("go_machine_test", "MMAX_none");
    EXPECT_EQ(top_speed.machine_test_kind, 1) << "without a known code, the first kind";
    EXPECT_EQ(menu_launch("go_machine_test", "MMAX").machine_test_kind, 3);
    EXPECT_EQ(menu_launch("go_machine_test", "M1000").machine_test_kind, 2);
    EXPECT_TRUE(top_speed.go_timing);

    const Launch race = menu_launch("single_race", "ANST0001");
    const data::Event& event = *SampleRace::database().event("ANST0001");
    EXPECT_EQ(static_cast<int>(race.opponent_ids.size()), event.cars - 1) << "drawn from its pool";
    // Colours and ids are parallel lists, where one index means one car, so their lengths must
    // agree.
    EXPECT_EQ(race.opponent_colors.size(), race.opponent_ids.size());

    const Launch paced = menu_launch("go_license", "ANST0001",
                                     [](menu::flow::GameRequest& r) { r.lead_car = true; });
    EXPECT_TRUE(paced.license_pace_car);
    // The next line reads the first opponent, so the list must not be empty. The index 2 there
    // counts from zero and means the third entry.
    ASSERT_EQ(paced.opponent_ids.size(), 1u);
    EXPECT_EQ(paced.opponent_ids[0], event.entries[2]) << "the event's third car leads";
}

TEST(MenuLaunch, ABattleResolvesTheSecondPlayersCar) {
    // The second player has a part of the request to itself, and each field of it must arrive in
    // the launch separately from the first player's.
    const Launch battle = menu_launch("two_player_battle", "A2P0001", [](auto& r) {
        r.second.car = "halvik_jarl_98";
        r.second.colour = 3;
        r.second.transmission = 1;
    });
    EXPECT_TRUE(battle.split_screen);
    EXPECT_EQ(battle.event_id, "A2P0001");
    EXPECT_EQ(battle.plan.car2, "halvik_jarl_98");
    EXPECT_EQ(battle.second_paint, 3);
    EXPECT_TRUE(battle.second_manual);
}

TEST(MenuLaunch, ALicenceTestDrivesItsOwnCarAndADemonstrationTheRecordedOne) {
    const data::CarDatabase& database = SampleRace::database();
    const data::Event& test = *database.event("L0B0001");
    // Builds its launch without menu_launch, because the demonstration's name belongs to the
    // launch, while that helper's callback only gets to see the request.
    const auto licence = [&](const std::string& demo) {
        Launch launch(parse_preset(std::nullopt));
        launch.from_menu = true;
        launch.request.action = "go_license";
        launch.request.code = "L0B0001";
        launch.demo_name = demo;
        launch.list_entries(database, SampleRace::vfs());
        GameRandom random;
        launch.resolve_launch(database, SampleRace::vfs(), IniDocument{}, random);
        return launch;
    };

    const Launch driven = licence("");
    EXPECT_EQ(driven.license_event, "L0B0001");
    ASSERT_TRUE(driven.player_source);
    EXPECT_EQ(driven.player_source->label, test.entries.front());
    EXPECT_FALSE(driven.player_source->parts) << "the test's car comes as the disc has it";

    // The demonstration's car is the one its recording holds, fitted and set up as recorded.
    const Launch shown = licence("L0B0001");
    ASSERT_TRUE(shown.player_source);
    ASSERT_TRUE(shown.player_source->parts);
    EXPECT_TRUE(shown.player_source->settings);
    // The recording names its own car, which need not be the test's first entry; it must only be
    // one the database knows.
    EXPECT_NE(database.car(shown.player_source->label), nullptr);
    EXPECT_EQ(shown.player_source->tire, -1);
}

TEST(CourseList, ADirtCourseIsTheOneTheDatabaseGivesTheDirtSurface) {
    const data::CarDatabase& database = SampleRace::database();
    EXPECT_TRUE(is_dirt_course(database, "islanddirt"));
    EXPECT_FALSE(is_dirt_course(database, "crestpark"));
    // A course missing from the database is simply not a dirt course.
    EXPECT_FALSE(is_dirt_course(database, "nowhere"));

    // A course listed twice is what its last entry says.
    data::CarDatabase twice;
    // Surface 2 is dirt and 0 is not. With the dirt entry first the answer is no, and after the
    // swap below it is yes, so the order decides and not whether a dirt entry exists.
    twice.courses = {{.label = "loop", .name = "Loop", .surface = 2},
                     {.label = "loop", .name = "Loop", .surface = 0}};
    EXPECT_FALSE(is_dirt_course(twice, "loop"));
    std::swap(twice.courses[0], twice.courses[1]);
    EXPECT_TRUE(is_dirt_course(twice, "loop"));
}

TEST(OwnLaunch, AReplayTakesTheCarsAndTheNextStartGetsTheLaunchsOwnBack) {
    Launch launch{parse_preset("course=crestpark,paint=2")};
    launch.event_id = "ANST0001";
    launch.opponent_ids = {"a", "b"};
    launch.opponent_colors = {1, 2};
    launch.opponent_paints = {0, -1};
    launch.opponent_names = {"ANST0001", "ANST0001"};
    // Must be taken before the replay touches the launch, since restore can only give back what
    // was there at this moment.
    const OwnLaunch own = OwnLaunch::of(launch);

    race::Replay replay;
    replay.model = "halvik_jarl";
    replay.wheel = "rim7";
    replay.second_car = "arden_wren";
    std::string model_override;
    // The replay's second car brings the split screen with it. The model does not go into the
    // launch but comes back through the last argument.
    take_replay_launch(replay, launch, model_override);
    EXPECT_EQ(model_override, "halvik_jarl");
    EXPECT_TRUE(launch.split_screen);
    EXPECT_EQ(launch.plan.car2, "arden_wren");
    EXPECT_EQ(launch.request.wheel, "rim7");
    // What the playback takes over of the field, as a watched replay leaves it.
    launch.event_id = "OTHER";
    launch.opponent_ids = {"c"};
    launch.opponent_colors = {9};
    launch.opponent_paints = {3};
    launch.opponent_names.clear();
    // The preset gave 2, so this shows that restore also undoes a change to the plan.
    launch.plan.paint = 5;

    own.restore(launch);
    EXPECT_EQ(launch.event_id, "ANST0001");
    EXPECT_EQ(launch.opponent_ids, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(launch.opponent_colors, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(launch.opponent_paints, (std::vector<std::int32_t>{0, -1}));
    EXPECT_EQ(launch.opponent_names.size(), 2u);
    // Values that were unset at the start must be cleared again, or the next race would start with
    // the replay's second car and wheel.
    EXPECT_FALSE(launch.split_screen);
    EXPECT_TRUE(launch.plan.car2.empty());
    EXPECT_TRUE(launch.request.wheel.empty());
    EXPECT_EQ(launch.plan.paint, 2);
}

}  // namespace
}  // namespace trov::race_screen
