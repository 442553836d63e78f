/*
 * Checks the rules that decide how career menu items behave: whether a press is diverted to a
 * popup, and whether an item is enabled, listed or selected at first. intercept() takes the page
 * and the item and returns the popup to open instead, or an empty string to let the press through.
 * The answers depend on the session's credits, garage and ridden car, and for presentations on the
 * frame counter and the current show.
 */
#include <gmock/gmock.h>

#include "game/data/zv_data.h"
#include "game/demos/dealer_items.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/career_items.h"
#include "menu/career/zv_mode_session.h"
#include "tests/menu/career/sample_career.h"

namespace trov::game::zv_menu {
namespace {

menu::MblItem item(std::string name, std::string action = {}, std::string link = {}) {
    menu::MblItem made;
    made.name = std::move(name);
    made.action = std::move(action);
    made.link = std::move(link);
    return made;
}

class CareerItems : public testing::Test {
protected:
    ZvModeSession& start() { return career.start(); }

    test::SampleCareer career;
};

// start() is not called here, so each function must answer without a session: nothing is diverted,
// hidden or preselected.
TEST_F(CareerItems, WithoutACareerEverythingIsNeutral) {
    EXPECT_EQ(intercept("cd/x", item("buy", "", "00cmn/cd_buy_sure")), "");
    EXPECT_TRUE(enabled("license_get", item("ok")));
    EXPECT_TRUE(listed("cd/x", item("vauxhall")));
    EXPECT_EQ(initial_item("at/ws/ws_x"), "");
}

TEST_F(CareerItems, RefusalsOpenTheirPopups) {
    ZvModeSession& session = start();
    session.mode.state.credits = 0;
    session.dealer_car = session.mode.data->catalog.dealer_cars.front().label;
    // The same item is let through further down once the credits suffice, so the money alone
    // causes this refusal.
    EXPECT_EQ(intercept("cd/x_car", item("buy", "", "00cmn/cd_buy_sure")), "00cmn/no_money");
    EXPECT_EQ(intercept("hm/hm", item("tune", "", "ts/ts")), "00cmn/ride_car");
    EXPECT_EQ(intercept("map", item("crestpark", "go_free_run")), "00cmn/ride_car");
    EXPECT_EQ(intercept("hm/hm_car_trade", item("buy", "", "hm/hm_buy_sure")), "00cmn/not_for_buy");
    EXPECT_EQ(intercept("ar/goodies", item("end", "", "ar/select_ending")), "ar/cannot_ending");
    // The page matters as well as the link: "ts/ts" is refused from "hm/hm" without a ridden car,
    // but not from here.
    EXPECT_EQ(intercept("ar/top", item("x", "", "ts/ts")), "");

    session.mode.state.credits = 100'000'000;
    EXPECT_EQ(intercept("cd/x_car", item("buy", "", "00cmn/cd_buy_sure")), "");
    // A refused purchase gives a negative result, so this stops the test before it relies on a car
    // that is not there.
    ASSERT_GE(session.mode.garage.buy_car(session.dealer_car, 0), 0);
    session.mode.garage.ride(0);
    // With a single car that is already ridden there is nothing to ask. With two cars and the ride
    // at index 1, the same item opens the question.
    EXPECT_EQ(intercept("00cmn/cd_bought", item("yes", "check_ride_car")), "");
    ASSERT_GE(session.mode.garage.buy_car(session.dealer_car, 0), 0);
    session.mode.state.ride = 1;
    EXPECT_EQ(intercept("00cmn/cd_bought", item("yes", "check_ride_car")), "00cmn/cd_ride_sure");
    EXPECT_EQ(intercept("hm/hm", item("tune", "", "ts/ts")), "");
}

TEST_F(CareerItems, PopupsOfChecks) {
    EXPECT_EQ(popup_for(Check::ok), "");
    // An unknown result opens no popup, just like ok, so an empty string does not by itself mean
    // that the check passed.
    EXPECT_EQ(popup_for(Check::unknown), "");
    EXPECT_EQ(popup_for(Check::garage_full), "00cmn/max_car");
    EXPECT_EQ(popup_for(Check::no_license), "lc/no_license");
    // The second argument selects a variant of the licence popup; without it the general one is
    // used.
    EXPECT_EQ(popup_for(Check::no_license, 2), "lc/no_license_ib");
    EXPECT_EQ(popup_for(Check::already_owned), "ts/already_you_have");
}

TEST_F(CareerItems, PresentationsWaitForTheirMoment) {
    ZvModeSession& session = start();
    // The last frame on which the button is still off; it comes on at 420 exactly.
    menu_state().show_frame = 419;
    EXPECT_FALSE(enabled("license_get", item("ok")));
    menu_state().show_frame = 420;
    EXPECT_TRUE(enabled("license_get", item("ok")));
    menu_state().show_frame = 179;
    EXPECT_FALSE(enabled("arcade_mini", item("ok")));
    EXPECT_FALSE(enabled("zvmode_mini", item("ok")));
    menu_state().show = Show{};
    // The frame is still 179, so it is the count-up reaching phase 3 that enables this button, not
    // the time passed.
    menu_state().show->count_up.phase = 3;
    EXPECT_TRUE(enabled("zvmode_mini", item("ok")));

    session.mode.state.credits = 100'000'000;
    const std::string code = session.mode.data->catalog.dealer_cars.front().label;
    ASSERT_GE(session.mode.garage.buy_car(code, 0), 0);
    session.mode.garage.ride(0);
    EXPECT_EQ(initial_item("at/ws/ws_x"), "");
    // The item to select is the worn wheel plus "_link". A car without a wheel gives none, and
    // neither does a page outside this group.
    session.mode.state.garage[0].wheel = "spoke";
    EXPECT_EQ(initial_item("at/ws/ws_x"), "spoke_link");
    EXPECT_EQ(initial_item("at/at"), "");
}

TEST(DealerItems, OneMakerIsEuropeanOnly) {
    // The answer depends on both the maker and the language: the first maker is listed for BR but
    // not for US or JP, while another one is listed for US.
    EXPECT_FALSE(dealer_item_listed("vauxhall", text::Language::US));
    EXPECT_FALSE(dealer_item_listed("vauxhall", text::Language::JP));
    EXPECT_TRUE(dealer_item_listed("vauxhall", text::Language::BR));
    EXPECT_TRUE(dealer_item_listed("arden", text::Language::US));
}

}  // namespace
}  // namespace trov::game::zv_menu
