/*
 * Feeds the lobby pad buttons, keys, taps, wheel turns and drags, and checks the selection, the
 * text editing and the roster's scrolling that follow. Pad presses go to lobby_update through
 * frame(), which also takes the pointer actions queued in lobby.pointer, while key() hands its
 * event straight to lobby_event. Nothing is drawn here: a test that needs a clickable area adds it
 * to lobby.hits itself.
 */
#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>

#include "net/session/session.h"
#include "tests/net/screens/lobby/test_lobby.h"

namespace trov::test {
namespace {

using Kind = PointerInput::Action::Kind;
using Slot = OnlineLobby::Slot;

class LobbyInput : public LobbyTest {
protected:
    // Replaces the areas with a single one and taps its middle, so the tap can only meet this kind
    // and id. The touch flag tells a finger from a mouse click, which the lobby treats
    // differently.
    void tap(int kind, int id, bool touch = false) {
        lobby.hits.clear();
        lobby.hits.add({0, 0, 10, 10}, kind, id);
        PointerInput::Action action;
        action.kind = Kind::tap;
        action.x = 5;
        action.y = 5;
        action.touch = touch;
        lobby.pointer.actions.push_back(action);
        frame();
    }

    void key(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.key = code;
        event.key.down = true;
        MenuInput input;
        lobby.lobby_event(input, event);
    }

    void host() {
        lobby.port = 0;
        lobby.host();
        ASSERT_TRUE(mine.is_open());
    }
};

TEST_F(LobbyInput, TheStartPageWrapsBothWays) {
    lobby.own_start_rows = {lobby_row_of(5, "Car", "arden", true, true)};
    // The screen's own rows are numbered from start_screen_rows on. With one such row it takes
    // that number, and the leaving row takes the next.
    const int car = lobby::start_screen_rows;
    const int back = car + 1;  // the last row, after the screen's own
    frame({PadButton::Up});
    EXPECT_EQ(lobby.selected, back);
    frame({PadButton::Down});
    EXPECT_EQ(lobby.selected, lobby::start_create);

    lobby.selected = car;
    frame({PadButton::Right});
    // The record holds the row's own id, 5, and the step, not the position in the list. Right
    // sends a step of 1 and Cross a step of 0.
    EXPECT_EQ(lobby.actions, (std::vector<std::string>{"start 5 1"}));
    frame({PadButton::Cross});
    EXPECT_EQ(lobby.actions.back(), "start 5 0");
    lobby.selected = back;
    frame({PadButton::Cross});
    EXPECT_EQ(lobby.leaves, 1);
    frame({PadButton::Triangle});
    EXPECT_EQ(lobby.leaves, 2);
}

TEST_F(LobbyInput, ATouchOnAnotherRowOnlySelectsItAClickActsAtOnce) {
    tap(lobby::hit_row, lobby::start_name, true);
    EXPECT_EQ(lobby.selected, lobby::start_name);
    EXPECT_FALSE(lobby.editor.editing());
    // The row is selected by now, so the same touch acts on it.
    tap(lobby::hit_row, lobby::start_name, true);
    EXPECT_TRUE(lobby.editor.editing());
    EXPECT_EQ(lobby.editor.edit(), OnlineLobby::Edit::name);

    key(SDLK_ESCAPE);
    EXPECT_FALSE(lobby.editor.editing());
    // Without the touch flag this is a mouse click, which opens the edit although another row was
    // selected.
    tap(lobby::hit_row, lobby::start_server);
    EXPECT_TRUE(lobby.editor.editing());
    EXPECT_EQ(lobby.editor.edit(), OnlineLobby::Edit::server);
}

TEST_F(LobbyInput, EditingConfirmsCancelsAndFallsBackToTheDefaultName) {
    lobby.fields.name = "Ada";
    // Typing changes fields.name directly, so the edit has to remember "Ada" from its start for
    // Escape to bring it back.
    lobby.start_action(lobby::start_name, false);
    lobby.fields.name = "Someone else";
    key(SDLK_ESCAPE);
    EXPECT_EQ(lobby.fields.name, "Ada");

    lobby.start_action(lobby::start_name, false);
    // An empty name is replaced on confirming, and it is the replacement that gets saved.
    lobby.fields.name.clear();
    key(SDLK_RETURN);
    EXPECT_EQ(lobby.fields.name, "Player");
    EXPECT_EQ(lobby.ini.get_or("online", "name"), "Player");
}

TEST_F(LobbyInput, AClickOffTheEditedRowConfirmsIt) {
    lobby.start_action(lobby::start_join_address, true);
    lobby.fields.address = "10.1.2.3";
    // A click on the row being edited leaves the edit open; only the click on a different row
    // below confirms and saves it.
    tap(lobby::hit_row, lobby::start_join_address);
    EXPECT_TRUE(lobby.editor.editing());
    tap(lobby::hit_row, lobby::start_name);
    EXPECT_FALSE(lobby.editor.editing());
    EXPECT_EQ(lobby.ini.get_or("online", "address"), "10.1.2.3");
    EXPECT_FALSE(mine.is_open());  // Circle only edits
}

TEST_F(LobbyInput, ACodeWithoutARelayServerAsksForOneAndJoinsAfterIt) {
    lobby.suggestion = "relay.example:47631";
    lobby.start_action(lobby::start_join_code, false);
    lobby.fields.code = "WXYZ2345";
    // Confirming a code with no relay server set does not join yet. It opens a second edit, for
    // the server, already filled with the suggestion.
    key(SDLK_RETURN);
    ASSERT_TRUE(lobby.editor.editing());
    EXPECT_EQ(lobby.editor.edit(), OnlineLobby::Edit::server);
    EXPECT_EQ(lobby.fields.server, "relay.example:47631");
    lobby.fields.server = "";
    key(SDLK_ESCAPE);  // cancelling the second edit joins nothing
    EXPECT_FALSE(lobby.editor.editing());
    EXPECT_FALSE(mine.is_open());
    // The suggestion was never confirmed, so it is not kept as the player's server.
    EXPECT_EQ(lobby.fields.server, "");
}

TEST_F(LobbyInput, TheOnScreenKeyboardKeepsKeysFromTheMenu) {
    lobby.keyboard_shown = true;
    lobby.start_action(lobby::start_name, false);
    ASSERT_TRUE(lobby.editor.keyboard().is_open());
    EXPECT_EQ(lobby.editor.keyboard().title, "Name");
    EXPECT_EQ(lobby.editor.keyboard().done_label, "OK");
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.key = SDLK_A;
    event.key.down = true;
    MenuInput input;
    lobby.lobby_event(input, event);
    EXPECT_TRUE(input.swallowing());
    // Uses a new MenuInput, because the first one is already swallowing. A letter is kept from the
    // menu, while an arrow key still reaches it.
    MenuInput arrows;
    event.key.key = SDLK_DOWN;
    lobby.lobby_event(arrows, event);
    EXPECT_FALSE(arrows.swallowing());
}

TEST_F(LobbyInput, TheRosterRowAndTheRemoveRowAreSelectableOnlyWhenTheyMeanSomething) {
    host();
    lobby.selected = 0;
    frame({PadButton::Up});  // clamped past the roster row, then wrapped to the last
    EXPECT_EQ(lobby.selected, lobby.row_of(Slot::kick, 0));
    // Going down from the last row lands on 1, not 0: the roster row is skipped while the roster
    // fits its view.
    frame({PadButton::Down});
    EXPECT_EQ(lobby.selected, 1);

    lobby.extra_lines = 11;  // 12 lines: the roster scrolls
    lobby.selected = 0;
    // With the roster row selected, Right scrolls by one line of 14 units. R1 and L1 go further
    // and are held between 0 and 56.
    frame({PadButton::Right});
    EXPECT_EQ(lobby.roster.scroll(), 14);
    frame({PadButton::R1});
    EXPECT_EQ(lobby.roster.scroll(), 4 * 14);  // held at the end: 12 - 8 lines
    frame({PadButton::L1});
    EXPECT_EQ(lobby.roster.scroll(), 0);
}

TEST_F(LobbyInput, AClientCannotReachTheRemoveRow) {
    join_host();
    // For a client the ready row is the last one that can be selected, so Down wraps to row 1
    // instead of reaching the remove row.
    lobby.selected = lobby.row_of(Slot::ready, 0);
    frame({PadButton::Down});
    EXPECT_EQ(lobby.selected, 1);
}

TEST_F(LobbyInput, TheWheelAndDragsScrollTheRosterFromInsideItsView) {
    host();
    lobby.extra_lines = 20;
    // The wheel acts on what lies under the pointer, so a valid hover position inside the roster's
    // view has to be set first.
    lobby.pointer.hover_valid = true;
    lobby.pointer.hover_x = 100;
    lobby.pointer.hover_y = 100;
    PointerInput::Action wheel;
    wheel.kind = Kind::scroll;
    wheel.amount = -1;
    lobby.pointer.actions.push_back(wheel);
    frame();
    // One notch down moves three lines: 3 times 14 is 42. The three notches up that follow would
    // give 42 - 126 = -84 and are held at 0.
    EXPECT_EQ(lobby.roster.scroll(), 42);
    wheel.amount = 3;
    lobby.pointer.actions.push_back(wheel);
    frame();
    EXPECT_EQ(lobby.roster.scroll(), 0);

    PointerInput::Action drag;
    drag.kind = Kind::drag;
    // Where a drag began decides whether it scrolls, not where it has got to.
    drag.start_x = 400;  // outside the view, though it moves into it
    drag.start_y = 150;
    drag.x = 100;
    drag.y = 100;
    lobby.pointer.actions.push_back(drag);
    frame();
    EXPECT_EQ(lobby.roster.scroll(), 0);
    // Now the drag begins inside the view and runs from y 150 up to y 100, so the list follows by
    // 50 units. The end of the drag, queued behind it in the same frame, sets the anchor back to
    // -1.
    drag.start_x = 100;
    lobby.pointer.actions.push_back(drag);
    PointerInput::Action end;
    end.kind = Kind::drag_end;
    lobby.pointer.actions.push_back(end);
    frame();
    EXPECT_EQ(lobby.roster.scroll(), 50);
    EXPECT_EQ(lobby.roster.drag_anchor(), -1);
}

TEST_F(LobbyInput, OnlyThePromptsButtonsAreClickableWhileAnInvitationWaits) {
    // The point 5, 5 lies both in this full-size area with id -1 and in the row added after it,
    // and the row is the one that counts. While the prompt waits the row no longer does, but 200,
    // 200 on the join button still passes.
    lobby.hits.add({0, 0, 640, 360}, -1, 0);
    lobby.hits.add({150, 190, 160, 24}, lobby::hit_join, 0);
    lobby.hits.add({0, 0, 10, 10}, lobby::hit_row, 0);
    EXPECT_TRUE(lobby.lobby_clickable(5, 5));
    lobby.invitation.ask(lobby::Invitation::Join{"s", "c"}, true);
    EXPECT_FALSE(lobby.lobby_clickable(5, 5));
    EXPECT_TRUE(lobby.lobby_clickable(200, 200));
    EXPECT_FALSE(lobby.lobby_clickable(600, 300));
}

}  // namespace
}  // namespace trov::test
