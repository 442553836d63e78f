#include "net/screens/battle/script_runner.h"

#include <gtest/gtest.h>

#include "core/process/environment.h"
#include "net/screens/lobby/parts/field_editor.h"
#include "net/screens/lobby/parts/hooks/game_view.h"
#include "net/screens/online/cars/downloads.h"
#include "net/screens/online/online_script.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/log_capture.h"
#include "tests/support/occurrences.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using Command = ScriptRunner::Command;

/// A view whose only answers that matter are why this machine cannot race the others' cars and
/// why its own car may not race here.
class ProblemView : public lobby::GameView {
public:
    std::string problem;
    std::string own_problem;

    lobby::Layout lobby_layout() override { return {}; }
    LobbyRow lobby_row(std::int32_t value) override {
        return lobby_row_of(value, "", "", true, true);
    }
    std::string remote_problem() override { return problem; }
    std::string ready_problem() override { return own_problem; }
};

class ScriptRunnerTest : public testing::Test {
protected:
    void SetUp() override { net::Session::set_advertise_lan(false); }

    Command frame(ScriptRunner& runner, net::Session& session, int page = 1) {
        return runner.frame(session, fields, page, downloads, view);
    }

    /// A host on a port of its own with `clients` joined, settled.
    net::Session& host_with(int clients) {
        std::string error;
        EXPECT_TRUE(host.host(0, "A", "car_a", 0, &error)) << error;
        for (int i = 0; i < clients; ++i) {
            net::Session& client = net.add();
            EXPECT_TRUE(
                client.join(test::loopback(host), "B" + std::to_string(i), "car_b", 0, &error))
                << error;
        }
        net.settle();
        return host;
    }

    void ready_clients() {
        for (std::size_t i = 1; i < net.sessions.size(); ++i) {
            net.sessions[i]->set_ready(true);
        }
        net.settle();
    }

    test::TestNet net;
    net::Session& host = net.add();
    lobby::Fields fields;
    Downloads downloads;
    ProblemView view;
};

TEST_F(ScriptRunnerTest, AnInactiveScriptDoesNothing) {
    const OnlineScript script = OnlineScript::parse(std::nullopt);
    ScriptRunner runner(script);
    EXPECT_EQ(frame(runner, host), Command::none);
    EXPECT_TRUE(fields.server.empty());
}

TEST_F(ScriptRunnerTest, AHostOpensItsSessionOnceByPortOrThroughTheServer) {
    const OnlineScript by_port = OnlineScript::parse("host");
    ScriptRunner port_runner(by_port);
    fields.server = "relay.example";  // a configured server does not turn it into a code
    EXPECT_EQ(frame(port_runner, host), Command::host);
    EXPECT_EQ(fields.server, "relay.example");
    // The open failed or is still to come: the script does not try again.
    EXPECT_EQ(frame(port_runner, host), Command::none);

    const OnlineScript through = OnlineScript::parse("host,server=127.0.0.1:47631");
    ScriptRunner relay_runner(through);
    EXPECT_EQ(frame(relay_runner, host), Command::create);
    EXPECT_EQ(fields.server, "127.0.0.1:47631");
}

TEST_F(ScriptRunnerTest, AJoinerTakesTheAddressOrWaitsForItsCodeFile) {
    const OnlineScript direct = OnlineScript::parse("join=127.0.0.1:47700");
    ScriptRunner direct_runner(direct);
    EXPECT_EQ(frame(direct_runner, host), Command::join);
    EXPECT_EQ(fields.address, "127.0.0.1:47700");

    const test::TempDir dir;
    const OnlineScript by_file = OnlineScript::parse("codefile=" + dir.path("code"));
    ScriptRunner file_runner(by_file);
    EXPECT_EQ(frame(file_runner, host), Command::none);
    EXPECT_EQ(frame(file_runner, host), Command::none);
    dir.write("code", "ABCD-EFGH\r\n");
    EXPECT_EQ(frame(file_runner, host), Command::join_code);
    EXPECT_EQ(fields.code, "ABCD-EFGH");
}

TEST_F(ScriptRunnerTest, TheHostLoadsOnceEnoughPlayersAreReady) {
    const OnlineScript script = OnlineScript::parse("host,players=3");
    ScriptRunner runner(script);
    host_with(1);
    ready_clients();
    EXPECT_EQ(frame(runner, host), Command::none);
    EXPECT_EQ(host.phase(), 0) << "two players of three";

    net::Session& late = net.add();
    std::string error;
    ASSERT_TRUE(late.join(test::loopback(host), "C", "car_b", 0, &error)) << error;
    net.settle();
    EXPECT_EQ(frame(runner, host), Command::none);
    EXPECT_EQ(host.phase(), 0) << "the third is not ready";

    ready_clients();
    EXPECT_EQ(frame(runner, host), Command::none);
    EXPECT_NE(host.phase(), 0);
}

// Under load a client can take its readiness back while the host waits for the relay server's
// link slots: one that has just heard of a newer player waits for that player's car. The lobby
// then cancels the start, and the script starts again once everyone is ready; a race that did
// load is not started a second time.
TEST_F(ScriptRunnerTest, AStartCancelledWhileWaitingForTheRelayIsMadeAgainOnceAllAreReady) {
    test::RelayFixture::Switches slow;
    slow.queue_answers = 1000;
    net.relay = std::make_unique<test::RelayFixture>(slow);
    set_env("TROV_NET_FORCE_RELAY", "1");
    std::string error;
    EXPECT_TRUE(host.host_via(net.relay->address(), "A", "car_a", 0, &error)) << error;
    net.settle();
    net::Session& client = net.add();
    EXPECT_TRUE(
        client.join_code(net.relay->address(), host.relay().code(), "B", "car_b", 0, &error))
        << error;
    unset_env("TROV_NET_FORCE_RELAY");
    net.run_for(3000, 50);
    ASSERT_EQ(client.self_id(), 1);
    ready_clients();

    const OnlineScript script = OnlineScript::parse("host,players=2");
    ScriptRunner runner(script);
    frame(runner, host);
    ASSERT_TRUE(host.relay().wait().waiting);

    // What the lobby does in the frame in which it finds somebody not ready, before the script.
    client.set_ready(false);
    net.settle();
    host.cancel_start();
    frame(runner, host);
    EXPECT_FALSE(host.relay().wait().waiting);

    ready_clients();
    frame(runner, host);
    EXPECT_TRUE(host.relay().wait().waiting) << "the start is made again";

    net.relay->switches.queue_answers = 0;
    net.run_for(2000, 50);
    ASSERT_NE(host.phase(), 0);
    frame(runner, host);
    host.lobby();
    net.settle();
    frame(runner, host);
    ready_clients();
    frame(runner, host);
    frame(runner, host);
    EXPECT_EQ(host.phase(), 0) << "one race";
    EXPECT_FALSE(host.relay().wait().waiting);
}

TEST_F(ScriptRunnerTest, TheHostWaitsForACarItCanRaceFromEveryPlayer) {
    const OnlineScript script = OnlineScript::parse("host,players=2");
    ScriptRunner runner(script);
    host_with(1);
    ready_clients();
    view.problem = "Waiting for B0's car";
    const test::LogCapture log;
    EXPECT_EQ(frame(runner, host), Command::none);
    EXPECT_EQ(frame(runner, host), Command::none);
    EXPECT_EQ(host.phase(), 0);
    EXPECT_EQ(test::occurrences(log.text(), "Online: the start waits: Waiting for B0's car"), 1u);

    view.problem.clear();
    EXPECT_EQ(frame(runner, host), Command::none);
    EXPECT_NE(host.phase(), 0);
}

TEST_F(ScriptRunnerTest, AClientReadiesOnlyWhenItCanRaceTheOthersCarsAndItsOwnIsAllowed) {
    const OnlineScript script = OnlineScript::parse("join=127.0.0.1:1");
    ScriptRunner runner(script);
    host_with(1);
    net::Session& client = *net.sessions[1];
    ASSERT_GE(client.self_id(), 1);
    const auto self_ready = [&] {
        return client.player(static_cast<std::uint8_t>(client.self_id()))->ready;
    };

    view.problem = "Waiting for A's car";
    EXPECT_EQ(frame(runner, client), Command::none);
    net.settle();
    EXPECT_FALSE(self_ready());

    // A car the host's rules refuse would be readied here and unreadied by the lobby each frame.
    view.problem.clear();
    view.own_problem = "190 PS is over the 150 PS limit";
    EXPECT_EQ(frame(runner, client), Command::none);
    net.settle();
    EXPECT_FALSE(self_ready());

    view.own_problem.clear();
    EXPECT_EQ(frame(runner, client), Command::none);
    net.settle();
    EXPECT_TRUE(self_ready());
}

// A client whose session ends gives up, so that its run ends as failed, only when no race of the
// session has started: the race screen, not the lobby, sees the phases of a race go by.
TEST_F(ScriptRunnerTest, AClientGivesUpOnAClosedSessionOnlyBeforeItsRace) {
    const OnlineScript script = OnlineScript::parse("join=127.0.0.1:1");
    for (const bool raced : {false, true}) {
        SCOPED_TRACE(raced);
        ScriptRunner runner(script);
        net::Session& client = net.add();
        std::string error;
        ASSERT_TRUE(host.host(0, "A", "car_a", 0, &error)) << error;
        ASSERT_EQ(frame(runner, client), Command::join);
        ASSERT_TRUE(client.join(test::loopback(host), "B", "car_b", 0, &error)) << error;
        net.settle();
        EXPECT_EQ(frame(runner, client), Command::none);
        if (raced) {
            runner.race_started();
        }
        host.close();
        net.run_for(10'000, 500);
        ASSERT_FALSE(client.is_open());
        EXPECT_EQ(frame(runner, client), raced ? Command::none : Command::give_up);
    }
}

TEST_F(ScriptRunnerTest, ANamedPageOpensOnceFromTheLobbyPage) {
    const OnlineScript script = OnlineScript::parse("host,players=2,page=rules");
    ScriptRunner runner(script);
    host_with(1);
    ready_clients();
    EXPECT_EQ(frame(runner, host, 0), Command::none);
    EXPECT_EQ(frame(runner, host, 1), Command::open_page);
    EXPECT_EQ(frame(runner, host, 1), Command::none);
    EXPECT_EQ(host.phase(), 0) << "a script that opens a page does not start the race";
}

}  // namespace
}  // namespace trov
