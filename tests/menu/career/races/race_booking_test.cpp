// A career race that the race screen saved ahead of its booking is counted, paid and saved once,
// whatever the player does between the race and the menus: a retry keeps the best run shown, and a
// save loaded again counts it once.

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "game/folders/save_files.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/hooks/career_hooks.h"
#include "menu/career/races/career_races.h"
#include "menu/career/races/career_results.h"
#include "menu/career/saves/session_runs.h"
#include "menu/career/zv_mode_session.h"
#include "tests/menu/career/sample_career.h"

namespace trov::game::zv_menu {
namespace {

using menu::flow::GameRequest;
using menu::flow::GameResult;

/// What a booking must change, read from a career state.
struct Books {
    std::int64_t credits = 0;
    std::int64_t prize_money = 0;
    std::int64_t races = 0;
    std::int64_t wins = 0;
    std::size_t cars = 0;

    static Books of(const GameState& state) {
        return {state.credits, state.prize_money, state.races, state.wins, state.garage.size()};
    }

    bool operator==(const Books&) const = default;
};

void PrintTo(const Books& books, std::ostream* out) {
    *out << "credits " << books.credits << ", prize money " << books.prize_money << ", races "
         << books.races << ", wins " << books.wins << ", cars " << books.cars;
}

/// The runs of one race entry: every run before the last was retried, and the last one's result
/// is what the race screen posts to the menus.
struct Case {
    const char* race;
    std::vector<int> places;    ///< of the runs driven, 1 first; 0 a run left before its finish
    bool save_between = false;  ///< a page saved the career before the result reached the menus
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.race << " places";
    for (const int place : c.places) {
        *out << " " << place;
    }
    *out << (c.save_between ? ", a save in between" : "");
}

/// The best place of the runs finished: the one the player keeps.
int kept_place(const Case& c) {
    int best = 0;
    for (const int place : c.places) {
        if (place > 0 && (best == 0 || place < best)) {
            best = place;
        }
    }
    return best;
}

int prize_pages(const MenuState& menus) {
    return static_cast<int>(std::ranges::count_if(menus.shows, [](const Show& show) {
        return show.page == "zvmode_mini" || show.page == "consolation_prize";
    }));
}

class RaceBooking : public testing::TestWithParam<Case> {
protected:
    RaceBooking() : session(&career.start()) {
        session->mode.state.credits = 1'000'000;
        const std::string& code = session->mode.data->catalog.dealer_cars.front().label;
        EXPECT_GE(session->mode.garage.buy_car(code, 0), 0);
        session->event = GetParam().race;
    }

    /// The result that the race screen keeps and posts for a run placed `place`.
    GameResult run_result(int place) {
        GameRequest request;
        request.action = "go_race";
        prepare_request(request);
        GameResult result = fake_race_result(request);
        result.finished = place > 0;
        result.position = place;
        return result;
    }

    /// What the race pays and counts for its kept place, by the event's own rules.
    Books expected(const Books& before) const {
        const int place = kept_place(GetParam());
        const std::optional<EventRules> rules = session->mode.entry.rules(GetParam().race);
        EXPECT_TRUE(rules);
        const std::int64_t prize =
            rules ? rules->prize_money.at(static_cast<std::size_t>(place - 1)) : 0;
        Books after = before;
        after.credits += prize;
        after.prize_money += prize;
        after.races += 1;
        after.wins += place == 1 ? 1 : 0;
        // A race with a prize set of its own draws one of its cars at every win.
        const std::vector<PrizeSet>& sets = session->mode.data->prize_sets;
        const bool prized = std::ranges::any_of(sets, [](const PrizeSet& set) {
            return set.name == GetParam().race && set.cars.size() > 1;
        });
        after.cars += place == 1 && prized ? 1 : 0;
        return after;
    }

    Books saved() const {
        const std::optional<GameState> state = read_save(session->save_path);
        EXPECT_TRUE(state);
        return state ? Books::of(*state) : Books{};
    }

    test::SampleCareer career;
    ZvModeSession* session;
};

TEST_P(RaceBooking, KeepsTheBestRunShownCountedOncePaidOnceAndSavedOnce) {
    const Books before = Books::of(session->mode.state);
    GameResult posted;
    for (const int place : GetParam().places) {
        posted = run_result(place);
        save_race_run(posted, "");
    }
    if (GetParam().save_between) {
        ASSERT_TRUE(session->save());  // the car settings or the records page
    }
    const Books books = expected(before);
    EXPECT_EQ(saved(), books) << "saved ahead of the booking";

    on_result(posted);
    EXPECT_EQ(Books::of(session->mode.state), books) << "booked";
    EXPECT_EQ(saved(), books) << "saved by the booking";
    // The race screen showed each run's prize page after the run; the menus show one only for
    // the result posted, and only when the race screen did not.
    const bool posted_kept = posted.position == kept_place(GetParam());
    EXPECT_EQ(prize_pages(menu_state()), posted_kept ? 1 : 0) << "prize pages queued";
    ASSERT_TRUE(session->save());
    EXPECT_EQ(saved(), books) << "saved again by a later page";
    // A new run of the program plays the save again.
    EXPECT_EQ(Books::of(career.start().mode.state), books) << "loaded again";
}

INSTANTIATE_TEST_SUITE_P(, RaceBooking,
                         testing::Values(Case{"G_e_sun_0001", {6}}, Case{"G_e_sun_0001", {6}, true},
                                         Case{"G_e_sun_0001", {3, 3}}, Case{"G_e_sun_0002", {1}},
                                         Case{"G_e_sun_0002", {1, 1}},
                                         // A retry that ends worse, or is left, or both.
                                         Case{"G_e_sun_0002", {1, 4}}, Case{"G_e_sun_0002", {1, 0}},
                                         Case{"G_e_sun_0002", {2, 1, 0}, true},
                                         // A retry that does better is booked as posted.
                                         Case{"G_e_sun_0001", {5, 2}}));

TEST(LicenceBooking, ARetryKeepsTheBestMedalAndTimeShown) {
    // Two runs of one test: the first was retried, the second's result is what the race posts.
    struct Case {
        const char* what;
        int first_medal;
        double first_time;
        int posted_medal;  ///< -1: the retry was left or failed
        double posted_time;
        int medal;
        double time;
    };
    const Case cases[] = {
        {"a worse medal", 0, 30.0, 2, 45.0, 0, 30.0},
        {"the same medal, slower", 0, 30.0, 0, 32.5, 0, 30.0},
        {"left", 1, 40.0, -1, -1.0, 1, 40.0},
        {"better", 2, 45.0, 0, 30.0, 0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SampleCareer career;
        ZvModeSession& session = career.start();
        GameRequest request;
        request.action = "go_license";
        request.code = "L0B0001";
        prepare_request(request);
        GameResult result = fake_race_result(request);
        save_license_run(result.code, c.first_medal, c.first_time);
        result.medal = c.posted_medal;
        result.time = c.posted_time;
        result.finished = c.posted_medal >= 0;
        save_license_run(result.code, result.medal, result.time);

        on_result(result);
        const LicenseResult& booked = session.mode.state.licenses.at(0);
        EXPECT_EQ(booked.medal, c.medal) << "booked";
        EXPECT_DOUBLE_EQ(booked.time, c.time) << "booked";
        const std::optional<GameState> saved = read_save(session.save_path);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->licenses.at(0).medal, c.medal) << "saved";
        EXPECT_DOUBLE_EQ(saved->licenses.at(0).time, c.time) << "saved";
        EXPECT_TRUE(session.saved_state() == session.mode.state) << "nothing is left to book";
    }
}

}  // namespace
}  // namespace trov::game::zv_menu
