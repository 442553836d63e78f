/*
 * Sends menu events to on_event and checks what they change: the career session, the menu state,
 * the log lines and the save file. The fixture's send gives back the lines an event logged, and
 * saved reads the text on disk, so a test can tell a change held in memory from one already
 * written. A session exists once start() has run, and the tests reach it and the menu's flags
 * through menu_state(). The later tests cover the hook callbacks, the made-up race results and the
 * choice of attract demos.
 */
#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "game/data/zv_data.h"
#include "game/folders/save_files.h"
#include "menu/career/actions/career_events.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/hooks/career_hooks.h"
#include "menu/career/menu_lifecycle.h"
#include "menu/career/pages/career_widgets.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/races/career_attract.h"
#include "menu/career/zv_mode_session.h"
#include "tests/menu/career/sample_career.h"
#include "tests/support/temp_dir.h"

namespace trov::game::zv_menu {
namespace {

using Kind = menu::flow::MenuEvent::Kind;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class CareerEvents : public testing::Test {
protected:
    ZvModeSession& start() { return career.start(); }

    /// Runs an event; the answer is the lines it logged.
    std::vector<std::string> send(Kind kind, std::string action, std::string page = "p",
                                  std::string item = "i") {
        std::vector<std::string> messages;
        // Each event sent through here must be answered with false.
        EXPECT_FALSE(
            on_event({kind, std::move(action), std::move(page), std::move(item)}, messages));
        return messages;
    }

    // Needs a running session, since the path comes from it. A file that cannot be read gives an
    // empty string, which the tests take as not saved yet.
    std::string saved() { return read_host_text(menu_state().session->save_path).value_or(""); }

    /// A garage of `count` cars, the first ridden.
    void fill_garage(ZvModeSession& session, int count) {
        const std::string& code = session.mode.data->catalog.dealer_cars.front().label;
        session.mode.state.credits = 100'000'000;
        for (int i = 0; i < count; ++i) {
            // A failed assertion leaves only this helper: the test is marked as failed, but the
            // caller goes on with a smaller garage.
            ASSERT_GE(session.mode.garage.buy_car(code, 0), 0);
        }
        session.mode.garage.ride(0);
    }

    test::SampleCareer career;
};

TEST_F(CareerEvents, WithoutASessionNothingHappens) {
    EXPECT_TRUE(send(Kind::item_run, "buy_car").empty());
    EXPECT_TRUE(menu_state().timed_sounds.empty());
}

TEST_F(CareerEvents, BuyingACarIsLoggedAndSavedAtOnce) {
    ZvModeSession& session = start();
    // With no credits the purchase is refused: no line and no save, though one sound is still
    // queued.
    session.mode.state.credits = 0;
    send(Kind::item_run, "set_car_code", "cd/x", session.mode.data->catalog.dealer_cars[0].code);
    ASSERT_FALSE(session.dealer_car.empty());
    EXPECT_TRUE(send(Kind::item_run, "buy_car").empty());
    EXPECT_EQ(menu_state().timed_sounds.size(), 1u);
    EXPECT_EQ(saved(), "");

    session.mode.state.credits = 100'000'000;
    const std::vector<std::string> lines = send(Kind::item_run, "buy_car");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], StartsWith("bought "));
    EXPECT_THAT(lines[0], testing::EndsWith(" Cr."));
    EXPECT_THAT(saved(), HasSubstr("\ncar "));
    EXPECT_EQ(menu_state().timed_sounds.back().sound, "buy");
    EXPECT_EQ(menu_state().timed_sounds.back().frames, 30);
}

TEST_F(CareerEvents, UpkeepAndRidingAreSavedAtOnce) {
    ZvModeSession& session = start();
    fill_garage(session, 2);
    // The page's input waits for each service that begins, once; a refused one asks nothing.
    const auto take_input_lock = zv_mode_menu_hooks().take_input_lock;
    const std::int64_t credits = session.mode.state.credits;
    session.mode.state.credits = 0;
    send(Kind::item_run, "wash_car");
    EXPECT_FALSE(take_input_lock());
    session.mode.state.credits = credits;
    // Values picked to be recognised later: dirt 0.5 must turn up in wash_dirt and frame 77 in
    // wash_start.
    session.mode.state.garage[0].condition.dirt = 0.5f;
    menu_state().tick_frame = 77;
    send(Kind::item_run, "wash_car");
    EXPECT_TRUE(take_input_lock());
    EXPECT_FALSE(take_input_lock());
    EXPECT_TRUE(menu_state().wash_on);
    EXPECT_EQ(menu_state().wash_start, 77);
    EXPECT_EQ(menu_state().wash_dirt, 0.5f);
    EXPECT_EQ(menu_state().wash_spin.wash, 1);
    // Compares the whole saved state, not just the fields a wash touches, so memory and disk must
    // agree right after the event.
    EXPECT_EQ(*read_save(session.save_path), session.mode.state);

    // The car to ride is the one in wheel_car, here the second, and the item named yes confirms
    // it.
    session.wheel_car = 1;
    send(Kind::item_run, "ride_car", "hm/hm_car", "yes");
    EXPECT_EQ(session.mode.state.ride, 1);
    EXPECT_THAT(saved(), HasSubstr("\nride 1\n"));
    send(Kind::item_run, "ride_car", "hm/hm_car", "no1");
    send(Kind::item_run, "ride_car", "00cmn/cd_ride_sure", "yes");
    EXPECT_EQ(session.mode.state.ride, 0);

    session.mode.state.garage[0].condition.oil = 100000;
    send(Kind::item_run, "oil_change");
    EXPECT_TRUE(take_input_lock());
    EXPECT_TRUE(menu_state().oil_on);
    EXPECT_GT(menu_state().oil_age, 0.0f);
    EXPECT_EQ(*read_save(session.save_path), session.mode.state);
}

TEST_F(CareerEvents, EveryPaidServiceIsLoggedWithWhatItCost) {
    ZvModeSession& session = start();
    fill_garage(session, 1);
    const ZvData& data = *session.mode.data;
    const std::int64_t tyres = session.mode.workshop.all_tires_price();
    struct Case {
        const char* action;
        std::int64_t price;
        const char* line;
    };
    for (const Case& c : {Case{"wash_car", data.car_wash_price, "car wash for "},
                          Case{"oil_change", data.oil_change_price, "oil change for "},
                          Case{"buy_all_tires", tyres, "bought tyres for "}}) {
        SCOPED_TRACE(c.action);
        ASSERT_GT(c.price, 0);
        // One credit short is the nearest refusal. A price of 0 would make this -1 and prove
        // little, hence the assertion above.
        session.mode.state.credits = c.price - 1;
        EXPECT_TRUE(send(Kind::item_run, c.action).empty()) << "refused, so nothing is paid";
        // Starting from a round 100000, the cost is what is gone afterwards, both in memory and in
        // the save file.
        session.mode.state.credits = 100'000;
        EXPECT_THAT(send(Kind::item_run, c.action), ElementsAre(std::string(c.line) + cr(c.price)));
        EXPECT_EQ(session.mode.state.credits, 100'000 - c.price);
        EXPECT_EQ(read_save(session.save_path)->credits, 100'000 - c.price) << "saved at once";
    }
}

TEST_F(CareerEvents, SellingKeepsTheCursorInTheGarage) {
    // Cars owned, and the row expected once the last one is sold. With 3 cars the cursor is on row
    // 2; 2 cars remain, so it moves to row 1. With 1 car the list ends up empty and the row is 0,
    // not -1.
    const std::pair<int, int> kCases[] = {{3, 1}, {2, 0}, {1, 0}};
    for (const auto& [cars, row] : kCases) {
        // Each case gets its own data folder, and the reset comes before start(), so that no
        // garage or save of the case before is taken up. The folder object has to live until the
        // end of the pass.
        const test::TempDir own;
        set_env("TROV_DATA_DIR", own.path());
        reset_zv_mode_menu_for_tests();
        ZvModeSession& session = start();
        fill_garage(session, cars);
        session.garage_row = cars - 1;
        session.wheel_car = cars - 1;
        const std::vector<std::string> lines = send(Kind::item_run, "sell_car");
        EXPECT_EQ(session.garage_row, row) << cars;
        EXPECT_EQ(session.wheel_car, -1);
        EXPECT_EQ(session.mode.state.garage.size(), static_cast<std::size_t>(cars - 1));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], StartsWith("sold for "));
    }
}

TEST_F(CareerEvents, RaceCodesAndSortOrders) {
    ZvModeSession& session = start();
    struct Case {
        const char* action;
        const char* item;
        const char* code;
        bool champ;
    };
    // The cases run in this order on one session, so leftovers count: the first info case follows
    // two champ cases and must set the flag back to false. The champ action turns 0501 into 0502
    // and keeps an empty code empty; the info action cuts off the suffix, and keeps a code without
    // one, such as abc.
    const Case kCases[] = {
        {"set_race_code", "G_e_sun_0001", "G_e_sun_0001", false},
        {"set_race_code_champ", "G_e_spr_0501", "G_e_spr_0502", true},
        {"set_race_code_champ", "", "", true},
        {"set_race_code_info", "G_e_sun_0001_info", "G_e_sun_0001", false},
        {"set_race_code_info", "abc", "abc", false},
        {"clear_race_code", "x", "", false},
    };
    for (const Case& c : kCases) {
        send(Kind::item_run, c.action, "r", c.item);
        EXPECT_EQ(session.event, c.code) << c.action << " " << c.item;
        EXPECT_EQ(session.race_champ, c.champ) << c.action << " " << c.item;
    }
    // Sorting may put another car in row 3, so the cursor must go to the top and the remembered
    // scroll page must be emptied.
    session.garage_row = 3;
    menu_state().list_scroll_page = "hm/hm_gr";
    send(Kind::item_run, "sort_price");
    EXPECT_EQ(session.garage_sort, 4);
    EXPECT_EQ(session.garage_row, 0);
    EXPECT_EQ(menu_state().list_scroll_page, "");
    session.garage_row = 2;
    // An unknown sort name keeps order 4 but still moves the cursor from row 2 to 0.
    send(Kind::item_run, "sort_colour_of_the_sky");
    EXPECT_EQ(session.garage_sort, 4);
    EXPECT_EQ(session.garage_row, 0);
}

TEST_F(CareerEvents, PagesOpenedAndActionsPerformed) {
    ZvModeSession& session = start();
    session.guest = std::make_unique<ZvMode>(session.mode.data);
    // The row is reset when the garage changes between own and trading use: 4 becomes 0 on
    // entering the trade page, 2 stays when the same page opens again, and going on to hm/hm
    // resets it once more.
    session.garage_row = 4;
    send(Kind::page_opened, "", "hm/hm_gr_trade");
    EXPECT_TRUE(session.trading);
    EXPECT_EQ(session.garage_row, 0);
    session.garage_row = 2;
    send(Kind::page_opened, "", "hm/hm_gr_trade");
    EXPECT_EQ(session.garage_row, 2);
    send(Kind::page_opened, "", "hm/hm");
    EXPECT_FALSE(session.trading);
    EXPECT_EQ(session.garage_row, 0);
    EXPECT_EQ(session.page, "hm/hm");

    const std::uint32_t day = session.mode.state.day;
    // Choosing the item changes nothing yet; it is the finished event that counts the day up and
    // stores the course.
    send(Kind::item_run, "go_free_run", "map", "course_a");
    EXPECT_EQ(session.mode.state.day, day);
    EXPECT_EQ(menu_state().free_run_course, "");
    send(Kind::finished, "go_free_run", "map", "course_a");
    EXPECT_EQ(session.mode.state.day, day + 1);
    EXPECT_EQ(menu_state().free_run_course, "course_a");
}

TEST_F(CareerEvents, TheGarageShowsTheRiddenCarAgainOnceBackFromAnotherCarsPage) {
    ZvModeSession& session = start();
    fill_garage(session, 2);
    // A paint set by hand lets the second car be told from the ridden first one.
    session.mode.state.garage[1].color = 2;
    session.wheel_car = 1;
    std::string label;
    std::int32_t paint = -1;
    send(Kind::page_opened, "", "hm/hm_car");
    ASSERT_TRUE(car_for_widget("hm/hm_car", "car_render_garage", label, paint));
    EXPECT_EQ(paint, 2);
    // The garage list keeps wheel_car at 1. Going on to hm/hm drops it to -1, and the widget then
    // falls back to the ridden car 0.
    send(Kind::page_opened, "", "hm/hm_gr");
    EXPECT_EQ(session.wheel_car, 1);
    send(Kind::page_opened, "", "hm/hm");
    ASSERT_TRUE(car_for_widget("hm/hm", "car_render_garage", label, paint));
    EXPECT_EQ(paint, session.mode.state.garage[0].color);
    EXPECT_EQ(session.wheel_car, -1);
}

TEST_F(CareerEvents, TheHookRecordAndItsCallbacks) {
    // The hooks are taken before a session exists and still work after start(), so the callbacks
    // have to look up the menu state when they are called.
    const menu::flow::ZvModeHooks hooks = zv_mode_menu_hooks();
    EXPECT_FALSE(hooks.expand_draw);
    ASSERT_TRUE(hooks.take_movie && hooks.take_expert_settings && hooks.take_popup);
    // Each take hands out its value once: movies leave from the front one at a time, while the
    // flag and the popup go back to false and empty.
    EXPECT_EQ(hooks.take_movie(), "");
    menu_state().movies = {"a.pss", "b.pss"};
    EXPECT_EQ(hooks.take_movie(), "a.pss");
    EXPECT_THAT(menu_state().movies, ElementsAre("b.pss"));
    menu_state().expert_changed = true;
    EXPECT_TRUE(hooks.take_expert_settings());
    EXPECT_FALSE(hooks.take_expert_settings());
    menu_state().setting_popup = "load_warning";
    EXPECT_EQ(hooks.take_popup(), "load_warning");
    EXPECT_EQ(hooks.take_popup(), "");

    start();
    std::vector<std::string> flow_lines;
    menu_state().session->mode.state.credits = 100'000'000;
    menu_state().session->dealer_car = menu_state().data->catalog.dealer_cars[0].label;
    // A purchase sent to on_event logs a line; through the hook the flow's own list stays empty,
    // while the car is still bought.
    EXPECT_FALSE(hooks.on_event({Kind::item_run, "buy_car", "p", "i"}, flow_lines));
    EXPECT_TRUE(flow_lines.empty());
    EXPECT_EQ(menu_state().session->mode.state.garage.size(), 1u);
}

TEST_F(CareerEvents, AFakeRaceIsWonAtOnce) {
    // One request is filled in two steps: first a licence test without a car condition, which
    // gives medal 0, then a race with one.
    menu::flow::GameRequest request;
    request.action = "go_license";
    request.code = "L0B0001";
    request.opponents = {"a", "b"};
    EXPECT_FALSE(fake_race_result(request).has_condition);
    EXPECT_EQ(fake_race_result(request).medal, 0);
    request.action = "go_race";
    request.has_condition = true;
    request.condition.odometer = 100;
    request.garage_index = 2;
    const menu::flow::GameResult result = fake_race_result(request);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.position, 1);
    // Two opponents and the player make 3 cars. The odometer's 100 plus the 1500 driven gives the
    // 1600 in condition_count.
    EXPECT_EQ(result.cars, 3);
    EXPECT_EQ(result.time, 60.0);
    EXPECT_EQ(result.medal, menu::flow::GameResult::kNoLicenceTest);
    EXPECT_EQ(result.distance, 1500);
    EXPECT_EQ(result.condition_count, 1600);
    EXPECT_EQ(result.garage_index, 2);
}

TEST_F(CareerEvents, AttractDemosFollowTheLevel) {
    EXPECT_EQ(attract_idle_frames(), 0);
    EXPECT_FALSE(attract_demo());
    auto data = std::make_shared<ZvData>();
    data->attract_idle_seconds = 20;
    data->attract_demo_seconds = 45;
    // The last number decides here: with no career started, d1 with its 0 is offered and the two
    // demos with 1 are not.
    data->demos = {{"d0", "c0", "car0", 1}, {"d1", "c1", "car1", 0}, {"d2", "c2", "car2", 1}};
    menu_state().data = data;
    // 20 seconds at 60 frames a second.
    EXPECT_EQ(attract_idle_frames(), 1200);
    // Asked three times, since a choice that went through the list in turn could give d1 once by
    // luck.
    for (int i = 0; i < 3; ++i) {
        const std::optional<menu::flow::GameRequest> demo = attract_demo();
        ASSERT_TRUE(demo);
        EXPECT_EQ(demo->code, "d1");
        EXPECT_EQ(demo->action, "attract_demo");
        EXPECT_EQ(demo->attract_time_limit, 45);
        EXPECT_EQ(demo->page, "root");
    }
}

}  // namespace
}  // namespace trov::game::zv_menu
