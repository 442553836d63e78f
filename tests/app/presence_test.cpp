/*
 * Runs the whole application against a fake chat application and checks what it publishes and how
 * it takes an invitation. The environment and the settings file decide whether the client starts,
 * so both are in place before the application does. The fake then sees the handshake, the
 * subscription and the first activity, in that order. A join travels the other way: from the fake
 * to the client, and then through a launch session to the online screen.
 */
#include <gmock/gmock.h>

#include "app/presence/presence.h"
#include "app/screen.h"
#include "core/process/environment.h"
#include "net/launch/launch_session.h"
#include "net/session/links/link_keys.h"
#include "net/session/session.h"
#include "tests/app/app_fixture.h"
#include "tests/app/platform/presence/fake_discord.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/relay/relay_fixture.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::uint32_t kFrame = 1;

/// The application with a fake chat application in its runtime folder.
class RichPresence : public AppTest {
protected:
    // The fake is a member, so its socket is already listening when its folder is put into the
    // environment.
    RichPresence() {
        set_env("XDG_RUNTIME_DIR", fake.folder());
        set_env("TROV_DISCORD", "1");
    }
    // Stops the application while the fake and the environment are still there. The launch session
    // is shared beyond this fixture, so one left over is taken out before the next test.
    ~RichPresence() override {
        stop();
        unset_env("XDG_RUNTIME_DIR");
        unset_env("TROV_DISCORD");
        take_launch_session();
    }

    void start_with(const std::string& settings, std::vector<std::string> args = {}) {
        stop();  // which saves the last run's settings
        // Written after the stop, because the settings saved there would otherwise replace these.
        data.write("config.ini", "[discord]\n" + settings);
        args.insert(args.begin(), sample_disc_path());
        start(args);
    }

    /// The next activity the fake receives.
    std::string activity() {
        const auto frame = fake.read();
        EXPECT_TRUE(frame && frame->op == kFrame);
        return frame ? frame->payload : "";
    }

    void send_join(const std::string& secret) {
        fake.send(kFrame, R"({"cmd":"DISPATCH","data":{"secret":")" + secret +
                              R"("},"evt":"ACTIVITY_JOIN"})");
    }

    FakeDiscord fake;
};

TEST_F(RichPresence, TheHubIsInTheMenusAndTheActivityGoesAtExit) {
    start_with("status = on\napp_id = 42\n");
    ASSERT_TRUE(fake.accept());
    const auto hello = fake.read();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->payload, R"({"v":1,"client_id":"42"})");
    // Answered by hand instead of through `welcome`, so that the handshake's text could be checked
    // first.
    fake.send(kFrame, R"({"cmd":"DISPATCH","evt":"READY"})");
    // The first frame after READY is the subscription; the activity follows as the second.
    EXPECT_THAT(activity(), HasSubstr(R"("evt":"ACTIVITY_JOIN")"));
    const std::string shown = activity();
    EXPECT_THAT(shown, HasSubstr(R"("activity":{"details":"In the menus","timestamps":{"start":)"));
    EXPECT_THAT(shown,
                HasSubstr(R"("assets":{"large_image":"logo","large_text":"Trovale 0.9.5"})"));
    EXPECT_EQ(discord_status().status_text(), "Connected");

    // Leaving the application clears the activity, so that it does not stay on show afterwards.
    stop();
    EXPECT_THAT(activity(), HasSubstr(R"("activity":null)"));
}

TEST_F(RichPresence, StaysOffWithoutAnIdOrWhenSwitchedOff) {
    LogCapture log;
    start_with("status = on\n");
    EXPECT_EQ(discord_status().status_text(), "Off: no application id is set");
    EXPECT_FALSE(discord_status().client().running());
    EXPECT_FALSE(fake.connection_waiting());
    EXPECT_THAT(log.text(), HasSubstr("Rich presence: no application id is set"));

    start_with("status = off\napp_id = 42\n");
    EXPECT_EQ(discord_status().status_text(), "Off");
    EXPECT_FALSE(fake.connection_waiting());

    // With the variable gone the client stays off, even though the settings switch it on and give
    // an id.
    unset_env("TROV_DISCORD");
    start_with("status = on\napp_id = 42\n");
    EXPECT_EQ(discord_status().status_text(), "Off");
    EXPECT_FALSE(fake.connection_waiting());
    stop();  // while the log is still captured
}

TEST_F(RichPresence, SwitchingOnStartsTheClient) {
    start_with("status = off\napp_id = 42\n");
    // Switching on takes effect at once: the setting is saved and the client connects without a
    // restart.
    discord_status().set_enabled(*app, true);
    EXPECT_EQ(saved_config().get_or("discord", "status"), "on");
    ASSERT_TRUE(fake.accept());
    ASSERT_TRUE(fake.welcome());
    discord_status().set_enabled(*app, false);
    EXPECT_TRUE(fake.closed_by_client());
}

TEST_F(RichPresence, AJoinWaitsForAScreenAtRestThenOpensTheOnlineScreen) {
    // Probe screens take the places of the real ones, so the test can follow the stack without
    // running a race or the online screen.
    register_probe("online");
    register_probe("race");
    start_with("status = on\napp_id = 42\n", {"--screen", "race"});
    ASSERT_TRUE(fake.accept());
    ASSERT_TRUE(fake.welcome());
    ASSERT_TRUE(eventually([&] { return discord_status().client().connected(); }));

    // A key is 64 characters in the invitation, which joins code, address and key with bars.
    const std::string key(64, 'e');
    send_join("ABCD-EFGH|127.0.0.1:5000|" + key);
    ASSERT_TRUE(eventually([&] { return discord_status().client().join_waiting(); }));
    // The join has arrived, but the race is still on top, so the frame leaves it waiting in the
    // client.
    frame();
    EXPECT_EQ(stack().back(), "race");
    EXPECT_TRUE(discord_status().client().join_waiting());

    app->pop();
    frame();
    frame();
    EXPECT_EQ(stack().back(), "online");
    // Takes the session out, so that the check at the end of the test can only find one made by
    // the second invitation. The code has lost its hyphen on the way.
    const LaunchSession session = take_launch_session();
    EXPECT_EQ(session.kind, LaunchSession::Kind::join);
    EXPECT_EQ(session.code, "ABCDEFGH");
    EXPECT_EQ(session.extra, "127.0.0.1:5000");
    // The host's key the invitation named goes with it to the join.
    EXPECT_EQ(session.host_key, key);

    app->pop();
    frame();
    // This invitation has a code of only four letters and no key. It is dropped without opening
    // the online screen or asking for a session.
    send_join("ABCD|127.0.0.1:5000");
    ASSERT_TRUE(eventually([&] { return discord_status().client().join_waiting(); }));
    frame();
    frame();
    EXPECT_THAT(stack(), Not(testing::Contains("online")));
    EXPECT_FALSE(launch_session_requested());
}

TEST_F(RichPresence, AnOnlineSessionIsAPartyThatFriendsCanJoin) {
    RelayFixture relay;
    // The session is hosted before the application starts and outlives both runs below, so they
    // show the same code. It is shared, which is why the test closes it at the end.
    net::Session& session = net::online();
    ASSERT_TRUE(session.host_via(relay.address(), "Kai", "arden_coupe_99", 0));
    // The relay and the session have no thread driving them here. Both are moved on in turn until
    // the relay has given out a code.
    ASSERT_TRUE(eventually([&] {
        relay.pump(session.now());
        session.poll();
        return !session.relay().code().empty();
    }));
    const std::string code = session.relay().code();
    // In an online session the party's id is made from the join code, and its size is one player
    // of 16.
    const std::string party = R"("party":{"id":"trov-)" + code + R"(","size":[1,16],"privacy":1})";
    // The invitation names the host's key, for the joiner to hold the host to it.
    const std::string key = net::key_text(*session.host_key());
    const std::string secret =
        R"("secrets":{"join":")" + code + "|" + relay.address() + "|" + key + R"("})";

    // Without `join_code` the code stays out of the state line, not out of the party.
    start_with("status = on\napp_id = 42\n");
    ASSERT_TRUE(fake.accept());
    ASSERT_TRUE(fake.welcome());
    std::string shown = activity();
    EXPECT_THAT(shown, HasSubstr(party + "," + secret));
    EXPECT_THAT(shown, Not(HasSubstr("Code ")));

    start_with("status = on\napp_id = 42\njoin_code = on\n");
    ASSERT_TRUE(fake.accept());
    ASSERT_TRUE(fake.welcome());
    shown = activity();
    // The state line shows the code in two halves, so ABCDEFGH reads as ABCD-EFGH.
    EXPECT_THAT(shown, HasSubstr(R"("state":"Code )" + code.substr(0, 4) + "-" + code.substr(4)));
    EXPECT_THAT(shown, HasSubstr(party));
    session.close();
}

TEST(JoinCode, JoinsTheStateLine) {
    PresenceText text;
    add_join_code(text, "ABCDEFGH");
    EXPECT_EQ(text.state, "Code ABCD-EFGH");
    // A state that is already there is kept, and the code follows it after a middle dot.
    text.state = "Lobby";
    add_join_code(text, "ABCDEFGH");
    EXPECT_EQ(text.state, "Lobby \u00B7 Code ABCD-EFGH");
    // With no code nothing is added, not even the separator.
    add_join_code(text, "");
    EXPECT_EQ(text.state, "Lobby \u00B7 Code ABCD-EFGH");
}

}  // namespace
}  // namespace trov::test
