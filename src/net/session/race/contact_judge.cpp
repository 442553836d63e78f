#include "net/session/race/contact_judge.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace trov::net {
namespace {

constexpr float kStepSeconds = static_cast<float>(1 / kTraceStepsPerSecond);
/// Steps that a state may lag a contact's step beyond its delay: a machine sends the steps of a
/// frame together, and a contact is read before the state of its own step that came with it.
constexpr std::uint32_t kFrameSteps = 3;
/// A state of the hitter this close to the step is the hitter's own word on where it was then.
constexpr std::uint32_t kFreshSteps = 2;
/// Two bodies this far apart may still have touched: a state is taken after its step's crash,
/// which parts the cars.
constexpr float kTouchSlack = 0.3f;
/// How far a crash's point may lie off a body's box: the crash happened during its step, before
/// the state was taken.
constexpr float kPointSlack = 1.0f;
/// What a car can gain on the motion its state shows while it is carried forward, in m/s².
constexpr float kMostAcceleration = 15;
/// The stretch over which a car's positions show its speed.
constexpr double kMotionSpan = 0.25;
/// Steps before the contact in which the cars may have closed at their fastest: a machine sends
/// the state of a step after its crash, and two machines see one crash a few steps apart.
constexpr std::uint32_t kCrashSteps = 12;
/// The cars part at half their closing speed.
constexpr float kRebound = 1.5f;
/// Closing speed that no state shows: their rounding and the motion within a step.
constexpr float kClosingSlack = 2;
/// How much the headings may understate a turn, in radians a second.
constexpr float kTurnSlack = 1;
constexpr double kAllowanceMs = 1000;

/// Where a car was at a step and how it moved, from its latest state by then carried forward.
struct Seen {
    BodyPlace place;
    Vec2 velocity;
    float turn = 0;           ///< radians a second, either way
    std::uint32_t age = 0;    ///< steps the state was carried forward
    float carried_error = 0;  ///< m, that carrying it can have missed
};

/// The velocity that a car's states make believable: what the latest one claims, or the speed its
/// positions show where that is less, as a state can claim a speed that its positions do not show.
Vec2 believed_velocity(const TraceMotion& motion) {
    const Vec2 claimed{motion.claimed_vx, motion.claimed_vz};
    const Vec2 shown{motion.shown_vx, motion.shown_vz};
    return length(shown) < length(claimed) ? shown : claimed;
}

float believed_turn(const TraceMotion& motion) {
    return std::min(motion.claimed_turn, motion.shown_turn + kTurnSlack);
}

/// The car at `step` by its latest state no older than its delay allows; none without one.
std::optional<Seen> seen_at(const CarTrace& trace, std::uint32_t step, std::uint32_t delay) {
    const TracePoint* latest = trace.latest_by(step);
    if (latest == nullptr || step - latest->sequence > delay + kFrameSteps) {
        return std::nullopt;
    }
    const TraceMotion motion = trace.motion_before(*latest, kMotionSpan);
    Seen seen;
    seen.age = step - latest->sequence;
    seen.velocity = believed_velocity(motion);
    seen.turn = believed_turn(motion);
    const float dt = static_cast<float>(seen.age) * kStepSeconds;
    const float yaw = std::clamp(latest->yaw_rate, -seen.turn, seen.turn);
    seen.place = {Vec2{latest->x, latest->z} + seen.velocity * dt, latest->heading + yaw * dt};
    seen.carried_error = kMostAcceleration / 2 * dt * dt;
    return seen;
}

/// How far a point of the body may have moved between the crash and the state: a step of its
/// motion, and what carrying its state forward can have missed.
float drift(const Seen& seen, const CarBody& body) {
    const float speed = length(seen.velocity) + seen.turn * body.reach();
    return speed * kStepSeconds + seen.carried_error;
}

/// The fastest the two cars' points can close on each other by their states: the difference of
/// their velocities, and their turns, which swing the corners faster than the centres.
float closing_speed(const Seen& a, const CarBody& a_body, const Seen& b, const CarBody& b_body) {
    return length(a.velocity - b.velocity) + a.turn * a_body.reach() + b.turn * b_body.reach() +
           kClosingSlack;
}

/// The fastest the cars closed at the step or in the steps before it: the states of the step
/// itself can already show them parting.
float closing_before_crash(const CarTrace& a, const CarBody& a_body, const CarTrace& b,
                           const CarBody& b_body, std::uint32_t step, const StateDelays& delays) {
    float fastest = 0;
    for (std::uint32_t back = 0; back <= kCrashSteps && back <= step; ++back) {
        const std::optional<Seen> at_a = seen_at(a, step - back, delays.hitter);
        const std::optional<Seen> at_b = seen_at(b, step - back, delays.hit_car);
        if (at_a && at_b) {
            fastest = std::max(fastest, closing_speed(*at_a, a_body, *at_b, b_body));
        }
    }
    return fastest;
}

/// What the point says of the hitter: a point off its body where its own fresh state puts it is
/// a lie; one off it otherwise is only unconfirmed.
ContactRefusal judge_point_on_hitter(const Seen& hitter, const CarBody& body, Vec2 point) {
    if (distance_off(body, hitter.place, point) <= kPointSlack + drift(hitter, body)) {
        return ContactRefusal::none;
    }
    return hitter.age <= kFreshSteps ? ContactRefusal::off_the_hitter
                                     : ContactRefusal::off_the_body;
}

/// Whether the cars, where this machine saw them at the step, touched on the contact's point.
ContactRefusal judge_touch(const Seen& h, const CarBody& h_body, const Seen& v,
                           const CarBody& v_body, Vec2 point) {
    if (gap_between(h_body, h.place, v_body, v.place) >
        kTouchSlack + drift(h, h_body) + drift(v, v_body)) {
        return ContactRefusal::out_of_reach;
    }
    if (distance_off(v_body, v.place, point) > kPointSlack + drift(v, v_body)) {
        return ContactRefusal::off_the_body;
    }
    return ContactRefusal::none;
}

}  // namespace

const char* refusal_text(ContactRefusal refusal) {
    switch (refusal) {
    case ContactRefusal::none:
        return "taken";
    case ContactRefusal::unknown_hitter:
        return "no state of the hitter at that step";
    case ContactRefusal::out_of_view:
        return "no state of the car hit at that step";
    case ContactRefusal::off_the_hitter:
        return "the point is off the hitter's own car";
    case ContactRefusal::out_of_reach:
        return "the cars were not touching";
    case ContactRefusal::off_the_body:
        return "the point is off the car";
    case ContactRefusal::too_strong:
        return "stronger than the cars' masses and closing speed give";
    case ContactRefusal::too_often:
        return "more than the pair's crash of the last second gives";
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

const CarTrace* ContactJudge::trace(std::uint8_t id) const {
    const auto found = traces_.find(id);
    return found != traces_.end() ? found->second.get() : nullptr;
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
                                   const StateDelays& delays, double now_ms) {
    const CarTrace* h_trace = trace(hitter);
    const CarTrace* v_trace = trace(hit_car);
    const std::optional<Seen> h =
        h_trace ? seen_at(*h_trace, hit.step, delays.hitter) : std::nullopt;
    if (!h) {
        return ContactRefusal::unknown_hitter;
    }
    // The hitter's own states alone may give the contact the lie, whatever is known of the car
    // hit.
    const CarBody h_body = body(hitter);
    const Vec2 point{hit.point_x, hit.point_z};
    if (const ContactRefusal on_hitter = judge_point_on_hitter(*h, h_body, point);
        on_hitter != ContactRefusal::none) {
        return on_hitter;
    }
    const std::optional<Seen> v =
        v_trace ? seen_at(*v_trace, hit.step, delays.hit_car) : std::nullopt;
    if (!v) {
        return ContactRefusal::out_of_view;
    }
    const CarBody v_body = body(hit_car);
    if (const ContactRefusal touch = judge_touch(*h, h_body, *v, v_body, point);
        touch != ContactRefusal::none) {
        return touch;
    }
    const float paired_mass = h_body.mass * v_body.mass / (h_body.mass + v_body.mass);
    const float closing =
        closing_before_crash(*h_trace, h_body, *v_trace, v_body, hit.step, delays);
    return take_impulse(hit_car, hitter, hit, kRebound * paired_mass * closing, now_ms);
}

ContactRefusal ContactJudge::take_impulse(std::uint8_t hit_car, std::uint8_t hitter,
                                          const Event::Hit& hit, float most, double now_ms) {
    const float impulse = length(Vec2{hit.impulse_x, hit.impulse_z});
    if (!(impulse <= most)) {
        return ContactRefusal::too_strong;
    }
    std::deque<Taken>& taken = taken_[static_cast<std::uint16_t>(hitter << 8 | hit_car)];
    if (taken_lately(taken, now_ms) + impulse > most) {
        return ContactRefusal::too_often;
    }
    taken.push_back({now_ms, impulse});
    return ContactRefusal::none;
}

}  // namespace trov::net
