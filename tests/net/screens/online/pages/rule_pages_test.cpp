#include "net/screens/online/pages/rule_pages.h"

#include <gtest/gtest.h>

namespace trov {
namespace {

using Kind = RulePages::Command::Kind;

constexpr int kPower = 8;
constexpr int kClear = 9;

TEST(RulePages, ThePowerLimitStepsThroughItsListAndHoldsAtTheEnds) {
    RulePages pages;
    pages.rules_action(nullptr, kPower, -1, false, true);
    EXPECT_EQ(pages.rules.max_ps, 0);
    pages.rules.max_ps = 275;  // not a step: counts as the first
    pages.rules_action(nullptr, kPower, 1, false, true);
    EXPECT_EQ(pages.rules.max_ps, 200);
    pages.rules.max_ps = 700;
    EXPECT_EQ(pages.rules_action(nullptr, kPower, 1, false, true).kind, Kind::settings_changed);
    EXPECT_EQ(pages.rules.max_ps, 700);
}

TEST(RulePages, AClientChangesNothingAndClearingNeedsCross) {
    RulePages pages;
    pages.rules.mods = false;
    pages.rules.car_class = 3;
    EXPECT_EQ(pages.rules_action(nullptr, 0, 1, false, false).kind, Kind::none);
    EXPECT_FALSE(pages.rules.mods);
    EXPECT_EQ(pages.rules_action(nullptr, kClear, 1, false, true).kind, Kind::none);
    EXPECT_EQ(pages.rules.car_class, 3);
    EXPECT_EQ(pages.rules_action(nullptr, kClear, 0, true, true).kind, Kind::settings_changed);
    EXPECT_EQ(pages.rules, game::CarRules{});

    pages.rules.tires = 0x0001;
    EXPECT_EQ(pages.tires_action(nullptr, 12, 0, true, false).kind, Kind::none);
    EXPECT_EQ(pages.tires_action(nullptr, 12, 0, true, true).kind, Kind::settings_changed);
    EXPECT_EQ(pages.rules.tires, 0x0FFF);
    pages.tires_action(nullptr, 3, -1, false, true);
    EXPECT_EQ(pages.rules.tires, 0x0FF7);
}

TEST(RulePages, TheTiresPageGoesBackWhereItWasOpened) {
    RulePages pages;
    const RulePages::Command from_rules = pages.rules_action(nullptr, 3, 0, true, false);
    EXPECT_EQ(from_rules.kind, Kind::to_page);
    EXPECT_EQ(from_rules.page, RulePages::kTiresPage);
    const RulePages::Command back = pages.tires_action(nullptr, 13, 0, true, false);
    EXPECT_EQ(back.kind, Kind::to_page);
    EXPECT_EQ(back.page, RulePages::kRulesPage);
    EXPECT_EQ(pages.rules_row, 3);

    pages.open_tires(1);
    const RulePages::Command to_lobby = pages.tires_action(nullptr, 13, 0, true, false);
    EXPECT_EQ(to_lobby.kind, Kind::to_lobby);
    EXPECT_EQ(to_lobby.lobby_row, LobbyRows::allowed_tires);
}

}  // namespace
}  // namespace trov
