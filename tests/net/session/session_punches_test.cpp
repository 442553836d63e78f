// Where a client punches: a host writes the roster, and with it the endpoints each client probes,
// so a hostile host could aim every client at a machine that plays no part. That machine hears a
// bounded handful of probes, however long the session lasts and however many endpoints name it.

#include <netinet/in.h>

#include <gtest/gtest.h>

#include "net/relay/relay_codec.h"
#include "net/session/relay/probe_budget.h"
#include "tests/net/session/hostile_client.h"

namespace trov::net {
namespace {

using test::RawPeer;

Bytes peer_key(std::uint8_t id) {
    Writer w = message(Msg::peer_key);
    w.u8_(id);
    w.bytes(random_link_key());
    return w.buf;
}

void write_player(Writer& w, std::uint8_t id, const std::vector<std::string>& endpoints) {
    w.u8_(id);
    w.str("P" + std::to_string(id));
    w.str("car");
    w.bytes(Bytes(4, 0));  // paint, flags, ping
    w.u8_(static_cast<std::uint8_t>(endpoints.size()));
    for (const std::string& endpoint : endpoints) {
        w.str(endpoint);
    }
}

/// Datagrams that have reached `socket` so far.
int count_arrived(UdpSocket& socket) {
    int count = 0;
    std::uint8_t buffer[2048];
    Address from;
    test::await_delivery([&] {
        while (socket.recv_from(from, buffer, sizeof buffer) != 0) {
            ++count;
        }
        return test::on_the_way(socket.local_port()) == 0;
    });
    return count;
}

TEST_F(OnlineHostileHost, ARosterAimedAtAThirdMachineGetsItABoundedHandfulOfProbes) {
    UdpSocket third;
    ASSERT_TRUE(third.setup(AF_INET, 0));
    say({welcome(1)});
    // Players 2 to 15, each said to be at five ports of the third machine.
    std::vector<Bytes> messages;
    Writer roster = message(Msg::roster);
    roster.u8_(15);
    write_player(roster, 0, {});
    write_player(roster, 1, {});
    for (std::uint8_t id = 2; id <= 15; ++id) {
        messages.push_back(peer_key(id));
        std::vector<std::string> endpoints;
        for (int i = 0; i < 5; ++i) {
            endpoints.push_back("127.0.0.1:" + std::to_string(third.local_port() + i));
        }
        write_player(roster, id, endpoints);
    }
    messages.push_back(roster.buf);
    say(messages);
    ASSERT_EQ(client.roster().size(), 15u);

    // Forty seconds of the client's frames, with the host keeping the link alive.
    int probes = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        clock.advance(20);
        if (frame % 10 == 0) {
            say({});
        }
        client.poll();
        probes += count_arrived(third);
    }
    ASSERT_TRUE(client.is_open());
    EXPECT_GT(probes, 0);
    EXPECT_LE(probes, ProbeBudget::kPerMachine);
}

// A joiner tells the relay server where it is, and the relay server tells the host: a stranger
// who joins with a third machine's endpoints gets the host to probe that machine only so often.
TEST(OnlineJoinPunches, AJoinerNamingAThirdMachineGetsItABoundedHandfulOfProbes) {
    Session::set_advertise_lan(false);
    test::TestNet net;
    net.relay = std::make_unique<test::RelayFixture>();
    Session& host = net.add();
    ASSERT_TRUE(host.host_via(net.relay->address(), "Hana", "car_a", 0));
    net.run_for(100);
    ASSERT_TRUE(host.relay().registered());

    UdpSocket third;
    ASSERT_TRUE(third.setup(AF_INET, 0));
    std::vector<std::string> endpoints;
    for (int i = 0; i < 4; ++i) {
        endpoints.push_back("127.0.0.1:" + std::to_string(third.local_port() + i));
    }
    Writer join = rv_request(Rv::join, 0, this_game_version());
    join.str(host.relay().code());
    join.u16_(kSessionProtocol);
    put_endpoints(join, endpoints, 4);
    rv_pad(join, 64);
    UdpSocket stranger;
    ASSERT_TRUE(stranger.setup(AF_INET, 0));
    Address relay;
    ASSERT_TRUE(resolve(net.relay->address(), 0, relay));
    stranger.send_to(relay, join.buf);

    int probes = 0;
    for (int step = 0; step < 200; ++step) {
        net.run_for(100, 50);
        probes += count_arrived(third);
    }
    EXPECT_GT(probes, 0);
    EXPECT_LE(probes, ProbeBudget::kPerMachine);
}

TEST(ProbeBudget, AMachineThatAnswersIsProbedFreelyAndOthersOnlyAFewTimes) {
    ProbeBudget budget;
    const std::uint8_t silent[4] = {127, 0, 0, 2};
    const std::uint8_t player[4] = {127, 0, 0, 3};
    int sent = 0;
    for (std::uint16_t port = 1; port <= 100; ++port) {
        sent += budget.spend(Address::ipv4(silent, port)) ? 1 : 0;
    }
    EXPECT_EQ(sent, ProbeBudget::kPerMachine);
    budget.answered(Address::ipv4(player, 9));
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(budget.spend(Address::ipv4(player, 10)));
    }
    // However many machines a roster names, only so many are probed without answering.
    int machines = 0;
    for (std::uint8_t last = 1; last < 200; ++last) {
        const std::uint8_t other[4] = {127, 0, 1, last};
        machines += budget.spend(Address::ipv4(other, 1)) ? 1 : 0;
    }
    EXPECT_EQ(machines, static_cast<int>(ProbeBudget::kMachines) - 2);
}

}  // namespace
}  // namespace trov::net
