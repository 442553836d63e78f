/*
 * Checks small edits on a bare GameState, with no disc data behind them. Related values must stay
 * consistent whichever of them is changed, and values outside their range are capped or removed.
 * The last cases cover the choices derived from event codes and from wear values.
 */
#include "game/saves/progress_edits.h"

#include <gtest/gtest.h>

namespace trov::game {
namespace {

TEST(ProgressEdits, RacesAndWinsAgree) {
    GameState state;
    state.wins = 8;
    // Lowering the races pulls the wins down from 8 to 5, and raising the wins later lifts the
    // races to 8, so wins do not exceed races.
    set_races(state, 5);
    EXPECT_EQ(state.races, 5u);
    EXPECT_EQ(state.wins, 5u);
    set_wins(state, 8);
    EXPECT_EQ(state.races, 8u);
    EXPECT_EQ(state.wins, 8u);
    set_races(state, 100000);
    EXPECT_EQ(state.races, 99999u);
}

TEST(ProgressEdits, RaceBests) {
    GameState state;
    set_race_best(state, "r", 7);
    EXPECT_EQ(state.race_best.at("r"), 7);
    // Places run from 0 to 7. One past either end removes the record, so a 3 is stored first to
    // give it something to remove.
    for (const std::int32_t gone : {8, -1}) {
        set_race_best(state, "r", 3);
        set_race_best(state, "r", gone);
        EXPECT_FALSE(state.race_best.contains("r")) << gone;
    }
}

TEST(ProgressEdits, TheVexlinTransferAppliesOnce) {
    GameState state;
    state.licenses[4] = {0, 20.0};
    // A time without a medal: the transfer gives medal 2 and keeps the 31.5, while the gold in
    // entry 4 is left alone.
    state.licenses[5] = {-1, 31.5};
    EXPECT_TRUE(apply_vexlin_transfer(state, 1000));
    // The second call reports false and adds no more credits.
    EXPECT_FALSE(apply_vexlin_transfer(state, 1000));
    EXPECT_EQ(state.credits, 1000);
    EXPECT_EQ(state.trophy_flags, 0x3Fu);
    EXPECT_EQ(state.trophy_set, 0x80000u);
    EXPECT_EQ(state.licenses[4].medal, 0);
    EXPECT_EQ(state.licenses[5], (LicenseResult{2, 31.5}));
    EXPECT_EQ(state.licenses[47].medal, 2);
}

TEST(ProgressEdits, ChampionshipCodes) {
    RaceSeries series;
    EXPECT_EQ(championship_code(series), "");
    series.events = {"x"};
    EXPECT_EQ(championship_code(series), "");
    series.events = {"B_1_0101", "B_1_0102"};
    // The code comes from the first event, with its ending 01 turned into 00. An empty list or a
    // code too short for this gives an empty string.
    EXPECT_EQ(championship_code(series), "B_1_0100");
}

TEST(ProgressEdits, EngineAndOilChoices) {
    // Both ends of the range count as run in; one unit further out on either side changes the
    // state.
    EXPECT_EQ(engine_state(-150000.0f), EngineState::run_in);
    EXPECT_EQ(engine_state(550000.0f), EngineState::run_in);
    EXPECT_EQ(engine_state(-150001.0f), EngineState::fresh);
    EXPECT_EQ(engine_state(550001.0f), EngineState::worn);
    for (const EngineState state : {EngineState::fresh, EngineState::run_in, EngineState::worn}) {
        EXPECT_EQ(engine_state(engine_wear(state)), state);
    }
    EXPECT_EQ(oil_value(OilState::fresh), -300000.0f);
    EXPECT_EQ(oil_value(OilState::used), 300000.0f);
}

}  // namespace
}  // namespace trov::game
