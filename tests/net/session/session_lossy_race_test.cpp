// Races of 2, 8 and 16 players whose every link passes a relay server that loses, delays and
// reorders what it passes on: each machine loads, goes and hears every other's finish, and all
// agree on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/process/environment.h"
#include "net/wire/car_snapshot.h"
#include "tests/net/session/session_harness.h"

namespace trov::net {
namespace {

using test::RelayFixture;
using test::TestNet;

// One case of the suite. `players` counts the host too, and `loss` is a fraction, so 0.3 means 30
// %.
struct Lossy {
    int players;
    double loss;
};

class OnlineLossyRace : public testing::TestWithParam<Lossy> {
protected:
    void SetUp() override {
        Session::set_advertise_lan(false);
        // The variable belongs to the whole process, so TearDown unsets it, or later tests in the
        // same run would inherit it. It is set before the test body adds its first session.
        set_env("TROV_NET_FORCE_RELAY", "1");
    }
    void TearDown() override { unset_env("TROV_NET_FORCE_RELAY"); }

    /// Polls for up to `ms` of the test's clock until `done` holds.
    template <typename Done>
    bool run_until(double ms, Done done) {
        // `done` is asked before each 50 ms step and once more after the last, so a condition that
        // already holds costs no time, and 20000 ms allows at most 400 steps. As `done` runs many
        // times, any state it gathers must bear repetition.
        for (double t = 0; t < ms; t += 50) {
            if (done()) {
                return true;
            }
            net.run_for(50, 25);
        }
        return done();
    }

    TestNet net;
};

TEST_P(OnlineLossyRace, EveryMachineFinishesTheRaceAndAgreesOnIt) {
    const Lossy lossy = GetParam();
    RelayFixture::Switches switches;
    switches.loss = lossy.loss;
    switches.delay_ms = 30;
    switches.reorder = 0.1;
    // Each case gets a fixed seed of its own: 2 players at 0.3 give 203, 16 players at 0.1 give
    // 1601.
    switches.seed = static_cast<std::uint32_t>(lossy.players * 100 + lossy.loss * 10);
    net.relay = std::make_unique<RelayFixture>(switches);
    Session& host = net.add();
    ASSERT_TRUE(host.host_via(net.relay->address(), "Host", "car_a", 0));
    net.settle();
    std::vector<Session*> machines = {&host};
    for (int i = 1; i < lossy.players; ++i) {
        Session& client = net.add();
        ASSERT_TRUE(client.join_code(net.relay->address(), host.relay().code(),
                                     "P" + std::to_string(i), "car_b", 0));
        machines.push_back(&client);
    }
    const auto all_in = [&] {
        return std::all_of(machines.begin(), machines.end(), [&](Session* s) {
            // An id of 0 or more is needed as well as a full roster, since ids later become
            // snapshot players and the keys of `totals`.
            return s->self_id() >= 0 && s->roster().size() == machines.size();
        });
    };
    ASSERT_TRUE(run_until(30000, all_in));
    Settings settings;
    settings.course = "testcourse";
    settings.laps = 1;
    host.set_settings(settings);
    host.load();
    // The load reaches each client over its own lossy link, so no machine reports itself loaded
    // until all are in phase 1.
    ASSERT_TRUE(run_until(20000, [&] {
        return std::all_of(machines.begin(), machines.end(),
                           [](Session* s) { return s->phase() == 1; });
    }));
    for (Session* s : machines) {
        s->race().loaded();
    }
    ASSERT_TRUE(run_until(20000, [&] { return host.race().all_loaded(); }));
    host.race().go(1500);
    ASSERT_TRUE(run_until(20000, [&] {
        return std::all_of(machines.begin(), machines.end(),
                           [](Session* s) { return s->race().race_start_ms() > 0; });
    }));

    // Two seconds of every car's states, then each finishes in a time of its own.
    for (std::uint32_t step = 1; step <= 120; ++step) {
        for (Session* s : machines) {
            CarSnapshot snapshot;
            snapshot.player = static_cast<std::uint8_t>(s->self_id());
            snapshot.sequence = step;
            // Step 60 is stamped exactly `kSnapshotTimeUnits`, and step 120 twice that.
            snapshot.time = static_cast<std::int32_t>(step * kSnapshotTimeUnits / 60);
            s->race().send_state(snapshot);
        }
        net.run_for(16, 16);
    }
    std::map<int, double> totals;
    for (Session* s : machines) {
        // Player 0 gets 60 and player 3 gets 61.5. The totals all differ, so a mix-up of players
        // shows, and a double holds halves exactly.
        totals[s->self_id()] = 60 + s->self_id() * 0.5;
        s->race().send_finish(totals[s->self_id()], 30);
    }
    // Kept outside the condition, so finishes heard in one poll still count in the next. A finish
    // heard twice overwrites its entry and does not raise the count.
    std::vector<std::map<int, double>> heard(machines.size());
    ASSERT_TRUE(run_until(30000, [&] {
        bool all = true;
        for (std::size_t i = 0; i < machines.size(); ++i) {
            for (const Event& e : TestNet::events(*machines[i])) {
                if (e.kind == Event::finished) {
                    heard[i][e.player] = e.total;
                }
            }
            // Each machine waits for everyone's finish but its own. The loop never stops early, so
            // every machine's events are read on each poll.
            all = all && heard[i].size() == machines.size() - 1;
        }
        return all;
    }));
    for (std::size_t i = 0; i < machines.size(); ++i) {
        std::map<int, double> others = totals;
        others.erase(machines[i]->self_id());
        EXPECT_EQ(heard[i], others) << "machine " << i;
        EXPECT_TRUE(machines[i]->is_open());
    }
    // Without a dropped datagram the race would have proved nothing about loss.
    EXPECT_GT(net.relay->dropped(), 0);
}

INSTANTIATE_TEST_SUITE_P(Races, OnlineLossyRace,
                         testing::Values(Lossy{2, 0.1}, Lossy{2, 0.3}, Lossy{8, 0.1}, Lossy{8, 0.3},
                                         Lossy{16, 0.1}, Lossy{16, 0.3}),
                         [](const testing::TestParamInfo<Lossy>& info) {
                             // The name needs the whole percentage because gtest allows no dot in
                             // it: 8 players at 0.3 become "8Cars30PercentLost". Names must also
                             // differ between cases.
                             return std::to_string(info.param.players) + "Cars" +
                                    std::to_string(static_cast<int>(info.param.loss * 100)) +
                                    "PercentLost";
                         });

}  // namespace
}  // namespace trov::net
