/*
 * Drives the online lobby as a player would, by row, step and press, and checks its effect on the
 * race, the status line and the real sessions behind it. Rows are found by slot and value through
 * row_of, so most tests do not depend on positions. What another machine should see needs
 * net.settle() or net.run_for() first, and what the lobby notices by itself needs frame().
 */
#include <gtest/gtest.h>

#include "net/session/session.h"
#include "tests/net/screens/lobby/test_lobby.h"

namespace trov::test {
namespace {

using Slot = OnlineLobby::Slot;

class LobbyActions : public LobbyTest {
protected:
    void host() {
        lobby.port = 0;
        lobby.host();
        ASSERT_TRUE(mine.is_open()) << lobby.status;
    }
};

TEST_F(LobbyActions, RowsComeInTheirFixedOrder) {
    const std::vector<OnlineLobby::Row> rows = lobby.rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(lobby.row_of(Slot::roster_rows, 10), 1);
    EXPECT_EQ(lobby.row_of(Slot::course, 0), 2);
    EXPECT_EQ(lobby.row_of(Slot::rule_rows, 20), 5);
    EXPECT_EQ(lobby.row_of(Slot::car_rows, 31), 7);
    EXPECT_EQ(lobby.row_of(Slot::kick, 0), 9);
    // A value that no row carries falls back to row 0.
    EXPECT_EQ(lobby.row_of(Slot::car_rows, 99), 0);
}

TEST_F(LobbyActions, TheHostStepsCourseLapsAndGhostTime) {
    host();
    EXPECT_EQ(lobby.page, 1);
    EXPECT_EQ(lobby.start_row, 2);
    EXPECT_EQ(lobby.selected, lobby.row_of(Slot::course, 0));

    const int course_row = lobby.row_of(Slot::course, 0);
    // From course 0, -10 modulo 3 is 2, not the -1 that the % operator gives. One step on from 2
    // wraps to 0.
    lobby.lobby_action(course_row, -10, false);  // taken modulo the three courses
    EXPECT_EQ(lobby.race.course, 2);
    lobby.lobby_action(course_row, 1, false);
    EXPECT_EQ(lobby.race.course, 0);
    lobby.lobby_action(course_row, 0, true);
    EXPECT_EQ(lobby.course_pages, 1);

    const int laps_row = lobby.row_of(Slot::laps, 0);
    // Laps stop at 99 instead of wrapping, and a step of 10 counts as one lap: -10 takes 99 to 98.
    lobby.race.laps = 99;
    lobby.lobby_action(laps_row, 10, false);
    EXPECT_EQ(lobby.race.laps, 99);
    lobby.lobby_action(laps_row, -10, false);
    EXPECT_EQ(lobby.race.laps, 98);

    const int ghost_row = lobby.row_of(Slot::ghost, 0);
    // Standing at the place of 0, a step up reaches 80 and a step down stays at 0. At the other
    // end, 300 is the last step.
    lobby.race.ghost_ms = 120;  // not one of the steps: counts as the place of 0
    lobby.lobby_action(ghost_row, 1, false);
    EXPECT_EQ(lobby.race.ghost_ms, 80);
    lobby.race.ghost_ms = 120;
    lobby.lobby_action(ghost_row, -1, false);
    EXPECT_EQ(lobby.race.ghost_ms, 0);
    lobby.race.ghost_ms = 300;
    lobby.lobby_action(ghost_row, 1, false);
    EXPECT_EQ(lobby.race.ghost_ms, 300);

    // Equals the steps taken above, two on the course, two on laps and three on the ghost time: a
    // step stopped at a limit counts as well, the press does not.
    EXPECT_EQ(lobby.settings, 7);
    EXPECT_EQ(lobby.ini.get_or("online", "laps"), "98");
}

TEST_F(LobbyActions, AClientCannotChangeTheRaceAndItsRowsReachTheScreen) {
    join_host();
    EXPECT_EQ(lobby.status, "Joined the session");
    EXPECT_EQ(lobby.selected, lobby.row_of(Slot::car_rows, 30));

    lobby.lobby_action(lobby.row_of(Slot::laps, 0), 1, false);
    lobby.lobby_action(lobby.row_of(Slot::course, 0), 0, true);
    EXPECT_EQ(lobby.race.laps, 2);
    EXPECT_EQ(lobby.course_pages, 0);
    lobby.lobby_action(lobby.row_of(Slot::car_rows, 31), -1, false);
    lobby.lobby_action(lobby.row_of(Slot::rule_rows, 20), 0, true);
    // The screen is given the row's own value, 31 or 20, not its index in the list.
    EXPECT_EQ(lobby.actions, (std::vector<std::string>{"row 31 -1 step", "row 20 0 press"}));
}

// Each press meets the next obstacle: nobody has joined, someone is not ready, the host has a
// problem. The phase stays 0 until all are gone.
TEST_F(LobbyActions, TheHostStartsOnlyWhenEveryoneIsReadyAndNothingIsWrong) {
    host();
    const int ready_row = lobby.row_of(Slot::ready, 0);
    lobby.lobby_action(ready_row, 0, true);
    EXPECT_EQ(lobby.status, "Waiting for players to join");
    EXPECT_TRUE(lobby.status_error);

    net::Session& client = join_lobby("Kai");
    lobby.lobby_action(ready_row, 0, true);
    EXPECT_EQ(lobby.status, "Not everyone is ready");

    client.set_ready(true);
    net.settle();
    lobby.problem_start = "The host's car is not allowed";
    lobby.lobby_action(ready_row, 0, true);
    EXPECT_EQ(lobby.status, "The host's car is not allowed");
    EXPECT_EQ(mine.phase(), 0);

    lobby.problem_start.clear();
    lobby.lobby_action(ready_row, 0, true);
    EXPECT_EQ(mine.phase(), 1);
}

TEST_F(LobbyActions, AClientReadiesOnlyWithoutProblemsAndLosesReadinessWhenOneAppears) {
    net::Session& host = join_host();
    const int ready_row = lobby.row_of(Slot::ready, 0);

    lobby.problem_ready = "a tyre is not allowed";
    lobby.lobby_action(ready_row, 0, true);
    EXPECT_EQ(lobby.status, "Your car: a tyre is not allowed");
    lobby.problem_ready.clear();
    lobby.problem_remote = "Waiting for Hana's car";
    lobby.lobby_action(ready_row, 0, true);
    EXPECT_EQ(lobby.status, "Waiting for Hana's car");
    lobby.problem_remote.clear();

    lobby.lobby_action(ready_row, 0, true);
    // Readiness is read from the host's side, so it has to cross the network first.
    net.settle();
    EXPECT_TRUE(host.player(1)->ready);
    lobby.lobby_action(ready_row, 0, true);  // a second press while ready: not ready
    net.settle();
    EXPECT_FALSE(host.player(1)->ready);

    lobby.lobby_action(ready_row, 0, true);
    net.settle();
    lobby.problem_ready = "over the power limit";
    // No press here: the frame itself finds the new problem and takes the readiness back.
    frame();
    net.settle();
    EXPECT_FALSE(host.player(1)->ready);
    EXPECT_EQ(lobby.status, "Your car: over the power limit");
    EXPECT_TRUE(lobby.status_error);
}

TEST_F(LobbyActions, RemovingAPlayerTakesTwoPresses) {
    host();
    join_lobby("Kai");
    const int kick_row = lobby.row_of(Slot::kick, 0);
    lobby.lobby_action(kick_row, 1, false);  // one removable player: steps keep it
    EXPECT_EQ(lobby.kick.index(), 0);
    lobby.lobby_action(kick_row, 0, true);
    EXPECT_EQ(lobby.status, "Press {Cross} again to remove Kai");
    EXPECT_TRUE(lobby.kick.armed());
    lobby.lobby_action(kick_row, -1, false);  // a step disarms
    EXPECT_FALSE(lobby.kick.armed());
    // After the disarming step the count starts over, so it takes two presses again: one to ask,
    // one to remove.
    lobby.lobby_action(kick_row, 0, true);
    lobby.lobby_action(kick_row, 0, true);
    EXPECT_EQ(lobby.status, "Removed Kai");
    EXPECT_FALSE(lobby.status_error);
    net.run_for(100);
    // The one left is the host, which is part of its own roster.
    EXPECT_EQ(mine.roster().size(), 1u);
}

// The confirming press removes the player the first press named: when that player leaves
// meanwhile, the row names another, and the press only asks again for that one.
TEST_F(LobbyActions, AConfirmationCountsOnlyForThePlayerItNamed) {
    host();
    net::Session& leaving = join_lobby("Kai");
    join_lobby("Mia");
    const int kick_row = lobby.row_of(Slot::kick, 0);
    lobby.lobby_action(kick_row, 0, true);
    EXPECT_EQ(lobby.status, "Press {Cross} again to remove Kai");
    leaving.close();
    net.run_for(100);
    ASSERT_EQ(mine.roster().size(), 2u);
    EXPECT_EQ(lobby.kick.row(mine).label, "Remove a player");
    lobby.lobby_action(kick_row, 0, true);
    EXPECT_EQ(lobby.status, "Press {Cross} again to remove Mia");
    // Gives a wrong removal time to show: host and Mia must both still be there after the press
    // that only asked.
    net.run_for(100);
    ASSERT_EQ(mine.roster().size(), 2u);
    lobby.lobby_action(kick_row, 0, true);
    EXPECT_EQ(lobby.status, "Removed Mia");
    net.run_for(100);

    // Another joiner takes the id of one who left while the row was armed for that one.
    net::Session& zed_leaving = join_lobby("Zed");
    lobby.lobby_action(kick_row, 0, true);
    EXPECT_EQ(lobby.status, "Press {Cross} again to remove Zed");
    zed_leaving.close();
    net.run_for(100);
    join_lobby("Ann");
    // Ann now has the id that Zed had, so comparing ids alone would let the next press remove her
    // unasked.
    ASSERT_EQ(mine.player(1)->name, "Ann");
    lobby.lobby_action(kick_row, 0, true);
    EXPECT_EQ(lobby.status, "Press {Cross} again to remove Ann");
}

TEST_F(LobbyActions, ALoadLeavesLaterEventsQueued) {
    host();
    net::Session& client = join_lobby("Kai");
    client.set_ready(true);
    net.settle();
    // Drains the events of joining and getting ready, so that those queued from here on belong to
    // the start.
    frame();
    lobby.lobby_action(lobby.row_of(Slot::ready, 0), 0, true);
    // Closes after the press, so that the leaving is queued behind the load.
    client.close();
    net.run_for(50);
    frame();
    EXPECT_TRUE(lobby.page == 1);
    // The load stopped the draining: the player's leaving waits for the race screen.
    bool left = false;
    // Empties the queue by hand, in place of the race screen, and looks for the leaving among
    // whatever else is there.
    while (auto event = mine.next_event()) {
        left = left || event->kind == net::Event::player_left;
    }
    EXPECT_TRUE(left);
}

}  // namespace
}  // namespace trov::test
