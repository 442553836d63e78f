#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

#include "tests/e2e/net/player/online_player.h"

namespace trov::test {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);

/// Waits until the game's standard output matches; empty when the game ended without it.
std::string printed(Process& game, const std::regex& line) {
    std::smatch found;
    while (true) {
        const bool was_running = game.running();
        const std::string out = game.out();
        if (std::regex_search(out, found, line)) {
            return found.str();
        }
        if (!was_running) {
            return {};
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

// A script or a second player reads what `--host` prints: the port, or the relay server's code.
TEST(OnlineStart, AHostStartedFromTheCommandLinePrintsWhereToFindIt) {
    const std::string port = std::to_string(free_udp_port());
    OnlinePlayer by_port;
    by_port.configure("port", port);
    by_port.start_with({sample_disc_path(), "--headless", "--host"});
    EXPECT_THAT(printed(*by_port.process, std::regex("Hosting on port [0-9]+[^\\n]*\\n")),
                testing::StartsWith("Hosting on port " + port));
    EXPECT_EQ(by_port.stop(), 0);

    Relay relay;
    OnlinePlayer by_code;
    by_code.configure("server", relay.address());
    by_code.start_with({sample_disc_path(), "--headless", "--host"});
    const std::regex code("Session code: [0-9A-Z]{4}-[0-9A-Z]{4}\\n");
    EXPECT_FALSE(printed(*by_code.process, code).empty()) << by_code.process->out();
    EXPECT_THAT(by_code.process->out(), testing::Not(testing::HasSubstr("Hosting on port")));
    EXPECT_EQ(by_code.stop(), 0);
}

// Without a GPU neither machine can race: each says why and ends its run as failed, rather than
// wait for a player to close the page that says so.
TEST(OnlineStart, AScriptedRaceThatCannotStartEndsBothRunsAsFailed) {
    OnlinePlayer host;
    OnlinePlayer client;
    ASSERT_TRUE(host.host_by_address("host,name=A,course=kartbay,laps=1")) << host.log();
    client.start(host.join_item() + ",name=B");
    const int host_status = host.process->wait();
    const int client_status = client.process->wait();
    for (const auto& [player, status] : {std::pair{&host, host_status}, {&client, client_status}}) {
        EXPECT_NE(status, 0) << player->log();
        EXPECT_THAT(player->log(), testing::HasSubstr("Online: race on kartbay"));
        EXPECT_THAT(player->log(),
                    testing::HasSubstr("The scripted run could not do what it was asked: "));
    }
}

}  // namespace
}  // namespace trov::test
