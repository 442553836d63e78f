#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "tests/e2e/net/player/online_player.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

constexpr auto kPollInterval = std::chrono::milliseconds(50);
/// The session's own limits: players in one session, and how long a relay server may keep
/// silent about a registration.
constexpr int kMostPlayers = 16;
constexpr double kRelaySilenceSeconds = 10;

/// How a scripted run says that its session ended before its race.
constexpr const char* kSessionEnded =
    "The scripted run could not do what it was asked: Online: the session ended before its race";

// The sample's NTSC and PAL discs are both known releases of one game whose cars build alike, so
// they race together; the Vexlin edition is another game.
TEST(OnlineRefusals, AClientOnAnotherGamesDiscIsToldTheDiscsMustMatch) {
    OnlinePlayer host;
    OnlinePlayer client;
    ASSERT_TRUE(host.host_by_address("host,name=A,course=kartbay,laps=1")) << host.log();
    client.start(host.join_item() + ",name=B", {}, sample_disc_path("sample-vexlin.iso"));
    ASSERT_TRUE(client.wait_for("Online: the host refused: ")) << client.log();
    EXPECT_THAT(client.log(), HasSubstr("; discs must match")) << client.log();
    EXPECT_THAT(client.log(), testing::Not(HasSubstr("Online: joined as player")));
    // A scripted run that cannot race ends as failed.
    EXPECT_EQ(client.process->wait(), 1);
    EXPECT_THAT(client.log(), HasSubstr(kSessionEnded)) << client.log();
    EXPECT_EQ(host.stop(), 0);
}

TEST(OnlineLosses, AClientWhoseHostGoesBeforeTheRaceEndsItsRunAsFailed) {
    OnlinePlayer host;
    OnlinePlayer client;
    // Three players are never all there, so no race starts.
    ASSERT_TRUE(host.host_by_address("host,name=A,course=kartbay,players=3")) << host.log();
    client.start(host.join_item() + ",name=B");
    ASSERT_TRUE(client.wait_for("Online: joined as player")) << client.log();
    host.kill();
    EXPECT_EQ(client.process->wait(), 1);
    EXPECT_THAT(client.log(), HasSubstr("Online: disconnected ("));
    EXPECT_THAT(client.log(), HasSubstr(kSessionEnded)) << client.log();
}

/// Waits until a peer program has printed the line.
bool peer_says(Process& peer, const std::string& line) {
    while (peer.out().find(line) == std::string::npos) {
        if (!peer.running()) {
            return peer.out().find(line) != std::string::npos;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

TEST(OnlineRefusals, TheSeventeenthPlayerIsToldTheSessionIsFull) {
    Relay relay;
    const std::string server = relay.address();
    const TempDir codes;
    OnlinePlayer host;
    host.start("host,name=A,course=kartbay,server=" + server + ",codefile=" + codes.path("code"));
    ASSERT_TRUE(host.wait_for("Online: session code ")) << host.log();
    std::string code;
    while ((code = codes.read_text("code")).empty()) {
        std::this_thread::sleep_for(kPollInterval);
    }
    code.pop_back();

    // Fifteen plain session peers fill the host's session; the game is the seventeenth player.
    std::vector<std::unique_ptr<Process>> peers;
    for (int i = 1; i < kMostPlayers; ++i) {
        peers.push_back(std::make_unique<Process>(std::vector<std::string>{
            program_path("tests/online_netns_peer"), "join", server, code}));
        ASSERT_TRUE(peer_says(*peers.back(), "joined ")) << peers.back()->out();
    }
    ASSERT_TRUE(peer_says(*peers.back(), "roster 16")) << peers.back()->out();
    OnlinePlayer late;
    late.start("name=Q,server=" + server + ",code=" + code);
    ASSERT_TRUE(late.wait_for("Online: the host refused: ")) << late.log();
    EXPECT_THAT(late.log(), HasSubstr("the session is full"));
    EXPECT_EQ(late.process->wait(), 1);
    EXPECT_EQ(host.stop(), 0);
}

TEST(OnlineLosses, ASilentRelayServerEndsTheSessionAfterTenSeconds) {
    Relay relay({"silent"});
    OnlinePlayer host;
    host.start("host,name=A,server=" + relay.address());
    const std::string silence = "Online: relay server: the relay server does not answer";
    ASSERT_TRUE(host.wait_for(silence)) << host.log();
    const std::string log = host.log();
    const double opened = log_seconds(log, "Online: hosting through ");
    ASSERT_GE(opened, 0) << log;
    // The session's clock starts a moment before the line that says so is logged, and a busy
    // machine can make that moment long; a silence cut short would still show.
    EXPECT_GE(log_seconds(log, silence) - opened, kRelaySilenceSeconds - 0.5);
    EXPECT_THAT(log, testing::Not(HasSubstr("Online: session code ")));
    EXPECT_EQ(host.process->wait(), 1);
    EXPECT_THAT(host.log(), HasSubstr(kSessionEnded));
}

}  // namespace
}  // namespace trov::test
