/*
 * Runs a roulette in which a highlight races round one to four slots on a turning ring, brakes
 * onto a slot chosen beforehand, and then the others fade and `sink` falls. `start` resets
 * everything and lays out the ring; after that `step` advances one frame of 1/60 second.
 * `run_sequence` leads through `phase`, and `mode` tells what the highlight does: 0 at rest, 1
 * spinning, 2 braking. `trigger` is a one-shot signal from the sequence to the view, which clears
 * it on the next frame.
 */
#include "game/animations/car_get_roulette.h"

#include <algorithm>
#include <cmath>

#include "core/maths/random.h"

namespace trov::game {
namespace {

using ee::F;
using ee::from_host;

constexpr F kMillimetre = from_host(0.001f);
constexpr F kGapMargin = from_host(1.1f);
constexpr F kFrame = from_host(0.016666668f);        // 1/60
constexpr F kSettleStep = from_host(0.0013888889f);  // 1/720
constexpr F kRingSpeed = from_host(-0.20833333f);    // -5/24 degrees a frame
constexpr F kTwoSlotsRadius = from_host(0.5f);
constexpr F kFourSlotsRadius = from_host(0.70710677f);
constexpr double kThreeSlotsRadius = 0.5773502691896257;
constexpr F kTwenty = from_host(20.0f);
constexpr F kEighty = from_host(80.0f);
constexpr F kFullTurn = from_host(360.0f);
constexpr F kGlowFade = from_host(0.05f);
constexpr F kSpinSpeed = from_host(0.1f);
constexpr F kFade = from_host(0.025f);
constexpr F kSinkStep = from_host(0.05f);
constexpr F kRevealStep = from_host(0.033333335f);  // 1/30
constexpr float kSlowestTurn = 0.35f;
constexpr F kSlowestTurnF = from_host(0.35f);
constexpr double kDegree = 0.017453292519943295;
constexpr int kIntroFrames = 120;
constexpr int kSingleIntroFrames = 210;
constexpr int kSpinFrames = 60;
// Divisible by 2, 3 and 4, so braking covers the same whole laps' worth of slots for each of these
// counts.
constexpr int kBrakingSlots = 12;

// The view springs.
constexpr double kOverviewSlope = 0.57735;
constexpr double kOverviewDistance = 5.67128;
constexpr F kFarBack = from_host(3.6f);
constexpr F kNearBack = from_host(2.4f);
constexpr F kSoft = from_host(0.2f);
constexpr F kFirm = from_host(1.9f);
constexpr F kDampingFour = from_host(4.0f);
constexpr F kWinnerLook = from_host(0.3f);
constexpr F kWinnerEye = from_host(1.8f);
constexpr F kWinnerBack = from_host(1.6f);

// Keeps the low 16 bits and reads them as signed: 40000 becomes -25536.
F from_short(std::int32_t value) {
    return F(static_cast<std::int16_t>(value & 0xFFFF));
}

F as_f(float x) {
    return from_host(x);
}

/// Once back into [0, 360).
F wrapped(F angle) {
    // One correction is enough because `turn` moves an angle by about a degree at most: 359.5 plus
    // 1 gives 360.5, which becomes 0.5.
    if (angle >= kFullTurn) {
        return angle - kFullTurn;
    }
    if (angle < ee::kZero) {
        return angle + kFullTurn;
    }
    return angle;
}

}  // namespace

// Uses up the gathered force, so it must be set again for each step. Damping acts on the new
// velocity, and the position moves by the damped one. From rest with force 60 and damping 4, the
// velocity becomes 1, then about 0.933, and the position moves by about 0.0156.
void CarGetRoulette::Spring::step(F damping) {
    F v = velocity + force * kFrame;
    force = ee::kZero;
    v = v - (v * damping) * kFrame;
    velocity = v;
    position = position + v * kFrame;
}

void CarGetRoulette::start(int n, int chosen_slot, const std::array<Size, 4>& sizes,
                           GameRandom& random) {
    *this = CarGetRoulette();
    // Counts outside 1 to 4 are clamped, and a chosen slot outside the count becomes 0. Both must
    // be settled before `measure` and `turn_tables`, which loop over `count`.
    count = n < 2 ? 1 : std::min(n, 4);
    chosen = chosen_slot >= 0 && chosen_slot < count ? chosen_slot : 0;
    measure(sizes);
    turn_tables(random);
    ring_speed = kRingSpeed;
    turn_speed = ee::kOne;
}

void CarGetRoulette::measure(const std::array<Size, 4>& sizes) {
    std::array<F, 4> half{};
    std::array<F, 4> height{};
    for (int i = 0; i < count; ++i) {
        half[i] = (from_short(sizes[i].span) * kMillimetre) * ee::kHalf;
        height[i] = from_short(sizes[i].height) * kMillimetre;
    }
    for (int j = 0; j < count; ++j) {
        // Neighbours need half of each one's span plus a tenth: spans of 4000 and 5000 give 2 +
        // 2.5 = 4.5, so a gap of 4.95. The widest gap is used for the whole ring. A single slot is
        // paired with itself.
        const F sum = half[j] + half[(j + 1) % count];
        const F gap = ee::is_zero(sum) ? ee::kZero : sum * kGapMargin;
        spacing_max = ee::max(spacing_max, gap);
        height_max = ee::max(height_max, height[j] * kGapMargin);
    }
    // The radius that puts neighbours `spacing_max` apart on an even ring: half the spacing for
    // two, spacing over the square root of 3 for three, and over the square root of 2 for four. A
    // spacing of 4.95 with four slots gives about 3.5.
    switch (count) {
    case 1:
        radius = ee::kZero;
        break;
    case 2:
        radius = spacing_max * kTwoSlotsRadius;
        break;
    case 3:
        radius = from_host(
            static_cast<float>(static_cast<double>(ee::to_host(spacing_max)) * kThreeSlotsRadius));
        break;
    default:
        radius = spacing_max * kFourSlotsRadius;
        break;
    }
}

// Takes one random draw more than there are slots, so the count affects what later users of
// `random` get. Each table starts at least 80 degrees past the one before.
void CarGetRoulette::turn_tables(GameRandom& random) {
    F angle = as_f(random.rand01()) * kTwenty;
    for (int j = 0; j < count; ++j) {
        const F r = as_f(random.rand01()) * kTwenty;
        angle = (r + kEighty) + angle;
        while (angle >= kFullTurn) {
            angle = angle - kFullTurn;
        }
        turn_angles[j] = angle;
    }
}

void CarGetRoulette::step() {
    if (count <= 0) {
        return;
    }
    // The order matters. Braking sets the speed that the highlight then moves by, and the view
    // needs the slot lit in this frame. The sequence runs after the view, so its trigger is seen
    // one frame later.
    brake();
    advance_highlight();
    settle();
    turn();
    --timer;
    run_view(light_slots());
    move_springs();
    run_sequence();
    update_reveal();
}

void CarGetRoulette::brake() {
    if (mode != 2) {
        return;
    }
    F s = speed + decel;
    remaining = remaining - s;
    // Keeps the highlight creeping by at least 1/60 slot a frame, so that it cannot stall short of
    // its target.
    if (ee::abs(s) <= kFrame) {
        s = kFrame;
    }
    speed = s;
    // Both tests are needed: on earlier laps the highlight passes the chosen slot with distance
    // still left. The speed is cleared before this frame's move, so the highlight stays where it
    // was tested.
    if (remaining <= ee::kZero && ee::to_int(position) == chosen) {
        speed = ee::kZero;
        mode = 0;
    }
}

void CarGetRoulette::advance_highlight() {
    const F slots(count);
    position = position + speed;
    // Takes off whole laps so that the position stays a valid slot: with four slots, 4.05 becomes
    // 0.05.
    while (position >= slots) {
        const std::int32_t laps = ee::to_int(position / slots);
        position = position - F(laps) * slots;
    }
}

void CarGetRoulette::settle() {
    if (!settling) {
        return;
    }
    // The tables slow from 1 to 0.35 degrees a frame in about 468 frames, while the ring goes from
    // -5/24 to rest in about 150.
    if (std::fabs(ee::to_host(turn_speed)) > kSlowestTurn) {
        turn_speed = turn_speed - kSettleStep;
    } else {
        turn_speed = kSlowestTurnF;
    }
    ring_speed = ring_speed + kSettleStep;
    if (ring_speed > ee::kZero) {
        ring_speed = ee::kZero;
    }
}

void CarGetRoulette::turn() {
    for (F& angle : turn_angles) {
        angle = wrapped(angle + turn_speed);
    }
    ring_angle = wrapped(ring_angle + ring_speed);
}

// The lit slot glows fully and the others lose 0.05 a frame, which leaves a trail that takes about
// 20 frames to go dark. Returns -1 when no slot is lit.
int CarGetRoulette::light_slots() {
    const std::int32_t lit = ee::to_int(position);
    int last = -1;
    for (int i = 0; i < 4; ++i) {
        highlighted[i] = i == lit;
        if (highlighted[i]) {
            glow[i] = ee::kOne;
            last = i;
        } else {
            const F faded = glow[i] - kGlowFade;
            glow[i] = faded < ee::kZero ? ee::kZero : faded;
        }
    }
    return last;
}

void CarGetRoulette::run_view(int lit) {
    // Sets up the opening view. Some springs start away from their targets, so the view glides in
    // by itself. It goes on into state 1 in the same call.
    if (view_state == 0) {
        const F out = spacing_max * ee::kHalf + radius;
        const F rise = from_host(
            static_cast<float>(std::fma(static_cast<double>(ee::to_host(out)), kOverviewSlope,
                                        static_cast<double>(ee::to_host(height_max)))));
        const F back = from_host(
            static_cast<float>(static_cast<double>(ee::to_host(rise)) * kOverviewDistance));
        target_a = {ee::kZero, ee::kTwo * height_max, out * (count < 2 ? kFarBack : kNearBack)};
        stiffness_a = kSoft;
        damping_a = ee::kOne;
        springs_a = {};
        springs_a[1].position = rise;
        target_b = {};
        springs_b = {};
        springs_b[2].position = -back;
        stiffness_b = kFirm;
        damping_b = kDampingFour;
        view_state = 1;
    }
    switch (view_state) {
    case 1:
        if (trigger) {
            trigger = false;
            view_state = 2;
        }
        return;
    // The first trigger only moves the state on and leaves the targets alone; the second one sends
    // the view to the lit slot.
    case 2:
        view_state = 3;
        [[fallthrough]];
    case 3:
        if (trigger) {
            trigger = false;
            view_state = 4;
        }
        return;
    case 4:
    case 5: {
        view_state = 5;
        float x = 0;
        float z = 0;
        // Worked out again on each frame because the ring may still be turning as it settles.
        // `lit` can be -1, which counts as slot 0.
        place(std::max(lit, 0), x, z);
        target_b = {as_f(x), height_max * kWinnerLook, as_f(z)};
        stiffness_b = kFirm;
        damping_b = kDampingFour;
        target_a = {as_f(x), height_max * kWinnerEye, as_f(z) + spacing_max * kWinnerBack};
        stiffness_a = kFirm;
        damping_a = kDampingFour;
        return;
    }
    default:
        return;
    }
}

// Must follow `run_view`, so that the pull is towards this frame's targets. The force grows with
// the distance left.
void CarGetRoulette::move_springs() {
    for (int axis = 0; axis < 3; ++axis) {
        Spring& spring = springs_b[axis];
        spring.force = spring.force + (target_b[axis] - spring.position) * stiffness_b;
        spring.step(damping_b);
    }
    for (int axis = 0; axis < 3; ++axis) {
        Spring& spring = springs_a[axis];
        spring.force = spring.force + (target_a[axis] - spring.position) * stiffness_a;
        spring.step(damping_a);
    }
}

void CarGetRoulette::run_sequence() {
    switch (phase) {
    case 0:
        // `step` lowers the timer before this runs, so a value of 120 reaches zero 120 frames
        // later.
        timer = count == 1 ? kSingleIntroFrames : kIntroFrames;
        phase = 1;
        break;
    case 1:
        if (timer <= 0) {
            trigger = true;
            // A single slot has nothing to race round, so it skips the spin and braking.
            if (count == 1) {
                phase = 3;
            } else {
                mode = 1;
                speed = kSpinSpeed;
                timer = kSpinFrames;
                phase = 2;
            }
        }
        break;
    case 2:
        if (timer <= 0) {
            set_up_braking();
            phase = 3;
        }
        break;
    case 3:
        // Waits for `brake` to bring the highlight to rest on the chosen slot.
        if (mode == 0) {
            phase = 4;
        }
        break;
    case 4:
        others_visibility = others_visibility - kFade;
        // The fade's end sends the second trigger and starts the settling, so the view closes in
        // as the ring slows.
        if (others_visibility < ee::kZero) {
            others_visibility = ee::kZero;
            settling = true;
            trigger = true;
            phase = 5;
        }
        break;
    case 5:
        sink = sink - kSinkStep;
        if (sink < -(ee::kTwo * height_max)) {
            done = true;
            sink = -(ee::kTwo * height_max);
            phase = 6;
        }
        break;
    default:
        break;
    }
}

void CarGetRoulette::set_up_braking() {
    const F slots(count);
    // Aims at the middle of the slot, so that cutting the position to a whole number gives
    // `chosen`. From 0.6 to slot 2 the distance is 1.9; with four slots, 12 more make 13.9.
    F distance = (F(chosen) + ee::kHalf) - position;
    while (distance < ee::kZero) {
        distance = distance + slots;
    }
    remaining = distance + F(count * (kBrakingSlots / count));
    // Braking is planned to stop one slot beyond the target, so the highlight is still moving when
    // it gets there. For 13.9 and a speed of 0.1, the change is -0.01 / 29.8, about -0.00034 a
    // frame.
    const F run_out = remaining + ee::kOne;
    decel = -(speed * speed) / (run_out + run_out);
    mode = 2;
}

void CarGetRoulette::update_reveal() {
    // The reveal waits until `sink` is past one height, half of its full way, and then takes about
    // 30 frames.
    if (sink >= -height_max) {
        reveal = ee::kZero;
        return;
    }
    reveal = reveal + kRevealStep;
    if (reveal > ee::kOne) {
        reveal = ee::kOne;
    }
}

void CarGetRoulette::place(int i, float& x, float& z) const {
    const double r = ee::to_host(radius);
    // The floor of 1 avoids a division by zero when `count` is 0.
    const float share = static_cast<float>(i) * 360.0f / static_cast<float>(std::max(count, 1));
    const double a = static_cast<double>(share) * kDegree;
    const double b = static_cast<double>(ee::to_host(ring_angle)) * kDegree;
    // Turns the slot's angle back by the ring's: x is r cos(a - b) and z is r sin(a - b). With
    // four slots and the ring at 0, slot 1 lies at x 0, z r. Written without fma, the last bits
    // could differ.
    x = static_cast<float>(std::fma(r * std::cos(a), std::cos(b), r * std::sin(a) * std::sin(b)));
    z = static_cast<float>(
        std::fma(r * std::sin(a), std::cos(b), -(r * std::cos(a) * std::sin(b))));
}

float CarGetRoulette::others_opacity() const {
    F t = (ee::kOne - others_visibility) * from_host(128.0f);
    t = ee::max(t, ee::kZero);
    t = ee::min(t, from_host(255.0f));
    // Cuts the opacity to steps of 1/128: a visibility of 0.99 gives 1.28, cut to 1, so about
    // 0.992.
    const std::int32_t c = ee::to_int(t);
    return std::max(1.0f - static_cast<float>(c) / 128.0f, 0.0f);
}

int CarGetRoulette::shown() const {
    return count > 0 ? ee::to_int(position) : 0;
}

}  // namespace trov::game
