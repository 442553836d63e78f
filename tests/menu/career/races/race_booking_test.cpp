// A career race that the race screen saved ahead of its booking is counted, paid and saved once,
// whatever the player does between the race and the menus, and a save loaded again counts it once.

#include <gmock/gmock.h>

#include <algorithm>

#include "game/folders/save_files.h"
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

/// What the player does between the race's end and its result reaching the menus.
enum class Between { nothing, a_save, a_retry };

struct Case {
    const char* race;
    int place;  ///< 1 is first
    Between between;
};

void PrintTo(const Case& c, std::ostream* out) {
    constexpr const char* kBetween[] = {"nothing", "a save", "a retry"};
    *out << c.race << " place " << c.place << ", " << kBetween[static_cast<int>(c.between)]
         << " in between";
}

class RaceBooking : public testing::TestWithParam<Case> {
protected:
    RaceBooking() : session(&career.start()) {
        session->mode.state.credits = 1'000'000;
        const std::string& code = session->mode.data->catalog.dealer_cars.front().label;
        EXPECT_GE(session->mode.garage.buy_car(code, 0), 0);
        session->event = GetParam().race;
    }

    /// The result that the race screen keeps and posts for a run of the race.
    GameResult run_result() {
        GameRequest request;
        request.action = "go_race";
        prepare_request(request);
        GameResult result = fake_race_result(request);
        result.position = GetParam().place;
        return result;
    }

    /// What the race pays and counts, by the event's own rules.
    Books expected(const Books& before) const {
        const std::optional<EventRules> rules = session->mode.entry.rules(GetParam().race);
        EXPECT_TRUE(rules);
        const std::int64_t prize =
            rules ? rules->prize_money.at(static_cast<std::size_t>(GetParam().place - 1)) : 0;
        Books after = before;
        after.credits += prize;
        after.prize_money += prize;
        after.races += 1;
        after.wins += GetParam().place == 1 ? 1 : 0;
        // A race with a prize set of its own draws one of its cars at every win.
        const std::vector<PrizeSet>& sets = session->mode.data->prize_sets;
        const bool prized = std::ranges::any_of(sets, [](const PrizeSet& set) {
            return set.name == GetParam().race && set.cars.size() > 1;
        });
        after.cars += GetParam().place == 1 && prized ? 1 : 0;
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

TEST_P(RaceBooking, IsCountedOncePaidOnceAndSavedOnce) {
    const Books before = Books::of(session->mode.state);
    const GameResult result = run_result();
    save_race_run(result);
    switch (GetParam().between) {
    case Between::nothing:
        break;
    case Between::a_save:
        ASSERT_TRUE(session->save());  // the car settings or the records page
        break;
    case Between::a_retry:
        save_race_run(run_result());
        break;
    }
    const Books books = expected(before);
    EXPECT_EQ(saved(), books) << "saved ahead of the booking";

    on_result(result);
    EXPECT_EQ(Books::of(session->mode.state), books) << "booked";
    EXPECT_EQ(saved(), books) << "saved by the booking";
    ASSERT_TRUE(session->save());
    EXPECT_EQ(saved(), books) << "saved again by a later page";
    // A new run of the program plays the save again.
    EXPECT_EQ(Books::of(career.start().mode.state), books) << "loaded again";
}

INSTANTIATE_TEST_SUITE_P(, RaceBooking,
                         testing::Values(Case{"G_e_sun_0001", 6, Between::nothing},
                                         Case{"G_e_sun_0001", 6, Between::a_save},
                                         Case{"G_e_sun_0001", 3, Between::a_retry},
                                         Case{"G_e_sun_0002", 1, Between::nothing},
                                         Case{"G_e_sun_0002", 1, Between::a_retry}));

TEST(LicenceBooking, AWorseRetryKeepsTheMedalThatTheSavesHold) {
    test::SampleCareer career;
    ZvModeSession& session = career.start();
    GameRequest request;
    request.action = "go_license";
    request.code = "L0B0001";
    prepare_request(request);
    GameResult result = fake_race_result(request);
    save_license_run(result.code, 0, 30.0);
    result.medal = 2;
    result.time = 45.0;
    save_license_run(result.code, result.medal, result.time);

    on_result(result);
    const auto medal = [](const GameState& state) { return state.licenses.at(0).medal; };
    EXPECT_EQ(medal(session.mode.state), 0) << "booked";
    const std::optional<GameState> saved = read_save(session.save_path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(medal(*saved), 0) << "saved";
    EXPECT_TRUE(session.saved_state() == session.mode.state) << "nothing is left to book";
}

}  // namespace
}  // namespace trov::game::zv_menu
