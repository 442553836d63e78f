/*
 * Runs the real client against a fake chat application on a Unix socket, with a clock that the
 * test moves by hand. The client works on a thread of its own, so a test reads frames from the
 * fake to keep in step and polls with `eventually` for states that it cannot read from the socket.
 * The tests cover the handshake, the limit on activities, reconnecting, joins, errors and
 * stopping. Time matters only as a difference from the starting value.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <thread>

#include "app/platform/presence/discord_presence.h"
#include "tests/app/platform/presence/fake_discord.h"
#include "tests/support/log_capture.h"

namespace trov::platform {
namespace {

using test::eventually;
using test::FakeDiscord;
using testing::HasSubstr;

constexpr std::uint32_t kFrame = 1;
constexpr std::uint32_t kClose = 2;
constexpr std::uint32_t kPing = 3;
constexpr std::uint32_t kPong = 4;

/// A client whose runtime folder is the fake's and whose clock moves only when the test says.
class PresenceClient : public testing::Test {
protected:
    // The functions capture the fixture and are called while the client runs, so what they read
    // has to live at least as long as the client.
    DiscordPresence::Surroundings surroundings() {
        return {.env = [this](const char* name) -> const char* {
                    if (std::string_view(name) == "XDG_RUNTIME_DIR") {
                        // Counting the lookups lets a test see that the client has tried again,
                        // even when there is no socket to connect to.
                        ++lookups;
                        return folder.c_str();
                    }
                    return nullptr;
                },
                .clock = [this] { return now.load(); },
                .process_id = 77};
    }

    /// Starts the client and lets the fake accept and welcome it.
    void connect() {
        client.start("42");
        ASSERT_TRUE(fake.accept());
        ASSERT_TRUE(fake.welcome());
        // The welcome ends with the subscription being read, but the client may set its connected
        // state a moment later, so this is polled.
        ASSERT_TRUE(eventually([&] { return client.connected(); }));
    }

    void advance(std::int64_t ms) { now += ms; }

    // Waits for the next frame. When none comes, the check fails and the empty text keeps the test
    // from reading a missing frame.
    std::string activity_sent() {
        const auto frame = fake.read();
        EXPECT_TRUE(frame && frame->op == kFrame);
        return frame ? frame->payload : "";
    }

    test::LogCapture log;
    FakeDiscord fake;
    std::string folder = fake.folder();
    // Atomic because the test changes it while the client's thread reads it.
    std::atomic<std::int64_t> now = 1000000;
    std::atomic<int> lookups = 0;
    // Declared last, so it is built after the members its functions read and destroyed before
    // them.
    DiscordPresence client{surroundings()};
};

DiscordActivity activity(const char* details) {
    return {.details = details, .large_image = "logo"};
}

TEST_F(PresenceClient, HandshakesPublishesAndClearsAtStop) {
    client.start("42");
    ASSERT_TRUE(fake.accept());
    const auto hello = fake.read();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->op, 0u);
    EXPECT_EQ(hello->payload, R"({"v":1,"client_id":"42"})");

    // A ping before READY is answered and the handshake goes on.
    fake.send(kPing, "ping 1");
    const auto pong = fake.read();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->op, kPong);
    EXPECT_EQ(pong->payload, "ping 1");
    fake.send(kFrame, R"({"cmd":"DISPATCH","evt":"READY"})");
    // Nonces count the client's messages: the subscription has 1, the activity below has 2 and the
    // clearing at stop has 3.
    EXPECT_EQ(activity_sent(),
              R"({"cmd":"SUBSCRIBE","evt":"ACTIVITY_JOIN","args":{},"nonce":"1"})");
    ASSERT_TRUE(eventually([&] { return client.connected(); }));
    EXPECT_EQ(client.status(), "Connected");

    client.set(activity("In the menus"));
    EXPECT_THAT(activity_sent(), HasSubstr(R"("pid":77,"activity":{"details":"In the menus")"));
    client.stop();
    EXPECT_EQ(activity_sent(),
              R"({"cmd":"SET_ACTIVITY","args":{"pid":77,"activity":null},"nonce":"3"})");
    EXPECT_TRUE(fake.closed_by_client());
    EXPECT_EQ(client.status(), "Off");
    EXPECT_THAT(log.text(), HasSubstr("Discord: connected"));
}

TEST_F(PresenceClient, SendsAtMostOneActivityInFiveSeconds) {
    connect();
    client.set(activity("first"));
    EXPECT_THAT(activity_sent(), HasSubstr("first"));

    // Both are set while the limit still holds. The later one replaces the earlier, so the next
    // frame to arrive is the third activity and the second is not sent at all.
    client.set(activity("second"));
    client.set(activity("third"));
    advance(4999);
    advance(1);
    EXPECT_THAT(activity_sent(), HasSubstr("third"));

    advance(5000);
    client.set(std::nullopt);
    EXPECT_THAT(activity_sent(), HasSubstr(R"("activity":null)"));
}

TEST_F(PresenceClient, AHandshakeHasThreeSecondsHoweverOftenDiscordPings) {
    client.start("42");
    ASSERT_TRUE(fake.accept());
    ASSERT_TRUE(fake.read());
    int pongs = 0;
    for (int ping = 0; ping < 20; ++ping) {
        fake.send(kPing, "p");
        const auto answer = fake.read();
        // No answer means that the client has given up and closed the connection, which is the
        // expected way out of the loop.
        if (!answer) {
            break;
        }
        ASSERT_EQ(answer->op, kPong);
        ++pongs;
        advance(1000);
    }
    // The pings at 0, 1 and 2 seconds are answered; one more may be, if it came before the
    // client looked at the clock again.
    EXPECT_GE(pongs, 3);
    EXPECT_LE(pongs, 4);
    EXPECT_TRUE(eventually([&] { return client.status() == "Discord did not answer"; }));
    EXPECT_THAT(log.warnings(), HasSubstr("Discord: handshake refused\n"));
}

TEST_F(PresenceClient, StopEndsAHandshakeThatIsKeptBusy) {
    client.start("42");
    ASSERT_TRUE(fake.accept());
    ASSERT_TRUE(fake.read());
    std::atomic<bool> stopped = false;
    std::thread pinger([&] {
        // The clock stands still, so only `stop` can end the handshake. A client that never
        // ends it is let go after a while, and the test fails.
        while (!stopped) {
            fake.send(kPing, "p");
            if (!fake.read()) {
                return;
            }
        }
    });
    // Stops on another thread so that the wait can have a limit; called directly, a `stop` that
    // hangs would hold the test too.
    auto stopping = std::async(std::launch::async, [&] { client.stop(); });
    const bool ended = stopping.wait_for(test::kPatience) == std::future_status::ready;
    // Set whether or not `stop` came back in time, so that the pinger ends and can be joined
    // before the results are checked.
    stopped = true;
    pinger.join();
    stopping.wait();
    EXPECT_TRUE(ended);
    // A handshake ended by `stop` is not logged as refused, unlike one that runs out of time.
    EXPECT_EQ(log.warnings(), "");
}

TEST_F(PresenceClient, ReconnectsFifteenSecondsAfterAClose) {
    connect();
    client.set(activity("racing"));
    EXPECT_THAT(activity_sent(), HasSubstr("racing"));

    fake.send(kClose, R"({"code":1000,"message":"bye"})");
    ASSERT_TRUE(eventually([&] { return client.status() == "Disconnected"; }));
    EXPECT_THAT(log.text(), HasSubstr("Discord: closed (bye)"));
    // The wait is 15000 ms from the close. At 14999 no connection may be waiting, and the next
    // millisecond brings one.
    advance(14999);
    EXPECT_FALSE(fake.connection_waiting());

    advance(1);
    ASSERT_TRUE(fake.accept());
    ASSERT_TRUE(fake.welcome());
    // The client sends the activity again by itself after reconnecting; the test does not set it a
    // second time.
    EXPECT_THAT(activity_sent(), HasSubstr("racing"));
}

TEST_F(PresenceClient, KeepsTheLatestJoinAndLogsErrors) {
    connect();
    const auto join = [&](const char* secret) {
        fake.send(kFrame, std::string(R"({"cmd":"DISPATCH","data":{"secret":")") + secret +
                              R"("},"evt":"ACTIVITY_JOIN"})");
    };
    join("FIRST");
    join("SECOND");
    // A join with an empty secret does not replace the one before it.
    join("");
    fake.send(kFrame, R"({"cmd":"SET_ACTIVITY","evt":"ERROR","data":{"message":"bad pid"}})");
    // The error was sent last on the same connection, so once its warning is logged the joins
    // before it have been handled.
    ASSERT_TRUE(eventually([&] { return log.warnings().find("bad pid") != std::string::npos; }));
    EXPECT_TRUE(client.join_waiting());
    EXPECT_EQ(client.take_join(), "SECOND");
    // Taking a join removes it, so it is acted on once.
    EXPECT_EQ(client.take_join(), std::nullopt);
    EXPECT_TRUE(client.connected());
}

TEST_F(PresenceClient, SaysOnceThatDiscordIsNotThere) {
    // Changed before `start`, because the client reads the folder as soon as it runs.
    folder = "/nonexistent-folder";
    client.start("42");
    // Each poll moves the clock by a whole retry interval, so the client keeps trying until it has
    // looked up the folder three times.
    ASSERT_TRUE(eventually([&] {
        advance(15000);
        return lookups >= 3;
    }));
    ASSERT_TRUE(eventually([&] { return client.status() == "Discord is not running"; }));
    const std::string text = log.text();
    const std::string line = "Discord: no Discord app found; trying again every 15 s";
    // The first and last places are equal if the line appears once, but also if it is missing,
    // which the next check rules out.
    EXPECT_EQ(text.find(line), text.rfind(line));
    EXPECT_NE(text.find(line), std::string::npos);
}

TEST_F(PresenceClient, StartKeepsAWorkerOfTheSameIdAndAnEmptyIdStops) {
    connect();
    client.start("42");
    // The answer comes over the old connection and no new one is waiting, so the second `start`
    // changed nothing.
    fake.send(kPing, "still");
    const auto pong = fake.read();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->payload, "still");
    EXPECT_FALSE(fake.connection_waiting());

    client.start("");
    EXPECT_FALSE(client.running());
    EXPECT_EQ(client.status(), "Off");
    EXPECT_FALSE(client.take_join());
}

}  // namespace
}  // namespace trov::platform
