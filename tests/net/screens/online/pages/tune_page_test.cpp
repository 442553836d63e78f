/*
 * Drives the tuning page's logic without a real screen: act() gets a null first argument, and the
 * tests read the returned command and the shared CarChoice. The page works from a view that joins
 * a hosted session, the choice and its sources. Slider moves land in choice.tune, which is empty
 * while the car keeps its own settings, so later reads through the same view see earlier moves.
 */
#include "net/screens/online/pages/tune_page.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/online/car/online_car_tires.h"
#include "game/setup/slider_edit.h"
#include "net/session/session.h"
#include "tests/data/sample_car_database.h"
#include "tests/game/sample_career_data.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov {
namespace {

using Kind = TunePage::Command::Kind;

/// The sample coupe from the catalogue, with a career for the sliders.
class TunePageTest : public testing::Test {
protected:
    void SetUp() override {
        net::Session::set_advertise_lan(false);
        // The career must exist before sources() is called, as sources() hands out its raw
        // pointer; build() must then fill choice.cars before find() can search it.
        career = std::make_unique<game::ZvMode>(test::sample_career_data());
        choice.build(sources());
        choice.car = CarChoice::find(choice.cars, "arden_coupe_99", -1);
        ASSERT_GE(choice.car, 0);
        ASSERT_TRUE(host.host(0, "Hana", "", 0));
    }

    CarChoice::Sources sources() const { return {db, &test::sample_vfs(), career.get()}; }
    LobbyRows::Context context() { return {host, choice, sources()}; }

    /// The first adjustable setting of the page, and its slider's range now.
    int first_setting(LobbyRows::Context& view, game::SliderRange& range) {
        game::GarageCar base;
        game::GarageCar tuned;
        EXPECT_TRUE(TunePage::tuning_cars(view, base, tuned));
        const std::vector<int> rows = TunePage::tune_rows(view, base, tuned);
        // A catalogue car's rows end with reset_stock and back, so three rows mean at least one
        // real setting in front.
        EXPECT_GE(rows.size(), 3u);
        const int item = rows.front();
        // The range is worked out from the cars as they are now, so calling this again after act()
        // gives the slider's new value.
        range = *game::slider_range(*career, base, tuned,
                                    TunePage::tune_items()[static_cast<std::size_t>(item)].slider);
        return item;
    }

    test::TestNet net;
    net::Session& host = net.add();
    data::CarDatabase db = test::sample_car_database();
    std::unique_ptr<game::ZvMode> career;
    CarChoice choice;
    TunePage page;
};

TEST_F(TunePageTest, ASliderStopsAtItsEndsAndTuningBackClearsTheTune) {
    LobbyRows::Context view = context();
    game::SliderRange range;
    const int item = first_setting(view, range);
    ASSERT_GE(item, 0);
    const int start = range.value;

    // The step of 1000 is meant to overshoot. The range's end is exclusive: with an end of 11 the
    // slider stops at 10. A slider already there doesn't move, so the command is none and no tune
    // is made.
    EXPECT_EQ(page.act(nullptr, view, item, 1000, false, false).kind,
              start == range.end - 1 ? Kind::none : Kind::car_changed);
    game::SliderRange moved;
    first_setting(view, moved);
    EXPECT_EQ(moved.value, range.end - 1);
    EXPECT_EQ(choice.tune.has_value(), start != range.end - 1);

    // Steps by the exact difference, for example 4 - 10 = -6, to land on the starting value.
    page.act(nullptr, view, item, start - moved.value, false, false);
    EXPECT_FALSE(choice.tune.has_value());  // back where it started: no lobby tune
}

TEST_F(TunePageTest, AReadyClientChangesNothingAndResetsNeedCross) {
    LobbyRows::Context view = context();
    game::SliderRange range;
    const int item = first_setting(view, range);
    // Steps down if there is room below and up otherwise, so a refusal can't be mistaken for a
    // slider at its end.
    const int step = range.value > range.min ? -1 : 1;
    EXPECT_EQ(page.act(nullptr, view, item, step, false, true).kind, Kind::none);
    EXPECT_FALSE(choice.tune.has_value());

    // The same step with only the last flag cleared goes through, so that flag alone caused the
    // refusal above.
    EXPECT_EQ(page.act(nullptr, view, item, step, false, false).kind, Kind::car_changed);
    ASSERT_TRUE(choice.tune.has_value());
    EXPECT_EQ(page.act(nullptr, view, TunePage::reset_stock, 1, false, false).kind, Kind::none);
    EXPECT_EQ(page.act(nullptr, view, TunePage::reset_stock, 0, true, false).kind,
              Kind::car_changed);
    EXPECT_FALSE(choice.tune.has_value());  // a catalogue car's own settings are stock
    // Leaving still works with the ready flag set, since it changes no car.
    const TunePage::Command back = page.act(nullptr, view, TunePage::back, 0, true, true);
    EXPECT_EQ(back.kind, Kind::to_lobby);
    EXPECT_EQ(back.lobby_row, LobbyRows::car_setup);
}

TEST_F(TunePageTest, ACatalogueCarHasNoGarageResetAndNoCareerNoPage) {
    LobbyRows::Context view = context();
    game::GarageCar base;
    game::GarageCar tuned;
    ASSERT_TRUE(TunePage::tuning_cars(view, base, tuned));
    const std::vector<int> rows = TunePage::tune_rows(view, base, tuned);
    EXPECT_EQ(std::vector<int>(rows.end() - 2, rows.end()),
              (std::vector<int>{TunePage::reset_stock, TunePage::back}));

    // Differs from the first view only in its null career, so the empty list comes from that.
    LobbyRows::Context without{host, choice, {db, &test::sample_vfs(), nullptr}};
    EXPECT_EQ(TunePage::tune_rows(without, base, tuned), std::vector<int>{});
}

}  // namespace
}  // namespace trov
