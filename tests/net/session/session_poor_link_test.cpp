// An honest player on a poor link: what its link loses costs it no flag, and its crashes that the
// states show still move the car it hits.

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "tests/net/session/race_messages.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/log_capture.h"

namespace trov::net {
namespace {

using test::TestNet;
using testing::HasSubstr;
using testing::Not;

constexpr double kStepMs = 1000.0 / 60;
constexpr float kStepSeconds = 1.0f / 60;
/// A minute of racing.
constexpr std::uint32_t kRaceSteps = 60 * 60;
/// Two 1200 kg cars, 4.4 m long and 1.8 m wide, their centres halfway along.
constexpr CarBody kCar{.mass = 1200, .front = 2.2f, .rear = 2.2f, .width = 1.8f};
/// The simulation's heading that points a car's nose along +x on the host's plane.
constexpr float kAlongX = -std::numbers::pi_v<float> / 2;

/// A link that loses 30 % of its datagrams at random, and every one for 2 s out of every 7.
class PoorLink {
public:
    PoorLink(std::uint32_t seed, std::uint32_t first_burst) : random_(seed), first_(first_burst) {}

    /// Whether what is sent at this step arrives.
    bool passes(std::uint32_t step) {
        const bool lost = random_() % 10 < 3;
        return !lost && !in_burst(step);
    }

private:
    static constexpr std::uint32_t kPeriod = 7 * 60;
    static constexpr std::uint32_t kBurst = 2 * 60;

    bool in_burst(std::uint32_t step) const {
        return step >= first_ && (step - first_) % kPeriod < kBurst;
    }

    std::mt19937 random_;
    std::uint32_t first_;
};

struct Motion {
    float x = 0;
    float z = 0;
    float vx = 0;
    float vz = 0;
};

CarSnapshot state_of(std::uint8_t player, std::uint32_t step, const Motion& m) {
    CarSnapshot s;
    s.player = player;
    s.sequence = step;
    s.time = static_cast<std::int32_t>(step * kSnapshotTimeUnits / 60);
    // The simulation's second horizontal axis is the host's z turned round.
    s.motion.pos = {std::bit_cast<std::uint32_t>(m.x), std::bit_cast<std::uint32_t>(-m.z), 0};
    s.motion.vel = {std::bit_cast<std::uint32_t>(m.vx), std::bit_cast<std::uint32_t>(-m.vz), 0};
    s.motion.heading = std::bit_cast<std::uint32_t>(kAlongX);
    return s;
}

/// The host's car, weaving down a straight at 30 m/s.
Motion weaving(std::uint32_t step) {
    const float t = static_cast<float>(step) * kStepSeconds;
    return {30 * t, 1.2f * std::sin(0.9f * t), 30, 1.08f * std::cos(0.9f * t)};
}

/// The client's machine: its car races alongside the host's as the client sees it, from the last
/// state that came through carried on at its velocity, leaning on it now and then; where its
/// car meets that, it reports the crash as the race would, with the impulse of their closing.
class Leaner {
public:
    void hear(std::uint32_t step, const Motion& host_car) {
        heard_ = host_car;
        heard_at_ = step;
    }

    /// Drives a step; the contact it saw then, if any.
    std::optional<Event::Hit> drive(std::uint32_t step) {
        if (!heard_) {
            return std::nullopt;
        }
        const Motion seen = seen_at(step);
        const float t = static_cast<float>(step) * kStepSeconds;
        const float aim_x = seen.x + 0.4f * std::sin(0.7f * t);
        const float aim_z = seen.z + 1.8f + 0.3f * std::sin(2.3f * t);
        const Motion before = own_.value_or(Motion{aim_x, aim_z, 0, 0});
        Motion now = before;
        now.x = before.x + 30 * kStepSeconds + (aim_x - before.x - 30 * kStepSeconds) * 0.05f;
        now.z = before.z + (aim_z - before.z) * 0.05f;
        now.vx = (now.x - before.x) / kStepSeconds;
        now.vz = (now.z - before.z) / kStepSeconds;
        own_ = now;
        return contact_with(seen, step);
    }

    bool driving() const { return own_.has_value(); }
    const Motion& own() const { return *own_; }

private:
    Motion seen_at(std::uint32_t step) const {
        const float age = static_cast<float>(step - heard_at_) * kStepSeconds;
        Motion seen = *heard_;
        seen.x += seen.vx * age;
        seen.z += seen.vz * age;
        return seen;
    }

    std::optional<Event::Hit> contact_with(const Motion& seen, std::uint32_t step) const {
        const float dx = own_->x - seen.x;
        const float dz = own_->z - seen.z;
        const bool overlap = std::fabs(dx) < kCar.front + kCar.rear && std::fabs(dz) < kCar.width;
        const float side = dz > 0 ? 1.0f : -1.0f;
        const float closing = -(own_->vz - seen.vz) * side;
        if (!overlap || closing <= 0) {
            return std::nullopt;
        }
        const float paired_mass = kCar.mass / 2;
        return Event::Hit{.step = step,
                          .point_x = (own_->x + seen.x) / 2,
                          .point_z = (own_->z + seen.z) / 2,
                          .impulse_x = 0,
                          .impulse_z = -side * 1.5f * paired_mass * closing};
    }

    std::optional<Motion> heard_;
    std::uint32_t heard_at_ = 0;
    std::optional<Motion> own_;
};

class OnlinePoorLink : public testing::Test {
protected:
    void SetUp() override {
        Session::set_advertise_lan(false);
        ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
        ASSERT_TRUE(client.join(test::loopback(host), "Kai", "car_b", 0));
        net.run_for(300, 50);
        ASSERT_EQ(client.self_id(), 1);
        Settings settings;
        settings.course = "testcourse";
        settings.laps = 3;
        host.set_settings(settings);
        net.settle();
        host.load();
        net.settle();
        host.race().loaded();
        client.race().loaded();
        net.settle();
        host.race().go(0);
        net.settle();
        host.race().describe_car(0, kCar);
        host.race().describe_car(1, kCar);
        TestNet::events(host);
    }

    TestNet net;
    Session& host = net.add();
    Session& client = net.add();
    test::LogCapture log;
};

// Kai leans on Hana's car for a minute over a link that loses 30 % of what it carries and all of
// it in bursts of 2 s, either way: Hana's machine takes the crashes that its states show, and
// refuses the others, Kai's states of them lost or its view of Hana's car gone stale, blaming
// nobody.
TEST_F(OnlinePoorLink, AnHonestPlayerIsNeverFlagged) {
    PoorLink to_client(11, 150);
    PoorLink to_host(12, 400);
    Leaner kai;
    std::vector<Event::Hit> waiting;
    for (std::uint32_t step = 1; step <= kRaceSteps; ++step) {
        net.clock.advance(kStepMs);
        host.race().send_state(state_of(0, step, weaving(step)));
        if (to_client.passes(step)) {
            kai.hear(step, weaving(step));
        }
        if (const std::optional<Event::Hit> hit = kai.drive(step)) {
            waiting.push_back(*hit);
        }
        // Contacts are reliable: they wait for a datagram that comes through, and go ahead of
        // the state it carries.
        if (kai.driving() && to_host.passes(step)) {
            for (const Event::Hit& hit : waiting) {
                contact_from(host, 1, 0, hit);
            }
            waiting.clear();
            state_from(host, 1, state_of(1, step, kai.own()));
        }
        if (step % 3 == 0) {
            net.settle();
        }
    }

    const std::vector<Event> events = TestNet::events(host);
    int taken = 0;
    for (const Event& e : events) {
        EXPECT_NE(e.kind, Event::flag_report) << "flag " << int{e.flag};
        taken += e.kind == Event::contact;
    }
    EXPECT_GT(taken, 0);
    EXPECT_GT(host.race().contacts_refused(), 0u);
    EXPECT_THAT(log.warnings(), Not(HasSubstr("reports crashes that cannot happen")));
    EXPECT_THAT(log.warnings(), Not(HasSubstr("Online: refused Kai's contact")));
}

}  // namespace
}  // namespace trov::net
