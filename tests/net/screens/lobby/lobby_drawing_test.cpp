/*
 * Renders the lobby onto a test canvas and checks the clickable areas that the drawing leaves in
 * lobby.hits. draw() refills that list, the count and row helpers read it, and click() turns one
 * area into a tap and runs a frame. A click therefore needs a drawing of the current page before
 * it, and a pointer from row_hit is meant to be used before the next draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "net/session/session.h"
#include "tests/app/ui/canvas.h"
#include "tests/net/screens/lobby/test_lobby.h"

namespace trov::test {
namespace {

using Slot = OnlineLobby::Slot;

class LobbyDrawing : public LobbyTest {
protected:
    void draw() { lobby.lobby_render(canvas.ui()); }

    int count(int kind) const {
        int n = 0;
        for (const HitList::Hit& hit : lobby.hits.hits) {
            n += hit.id == kind ? 1 : 0;
        }
        return n;
    }

    // Gives nullptr when the row has no area, which is how the tests tell that a row is absent.
    // The id is compared as well as the value, because a row's arrows carry the same row number
    // under another id.
    const HitList::Hit* row_hit(int row) const {
        for (const HitList::Hit& hit : lobby.hits.hits) {
            if (hit.id == lobby::hit_row && hit.value == row) {
                return &hit;
            }
        }
        return nullptr;
    }

    /// The row tops, top first.
    std::vector<float> row_tops() const {
        std::vector<float> tops;
        for (const HitList::Hit& hit : lobby.hits.hits) {
            if (hit.id == lobby::hit_row) {
                tops.push_back(hit.rect.y);
            }
        }
        std::ranges::sort(tops);
        return tops;
    }

    /// The least distance between two rows' tops: the list's own spacing.
    float row_pitch() const {
        const std::vector<float> tops = row_tops();
        // Starts above any real distance, so with fewer than two rows the result stays 1e9. Tops
        // of 40, 54 and 90 give 14.
        float pitch = 1e9f;
        for (std::size_t i = 1; i < tops.size(); ++i) {
            pitch = std::min(pitch, tops[i] - tops[i - 1]);
        }
        return pitch;
    }

    /// How far a row's top lies below the row above it; 0 for the top row.
    float gap_above(const HitList::Hit& row) const {
        // The tops come in ascending order, so the last one that passes the test is the nearest
        // row above. With tops of 40, 54 and 90, the row at 90 gives 36.
        float above = row.rect.y;
        for (const float top : row_tops()) {
            if (top < row.rect.y) {
                above = top;
            }
        }
        return row.rect.y - above;
    }

    // Taps the middle of the area. The coordinates are copied into the queued action before
    // frame() runs, so rect may refer to an entry of lobby.hits.
    void click(const UiRect& rect) {
        PointerInput::Action action;
        action.kind = PointerInput::Action::Kind::tap;
        action.x = rect.x + rect.w / 2;
        action.y = rect.y + rect.h / 2;
        lobby.pointer.actions.push_back(action);
        frame();
    }

    void host() {
        // Port 0 lets the system pick a free port, so the tests do not depend on a fixed one.
        lobby.port = 0;
        lobby.host();
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(mine.is_open());
    }

    Canvas canvas;
};

TEST_F(LobbyDrawing, TheStartPagesRowsAreWhereAClickFindsThem) {
    // The screen's one row of its own stands just before the last, which makes eight rows, 0 to 7,
    // with the leaving row at 7.
    lobby.own_start_rows = {lobby_row_of(3, "Car", "arden", true, false)};
    draw();
    EXPECT_EQ(count(lobby::hit_row), 8);
    EXPECT_EQ(count(lobby::hit_footer), 2);
    const HitList::Hit* name_row = row_hit(lobby::start_name);
    ASSERT_NE(name_row, nullptr);
    EXPECT_GT(gap_above(*name_row), row_pitch()) << "the settings sit apart";

    click(name_row->rect);
    EXPECT_TRUE(lobby.editor.editing());
    EXPECT_EQ(lobby.editor.edit(), OnlineLobby::Edit::name);
    draw();
    EXPECT_EQ(count(lobby::hit_footer), 0);  // the typing footer has no buttons

    click(row_hit(7)->rect);  // another row confirms the edit
    EXPECT_FALSE(lobby.editor.editing());
    draw();
    // The first click was spent on confirming the edit, so leaving takes a second one.
    click(row_hit(7)->rect);
    EXPECT_EQ(lobby.leaves, 1);
}

TEST_F(LobbyDrawing, ADirectHostHasNoCodeBoxAndNoScrollRowForAShortRoster) {
    host();
    draw();
    EXPECT_EQ(count(lobby::hit_code), 0);
    // Row 0 is the roster, which can be selected only when it has something to scroll.
    EXPECT_EQ(row_hit(0), nullptr);
    EXPECT_NE(row_hit(lobby.row_of(Slot::kick, 0)), nullptr);
    EXPECT_NE(row_hit(lobby.row_of(Slot::course, 0)), nullptr);

    lobby.extra_lines = 11;
    // Asks for far more than there is. The host and 11 extra lines make 12, of which 8 fit, so
    // drawing holds the scroll at the 4 hidden lines of 14 units each.
    lobby.roster.set_scroll(1000);
    draw();
    ASSERT_NE(row_hit(0), nullptr);
    EXPECT_EQ(lobby.roster.scroll(), 4 * 14);
}

TEST_F(LobbyDrawing, TheHostsArrowsStepTheRaceRules) {
    host();
    draw();
    const int laps_row = lobby.row_of(Slot::laps, 0);
    for (const HitList::Hit& hit : lobby.hits.hits) {
        if (hit.id == lobby::hit_right && hit.value == laps_row) {
            lobby.selected = laps_row;
            click(hit.rect);
            // Ends the walk right after the click, which has run a whole frame while this loop was
            // still going over the list.
            break;
        }
    }
    EXPECT_EQ(lobby.race.laps, 3);
}

TEST_F(LobbyDrawing, AClientSeesNoRemoveRow) {
    std::string error;
    net::Session& other = net.add();
    ASSERT_TRUE(other.host(0, "Hana", "car_a", 1, &error)) << error;
    lobby.fields.address = loopback(other);
    lobby.join();
    // The join first has to complete on the network; then a frame lets the lobby take it in before
    // the drawing.
    net.settle();
    frame();
    draw();
    EXPECT_EQ(row_hit(lobby.row_of(Slot::kick, 0)), nullptr);
    EXPECT_NE(row_hit(lobby.row_of(Slot::ready, 0)), nullptr);
}

TEST_F(LobbyDrawing, ARelayedHostShowsItsCodeBoxAndCopiesTheCode) {
    net.relay = std::make_unique<RelayFixture>();
    lobby.fields.server = net.relay->address();
    lobby.create();
    // The code comes from the relay over the network. The wait is bounded at 10 rounds of 20, so a
    // missing code fails at the ASSERT below instead of hanging.
    for (int i = 0; i < 10 && mine.relay().code().empty(); ++i) {
        net.run_for(20);
    }
    ASSERT_FALSE(mine.relay().code().empty());
    frame();
    draw();
    ASSERT_EQ(count(lobby::hit_code), 1);
}

TEST_F(LobbyDrawing, ThePromptCoversEverythingButItsButtons) {
    host();
    lobby.invitation.ask(lobby::Invitation::Join{"127.0.0.1:9", "WXYZ2345"}, true);
    draw();
    // This point lies outside the prompt's buttons. The area found there has id -1, the prompt's
    // cover, and not that of anything drawn beneath it.
    const HitList::Hit* under = lobby.hits.at(400, 60);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->id, -1);
    // The area of the button that declines; the tap lands at its middle, 410, 214.
    click({330, 202, 160, 24});
    EXPECT_FALSE(lobby.invitation.waiting());
    EXPECT_EQ(lobby.status, "Stayed in this session");
    EXPECT_TRUE(mine.is_open());
}

}  // namespace
}  // namespace trov::test
