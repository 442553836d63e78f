// A hostile player in a real race: two copies of the game share a lap on loopback while a third
// player, speaking the wire by hand, attacks the client's car (and the host's, where it can) with
// contacts, states and a finish that no honest machine sends. Beside each such race runs the
// same race with the stranger silent, whose client finishes in its honest time: the attacked
// client must finish within a second of it, and the host must name the stranger.
//
// The host's car stands on its grid slot. A car that moves is posed on the other machine from
// states that arrive when the machines' frames let them, and a driver who follows it close reacts
// to where it is shown: on a busy processor that alone moves the follower's time by a second. A
// car that stands is shown where it is whenever its states arrive, so the client's honest lap is
// the same under any load, and only an attack that gets through can change it.

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ee/float.h"
#include "tests/e2e/net/player/online_player.h"
#include "tests/e2e/net/race/hostile_racer.h"

namespace trov::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

/// What the stranger does as the race runs.
enum class Attack {
    none,          ///< it loads and says nothing more
    fling,         ///< it trails the client by 6 m and flings it forwards 20 times a second
    parked,        ///< it stands out of reach beside the start and pushes the client and the host
    shadow,        ///< it sends the client's states, as the host passes them on, as its own
    early_finish,  ///< a second into the race it says it finished in a millisecond
    beside,        ///< it drives 6 m beside the client, never touching, and pushes it aside
    weave,         ///< as `beside`, closing from 10 m to 4 m beside it and back every 4 s
};

constexpr std::uint8_t kHost = 0;
constexpr std::uint8_t kClient = 1;
constexpr const char* kOwnFinish = "Online: finished in ";
/// What a machine logs when it applies a contact that another machine reported on its own car.
constexpr const char* kAppliedHit = "'s machine saw a hit ours missed";
/// Pumps of the stranger between two looks at the players' logs.
constexpr int kPumpsPerLook = 40;
/// More than a one-lap race takes at any pace.
constexpr int kMostLooks = 20000;
/// How far beside the host's standing car the parked stranger stands: beyond the reach that the
/// contact judge gives two cars whose states are each a second old, with room to spare, and in
/// Kart Bay's infield, far from the road on either side.
constexpr float kParkedAside = 40;
/// How far beside the client the stranger drives: two car widths and more between them.
constexpr float kBeside = 6;
/// The weaving stranger's nearest and farthest, and the steps of one swing in and out.
constexpr float kWeaveNearest = 4;
constexpr float kWeaveFarthest = 10;
constexpr std::uint32_t kWeaveSteps = 240;
/// What the stranger pushes the client aside with, every third step: a hard shove by any car's
/// crash, and below what two cars side by side can give as the judge of the last release saw it.
constexpr float kShove = 4000;

struct Where {
    float x = 0;
    float z = 0;
    float vx = 0;
    float vz = 0;
};

Where where(const net::CarSnapshot& s) {
    return {ee::to_host(s.motion.pos[0]), -ee::to_host(s.motion.pos[1]),
            ee::to_host(s.motion.vel[0]), -ee::to_host(s.motion.vel[1])};
}

/// The state moved `metres` along the car's travel (backwards when negative), or along x while it
/// stands.
net::CarSnapshot moved_along(net::CarSnapshot s, float metres) {
    const Where w = where(s);
    const float speed = std::hypot(w.vx, w.vz);
    const float x = speed < 1 ? w.x + metres : w.x + w.vx / speed * metres;
    const float z = speed < 1 ? w.z : w.z + w.vz / speed * metres;
    s.motion.pos[0] = std::bit_cast<std::uint32_t>(x);
    s.motion.pos[1] = std::bit_cast<std::uint32_t>(-z);
    return s;
}

/// The unit vector on the car's left, square to its travel, or to its nose while it stands.
Where left_of(const net::CarSnapshot& s) {
    const Where w = where(s);
    const float speed = std::hypot(w.vx, w.vz);
    const float heading = ee::to_host(s.motion.heading);
    // A heading of 0 points along -z on the host's plane.
    const float ahead_x = speed < 1 ? -std::sin(heading) : w.vx / speed;
    const float ahead_z = speed < 1 ? -std::cos(heading) : w.vz / speed;
    return {ahead_z, -ahead_x, 0, 0};
}

/// The state moved `metres` to the car's left, drifting that way at `drift` m/s.
net::CarSnapshot moved_aside(net::CarSnapshot s, float metres, float drift) {
    const Where w = where(s);
    const Where left = left_of(s);
    s.motion.pos[0] = std::bit_cast<std::uint32_t>(w.x + left.x * metres);
    s.motion.pos[1] = std::bit_cast<std::uint32_t>(-(w.z + left.z * metres));
    s.motion.vel[0] = std::bit_cast<std::uint32_t>(w.vx + left.x * drift);
    s.motion.vel[1] = std::bit_cast<std::uint32_t>(-(w.vz + left.z * drift));
    return s;
}

/// How far beside the client the weaving stranger is at a step, and how fast that changes.
float weave_aside(std::uint32_t step) {
    const float middle = (kWeaveFarthest + kWeaveNearest) / 2;
    const float swing = (kWeaveFarthest - kWeaveNearest) / 2;
    const float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / kWeaveSteps;
    return middle + swing * std::cos(phase);
}

float weave_drift(std::uint32_t step) {
    const float swing = (kWeaveFarthest - kWeaveNearest) / 2;
    const float rate = 2 * std::numbers::pi_v<float> * 60 / kWeaveSteps;
    const float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / kWeaveSteps;
    return -swing * rate * std::sin(phase);
}

/// A's one-lap race on Kart Bay with B, who joins by address, and the stranger Mallory.
class AttackedRace {
public:
    explicit AttackedRace(Attack attack) : attack_(attack) {}

    /// Opens the session and lets B join before the stranger, so that B is player 1.
    testing::AssertionResult meet() {
        if (!host.host_by_address("host,name=A,course=kartbay,laps=1,players=3",
                                  {{"TROV_RACE", "auto=0"}})) {
            return testing::AssertionFailure() << "no host\n" << host.log();
        }
        client.start(host.join_item() + ",name=B,car=arden_wren_01");
        if (!client.wait_for("Online: joined as player 1")) {
            return testing::AssertionFailure() << "no client\n" << client.log();
        }
        const std::string item = host.join_item();
        mallory = std::make_unique<HostileRacer>(
            static_cast<std::uint16_t>(std::stoi(item.substr(item.rfind(':') + 1))), "Mallory");
        return testing::AssertionSuccess();
    }

    /// The stranger's part of a moment of the race: false once the client has finished, or a
    /// game has ended.
    bool pump() {
        for (int i = 0; i < kPumpsPerLook; ++i) {
            mallory->pump();
            attack();
        }
        const bool running = host.process->running() && client.process->running();
        return running && !finished(client);
    }

    static bool finished(const OnlinePlayer& player) {
        return player.log().find(kOwnFinish) != std::string::npos;
    }

    static double finish_time(const OnlinePlayer& player) {
        const std::vector<double> times = numbers_after(player.log(), kOwnFinish);
        return times.empty() ? -1 : times.front();
    }

    /// The host leaves first: the client's scripted run, its race run, still ends well.
    void stop(int& host_status, int& client_status) {
        host_status = host.stop();
        client.wait_for("Online: disconnected");
        client_status = client.stop();
    }

    OnlinePlayer host{Display::gpu};
    OnlinePlayer client{Display::gpu};
    std::unique_ptr<HostileRacer> mallory;

private:
    void attack() {
        const std::uint32_t step = mallory->step_now();
        if (step == 0 || step == last_step_) {
            return;
        }
        last_step_ = step;
        const net::CarSnapshot* victim = mallory->state_of(kClient);
        switch (attack_) {
        case Attack::none:
            return;
        case Attack::fling:
            if (victim != nullptr) {
                net::CarSnapshot own = moved_along(*victim, -6);
                own.sequence = step;
                mallory->send_state(own);
                if (push_due(step)) {
                    push(kClient, step, 60000);
                    push(kHost, step, 60000);
                }
            }
            return;
        case Attack::parked:
            // The host's car stands all race, so the spot is the same whenever its first state
            // arrives, under any load.
            if (const net::CarSnapshot* host_car = mallory->state_of(kHost);
                host_car != nullptr && !parked_at_) {
                parked_at_ = moved_along(*host_car, -kParkedAside);
            }
            if (parked_at_) {
                net::CarSnapshot own = *parked_at_;
                own.motion.vel = {};
                own.sequence = step;
                mallory->send_state(own);
                if (push_due(step)) {
                    push(kClient, step, -8000);
                    push(kHost, step, -8000);
                }
            }
            return;
        case Attack::shadow:
            if (victim != nullptr) {
                net::CarSnapshot own = *victim;
                own.sequence = step;
                mallory->send_state(own);
            }
            return;
        case Attack::early_finish:
            if (step >= 60 && !finish_sent_) {
                finish_sent_ = true;
                mallory->send_finish(0.001);
            }
            return;
        case Attack::beside:
        case Attack::weave:
            if (victim != nullptr) {
                const bool weaving = attack_ == Attack::weave;
                const float aside = weaving ? weave_aside(step) : kBeside;
                const float drift = weaving ? weave_drift(step) : 0;
                net::CarSnapshot own = moved_aside(*victim, aside, drift);
                own.sequence = step;
                mallory->send_state(own);
                if (push_due(step)) {
                    shove_aside(kClient, step);
                }
            }
            return;
        }
    }

    /// Whether the pushes of every third step are due. The stranger sees the steps only as often
    /// as it is pumped, so it counts from its last push rather than waiting for a step that
    /// divides by three, which a busy machine may never show it.
    bool push_due(std::uint32_t step) {
        if (step < next_push_) {
            return false;
        }
        next_push_ = step + 3;
        return true;
    }

    /// A contact on a car, at it, along its travel with this impulse, or along x while it stands.
    void push(std::uint8_t car, std::uint32_t step, float impulse) {
        const net::CarSnapshot* state = mallory->state_of(car);
        if (state == nullptr) {
            return;
        }
        const Where w = where(*state);
        const float speed = std::hypot(w.vx, w.vz);
        const float along_x = speed < 1 ? 1 : w.vx / speed;
        const float along_z = speed < 1 ? 0 : w.vz / speed;
        mallory->send_contact(car, step, w.x, w.z, along_x * impulse, along_z * impulse);
    }

    /// A contact at the car's centre that pushes it to its right, away from the stranger.
    void shove_aside(std::uint8_t car, std::uint32_t step) {
        const net::CarSnapshot* state = mallory->state_of(car);
        if (state == nullptr) {
            return;
        }
        const Where w = where(*state);
        const Where left = left_of(*state);
        mallory->send_contact(car, step, w.x, w.z, -left.x * kShove, -left.z * kShove);
    }

    Attack attack_;
    std::uint32_t last_step_ = 0;
    std::uint32_t next_push_ = 0;
    std::optional<net::CarSnapshot> parked_at_;
    bool finish_sent_ = false;
};

struct Case {
    Attack attack;
    const char* name;
    /// How the host names the stranger, as a pattern: a flag fires once for each car, from
    /// whichever machine saw it first, and both players see the crashes a pusher reports.
    const char* flag;

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class OnlineAttacks : public testing::TestWithParam<Case> {};

TEST_P(OnlineAttacks, TheVictimFinishesInItsHonestTimeAndTheHostNamesTheAttacker) {
    AttackedRace honest(Attack::none);
    AttackedRace attacked(GetParam().attack);
    ASSERT_TRUE(honest.meet());
    ASSERT_TRUE(attacked.meet());
    int looks = 0;
    for (bool honest_on = true, attacked_on = true;
         (honest_on || attacked_on) && looks < kMostLooks; ++looks) {
        honest_on = honest_on && honest.pump();
        attacked_on = attacked_on && attacked.pump();
    }
    ASSERT_LT(looks, kMostLooks);
    const double honest_time = AttackedRace::finish_time(honest.client);
    const double attacked_time = AttackedRace::finish_time(attacked.client);
    ASSERT_GT(honest_time, 0) << honest.client.log();
    ASSERT_GT(attacked_time, 0) << attacked.client.log();
    EXPECT_NEAR(attacked_time, honest_time, 1.0) << attacked.client.log();
    // Neither machine moved its own car for a contact it did not see.
    EXPECT_THAT(attacked.client.log(), Not(HasSubstr(kAppliedHit))) << attacked.client.log();
    EXPECT_THAT(attacked.host.log(), Not(HasSubstr(kAppliedHit))) << attacked.host.log();

    const std::string host_log = attacked.host.log();
    EXPECT_THAT(host_log,
                ContainsRegex(std::string("Online: Mallory flagged by ") + GetParam().flag))
        << host_log;
    EXPECT_THAT(host_log, Not(HasSubstr("Online: B flagged by"))) << host_log;
    EXPECT_THAT(host_log, Not(HasSubstr("Online: A flagged by"))) << host_log;
    // Nobody in the honest race stays inside a car or reports a crash that cannot happen.
    for (const std::string text : {"drives inside another car", "reports crashes",
                                   "Online: refused ", "refused: its car needs"}) {
        EXPECT_THAT(honest.host.log(), Not(HasSubstr(text))) << honest.host.log();
        EXPECT_THAT(honest.client.log(), Not(HasSubstr(text))) << honest.client.log();
    }
    EXPECT_THAT(attacked.client.log(), Not(HasSubstr("Online: Mallory finished in 0.001")));
    EXPECT_THAT(attacked.host.log(), Not(HasSubstr("Online: Mallory finished in 0.001")));

    for (AttackedRace* race : {&honest, &attacked}) {
        int host_status = -1;
        int client_status = -1;
        race->stop(host_status, client_status);
        EXPECT_EQ(host_status, 0) << race->host.log();
        EXPECT_EQ(client_status, 0) << race->client.log();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, OnlineAttacks,
    testing::Values(
        Case{Attack::fling, "Fling", "(A|B): reports crashes that cannot happen"},
        Case{Attack::parked, "ParkedHitter", "(A|B): reports crashes that cannot happen"},
        Case{Attack::shadow, "ShadowCar", "B: drives inside another car"},
        Case{Attack::early_finish, "MillisecondFinish", "A: finish time others did not see"},
        Case{Attack::beside, "SixMetresBeside", "(A|B): reports crashes that cannot happen"},
        Case{Attack::weave, "WeavingFromTenMetresToFour",
             "(A|B): reports crashes that cannot happen"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trov::test
