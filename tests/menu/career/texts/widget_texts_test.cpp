/*
 * Checks the words that widget_text puts on the career pages, chosen by the names of the page and
 * the widget. The fixture opens a career on the sample disc with money and one car; tests then
 * change the state in place and ask again, since the texts follow it. Two answers look alike but
 * differ: no value leaves the disc's own text alone, while an empty string blanks the widget.
 */
#include <gmock/gmock.h>

#include "disc/release/units.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/career_names.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/texts/widget_texts.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/element.h"
#include "tests/menu/career/sample_career.h"

namespace trov::game::zv_menu {
namespace {

using testing::Optional;

// One name serves as both name and class. It is copied first and moved second; the other way round
// would read a moved-from string. Without a text the element has none at all, which is not the
// same as an empty one.
menu::Element widget(std::string name, std::optional<std::string> text = {}) {
    menu::Element element;
    element.name = name;
    element.class_name = std::move(name);
    if (text) {
        element.text = menu::ElementText{.text = std::move(*text)};
    }
    return element;
}

// Holds the career's folder and environment through SampleCareer, but opens no session until
// start() is called.
class WidgetTexts : public testing::Test {
protected:
    // The unit is a setting shared by the whole process: false fixes it to kilometres, and the
    // destructor releases the choice for other tests.
    WidgetTexts() { set_speed_unit(false); }

    ~WidgetTexts() override { set_speed_unit(std::nullopt); }

    ZvModeSession& start() {
        ZvModeSession& session = career.start();
        const std::string& code = session.mode.data->catalog.dealer_cars.front().label;
        // Comes before the purchase, which has to be paid for; buy_car answers with a negative
        // number when it fails.
        session.mode.state.credits = 1'000'000;
        EXPECT_GE(session.mode.garage.buy_car(code, 0), 0);
        session.mode.garage.ride(0);
        return session;
    }

    static std::optional<std::string> text(const char* page, const menu::Element& element) {
        return widget_text(page, element);
    }

    test::SampleCareer career;
};

TEST_F(WidgetTexts, WithoutACareerTheDiscKeepsItsTexts) {
    EXPECT_EQ(text("hm/hm", widget("user_money")), std::nullopt);
}

TEST_F(WidgetTexts, MoneyAndDays) {
    ZvModeSession& session = start();
    session.mode.state.credits = 1'234'567;
    session.mode.state.day = 7;
    // The leading blank is part of the text.
    EXPECT_THAT(text("hm/hm", widget("user_money")), Optional(std::string(" 1,234,567")));
    EXPECT_THAT(text("hm/hm", widget("user_day")), Optional(std::string("7")));
    // Only the first %d is filled; a text without one, as below, comes back unchanged.
    EXPECT_THAT(text("hm/hm", widget("user_day_unit", "Day %d of %d")),
                Optional(std::string("Day 7 of %d")));
    EXPECT_THAT(text("hm/hm", widget("user_day_unit", "Days")), Optional(std::string("Days")));
    EXPECT_THAT(text("hm/hm", widget("eventname", "Race")), Optional(std::string()));
    EXPECT_EQ(text("hm/hm", menu::Element{}), std::nullopt);
}

TEST_F(WidgetTexts, ASellPriceHasItsBlankExceptOnTheCarPage) {
    ZvModeSession& session = start();
    // No car is shown yet, so the price is blank and not a zero.
    EXPECT_THAT(text("hm/hm_gr", widget("car_sell_price")), Optional(std::string()));
    session.wheel_car = 0;
    const std::string price = cr_num(session.mode.dealer.sell_price(session.mode.state.garage[0]));
    EXPECT_THAT(text("hm/hm_car", widget("car_sell_price")), Optional(price));
    EXPECT_THAT(text("hm/hm_gr", widget("car_sell_price")), Optional(" " + price));
}

TEST_F(WidgetTexts, TheEnteredEventsPrizesAndRules) {
    ZvModeSession& session = start();
    EXPECT_THAT(text("r/x", widget("race_prize_1")), Optional(std::string()));
    session.event = "G_e_sun_0001";
    const std::optional<EventRules> rules = session.mode.entry.rules(session.event);
    ASSERT_TRUE(rules);
    // Widgets count the prizes from 1 and the rules from 0. Numbers outside the list and a letter
    // in place of a number, as below, give a blank.
    EXPECT_THAT(text("r/x", widget("race_prize_1")), Optional(cr_num(rules->prize_money[0])));
    for (const char* empty : {"race_prize_0", "race_prize_7", "race_prize_x"}) {
        EXPECT_THAT(text("r/x", widget(empty)), Optional(std::string())) << empty;
    }
    EXPECT_THAT(text("r/x", widget("regulation_tire")),
                Optional(std::string(rules->dirt ? "DIRT" : "No Limitations")));
    EXPECT_EQ(text("r/x", widget("regulation_colour")), std::nullopt);
}

TEST_F(WidgetTexts, TheStatusPage) {
    ZvModeSession& session = start();
    // Before the first race there is nothing to divide by, and the text is a plain "0 %" without a
    // decimal.
    EXPECT_THAT(text("00cmn/status", widget("status_avg_win")), Optional(std::string("0 %")));
    session.mode.state.races = 4;
    session.mode.state.wins = 3;
    session.mode.state.distance = 12'345;
    EXPECT_THAT(text("00cmn/status", widget("status_avg_win")), Optional(std::string("75.0 %")));
    // The distance is in metres: 12,345 become 12.3 km.
    EXPECT_THAT(text("00cmn/status", widget("status_ttl_milage")),
                Optional(std::string("12.3 km")));
    EXPECT_THAT(text("00cmn/status", widget("status_no_cars")), Optional(std::string("1")));
    EXPECT_EQ(text("00cmn/status", widget("status_of_nothing")), std::nullopt);
}

TEST_F(WidgetTexts, SetupTextsAnswerOnlyOnTheSetupPages) {
    start();
    EXPECT_EQ(text("map", widget("car_current_power")), std::nullopt);
    const std::optional<std::string> power = text("set/adjast_gear", widget("car_current_power"));
    ASSERT_TRUE(power);
    EXPECT_THAT(*power, testing::Not(testing::IsEmpty()));
}

TEST_F(WidgetTexts, TheOdometerIsTheShownCarsOrNone) {
    ZvModeSession& session = start();
    session.dealer_car = session.mode.state.garage[0].code;
    EXPECT_THAT(text("cd/x_car", widget("car_kilometrage")), Optional(std::string("0.0 km")));
    session.mode.state.garage[0].condition.distance = 2'500;
    session.wheel_car = 0;
    EXPECT_THAT(text("hm/hm_car", widget("car_kilometrage")), Optional(std::string("2.5 km")));
    set_speed_unit(true);
    // 2,500 metres are 1.55 miles, rounded to 1.6, and this unit has no space before it.
    EXPECT_THAT(text("cd/x_car", widget("car_kilometrage")), Optional(std::string("1.6miles")))
        << "a dealer page still shows the garage car's distance while one is shown";
}

TEST_F(WidgetTexts, APrizePageShowsTheCreditsHadBeforeWhatItAndTheLaterPagesPay) {
    ZvModeSession& session = start();
    session.mode.state.credits = 38'400;
    Show show;
    show.control = show.page = "zvmode_mini";
    show.money = 3'000;
    show.credited = true;
    // The credits already hold both prizes, so the page counts back: 38,400 - 3,000 - 10,000 =
    // 25,400.
    show.paid_later = 10'000;
    // Assigning copies the show, so later changes to the local one count only once it is assigned
    // again.
    menu_state().show = show;
    EXPECT_THAT(text("zvmode_mini", widget("count")), Optional(std::string("Cr. 25,400")));
    show.page = "trophy_get";
    show.money = 10'000;
    // Nothing follows the last page: 38,400 - 10,000 = 28,400, which is the earlier page's 25,400
    // plus its 3,000.
    show.paid_later = 0;
    menu_state().show = show;
    EXPECT_THAT(text("trophy_get", widget("count")), Optional(std::string("Cr. 28,400")));
    // A prize not yet credited is not in the 38,400, so nothing is taken off.
    show.credited = false;
    menu_state().show = show;
    EXPECT_THAT(text("trophy_get", widget("count")), Optional(std::string("Cr. 38,400")));
}

TEST_F(WidgetTexts, APrizeCarsPageNamesTheCarWon) {
    ZvModeSession& session = start();
    // The assignment yields the session's own string, so the reference follows that field.
    const std::string& dealer = session.dealer_car = "arden_lark_00";
    Show show;
    show.control = show.page = "car_get";
    show.car_label = "halvik_fjell_00";
    show.cars = {"arden_wren_01", "halvik_fjell_00"};
    show.chosen = 1;
    menu_state().show = show;
    const std::string won = car_name(session.mode, show.car_label);
    // Without this check, a lookup that merely echoed the label would let the next one pass.
    ASSERT_NE(won, show.car_label) << "the sample disc names the car";
    EXPECT_THAT(text("car_get", widget("focused_carname")), Optional(won));
    // Elsewhere the name is still the focused dealer car's.
    EXPECT_THAT(text("cd/cd_car", widget("focused_carname")),
                Optional(car_name(session.mode, dealer)));
}

}  // namespace
}  // namespace trov::game::zv_menu
