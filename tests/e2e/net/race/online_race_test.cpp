#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/net/player/online_player.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

/// Waits until the player's log reports its own finish and that of each other car, as "Online: "
/// and the car's name and then "finished in ", or on the host "(CPU car) finished in " for its
/// CPU cars.
testing::AssertionResult wait_for_finishes(OnlinePlayer& player,
                                           const std::vector<std::string>& reports) {
    if (!player.wait_for("Online: finished in ")) {
        return testing::AssertionFailure() << "no finish of its own\n" << player.log();
    }
    for (const std::string& report : reports) {
        if (!player.wait_for("Online: " + report)) {
            return testing::AssertionFailure() << "no \"" << report << "\"\n" << player.log();
        }
    }
    return testing::AssertionSuccess();
}

/// Player B joins player A's one-lap race on Kart Bay by A's address; `rules` are more of the
/// host's items.
void meet_by_address(OnlinePlayer& host, OnlinePlayer& client, const std::string& rules = "") {
    ASSERT_TRUE(host.host_by_address("host,name=A,course=kartbay,laps=1" + rules)) << host.log();
    client.start(host.join_item() + ",name=B,car=arden_wren_01");
}

TEST(OnlineRace, TwoPlayersByAddressRaceOneFieldWithTheHostsCpuCars) {
    OnlinePlayer host(Display::gpu);
    OnlinePlayer client(Display::gpu);
    meet_by_address(host, client, ",cpu=2");
    ASSERT_TRUE(client.wait_for("Online: joined as player 1")) << client.log();
    for (OnlinePlayer* player : {&host, &client}) {
        ASSERT_TRUE(player->wait_for("Online: race on kartbay, 1 laps, 4 cars")) << player->log();
    }
    // A finish is reported once the finisher's machine has timed it.
    ASSERT_TRUE(wait_for_finishes(host, {"B finished in ", "Arden Wren (CPU car) finished in ",
                                         "Arden Lark (CPU car) finished in "}));
    ASSERT_TRUE(wait_for_finishes(
        client, {"A finished in ", "Arden Wren finished in ", "Arden Lark finished in "}));
    EXPECT_EQ(host.stop(), 0);
    EXPECT_EQ(client.stop(), 0);

    // Both machines know every car's finish as the machine that drove it timed it. Where each saw
    // another machine's car cross the line is its prediction, which a machine that falls behind
    // on a busy processor may place otherwise.
    const std::map<std::string, double> finishes = reported_finishes(host.log(), "A");
    EXPECT_EQ(finishes.size(), 4u) << host.log();
    EXPECT_EQ(reported_finishes(client.log(), "B"), finishes) << client.log();
    // The host drives the CPU cars; on the client they are remote cars like the host's own.
    EXPECT_EQ(numbers_after(host.log(), " states, prediction ").size(), 1u) << host.log();
    EXPECT_EQ(numbers_after(client.log(), " states, prediction ").size(), 3u) << client.log();
    EXPECT_THAT(warnings_besides_suspicion(client.log()), testing::IsEmpty());
}

TEST(OnlineLosses, AClientKilledMidRaceLeavesTheHostToFinishAlone) {
    OnlinePlayer host(Display::gpu);
    OnlinePlayer client(Display::gpu);
    meet_by_address(host, client);
    // Once the host shows the client's car solid on the course, the race is well under way.
    ASSERT_TRUE(host.wait_for("Online: B solid again")) << host.log();
    client.kill();
    ASSERT_TRUE(host.wait_for(") left: ")) << host.log();
    EXPECT_THAT(host.log(), HasSubstr("Online: player 1 (127.0.0.1:"));
    ASSERT_TRUE(host.wait_for("Online: finished in ")) << host.log();
    // Gone, its car is neither ghosted nor made solid again, nor does it finish.
    const std::string log = host.log();
    EXPECT_THAT(log.substr(log.find(") left: ")), testing::Not(HasSubstr("Online: B "))) << log;
    EXPECT_EQ(host.stop(), 0);
}

/// Three players meet by the host's session code, directly or, when the parameter is set, each
/// link through the relay server.
class ThreePlayersByCode : public testing::TestWithParam<bool> {};

TEST_P(ThreePlayersByCode, AllFinishTheSameRace) {
    const bool relayed = GetParam();
    const Game::Variables links =
        relayed ? Game::Variables{{"TROV_NET_FORCE_RELAY", "1"}} : Game::Variables{};
    Relay relay;
    const std::string server = relay.address();
    const TempDir codes;
    const std::string meet = "server=" + server + ",codefile=" + codes.path("code");

    OnlinePlayer host(Display::gpu);
    OnlinePlayer b(Display::gpu);
    OnlinePlayer c(Display::gpu);
    host.start("host,name=A,course=kartbay,laps=1,players=3," + meet, links);
    ASSERT_TRUE(host.wait_for("Online: session code ")) << host.log();
    b.start("name=B,car=arden_wren_01," + meet, links);
    c.start("name=C,car=arden_lark_00," + meet, links);
    for (OnlinePlayer* player : {&host, &b, &c}) {
        ASSERT_TRUE(player->wait_for("Online: race on kartbay, 1 laps, 3 cars")) << player->log();
    }
    ASSERT_TRUE(wait_for_finishes(host, {"B finished in ", "C finished in "}));
    ASSERT_TRUE(wait_for_finishes(b, {"A finished in ", "C finished in "}));
    ASSERT_TRUE(wait_for_finishes(c, {"A finished in ", "B finished in "}));
    for (OnlinePlayer* player : {&host, &b, &c}) {
        EXPECT_EQ(player->stop(), 0);
    }

    const std::string link =
        relayed ? "; through the relay server" : "Online: direct link to player";
    for (OnlinePlayer* client : {&b, &c}) {
        EXPECT_THAT(client->log(), HasSubstr(link)) << client->log();
    }
    const std::map<std::string, double> finishes = reported_finishes(host.log(), "A");
    EXPECT_EQ(finishes.size(), 3u) << host.log();
    EXPECT_EQ(reported_finishes(b.log(), "B"), finishes) << b.log();
    EXPECT_EQ(reported_finishes(c.log(), "C"), finishes) << c.log();
}

INSTANTIATE_TEST_SUITE_P(Links, ThreePlayersByCode, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThroughTheRelay" : "Direct";
                         });

}  // namespace
}  // namespace trov::test
