/*
 * Plays career races through the calls that the menus make: on_event chooses and enters a race,
 * prepare_request fills in the request, on_result books the outcome, and next_request hands out a
 * championship's next round. No race is driven; fake_race_result turns a request into a won
 * result, which some tests alter before posting it. The outcome is read from the session's state,
 * the save file's text, the log and the queue of shows, which next_presentation opens one by one.
 * The order matters, since entering the race sets up the state that prepare_request reads.
 */
#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "game/data/zv_data.h"
#include "menu/career/actions/career_events.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/hooks/career_hooks.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/races/career_races.h"
#include "menu/career/races/career_records.h"
#include "menu/career/races/career_results.h"
#include "menu/career/saves/session_runs.h"
#include "menu/career/zv_mode_session.h"
#include "tests/game/sample_career_data.h"
#include "tests/menu/career/sample_career.h"
#include "tests/support/log_capture.h"

namespace trov::game::zv_menu {
namespace {

using Kind = menu::flow::MenuEvent::Kind;
using menu::flow::GameRequest;
using testing::HasSubstr;
using testing::Not;

class CareerRaces : public testing::Test {
protected:
    CareerRaces() {
        // The variable belongs to the whole process. One left set would add a trophy page to a
        // race's shows, so it is cleared before the career starts, and again in the destructor for
        // the test that sets it.
        unset_env("TROV_ZVMODE_FAKE_TROPHY");
        session = &career.start();
    }

    ~CareerRaces() override { unset_env("TROV_ZVMODE_FAKE_TROPHY"); }

    // A failed ASSERT here leaves this helper but not the test that called it. Called again, it
    // buys one more car and rides garage car 0 as before.
    void ride_first_dealer_car() {
        session->mode.state.credits = 1'000'000;
        const std::string& code = session->mode.data->catalog.dealer_cars.front().label;
        ASSERT_GE(session->mode.garage.buy_car(code, 0), 0);
        session->mode.garage.ride(0);
    }

    void send(Kind kind, std::string action, std::string item = "i") {
        std::vector<std::string> messages;
        on_event({kind, std::move(action), "r", std::move(item)}, messages);
    }

    /// Enters the race as the disc's pages do and has it won at once.
    GameRequest race() {
        send(Kind::finished, "go_race");
        // The request carries no race code: prepare_request takes the race from what the events
        // before it left in the session.
        GameRequest request;
        request.action = "go_race";
        prepare_request(request);
        on_result(fake_race_result(request));
        return request;
    }

    // Gives an empty text while no save file exists, so a test can also check that nothing has
    // been written yet.
    std::string saved() { return read_host_text(session->save_path).value_or(""); }

    test::SampleCareer career;
    ZvModeSession* session = nullptr;
};

TEST_F(CareerRaces, AWonRaceIsPaidCountedAndSaved) {
    ride_first_dealer_car();
    send(Kind::item_run, "set_race_code", "G_e_sun_0001");
    // Read after the car was bought, so that the difference at the end is the race's pay alone.
    const std::int64_t credits = session->mode.state.credits;
    const test::LogCapture log;
    const GameRequest request = race();
    EXPECT_EQ(request.code, "G_e_sun_0001");
    EXPECT_EQ(request.record_code, "G_e_sun_0001");
    EXPECT_EQ(request.car, session->mode.state.garage[0].code);
    EXPECT_TRUE(request.parts && request.setup);
    EXPECT_TRUE(request.has_condition);
    EXPECT_EQ(request.garage_index, 0);
    EXPECT_FALSE(request.opponents.empty());
    ASSERT_TRUE(menu_state().last_request);
    EXPECT_EQ(menu_state().last_request->code, "G_e_sun_0001");

    EXPECT_THAT(log.text(), HasSubstr("vi vedu: finished 1: "));
    EXPECT_GT(session->mode.state.credits, credits);
    // What the race paid is shown, counting up into the credits.
    ASSERT_EQ(menu_state().shows.size(), 1u);
    EXPECT_EQ(menu_state().shows[0].page, "zvmode_mini");
    EXPECT_EQ(menu_state().shows[0].money, session->mode.state.credits - credits);
    EXPECT_GT(session->mode.state.garage[0].condition.distance, 0);
    const std::string text = saved();
    EXPECT_THAT(text, HasSubstr("race G_e_sun_0001 0\n"));
    EXPECT_THAT(text, HasSubstr("wins 1\n"));
    EXPECT_THAT(text, HasSubstr("day 2\n"));
    EXPECT_FALSE(next_request());
}

TEST_F(CareerRaces, EveryPaidPlaceOfTheSampleCareerShowsItsPrize) {
    const ZvMode& mode = session->mode;
    int paid = 0;
    for (const RaceSeries& series : mode.data->catalog.series) {
        for (const std::string& code : series.events) {
            const std::optional<EventRules> rules = mode.entry.rules(code);
            ASSERT_TRUE(rules) << code;
            // Places count from zero here, as they index the prize table: place 0 is the winner's.
            for (int place = 0; place < 6; ++place) {
                const std::int64_t money = rules->prize_money[static_cast<std::size_t>(place)];
                if (money > 0) {
                    ++paid;
                    EXPECT_TRUE(race_prize_show(mode, code, place, money)) << code << " " << place;
                }
            }
        }
    }
    // Without this the test would also pass on a catalog with no paid place, where the check
    // inside the loops is not reached.
    EXPECT_GT(paid, 0);
}

TEST_F(CareerRaces, AChampionshipRunsItsRoundsOneAfterAnother) {
    ride_first_dealer_car();
    // The code names the championship, not a race; choosing it moves the session's event to the
    // first round, G_e_spr_0501.
    send(Kind::item_run, "set_race_code_champ", "G_e_spr_0500");
    EXPECT_EQ(session->event, "G_e_spr_0501");
    const test::LogCapture log;
    // race() has already booked the first round, so the loop starts with the second. The code is
    // added before the round number is checked: with two codes in the list, the round must be 2.
    std::vector<std::string> codes = {race().code};
    while (std::optional<GameRequest> round = next_request()) {
        codes.push_back(round->code);
        EXPECT_EQ(round->round, static_cast<int>(codes.size()));
        on_result(fake_race_result(*round));
    }
    EXPECT_THAT(codes, testing::ElementsAre("G_e_spr_0501", "G_e_spr_0502", "G_e_spr_0503"));
    EXPECT_THAT(log.text(), HasSubstr("vi vedu: Champion! bonus "));
    EXPECT_FALSE(session->mode.state.championship.in_progress());
    // The leading newline ties the match to the start of a line, so "champ " inside another line
    // does not count.
    EXPECT_THAT(saved(), Not(HasSubstr("\nchamp ")));
    bool trophy = false;
    for (const Show& show : menu_state().shows) {
        trophy = trophy || show.page == "trophy_get";
    }
    EXPECT_TRUE(trophy);
}

TEST_F(CareerRaces, TheTitleRoundsPagesEachCountFromWhatThePlayerHadBeforeIt) {
    ride_first_dealer_car();
    send(Kind::item_run, "set_race_code_champ", "G_e_spr_0500");
    race();
    std::optional<GameRequest> round = next_request();
    std::int64_t before = session->mode.state.credits;
    while (round) {
        // Taken before the result is booked, and the shows are cleared with it. After the loop
        // `before` is what the player had ahead of the last round, and the queue holds that
        // round's pages alone.
        before = session->mode.state.credits;
        menu_state().shows.clear();
        on_result(fake_race_result(*round));
        round = next_request();
    }
    ASSERT_GT(session->mode.state.trophies, 0);
    // Each page is opened one frame into its count, so the count has been given its start.
    set_env("TROV_ZVMODE_PRIZE_FRAME", "1");
    std::vector<std::string> pages;
    std::int64_t had = before;
    // Opening a page moves it from the queue to menu_state().show. If the player had 1,000 and the
    // round paid 500, the first page counts from 1,000 to 1,500 and the trophy page must start at
    // 1,500.
    while (next_presentation()) {
        const Show& show = *menu_state().show;
        if (show.page != "zvmode_mini" && show.page != "trophy_get") {
            continue;
        }
        pages.push_back(show.page);
        EXPECT_EQ(show.count_up.shown, had) << show.page;
        EXPECT_EQ(show.count_up.target, had + show.money) << show.page;
        had += show.money;
    }
    unset_env("TROV_ZVMODE_PRIZE_FRAME");
    EXPECT_THAT(pages, testing::ElementsAre("zvmode_mini", "trophy_get"));
    // The pages' sums add up to the credits booked, so no money is shown twice or left out.
    EXPECT_EQ(had, session->mode.state.credits);
}

TEST_F(CareerRaces, AChampionshipsLastRoundShowsItsPrizeAndATrophyOnlyWhenWon) {
    struct Case {
        int place;  ///< of every round, 1 first
        std::vector<std::string> pages;
        const char* standing;  ///< the place on points that the end's page tells
    };
    // Third in every round behind the same two opponents; second behind one; won, and with it the
    // series' prize car. A title lost on points has a page that tells where the player ended.
    const Case cases[] = {{3, {"zvmode_mini", "championship_over"}, "3rd"},
                          {2, {"zvmode_mini", "championship_over"}, "2nd"},
                          {1, {"zvmode_mini", "trophy_get", "car_get"}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        ride_first_dealer_car();
        send(Kind::item_run, "set_race_code_champ", "G_e_spr_0500");
        // Does by hand what race() does, because the place has to be changed between making the
        // result and booking it.
        send(Kind::finished, "go_race");
        GameRequest request;
        request.action = "go_race";
        prepare_request(request);
        std::optional<GameRequest> round = request;
        while (round) {
            menu::flow::GameResult result = fake_race_result(*round);
            result.position = c.place;
            // Cleared before each round is booked, so the pages collected after the loop are those
            // of the last round.
            menu_state().shows.clear();
            on_result(result);
            round = next_request();
        }
        std::vector<std::string> pages;
        std::string standing;
        for (const Show& show : menu_state().shows) {
            pages.push_back(show.page);
            if (show.page == "championship_over") {
                // Stays empty when the title is won, since no such page is queued then; the last
                // case expects just that.
                standing = show.rank_text;
            }
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(standing, c.standing);
        menu_state().shows.clear();
    }
}

TEST_F(CareerRaces, ARoundLeftBeforeTheStartAbandonsTheChampionship) {
    ride_first_dealer_car();
    send(Kind::item_run, "set_race_code_champ", "G_e_spr_0500");
    send(Kind::finished, "go_race");
    ASSERT_TRUE(session->mode.state.championship.in_progress());
    GameRequest request;
    request.action = "go_race";
    prepare_request(request);
    menu::flow::GameResult result = fake_race_result(request);
    // The rest of the result still says that the race was won, so this flag alone makes the
    // booking abandon the championship.
    result.started = false;
    const test::LogCapture log;
    on_result(result);
    EXPECT_THAT(log.text(), HasSubstr("vi vedu: championship abandoned"));
    EXPECT_FALSE(session->mode.state.championship.in_progress());
    EXPECT_FALSE(next_request());
}

TEST_F(CareerRaces, LicenceTestsAreJudgedAndMayCarryACard) {
    const test::LogCapture log;
    // Plays L0B0001 to L0B0008 without buying a car: prepare_request must supply one for each
    // test. The licence is checked once all eight have been passed.
    for (int test = 1; test <= 8; ++test) {
        GameRequest request;
        request.action = "go_license";
        request.code = "L0B000" + std::to_string(test);
        prepare_request(request);
        EXPECT_FALSE(request.car.empty()) << request.code;
        on_result(fake_race_result(request));
    }
    EXPECT_THAT(log.text(), HasSubstr("vi vedu: license test: gold"));
    EXPECT_TRUE(session->mode.licenses.license_held(0));
    bool card = false;
    for (const Show& show : menu_state().shows) {
        if (show.page == "license_get") {
            card = true;
            EXPECT_EQ(show.model, "menu/lic_b.prm");
            EXPECT_THAT(show.layers, testing::ElementsAre("b_mess0"));
        }
    }
    EXPECT_TRUE(card);
}

TEST_F(CareerRaces, DirtIsCappedAndAFakeTrophyMayBeAsked) {
    ride_first_dealer_car();
    send(Kind::item_run, "set_race_code", "G_e_sun_0001");
    set_env("TROV_ZVMODE_FAKE_TROPHY", "12:5000");
    GameRequest request;
    request.action = "go_race";
    prepare_request(request);
    menu::flow::GameResult result = fake_race_result(request);
    // Far above the cap: the car must end at 0.8, not at 3.0.
    result.dirt = 3.0;
    on_result(result);
    EXPECT_EQ(session->mode.state.garage[0].condition.dirt, 0.8f);
    ASSERT_FALSE(menu_state().shows.empty());
    // The fake trophy is queued behind the race's own pages, hence the last show. Its money is the
    // part of the variable after the colon.
    const Show& trophy = menu_state().shows.back();
    EXPECT_EQ(trophy.page, "trophy_get");
    EXPECT_EQ(trophy.model, "menu/champ_09.prm");
    EXPECT_EQ(trophy.money, 5000);
    EXPECT_EQ(trophy.count_up.delay, 360);
}

TEST_F(CareerRaces, PresentationsComeOneAtATime) {
    EXPECT_FALSE(next_presentation());
    queue_name_entry("lic:L0B0001", 0);
    Show second;
    second.control = second.page = "not_car_get";
    menu_state().shows.push_back(second);
    // Set after the name entry was queued, yet the name box shows OLD: the ranking is read when
    // the page opens, not when it is queued.
    session->mode.state.rankings["lic:L0B0001"] = {RankEntry{.time = 10, .name = "OLD"}};
    const std::optional<menu::flow::ZvModeHooks::Presentation> first = next_presentation();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, "name_entry");
    EXPECT_EQ(session->name_box.text, "OLD");
    EXPECT_EQ(menu_state().show_count, 1);
    EXPECT_EQ(saved(), "");
    // Moving on closes the name entry, and that is what writes the save: its text was empty a
    // moment ago and holds the name right after.
    const std::optional<menu::flow::ZvModeHooks::Presentation> next = next_presentation();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, "not_car_get");
    EXPECT_THAT(saved(), HasSubstr("OLD"));
    EXPECT_FALSE(next_presentation());
    EXPECT_FALSE(menu_state().show);
}

TEST_F(CareerRaces, RecordsAskForANameWhenTheyMakeTheList) {
    // A time of zero is no record: the result is -1 and no name is asked for. A listed time
    // returns its place, counted from zero.
    EXPECT_EQ(add_license_record("L0B0001", 0), -1);
    EXPECT_TRUE(menu_state().shows.empty());
    EXPECT_EQ(add_license_record("L0B0001", 42.5), 0);
    ASSERT_EQ(menu_state().shows.size(), 1u);
    EXPECT_EQ(menu_state().shows[0].entry_key, "lic:L0B0001");
    EXPECT_EQ(add_machine_test_record("M400", 14.2), 0);
    EXPECT_EQ(session->mode.state.rankings["mt:M400"][0].car, "");
}

TEST(ShowFades, PrizeMoneyFadesInAndOutAfterTheCount) {
    Show show;
    EXPECT_EQ(remain_alpha(show, 0, 0), 0.0f);
    // Half visible at frame 30 and full by frame 90, where it stays for as long as the count has
    // not ended.
    EXPECT_EQ(remain_alpha(show, 30, 0), 0.5f);
    EXPECT_EQ(remain_alpha(show, 90, 0), 1.0f);
    show.count_done_frame = 100;
    // With the count done at frame 100 the money is still full at 161, half gone 30 frames later
    // at 191, and stays at zero long after.
    EXPECT_EQ(remain_alpha(show, 161, 0), 1.0f);
    EXPECT_EQ(remain_alpha(show, 191, 0), 0.5f);
    EXPECT_EQ(remain_alpha(show, 400, 0), 0.0f);
}

TEST_F(CareerRaces, AModEventRaceTakesItsGridAndItsPointsTable) {
    const std::shared_ptr<ZvData> data = test::sample_career_data();
    data::ModEvent event;
    event.points = {20, 15, 10};
    // The ids and the races go together by index, so XE_mod_0002 is races[1].
    event.race_ids = {"XE_mod_0001", "XE_mod_0002", "XE_mod_0003"};
    event.races.resize(3);
    event.races[0].place = 0;
    event.races[1].place = 1;
    event.races[1].grid = 1;
    event.races[2].place = 33;
    data->add_mod_event(event);
    session->mode.data = data;
    const auto request_for = [this](const char* code) {
        session->event = code;
        GameRequest request;
        request.action = "go_race";
        prepare_request(request);
        return request;
    };

    const GameRequest drawn = request_for("XE_mod_0001");
    EXPECT_FALSE(drawn.mod_event_flag);
    EXPECT_EQ(drawn.grid_position, -1);
    const GameRequest pole = request_for("XE_mod_0002");
    EXPECT_TRUE(pole.mod_event_flag);
    EXPECT_EQ(pole.grid_position, 0);
    const GameRequest last = request_for("XE_mod_0003");
    // Place 33 lies beyond the field and is brought down to the last slot. Slots count from zero
    // and the player joins the opponents, so with five opponents the last is 5.
    EXPECT_EQ(last.grid_position, static_cast<int>(last.opponents.size()));

    session->mode.state.championship.rounds = event.race_ids;
    session->mode.state.championship.series = "mod";
    EXPECT_EQ(request_for("").points_table, (std::vector<int>{20, 15, 10}));
    // The series is still "mod", so the rounds decide: with a round that is not the event's, its
    // points table no longer applies.
    session->mode.state.championship.rounds = {"G_e_sun_0001"};
    EXPECT_TRUE(request_for("").points_table.empty());
}

TEST_F(CareerRaces, ANameTypedOnTheDiscsKeyboardIsStoredInTheSave) {
    session->mode.state.rankings["ct:crestpark"] = {RankEntry{.time = 69.2, .name = ""}};
    queue_name_entry("ct:crestpark", 0);
    ASSERT_TRUE(next_presentation());
    // The sample disc's keyboard: its first row's keys are A to P, its last row the digits.
    for (const char* key : {"free_keys0_1", "free_keys0_0", "free_keys4_7"}) {
        std::vector<std::string> messages;
        on_event({Kind::item_run, "input_text", "name_entry", key}, messages);
    }
    EXPECT_EQ(session->mode.state.rankings["ct:crestpark"][0].name, "BA7");
    EXPECT_EQ(session->mode.state.player, "BA7");
    // No page is left, but the call is needed: it closes the name entry and writes the save that
    // the next two checks read.
    EXPECT_FALSE(next_presentation());
    EXPECT_THAT(saved(), HasSubstr("rank ct:crestpark 69.2"));
    EXPECT_THAT(saved(), HasSubstr("BA7"));
}

}  // namespace
}  // namespace trov::game::zv_menu
