#include "net/session/race/contact_judge.h"

#include <algorithm>
#include <cmath>

namespace trov::net {
namespace {

/// A contact names a step at most this far from the states of both cars that arrived: a machine
/// sends a state every step, so only a lie, or a second of states lost, is farther.
constexpr float kLongestUnseen = 1.0f;
/// How far a car's pose on the hitter's machine may stray from where the car was: the hitter
/// saw a prediction of the car hit, not the car.
constexpr float kPredictionSlack = 2.5f;
/// What a car can gain on the speed that its states show, in m/s, while nobody hears of it.
constexpr float kSpeedSlack = 10;
/// Beyond what any car does under braking, grip or a glancing crash, in m/s².
constexpr float kMostAcceleration = 15;
/// Closing speed that no state shows: the last states' rounding and the steps between them.
constexpr float kClosingSlack = 2;
/// How much the headings may understate a turn, in radians a second.
constexpr float kTurnSlack = 1;
/// The stretch over which a car's positions show its speed.
constexpr double kMotionSpan = 0.25;
/// Steps before the contact in which the cars may have closed at their fastest: as long as the
/// race takes one crash that both machines saw for one.
constexpr std::uint32_t kCrashSteps = 12;
/// The cars part at half their closing speed (a rebound of 1.5), and a tick may meet twice.
constexpr float kReboundTwice = 3;
/// A second's contacts of one pair together give at most two crashes.
constexpr float kCrashesASecond = 2;
constexpr double kAllowanceMs = 1000;
/// Two contacts a step, in the two passes of the collision, are the most a pair ever has.
constexpr std::size_t kMostContactsASecond = 125;

float length(float x, float z) {
    return std::sqrt(x * x + z * z);
}

float distance(const TracePoint& a, const TracePoint& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    const float dy = a.height - b.height;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

/// Seconds between a state and a step.
float age_at(const TracePoint& point, std::uint32_t step) {
    return static_cast<float>(
        std::fabs(static_cast<double>(step) - static_cast<double>(point.sequence)) /
        kTraceStepsPerSecond);
}

/// How fast a car can have been going while nobody heard of it.
float likely_speed(const TraceMotion& motion) {
    const float shown = length(motion.shown_vx, motion.shown_vz);
    const float claimed = length(motion.claimed_vx, motion.claimed_vz);
    return std::min(shown, claimed) + kSpeedSlack;
}

/// The fastest two cars can have closed on each other: by what their states claim and by what
/// their positions show, each as far as the time between them allows, the lower of the two (a
/// lie can only claim a speed that its car's positions do not show); then their turns, which
/// swing the corners faster than the centres.
float closing_speed(const TraceMotion& a, const TraceMotion& b, float age, const CarBody& a_body,
                    const CarBody& b_body) {
    const float claimed =
        length(a.claimed_vx - b.claimed_vx, a.claimed_vz - b.claimed_vz) + kMostAcceleration * age;
    const float shown = length(a.shown_vx - b.shown_vx, a.shown_vz - b.shown_vz) +
                        kMostAcceleration * (age + static_cast<float>(std::max(a.span, b.span)));
    const float a_turn = std::min(a.claimed_turn, a.shown_turn + kTurnSlack);
    const float b_turn = std::min(b.claimed_turn, b.shown_turn + kTurnSlack);
    return std::min(claimed, shown) + a_turn * a_body.reach + b_turn * b_body.reach + kClosingSlack;
}

/// The fastest two cars closed in the steps before the moment. A machine sends the state of a
/// step after the step's crash, and two machines may see one crash a few steps apart, so the
/// states of the moment itself can already show the cars parting.
float closing_before_crash(const CarTrace& a, const CarTrace& b, std::uint32_t step,
                           const CarBody& a_body, const CarBody& b_body) {
    float fastest = 0;
    for (std::uint32_t back = 1; back <= kCrashSteps && back <= step; ++back) {
        const std::uint32_t when = step - back;
        const TracePoint& at_a = a.nearest_step(when);
        const TracePoint& at_b = b.nearest_step(when);
        const float age = age_at(at_a, when) + age_at(at_b, when);
        fastest = std::max(fastest,
                           closing_speed(a.motion_before(at_a, kMotionSpan),
                                         b.motion_before(at_b, kMotionSpan), age, a_body, b_body));
    }
    return fastest;
}

}  // namespace

const char* refusal_text(ContactRefusal refusal) {
    switch (refusal) {
    case ContactRefusal::none:
        return "taken";
    case ContactRefusal::unknown_hitter:
        return "no state of the hitter near that step";
    case ContactRefusal::out_of_view:
        return "no state of the car hit near that step";
    case ContactRefusal::out_of_reach:
        return "the hitter was out of reach";
    case ContactRefusal::off_the_body:
        return "the point is off the car";
    case ContactRefusal::too_strong:
        return "stronger than the cars' masses and closing speed give";
    case ContactRefusal::too_often:
        return "more than the pair's crashes of the last second give";
    }
    return "refused";
}

void ContactJudge::note_state(const CarSnapshot& snapshot) {
    std::unique_ptr<CarTrace>& trace = traces_[snapshot.player];
    if (!trace) {
        trace = std::make_unique<CarTrace>();
    }
    trace->add(snapshot);
}

void ContactJudge::describe(std::uint8_t id, const CarBody& body) {
    bodies_[id] = body;
}

void ContactJudge::clear() {
    traces_.clear();
    bodies_.clear();
    taken_.clear();
}

CarBody ContactJudge::body(std::uint8_t id) const {
    const auto found = bodies_.find(id);
    return found != bodies_.end() ? found->second : CarBody{};
}

float ContactJudge::taken_lately(std::deque<Taken>& taken, double now_ms) const {
    while (!taken.empty() && taken.front().ms < now_ms - kAllowanceMs) {
        taken.pop_front();
    }
    float sum = 0;
    for (const Taken& t : taken) {
        sum += t.impulse;
    }
    return sum;
}

ContactRefusal ContactJudge::judge(std::uint8_t hit_car, std::uint8_t hitter, const Event::Hit& hit,
                                   double now_ms) {
    const auto hitter_trace = traces_.find(hitter);
    const auto hit_trace = traces_.find(hit_car);
    if (hitter_trace == traces_.end() || hit_trace == traces_.end()) {
        return ContactRefusal::unknown_hitter;
    }
    // Where both cars were at the step, from their states of that step or the nearest ones.
    const TracePoint& h = hitter_trace->second->nearest_step(hit.step);
    const TracePoint& v = hit_trace->second->nearest_step(hit.step);
    const float h_age = age_at(h, hit.step);
    const float v_age = age_at(v, hit.step);
    if (h_age > kLongestUnseen) {
        return ContactRefusal::unknown_hitter;
    }
    if (v_age > kLongestUnseen) {
        return ContactRefusal::out_of_view;
    }

    const CarBody h_body = body(hitter);
    const CarBody v_body = body(hit_car);
    const TraceMotion h_motion = hitter_trace->second->motion_before(h, kMotionSpan);
    const TraceMotion v_motion = hit_trace->second->motion_before(v, kMotionSpan);
    const float h_travel = likely_speed(h_motion) * h_age;
    const float v_travel = likely_speed(v_motion) * v_age;
    if (distance(h, v) > h_body.reach + v_body.reach + kPredictionSlack + h_travel + v_travel) {
        return ContactRefusal::out_of_reach;
    }
    if (length(hit.point_x - v.x, hit.point_z - v.z) > v_body.reach + kPredictionSlack + v_travel) {
        return ContactRefusal::off_the_body;
    }

    const float paired_mass = h_body.mass * v_body.mass / (h_body.mass + v_body.mass);
    const float closing = std::max(
        closing_speed(h_motion, v_motion, h_age + v_age, h_body, v_body),
        closing_before_crash(*hitter_trace->second, *hit_trace->second, hit.step, h_body, v_body));
    const float most = kReboundTwice * paired_mass * closing;
    const float impulse = length(hit.impulse_x, hit.impulse_z);
    if (!(impulse <= most)) {
        return ContactRefusal::too_strong;
    }
    std::deque<Taken>& taken = taken_[static_cast<std::uint16_t>(hitter << 8 | hit_car)];
    if (taken_lately(taken, now_ms) + impulse > kCrashesASecond * most ||
        taken.size() >= kMostContactsASecond) {
        return ContactRefusal::too_often;
    }
    taken.push_back({now_ms, impulse});
    return ContactRefusal::none;
}

}  // namespace trov::net
