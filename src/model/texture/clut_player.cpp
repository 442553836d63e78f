/*
 * Steps palette animations through their frames and mixes the colours of the current and the next
 * one. `update` picks the animations that hear a signal and are not held, `advance` moves one of
 * them by time and sets its blend, and `colours` reads the result. A frame of negative duration
 * raises `waits`, which holds the animation until `release` lowers it again.
 */
#include "model/texture/clut_player.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/color/rgba.h"

namespace trov {
namespace {

using Animation = Tex1::ClutAnimation;
using State = ClutPlayer::State;

constexpr int kStartSignal = 1;
// Passed as a time step by `start_signal` to bring an animation up to its waiting frame; the time
// left over there is dropped.
constexpr float kRunOutSeconds = 100;
// Full weight in the fixed-point mix of `colours`.
constexpr std::uint32_t kBlendOne = 4096;

std::uint32_t last_frame(const Animation& animation) {
    return static_cast<std::uint32_t>(animation.frames.size() - 1);
}

/// Negative for a frame that waits for the signal.
float duration(const Animation& animation, std::uint32_t frame) {
    // The stored word holds the bits of a float. A frame number past the end reads the last frame.
    return std::bit_cast<float>(animation.frames[std::min(frame, last_frame(animation))].duration);
}

/// Frames of no duration must not make a step endless.
std::size_t step_limit(const Animation& animation) {
    return 4 * animation.frames.size() + 64;
}

/// The neighbour of the current frame in the back-and-forth mode; `way` is +1 or -1 in time.
std::uint32_t bounce(const Animation& animation, State& state, int way) {
    if (state.frame == 0) {
        state.direction = way;
    } else if (state.frame == last_frame(animation)) {
        state.direction = -way;
    }
    // `direction` is the way the frames go as time runs forward, so a backward step multiplies it
    // by -1. At frame 0 going back, -1 * -1 leads to frame 1, from which playback would have come.
    // The clamp keeps a single frame at 0.
    const std::int64_t neighbour = std::int64_t{state.frame} + way * state.direction;
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(neighbour, 0, last_frame(animation)));
}

/// Spends `time` on whole frames and returns what is left.
float run_forward(const Animation& animation, State& state, float time) {
    for (std::size_t step = 0; step < step_limit(animation); ++step) {
        const float length = std::abs(duration(animation, state.frame));
        if (time < length) {
            break;
        }
        time -= length;
        state.frame = state.next;
        const bool at_end = state.frame >= last_frame(animation);
        // Leaves before `next` moves on, so both frames are the last one and the colours hold
        // still whatever the blend is.
        if (animation.mode == Animation::kOnce && at_end) {
            break;
        }
        if (animation.mode == Animation::kBackAndForth) {
            state.next = bounce(animation, state, +1);
        } else if (animation.mode == Animation::kLoop || animation.mode == Animation::kOnce) {
            state.next = at_end ? 0 : state.frame + 1;
        }
        // A release given ahead leaves `waits` at -1; this raises it to 0 and the frame is played
        // without a stop, for the absolute value of its duration.
        if (duration(animation, state.frame) < 0) {
            ++state.waits;
        }
        if (state.waits > 0) {
            return 0;
        }
    }
    return time;
}

float run_backward(const Animation& animation, State& state, float time) {
    // Going back past the start of a waiting frame stops at that start. At time 0 the animation is
    // already there and may leave, which `start_signal` relies on.
    if (state.time > 0 && duration(animation, state.frame) < 0) {
        ++state.waits;
    }
    if (state.waits > 0) {
        return 0;
    }
    for (std::size_t step = 1; step < step_limit(animation) && time < 0; ++step) {
        state.next = state.frame;
        if (animation.mode == Animation::kOnce && state.frame == 0) {
            return 0;
        }
        if (animation.mode == Animation::kBackAndForth) {
            state.frame = bounce(animation, state, -1);
        } else if (animation.mode == Animation::kLoop || animation.mode == Animation::kOnce) {
            state.frame = state.frame == 0 ? last_frame(animation) : state.frame - 1;
        }
        // Enters the earlier frame from its end: -0.5 s against a frame of 2 s gives 1.5 s spent
        // in it.
        time += std::abs(duration(animation, state.frame));
    }
    return time;
}

}  // namespace

// `animations` is declared before `states`, so it is already filled when its size is taken.
ClutPlayer::ClutPlayer(std::vector<Animation> played)
    : animations(std::move(played)), states(animations.size()) {
    reset();
}

bool ClutPlayer::hears(std::size_t index, int signal) const {
    return signal < 0 || animations[index].signal == signal;
}

void ClutPlayer::reset(int signal) {
    for (std::size_t i = 0; i < animations.size(); ++i) {
        if (hears(i, signal)) {
            // Members not named here return to their defaults. A lone frame has itself as `next`,
            // and a first frame that waits holds the animation from the start.
            states[i] = {.next = std::min(last_frame(animations[i]), 1u),
                         .waits = duration(animations[i], 0) < 0 ? 1 : 0};
        }
    }
}

void ClutPlayer::update(float dt, int signal) {
    for (std::size_t i = 0; i < animations.size(); ++i) {
        if (hears(i, signal) && states[i].waits < 1) {
            advance(i, dt);
        }
    }
}

void ClutPlayer::advance(std::size_t index, float dt) {
    const Animation& animation = animations[index];
    State& state = states[index];
    const float time = state.time + dt;
    state.time =
        time < 0 ? run_backward(animation, state, time) : run_forward(animation, state, time);
    const float length = std::abs(duration(animation, state.frame));
    // After 0.5 s of a 2 s frame the blend is 0.75. A frame of no length gets 1 instead of a
    // division by zero, and a time still negative after the step limit counts as 0.
    state.blend = length > 0 ? 1 - std::max(state.time, 0.0f) / length : 1;
}

void ClutPlayer::release(int signal) {
    for (std::size_t i = 0; i < animations.size(); ++i) {
        if (hears(i, signal)) {
            // May fall below 0, which lets a later waiting frame pass.
            --states[i].waits;
        }
    }
}

void ClutPlayer::start_signal(float t) {
    // Runs to the waiting frame, frees it, goes back `t` seconds from its start, then releases
    // once more so that the frame does not hold when it is reached again. Without the first
    // release the backward update would skip the held animation.
    update(kRunOutSeconds, kStartSignal);
    release(kStartSignal);
    update(-t, kStartSignal);
    release(kStartSignal);
}

void ClutPlayer::colours(std::size_t index, std::uint32_t* out) const {
    const Animation& animation = animations[index];
    const State& state = states[index];
    const auto frame_colours = [&](std::uint32_t frame) {
        const std::size_t shown = std::min(frame, last_frame(animation));
        // Colours lie frame after frame, `entries` words each.
        return animation.colors.data() + shown * animation.entries;
    };
    const std::uint32_t* current = frame_colours(state.frame);
    const std::uint32_t* next = frame_colours(state.next);
    // `blend` falls below 0 only while both frames are the same, as at the end of a single run.
    const std::uint32_t weight =
        state.blend > 0 ? static_cast<std::uint32_t>(std::min(state.blend, 1.0f) * kBlendOne) : 0;
    for (std::size_t entry = 0; entry < animation.entries; ++entry) {
        const auto mix = [&](int c) {
            // The weights add up to 4096, so the quotient stays between the two channels, rounded
            // down. A blend of 0.75 weighs 3072: 200 and 100 give 716800 / 4096 = 175.
            return (rgba_channel(current[entry], c) * weight +
                    rgba_channel(next[entry], c) * (kBlendOne - weight)) /
                   kBlendOne;
        };
        out[entry] = pack_rgba(mix(0), mix(1), mix(2), mix(3));
    }
}

}  // namespace trov
