#include <gmock/gmock.h>

#include <algorithm>

#include "tests/e2e/net/player/online_player.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

std::vector<std::string> sorted(std::vector<std::string> items) {
    std::ranges::sort(items);
    return items;
}

/// Each machine saw every other player's finish at the time that player's own machine timed.
void expect_same_times(OnlinePlayer& one, const std::string& one_name, OnlinePlayer& other) {
    const std::vector<double> own = numbers_after(one.log(), "Online: finished in ");
    ASSERT_EQ(own.size(), 1u) << one.log();
    EXPECT_EQ(numbers_after(other.log(), "Online: " + one_name + " finished in "), own)
        << other.log();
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
        ASSERT_TRUE(player->wait_for(", position 4")) << player->log();
    }
    // A finish is reported once the finisher's machine has timed it.
    ASSERT_TRUE(host.wait_for("Online: B finished in ")) << host.log();
    ASSERT_TRUE(client.wait_for("Online: A finished in ")) << client.log();
    EXPECT_EQ(host.stop(), 0);
    EXPECT_EQ(client.stop(), 0);

    expect_same_times(host, "A", client);
    expect_same_times(client, "B", host);
    const std::vector<std::string> order = sorted(finishing_order(host.log()));
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(sorted(finishing_order(client.log())), order);
    // The host drives the CPU cars; on the client they are remote cars like the host's own.
    EXPECT_EQ(numbers_after(host.log(), " states, prediction ").size(), 1u) << host.log();
    EXPECT_EQ(numbers_after(client.log(), " states, prediction ").size(), 3u) << client.log();
    EXPECT_THAT(client.log(), testing::Not(HasSubstr(" WARN ")));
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
    EXPECT_THAT(host.log(), testing::Not(HasSubstr("Online: B finished in")));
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
        ASSERT_TRUE(player->wait_for(", position 3")) << player->log();
    }
    ASSERT_TRUE(c.wait_for("Online: B finished in ")) << c.log();
    ASSERT_TRUE(host.wait_for("Online: C finished in ")) << host.log();
    for (OnlinePlayer* player : {&host, &b, &c}) {
        EXPECT_EQ(player->stop(), 0);
    }

    const std::string link =
        relayed ? "; through the relay server" : "Online: direct link to player";
    for (OnlinePlayer* client : {&b, &c}) {
        EXPECT_THAT(client->log(), HasSubstr(link)) << client->log();
    }
    const std::vector<std::string> order = sorted(finishing_order(host.log()));
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(sorted(finishing_order(b.log())), order);
    EXPECT_EQ(sorted(finishing_order(c.log())), order);
    expect_same_times(b, "B", c);
    expect_same_times(c, "C", host);
}

INSTANTIATE_TEST_SUITE_P(Links, ThreePlayersByCode, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThroughTheRelay" : "Direct";
                         });

}  // namespace
}  // namespace trov::test
