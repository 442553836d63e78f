// The career state's defaults, copies and moves, and the Vexlin edition's progress.

#include "game/state/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace trov::game {
namespace {

TEST(GameState, ANewStateIsACareerNotYetStarted) {
    const GameState state;
    EXPECT_EQ(state.day, 1u);
    EXPECT_EQ(state.rng, 0x87654321u);
    EXPECT_EQ(state.ride, -1);
    EXPECT_EQ(state.credits, 0);
    for (const LicenseResult& test : state.licenses) {
        EXPECT_EQ(test.medal, -1);
        EXPECT_EQ(test.time, -1.0);
        EXPECT_FALSE(test.has_result());
    }
    // Place 8 stands for no result yet. The winner's place is 0, so an unraced event can't be
    // taken for a win.
    EXPECT_TRUE(std::ranges::all_of(state.arcade_best, [](int place) { return place == 8; }));
    EXPECT_TRUE(std::ranges::all_of(state.arcade_time_ranks, [](int rank) { return rank == 8; }));
    EXPECT_EQ(state.expert, (ExpertRules{1, 0, 0, true}));
    EXPECT_TRUE(state.garage.empty() && state.rankings.empty() && state.vexlin.places.empty());
    EXPECT_FALSE(state.championship.in_progress());
    // Asking for the best place in an event that was never raced gives the same 8.
    EXPECT_EQ(state.best_position("G_e_sun_0001"), 8);
}

// A result needs only one of the two fields to be set. A time of 0.0 counts as set, because the
// unset mark is -1.0.
TEST(GameState, ATestWithATimeButNoMedalHasAResult) {
    EXPECT_TRUE((LicenseResult{-1, 0.0}).has_result());
    EXPECT_TRUE((LicenseResult{2, -1.0}).has_result());
    EXPECT_FALSE((LicenseResult{-1, -1.0}).has_result());
}

TEST(GameState, ACarStartsWithANewEngineAndOrdinaryOil) {
    const GarageCar car;
    EXPECT_EQ(car.condition.engine, -300000.0f);
    EXPECT_EQ(car.condition.oil, 0.0f);
    EXPECT_EQ(car.settings, sim::CarSettings());
    EXPECT_TRUE(car.owned.none());
}

// Puts something into each container that the move test later expects to be empty. An emptiness
// check on a container left blank here would pass without proving anything.
GameState busy_state() {
    GameState state;
    state.credits = 5000;
    state.day = 12;
    state.garage.push_back({.code = "arden_lark_00"});
    state.wheels.push_back("spoke");
    state.race_best["G_e_sun_0001"] = 0;
    state.prizes.insert("G_e_sun_0001");
    // The third value, 1, is the current round. It is a plain number, so it stays behind in the
    // source after a move.
    state.championship = {"cup", {"a", "b"}, 1, {3, 1}, {"x"}, {2}};
    state.setting_files.push_back({.code = "arden_lark_00"});
    state.rankings["at:AT010001"].push_back({.time = 61.0});
    state.ps2_options = {1, 2, 3};
    state.vexlin.record_place(0, 1, 2);
    return state;
}

TEST(GameState, CopiesAreDeepAndMovesEmptyTheSource) {
    GameState source = busy_state();
    const GameState copy = source;
    EXPECT_EQ(copy, source);
    // Changing the source after the copy shows that the two garages share no storage.
    source.garage.front().code = "changed";
    EXPECT_EQ(copy.garage.front().code, "arden_lark_00");

    GameState moved = std::move(source);
    EXPECT_EQ(moved.credits, 5000);
    // The source is read after the move on purpose: its containers must be empty, while plain
    // numbers such as credits and day keep their values. A moved-from state is therefore not the
    // same as a new one.
    EXPECT_TRUE(source.garage.empty() && source.wheels.empty() && source.race_best.empty());
    EXPECT_TRUE(source.prizes.empty() && source.setting_files.empty() && source.rankings.empty());
    EXPECT_TRUE(source.ps2_options.empty() && source.championship.rounds.empty());
    EXPECT_TRUE(source.championship.points.empty() && source.vexlin.places.empty());
    EXPECT_EQ(source.credits, 5000);
    EXPECT_EQ(source.day, 12u);
    EXPECT_EQ(source.championship.round, 1);
}

// Medal and time are kept apart, and a lower medal number is better. Medal 1 in 60.0 followed by
// medal 2 in 55.0 leaves medal 1 with 55.0.
TEST(VexlinState, LicencesKeepTheBetterMedalAndTheShorterTime) {
    VexlinState state;
    state.record_license(4, 1, 60.0);
    state.record_license(4, 2, 55.0);
    EXPECT_EQ(state.licenses.at(4), (VexlinState::License{1, 55.0}));
    // A time of 0.0 does not replace 55.0, although the medal of the same call is taken.
    state.record_license(4, 0, 0.0);
    EXPECT_EQ(state.licenses.at(4), (VexlinState::License{0, 55.0}));
    // Medal 3, test -1 and medal -1 are each refused whole, so not even the shorter time of 10.0
    // gets in.
    state.record_license(4, 3, 10.0);
    state.record_license(-1, 0, 10.0);
    state.record_license(5, -1, 10.0);
    EXPECT_EQ(state.licenses.size(), 1u);
    EXPECT_EQ(state.licenses.at(4), (VexlinState::License{0, 55.0}));
    EXPECT_EQ(state.medal(4), 0);
    EXPECT_EQ(state.medal(5), -1);
}

TEST(VexlinState, PlacesKeepTheBestAndWinsCountByTier) {
    VexlinState state;
    state.record_place(1, 5, 2);
    state.record_place(1, 5, 4);
    EXPECT_EQ(state.place(1, 5), 2);
    // Places are kept per tier: the result on tier 1 leaves tier 0 of the same course at 8.
    EXPECT_EQ(state.place(0, 5), 8);
    // Tier 3, course -1 and place -1 are out of range, and none of them adds an entry.
    state.record_place(3, 5, 0);
    state.record_place(0, -1, 0);
    state.record_place(0, 5, -1);
    EXPECT_EQ(state.places.size(), 1u);

    // A win is place 0. On tier 0 it counts for won_any alone; won_pro needs the win on tier 2
    // below.
    state.record_place(0, 5, 0);
    EXPECT_TRUE(state.won_any(5));
    EXPECT_FALSE(state.won_pro(5));
    state.record_place(2, 5, 0);
    EXPECT_TRUE(state.won_pro(5));
}

}  // namespace
}  // namespace trov::game
