/*
 * Checks the pages on which the host sets the car rules: how a step or a press changes them, where
 * the tires page leads back to, and how the rows look to host and client. rules_action() and
 * tires_action() take a row, a step, whether Cross was pressed and whether the player hosts. They
 * change the shared rules and return a command that says whether to send the settings or change
 * page. A client may move between pages but not alter a rule.
 */
#include "net/screens/online/pages/rule_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "data/database/car_database.h"
#include "net/screens/lobby/parts/lobby_kinds.h"
#include "net/screens/lobby/parts/lobby_look.h"
#include "net/session/session.h"
#include "tests/app/ui/canvas.h"
#include "tests/data/sample_car_database.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov {
namespace {

using Kind = RulePages::Command::Kind;

// Row numbers on the rules page, the same in rules_action() and in the hits that drawing leaves
// behind.
constexpr int kPower = 8;
constexpr int kClear = 9;

TEST(RulePages, ThePowerLimitStepsThroughItsListAndHoldsAtTheEnds) {
    RulePages pages;
    // No limit, 0, is the first entry, so a step down stays there.
    pages.rules_action(nullptr, kPower, -1, false, true);
    EXPECT_EQ(pages.rules.max_ps, 0);
    // Counted as the first entry, 275 moves on to the second, 200, and not to a neighbouring
    // value.
    pages.rules.max_ps = 275;  // not a step: counts as the first
    pages.rules_action(nullptr, kPower, 1, false, true);
    EXPECT_EQ(pages.rules.max_ps, 200);
    pages.rules.max_ps = 700;
    // At the last entry the value holds, yet the command still reports a change.
    EXPECT_EQ(pages.rules_action(nullptr, kPower, 1, false, true).kind, Kind::settings_changed);
    EXPECT_EQ(pages.rules.max_ps, 700);
}

TEST(RulePages, AClientChangesNothingAndClearingNeedsCross) {
    RulePages pages;
    pages.rules.mods = false;
    pages.rules.car_class = 3;
    EXPECT_EQ(pages.rules_action(nullptr, 0, 1, false, false).kind, Kind::none);
    EXPECT_FALSE(pages.rules.mods);
    // A sideways step on the clearing row does nothing, so the rules cannot be lost while stepping
    // through values.
    EXPECT_EQ(pages.rules_action(nullptr, kClear, 1, false, true).kind, Kind::none);
    EXPECT_EQ(pages.rules.car_class, 3);
    EXPECT_EQ(pages.rules_action(nullptr, kClear, 0, true, true).kind, Kind::settings_changed);
    EXPECT_EQ(pages.rules, game::CarRules{});

    pages.rules.tires = 0x0001;
    // Row 12 follows the rows of the twelve types, 0 to 11, and allows them all at once, for the
    // host alone.
    EXPECT_EQ(pages.tires_action(nullptr, 12, 0, true, false).kind, Kind::none);
    EXPECT_EQ(pages.tires_action(nullptr, 12, 0, true, true).kind, Kind::settings_changed);
    EXPECT_EQ(pages.rules.tires, 0x0FFF);
    // Row 3 flips bit 3: 0x0FFF without 0x0008 is 0x0FF7.
    pages.tires_action(nullptr, 3, -1, false, true);
    EXPECT_EQ(pages.rules.tires, 0x0FF7);
}

TEST(RulePages, TheTiresPageGoesBackWhereItWasOpened) {
    RulePages pages;
    // The press comes from a client, who may still open the page and look.
    const RulePages::Command from_rules = pages.rules_action(nullptr, 3, 0, true, false);
    EXPECT_EQ(from_rules.kind, Kind::to_page);
    EXPECT_EQ(from_rules.page, RulePages::kTiresPage);
    const RulePages::Command back = pages.tires_action(nullptr, 13, 0, true, false);
    EXPECT_EQ(back.kind, Kind::to_page);
    EXPECT_EQ(back.page, RulePages::kRulesPage);
    // The cursor is back on the row that opened the tires page.
    EXPECT_EQ(pages.rules_row, 3);

    // Opened this way, the same row 13 leads to the lobby and its tires row.
    pages.open_tires(1);
    const RulePages::Command to_lobby = pages.tires_action(nullptr, 13, 0, true, false);
    EXPECT_EQ(to_lobby.kind, Kind::to_lobby);
    EXPECT_EQ(to_lobby.lobby_row, LobbyRows::allowed_tires);
}

/// Whether a row's label on the rules page is in the bright text colour, not dimmed. Glyph edges
/// blend into the ground, so the brightest pixel of the label tells.
bool bright_label(const test::Canvas& canvas, const HitList& hits, int row) {
    const std::vector<Color> pixels = canvas.pixels();
    for (const HitList::Hit& hit : hits.hits) {
        if (hit.id != lobby::hit_row || hit.value != row) {
            continue;
        }
        std::uint8_t brightest = 0;
        for (int y = static_cast<int>(hit.rect.y); y < static_cast<int>(hit.rect.y + hit.rect.h);
             ++y) {
            // Stops at x = 150 to stay within the label, since the value further right has a
            // colour of its own.
            for (int x = static_cast<int>(hit.rect.x); x < 150; ++x) {
                // Pixels lie row by row on a canvas 640 wide, so (x, y) is at y * 640 + x.
                const Color pixel = pixels.at(static_cast<std::size_t>(y * 640 + x));
                brightest = std::max(brightest, pixel.g);
            }
        }
        // The limit is halfway between the green parts of the two text colours, so small
        // differences from blending do not matter.
        const int between = (lobby_look::kText.g + lobby_look::kMutedText.g) / 2;
        return brightest > between;
    }
    // A row that was not drawn fails the test here and does not pass for a dimmed one.
    ADD_FAILURE() << "no row " << row;
    return false;
}

TEST(RulePages, ClearingTheRulesShowsAsTheHostsToUseAndDimmedForAClient) {
    net::Session::set_advertise_lan(false);
    const data::CarDatabase db = test::sample_car_database();
    CarChoice choice;
    test::TestNet net;
    net::Session& session = net.add();
    ASSERT_TRUE(session.host(0, "Hana", "", 0));
    const RulePages pages;
    for (const bool hosting : {true, false}) {
        if (!hosting) {
            // Once closed, the session no longer hosts, so the second round draws the same page as
            // a client sees it.
            session.close();
        }
        LobbyRows::Context view{session, choice, {db, &test::sample_vfs(), nullptr}};
        test::Canvas canvas;
        HitList hits;
        pages.draw_rules(canvas.ui(), hits, PointerInput{}, view);
        EXPECT_EQ(bright_label(canvas, hits, kClear), hosting);
        EXPECT_EQ(bright_label(canvas, hits, kPower), hosting);
        EXPECT_TRUE(bright_label(canvas, hits, 10));  // "Back to the lobby" always works
    }
}

}  // namespace
}  // namespace trov
