/*
 * Steers a course camera's yaw, pitch and zoom towards a point in fixed steps. advance adds up
 * frame time, runs the steps that are due with inputs interpolated between two calls, and returns
 * a blend of the last two results. A step turns the line from eye to target into angles and, while
 * tracking, passes them through spring filters with a random tremble. The first step of a shot
 * resets the filters instead. Arithmetic in F rounds at each operation, so regrouping terms can
 * change the result.
 */
#include "race/camera/direction/course_camera_aim.h"
#include "core/maths/numeric.h"

#include <algorithm>
#include <cmath>

#include "core/ee/maths.h"
#include "core/maths/random.h"
#include "core/time/tick.h"

namespace trov::race {
namespace {

using ee::F;
using ee::from_host;
using ee::to_host;

constexpr float kDegreesPerRadian = 57.29578f;
constexpr double kStep = kTickSeconds;
constexpr int kMostSteps = 12;

constexpr F c(float x) {
    return from_host(x);
}

/// A GameRandom draw in 0..1, as a console float.
F draw01(std::uint32_t& state) {
    return from_host(GameRandom::rand01(state));
}

/// The tremble read as a gain term: value / 128.
F tremble(const OperatorNoise& noise) {
    return from_host(noise.value * 0.0078125f);
}

// With a target of 0, a view of 10 and a scale of 1 the aim moves to -4; at 90 degrees the cosine
// removes the shift. The branches differ just in multiplication order, which can round
// differently, so they must not be merged.
F framed(F target, F view, F scale, bool as_in_step) {
    const F turn = ee::cos((target * ee::kPi) / c(180));
    if (as_in_step) {
        return target - (((scale * c(0.4f)) * view) * turn);
    }
    return target - (scale * ((view * c(0.4f)) * turn));
}

float clamp01(double x) {
    return static_cast<float>(std::clamp(x, 0.0, 1.0));
}

}  // namespace

// The signed short way from b to a: 10 and 350 give -340, then 20. One turn at most is added or
// removed, so inputs more than 540 degrees apart do not come back within 180.
F diff(F a, F b) {
    F d = a - b;
    if (d > c(180)) {
        d = d - c(360);
    }
    if (d < c(-180)) {
        d = d + c(360);
    }
    return d;
}

// Gives 5 for 725 and 330 for -30. Both ends of the range stay possible: 360 is kept as it is, and
// -360 also gives 360.
F wrap360(F a) {
    if (a > c(360)) {
        const F q(ee::to_int(a / c(360)));
        a = a - q * c(360);
    }
    if (a < ee::kZero) {
        F b = -a;
        const F q(ee::to_int(b / c(360)));
        b = b - q * c(360);
        return c(360) - b;
    }
    return a;
}

// Works out 2a - a * a on 0..1: 0.5 gives 0.75, and the curve flattens out at 1.
F ease(F a) {
    if (a < ee::kZero) {
        a = ee::kZero;
    } else if (a > ee::kOne) {
        a = ee::kOne;
    }
    return (((ee::kZero * a + c(-0.5f)) * a + ee::kOne) * a) * ee::kTwo;
}

float angle_diff(float a, float b) {
    return to_host(diff(from_host(a), from_host(b)));
}

float angle_wrap360(float a) {
    return to_host(wrap360(from_host(a)));
}

// Yaw 0 faces -z and 90 faces +x, within 0 to 360.
float aim_yaw(Vec3 d) {
    return (kPi - std::atan2(d.x, d.z)) * kDegreesPerRadian;
}

float aim_pitch(Vec3 d) {
    return std::atan2(d.y, std::hypot(d.x, d.z)) * -kDegreesPerRadian;
}

// The inverse of aim_yaw and aim_pitch, as a unit vector: yaw 90 with pitch 0 gives (1, 0, 0).
Vec3 aim_direction(float yaw, float pitch) {
    const float p = pitch / kDegreesPerRadian;
    const float y = kPi - yaw / kDegreesPerRadian;
    return {std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
}

void OperatorNoise::reset(std::uint32_t seed) {
    *this = {.random = seed};
}

float OperatorNoise::step(float agitation) {
    GameRandom::next(random);
    // Drawn on each step, even when the frame count leaves it unused, so removing it would shift
    // the random sequence.
    const F r = draw01(random);
    if (frame > 1) {
        frame = 0;
        const F a = std::min(ee::abs(from_host(agitation)), ee::kOne);
        const F p = a * ee::bits(0xBE2147A8) + ee::bits(0x3F7E4B17);  // -0.1575, 0.9933
        // The draw must exceed p, which falls from 0.9933 at rest to 0.8358 at full agitation, so
        // a try succeeds about 0.7 to 16 percent of the time.
        if (p < r) {
            GameRandom::next(random);
            GameRandom::rand01(random);
            const F g = draw01(random);
            hold = 0;
            // Targets run from 0.2 * 256 - 128 = -76.8 up to 128, so they lean to the positive
            // side.
            target = to_host(((g * c(0.8f)) + c(0.2f)) * c(256) - c(128));
        }
    } else {
        ++frame;
    }
    // A hold of 0 would make the stiffness 0 and leave the spring without pull.
    if (hold <= 0) {
        ++hold;
    }
    const F stiffness = F(hold) * c(60);
    const F old_rate = from_host(rate);
    const F spring = stiffness * (from_host(target) - from_host(value));
    const F new_rate = old_rate + (spring + old_rate * c(-10)) / c(60);
    rate = to_host(new_rate);
    value = to_host(from_host(value) + new_rate / c(60));
    return value;
}

float AimFilter::reset(float target, float start, float view, int framing_, float scale,
                       std::uint32_t seed) {
    F a = from_host(target);
    if (framing_ == 1) {
        a = framed(a, from_host(view), from_host(scale), false);
    }
    angle = last = to_host(a);
    delta = 0;
    count = 1;
    // The angle starts on the target at once, while the gap from start becomes a speed in degrees
    // per second: 10 to 20 gives a rate of 10 for the next step to carry on.
    rate = to_host(diff(a, from_host(start)));
    noise.reset(seed);
    framing = framing_;
    return angle;
}

void AimFilter::push(float a) {
    const std::int32_t before = count;
    if (count < 128) {
        ++count;
    }
    // The short way round keeps a pass through north small: 359 to 1 is a change of 2, not -358.
    delta = before < 1 ? 0 : to_host(diff(from_host(a), from_host(last)));
    last = a;
}

// Looks five samples ahead and adds an eased extra of at most one view. With a delta of 1 and a
// view of 10, the extra is 10 * ease(5 / 30), about 3.06, so the result is last + 8.06. The view
// must not be zero.
float AimFilter::lead(float view_) const {
    const F view = from_host(view_);
    const F change = from_host(delta) * c(5);
    const F ahead = from_host(last) + change;
    F extra = change;
    if (change > ee::kZero) {
        extra = view * ease(change / (view * c(3)));
    } else if (change < ee::kZero) {
        extra = (-view) * ease((-change) / (view * c(3)));
    }
    return to_host(ahead + extra);
}

float AimFilter::step(float target_, float view_, float scale, bool steady) {
    // The noise advances in steady mode too, so its sequence does not depend on the mode.
    noise.step(1.0f);
    const F view = from_host(view_);
    F a = from_host(target_);
    if (framing == 1) {
        a = framed(a, view, from_host(scale), true);
    }
    push(to_host(a));
    const F ahead = from_host(lead(view_));
    // push has just stored a as the last sample, so ahead - a is the pure lead and needs no
    // wrapping.
    const F error = diff(a, from_host(angle)) + (ahead - a);
    // A noise value of 0 gives a gain of 0.7, and 64 gives 0.95.
    const F gain = steady ? ee::kOne : (tremble(noise) + ee::kOne) * c(0.5f) + c(0.2f);
    const F old_rate = from_host(rate);
    F acc = ee::kTwo * ((((gain * c(300)) * error) + (old_rate * c(-30))) / c(60));
    if (!steady) {
        acc = acc > ee::kZero ? std::min(acc, c(25)) : std::max(acc, c(-25));
    }
    F new_rate = old_rate + acc;
    // At the cap of 250 degrees per second the angle moves about 4.17 degrees a step.
    new_rate = new_rate >= ee::kZero ? std::min(new_rate, c(250)) : std::max(new_rate, c(-250));
    rate = to_host(new_rate);
    angle = to_host(wrap360(from_host(angle) + new_rate / c(60)));
    return angle;
}

float ZoomSpring::step(float target_, float weight) {
    target = target_;
    const F goal = from_host(target_);
    const F now = from_host(value);
    F pull = (goal - now) * c(30);
    // The weight acts just while the zoom has to grow. The rate limits below are uneven as well:
    // 10 upwards, 30 downwards.
    if (now < goal) {
        pull = pull * from_host(weight);
    }
    const F old_rate = from_host(rate);
    F r = old_rate + ((pull + old_rate * c(-10)) / c(60));
    r = std::max(std::min(r, c(10)), c(-30));
    rate = to_host(r);
    value = to_host(now + r / c(60));
    return value;
}

// Reports a new shot once, and clears started so that the next step takes the reset branch.
bool CourseCameraAim::take_new_shot() {
    if (!new_shot_) {
        return false;
    }
    new_shot_ = false;
    started = false;
    return true;
}

CourseCameraAim::Out CourseCameraAim::step(const In& in) {
    const Vec3 d = in.look - in.eye;
    const float line_yaw = aim_yaw(d);
    const float line_pitch = aim_pitch(d);
    Out out;
    const bool first = !started;
    if (started) {
        out.zoom = zoom_spring.step(in.zoom, in.zoom_weight);
        F view = c(30) / from_host(out.zoom);
        out.yaw = line_yaw;
        out.pitch = line_pitch;
        if (in.tracking) {
            out.yaw = yaw_filter.step(line_yaw, to_host(view), 1, false);
            const F tilt = from_host(pitch_filter.step(line_pitch, to_host(view), 1, false));
            // Reads the rate that the yaw filter has just updated, so yaw must be stepped first.
            // The pitch tremble scales with this pan: none when still, and about 0.83 degrees for
            // a noise value of 64, a view of 5 and a pan of 30.
            const F pan = std::max(std::min(from_host(yaw_filter.rate), c(30)), c(-30));
            noise.step(to_host(pan / c(30)));
            view = std::min(view, c(5));
            out.pitch = to_host(tilt + ((((tremble(noise) / c(3)) * view) * pan) / c(30)));
        }
    } else {
        started = true;
        const F view = c(30) / from_host(in.zoom);
        F start_yaw = from_host(line_yaw);
        float start_pitch = line_pitch;
        // Starts from the previous target as seen from the new eye, so the reset turns the gap
        // between the two targets into an initial speed.
        if (in.tracking && !in.cut_point && last_target_valid) {
            start_yaw = from_host(aim_yaw(last_target - in.eye));
            start_pitch = aim_pitch(last_target - in.eye);
        }
        if (in.tracking && in.use_swing) {
            start_yaw = start_yaw + from_host(in.swing);
        }
        noise.reset(in.seed);
        // Yaw is given framing 0 and pitch 1 while tracking, so the framing shift acts on pitch
        // alone.
        yaw_filter.reset(line_yaw, to_host(start_yaw), to_host(view), 0, 1, in.yaw_seed);
        out.yaw = line_yaw;
        out.pitch = pitch_filter.reset(line_pitch, start_pitch, to_host(view), in.tracking ? 1 : 0,
                                       1, in.pitch_seed);
        const float start_zoom = in.use_start_zoom ? in.start_zoom : in.zoom;
        zoom_spring = {.value = start_zoom, .target = start_zoom, .rate = 0};
        out.zoom = start_zoom;
    }
    const float p = out.pitch / kDegreesPerRadian;
    const float y = kPi - out.yaw / kDegreesPerRadian;
    const float distance = std::sqrt(std::fma(d.z, d.z, std::fma(d.x, d.x, d.y * d.y)));
    out.look = {in.eye.x + distance * (std::cos(p) * std::sin(y)),
                in.eye.y - distance * std::sin(p),
                in.eye.z + distance * (std::cos(p) * std::cos(y))};
    // A first step fills both ends of the blend, so the view does not sweep over from the shot
    // before.
    previous = first ? out : current;
    current = out;
    return out;
}

CourseCameraAim::Out CourseCameraAim::advance(const In& in, double dt) {
    if (!started) {
        step(in);
        clock = 0;
    } else {
        clock += dt;
        for (int i = 0; i < kMostSteps && clock >= kStep; ++i) {
            clock -= kStep;
            // The share of the frame at which this step falls: with dt 0.03 and 0.01 left on the
            // clock, e is about 0.67.
            const float e = dt > 0 ? clamp01(1 - clock / dt) : 1.0f;
            In between = in;
            between.eye = previous_in.eye + (in.eye - previous_in.eye) * e;
            between.look = previous_in.look + (in.look - previous_in.look) * e;
            between.zoom = std::fma(in.zoom - previous_in.zoom, e, previous_in.zoom);
            between.zoom_weight =
                std::fma(in.zoom_weight - previous_in.zoom_weight, e, previous_in.zoom_weight);
            step(between);
        }
        // After 12 steps a backlog of more than one tick is dropped, so a long stall is not caught
        // up later.
        if (clock > kStep) {
            clock = 0;
        }
    }
    previous_in = in;
    return blend(static_cast<float>(clock * 60));
}

CourseCameraAim::Out CourseCameraAim::blend(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // Angles take the short way and are not wrapped again: 350 to 10 at t = 0.75 gives 365. The
    // look point is the current one, unblended.
    return {.yaw = std::fma(angle_diff(current.yaw, previous.yaw), t, previous.yaw),
            .pitch = std::fma(angle_diff(current.pitch, previous.pitch), t, previous.pitch),
            .zoom = std::fma(current.zoom - previous.zoom, t, previous.zoom),
            .look = current.look};
}

}  // namespace trov::race
