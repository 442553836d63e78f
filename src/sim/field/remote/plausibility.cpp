/*
 * Judges the states that a remote car reports, one after the other, against the state before and a
 * ring of recent speeds. `on_state` runs the checks in turn and stops at the first that raises a
 * flag, while prediction misses are fed in separately. Every flag passes through `fire`, which
 * lets a kind out once. Lap counts are gathered along the way, so that a reported finish can be
 * compared with them later.
 */
#include "sim/field/remote/plausibility.h"

#include <algorithm>
#include <cmath>

namespace trov::race {
namespace {

constexpr float kSpeedMargin = 1.15f;
constexpr float kSpeedSlack = 4.0f;
constexpr double kOverSpeedTime = 0.5;
constexpr double kStepsPerSecond = 60.0;
constexpr double kLongestGap = 0.5;
constexpr float kLargestJump = 6.0f;
constexpr double kAgeTolerance = 0.03;
constexpr double kGravity = 9.81;
constexpr float kLargestG = 2.5f;
constexpr float kLargestMiss = 5.0f;
constexpr double kMissTime = 2.0;
constexpr double kFinishTolerance = 2.0;
constexpr std::size_t kRing = 64;

float horizontal_speed(const net::CarSnapshot& s) {
    return std::hypot(s.state.velocity.x, s.state.velocity.z);
}

}  // namespace

// Each kind owns one bit of `flags`, so its number must stay below 32.
std::optional<Plausibility::Flag> Plausibility::fire(net::FlagKind kind, float value) {
    const std::uint32_t bit = 1u << static_cast<unsigned>(kind);
    if ((flags & bit) != 0) {
        return std::nullopt;
    }
    flags |= bit;
    return Flag{kind, value};
}

void Plausibility::record(double time, float speed) {
    speeds[speed_count % kRing] = {time, speed};
    ++speed_count;
}

std::optional<Plausibility::Flag> Plausibility::check_speed(float speed, double dt) {
    // With a top speed of 150 m/s the limit is 150 * 1.15 + 4 = 176.5 m/s. The excess must last
    // for more than half a second in a row, since one state within the limit sets the time back to
    // zero.
    if (speed > std::fma(top_speed, kSpeedMargin, kSpeedSlack)) {
        over_time += dt;
        if (over_time > kOverSpeedTime) {
            return fire(net::FlagKind::too_fast, speed * 3.6f);
        }
        return std::nullopt;
    }
    over_time = 0;
    return std::nullopt;
}

// Compares the distance moved with what the mean of both velocities would cover. At a steady 50
// m/s over 0.1 s that is 5 m, so a move of 12 m is a jump of 7 m.
std::optional<Plausibility::Flag> Plausibility::check_jump(const net::CarSnapshot& s, double dt) {
    if (s.unchecked || last.unchecked || dt > kLongestGap) {
        return std::nullopt;
    }
    const auto h = static_cast<float>(dt * 0.5);
    const float expected_x = (s.state.velocity.x + last.state.velocity.x) * h;
    const float expected_z = (s.state.velocity.z + last.state.velocity.z) * h;
    const float moved_x = s.state.position.x - last.state.position.x;
    const float moved_z = s.state.position.z - last.state.position.z;
    const float jump = std::hypot(moved_x - expected_x, moved_z - expected_z);
    // The mean of the two velocities misses by up to half their difference times the gap when
    // the change came at once (a crash) anywhere in it, so a long gap between states allows more.
    const float change = std::hypot(s.state.velocity.x - last.state.velocity.x,
                                    s.state.velocity.z - last.state.velocity.z);
    // For example, a drop from 60 to 20 m/s over 0.2 s allows 6 + 40 * 0.1 = 10 m.
    if (jump > kLargestJump + change * h) {
        return fire(net::FlagKind::jumped, jump);
    }
    return std::nullopt;
}

// Needs speeds from about 0.25 s and 0.5 s ago, and gives no verdict until the ring has both.
// Slots are searched in ring order, not by age, and the first within 0.03 s is taken.
std::optional<Plausibility::Flag> Plausibility::check_acceleration(const net::CarSnapshot& s,
                                                                   float speed) {
    const std::size_t n = std::min<std::uint64_t>(speed_count, kRing);
    std::optional<float> p;
    std::optional<float> q;
    for (std::size_t i = 0; i < n; ++i) {
        const double age = s.seconds - speeds[i].time;
        if (!p && std::fabs(age - 0.25) <= kAgeTolerance) {
            p = speeds[i].speed;
        }
        if (!q && std::fabs(age - 0.5) <= kAgeTolerance) {
            q = speeds[i].speed;
        }
    }
    if (!p || !q) {
        return std::nullopt;
    }
    // Times 4 because each span is a quarter of a second: a gain of 10 m/s is 40 m/s², or about
    // 4.1 g. Both spans must exceed the limit, so a single shove from behind in one of them raises
    // nothing.
    const auto a1 = static_cast<float>((static_cast<double>(*p) - *q) * 4 / kGravity);
    const auto a2 = static_cast<float>((static_cast<double>(speed) - *p) * 4 / kGravity);
    if (std::min(a1, a2) > kLargestG) {
        return fire(net::FlagKind::accelerated, (a1 + a2) * 0.5f);
    }
    return std::nullopt;
}

std::optional<Plausibility::Flag> Plausibility::on_state(const net::CarSnapshot& s, bool exempt) {
    record_laps(s);
    const float speed = horizontal_speed(s);
    if (!has_last) {
        record(s.seconds, speed);
        last = s;
        has_last = true;
        return std::nullopt;
    }
    // A sequence that does not advance is not judged, as the unsigned difference below would wrap
    // round. The state still becomes the one that the next is measured from.
    if (s.sequence <= last.sequence) {
        last = s;
        return std::nullopt;
    }
    // The gap comes from the sequence numbers, not from arrival: 6 steps apart is 0.1 s, however
    // late the packet was.
    const double dt = (s.sequence - last.sequence) / kStepsPerSecond;
    std::optional<Flag> flag = check_speed(speed, dt);
    if (!flag) {
        flag = check_jump(s, dt);
    }
    record(s.seconds, speed);
    if (!flag && !exempt && !s.unchecked) {
        flag = check_acceleration(s, speed);
    }
    last = s;
    return flag;
}

std::optional<Plausibility::Flag> Plausibility::on_prediction_error(float error, double interval,
                                                                    bool exempt) {
    // Over a gap longer than the pad inputs a state carries, the prediction steers blind: a slow
    // or stalled machine that took no state for a while learns nothing of the car from the miss.
    if (interval > kLongestGap) {
        return std::nullopt;
    }
    // `error_time` rises by the interval on a miss of more than 5 m and falls by it otherwise: 1.5
    // s of misses and then 0.5 s of good states leave 1.0 s. An exempt state or an interval of
    // zero clears it.
    if (interval > 0 && !exempt) {
        error_time =
            error > kLargestMiss ? error_time + interval : std::max(error_time - interval, 0.0);
        if (error_time > kMissTime) {
            return fire(net::FlagKind::unlike_its_car, error);
        }
        return std::nullopt;
    }
    error_time = 0;
    return std::nullopt;
}

// Runs for every state, even one out of order; the minimum and maximum make the order of arrival
// irrelevant. Without a lap count there is no finish to look for.
void Plausibility::record_laps(const net::CarSnapshot& s) {
    if (race_laps <= 0) {
        return;
    }
    if (s.laps >= race_laps) {
        first_finished = std::min(first_finished, static_cast<double>(s.seconds));
    } else {
        last_racing = std::max(last_racing, static_cast<double>(s.seconds));
    }
}

// With the car last racing at 100.0 and first finished at 100.2, a report of 99.0 is 1.0 s early
// and one of 103.2 is 3.0 s late. Before any state is in, the infinity in `last_racing` yields 0.
float Plausibility::finish_gap(double reported) const {
    const double early = last_racing - reported;
    const double late = std::isfinite(first_finished) ? reported - first_finished : 0;
    return static_cast<float>(std::max({early, late, 0.0}));
}

// Without a finished state the answer stays at waiting until a racing state lies more than two
// seconds past the reported time.
Plausibility::Finish Plausibility::finish(double reported) const {
    if (finish_gap(reported) > kFinishTolerance) {
        return Finish::unseen;
    }
    return std::isfinite(first_finished) ? Finish::seen : Finish::waiting;
}

}  // namespace trov::race
