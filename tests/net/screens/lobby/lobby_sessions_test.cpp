/*
 * Checks how the lobby opens, joins and leaves sessions: directly by port or address, through a
 * relay with a code, from a launch request and from a Discord invitation. Calls such as host() and
 * join() act at once, whereas launch requests and invitations wait for the next frame() to pick
 * them up. Where messages have to cross the network, a test first calls net.run_for to deliver
 * them and then frame() so that the lobby reacts.
 */
#include <gtest/gtest.h>

#include "net/launch/launch_session.h"
#include "net/relay/session_codes.h"
#include "net/screens/lobby/parts/shown_code.h"
#include "net/session/session.h"
#include "net/socket/address.h"
#include "tests/net/screens/lobby/test_lobby.h"
#include "tests/support/log_capture.h"

namespace trov::test {
namespace {

class LobbySessions : public LobbyTest {
protected:
    // Once a server is set in the fields, a launch request to host goes through the relay instead
    // of opening a port for direct joins.
    void with_relay() {
        net.relay = std::make_unique<RelayFixture>();
        lobby.fields.server = net.relay->address();
    }

    /// A host of the tests' own through the relay, and its code.
    std::string relay_host() {
        // The session belongs to net, so it stays open after this helper returns its code.
        net::Session& host = net.add();
        std::string error;
        // Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(host.host_via(net.relay->address(), "Hana", "car_a", 0, &error)) << error;
        // Gives the relay time to answer; the code is known only after that.
        net.run_for(100);
        EXPECT_FALSE(host.relay().code().empty());
        return host.relay().code();
    }

    LogCapture log;
};

TEST_F(LobbySessions, HostingByPortSaysWhereAndAFailureStaysOnTheStartPage) {
    lobby.port = 0;
    lobby.host();
    // The first local address follows " - LAN address " and the others follow commas. On a machine
    // that reports none, the status ends with the port.
    std::string expected = "Hosting on port " + std::to_string(mine.local_port());
    const std::vector<std::string> lan = net::local_addresses();
    for (std::size_t i = 0; i < lan.size(); ++i) {
        expected += (i == 0 ? " - LAN address " : ", ") + lan[i];
    }
    EXPECT_EQ(lobby.status, expected);
    EXPECT_EQ(lobby.page, 1);
    EXPECT_EQ(lobby.saves, 1);

    TestLobby second(net.add());
    // The first lobby still holds this port, so hosting fails, and a failure neither changes the
    // page nor saves anything.
    second.port = mine.local_port();  // taken
    second.host();
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the reason after it open.
    EXPECT_EQ(second.status.rfind("Cannot host: ", 0), 0u) << second.status;
    EXPECT_TRUE(second.status_error);
    EXPECT_EQ(second.page, 0);
    EXPECT_EQ(second.saves, 0);
}

TEST_F(LobbySessions, LeavingAndARefusalGoBackToTheRowThatOpenedTheSession) {
    lobby.fields.address = "127.0.0.1:1";
    lobby.join();
    EXPECT_EQ(lobby.status, "Connecting to 127.0.0.1:1...");
    EXPECT_EQ(lobby.start_row, lobby::start_join_address);
    // Moves the selection away, so the check after leave() proves that it comes back from
    // start_row.
    lobby.selected = lobby::start_name;
    lobby.leave();
    EXPECT_EQ(lobby.page, 0);
    EXPECT_EQ(lobby.selected, lobby::start_join_address);
    EXPECT_EQ(lobby.status, "Left the session");

    // The event is built by hand and handed over directly, with the page set to 1 as if the
    // session had been entered.
    net::Event refused;
    refused.kind = net::Event::refused;
    refused.text = "the session is full";
    lobby.page = 1;
    lobby.session_event(refused);
    EXPECT_EQ(lobby.status, "The host refused: the session is full");
    EXPECT_TRUE(lobby.status_error);
    EXPECT_EQ(lobby.page, 0);
}

TEST_F(LobbySessions, ALobbyPageWithoutASessionFallsBackToTheStart) {
    lobby.port = 0;
    lobby.host();
    // Closes the session without telling the lobby. The next frame notices, goes back to the start
    // page and selects the row that opened the session.
    mine.close();
    frame();
    EXPECT_EQ(lobby.page, 0);
    EXPECT_EQ(lobby.selected, lobby::start_host);
}

TEST_F(LobbySessions, ACommandLineHostByPortIsAnnouncedAtOnce) {
    lobby.port = 0;
    request_launch_session({LaunchSession::Kind::host});
    // The frame both takes the request and prints the announcement, so the capture has to begin
    // before it.
    testing::internal::CaptureStdout();
    frame();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(launch_session_requested());
    EXPECT_EQ(out.rfind("Hosting on port " + std::to_string(mine.local_port()), 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_NE(log.text().find("Online: Hosting on port"), std::string::npos);
    EXPECT_EQ(lobby.selected, lobby.row_of(OnlineLobby::Slot::course, 0));
}

TEST_F(LobbySessions, ACommandLineHostThroughARelayPrintsItsCodeOnceItArrives) {
    with_relay();
    request_launch_session({LaunchSession::Kind::host});
    testing::internal::CaptureStdout();
    frame();
    // Nothing is printed yet, because the code is still to come from the relay. The announcement
    // stays armed until it does.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(lobby.announcement.armed());

    testing::internal::CaptureStdout();
    for (int i = 0; i < 10 && mine.relay().code().empty(); ++i) {
        net.run_for(20);
        frame();
    }
    // Runs one more frame with the code known. The exact comparison below would fail if the line
    // were printed a second time.
    frame();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(mine.relay().code().empty());
    EXPECT_EQ(out, "Session code: " + net::format_code(mine.relay().code()) + "\n");
}

TEST_F(LobbySessions, AJoinRequestWaitsWhileAFieldIsEdited) {
    lobby.begin_edit(OnlineLobby::Edit::name, OnlineLobby::After::nothing);
    request_launch_session({LaunchSession::Kind::join, "abcd-efgh"});
    // The request is left pending while the name is being edited, and the first frame after the
    // edit has ended takes it.
    frame();
    EXPECT_TRUE(launch_session_requested());
    MenuInput input;
    lobby.end_edit(input, true);
    // With no relay server the join fails, but the requested code is still put in the field and
    // its row selected.
    lobby.fields.server = "";
    frame();
    EXPECT_FALSE(launch_session_requested());
    EXPECT_EQ(lobby.fields.code, "abcd-efgh");
    EXPECT_EQ(lobby.selected, lobby::start_join_code);
    EXPECT_EQ(lobby.status.rfind("Cannot join: ", 0), 0u) << lobby.status;
}

TEST_F(LobbySessions, AJoinFromOutsideKeepsTheSavedFieldsAndShowsItsOwnCode) {
    with_relay();
    const std::string code = relay_host();
    const std::string own_server = lobby.fields.server;
    // The player's own server and code differ from those of the request. The join has to use the
    // request's, while the fields and the saved code stay as the player left them.
    lobby.fields.server = "10.0.0.9:1";
    lobby.fields.code = "MYOWNCDE";
    request_launch_session({LaunchSession::Kind::join, net::format_code(code), own_server});
    frame();
    net.run_for(100);
    frame();
    EXPECT_TRUE(mine.is_open());
    EXPECT_EQ(lobby.fields.server, "10.0.0.9:1");
    EXPECT_EQ(lobby.fields.code, "MYOWNCDE");
    EXPECT_EQ(lobby.ini.get_or("online", "code"), "MYOWNCDE");
    // The code on show comes from the open session, not from the player's field.
    EXPECT_EQ(lobby::shown_code(mine, lobby.fields.code), code);
}

TEST_F(LobbySessions, DiscordInvitations) {
    // Text that does not read as a join secret gives a status message and no prompt.
    lobby.discord_secret = "not a secret";
    frame();
    EXPECT_EQ(lobby.status, "Discord: that invitation is not for this game");

    with_relay();
    const std::string code = relay_host();
    // Whoever sent the invitation chose the server: the player is asked first, even with no
    // session open.
    lobby.discord_secret = net::join_secret(lobby.fields.server, code);
    frame();
    ASSERT_TRUE(lobby.invitation.waiting());
    EXPECT_FALSE(mine.is_open());
    frame({PadButton::Cross});
    net.run_for(100);
    frame();
    ASSERT_TRUE(mine.is_open());
    // An invitation to the session already open needs no question, only a message.
    lobby.discord_secret = net::join_secret(lobby.fields.server, code);
    frame();
    EXPECT_EQ(lobby.status, "You're already in that session");

    // A different code while a session is open asks again. Circle then declines, and the current
    // session stays open.
    lobby.discord_secret = net::join_secret(lobby.fields.server, "WXYZ2345");
    frame();
    ASSERT_TRUE(lobby.invitation.waiting());
    EXPECT_TRUE(mine.is_open());
    frame({PadButton::Circle});
    EXPECT_FALSE(lobby.invitation.waiting());
    EXPECT_EQ(lobby.status, "Stayed in this session");
    EXPECT_TRUE(mine.is_open());
}

TEST_F(LobbySessions, AJoinThatRichPresenceLaunchedAsksFirst) {
    with_relay();
    const std::string code = relay_host();
    const std::string key(64, 'c');
    request_launch_session({.kind = LaunchSession::Kind::join,
                            .code = code,
                            .extra = lobby.fields.server,
                            .host_key = key,
                            .ask = true});
    frame();
    ASSERT_TRUE(lobby.invitation.waiting());
    EXPECT_EQ(lobby.invitation.pending()->server, lobby.fields.server);
    // The host's key the invitation named goes with it to the join.
    EXPECT_EQ(lobby.invitation.pending()->host_key, key);
    EXPECT_FALSE(mine.is_open());
    frame({PadButton::Circle});
    EXPECT_FALSE(lobby.invitation.waiting());
    EXPECT_FALSE(mine.is_open());
}

TEST_F(LobbySessions, OnlyTheConfiguredRelayServersUpdateNoticeIsPassedOn) {
    RelayFixture::Switches switches;
    switches.refuse = true;
    switches.refusal_reason = 6;
    net.relay = std::make_unique<RelayFixture>(switches);
    const std::string invitation_server = net.relay->address();
    // The configured server differs from the one joined through. The refusal therefore only leads
    // back to the start page, with no notice and no dialog.
    lobby.fields.server = "127.0.0.1:9";
    lobby.join_through(invitation_server, "WXYZ2345");
    net.run_for(100);
    frame();
    EXPECT_EQ(lobby.notices, 0);
    EXPECT_EQ(lobby.dialogs, 0);
    EXPECT_EQ(lobby.page, 0);

    // The same relay is now the configured one, so the same refusal is passed on as one notice and
    // one dialog.
    lobby.fields.server = invitation_server;
    lobby.fields.code = "WXYZ2345";
    lobby.join_code();
    net.run_for(100);
    frame();
    EXPECT_EQ(lobby.notices, 1);
    EXPECT_EQ(lobby.dialogs, 1);
    EXPECT_EQ(lobby.status, "Update required to play online");
}

}  // namespace
}  // namespace trov::test
