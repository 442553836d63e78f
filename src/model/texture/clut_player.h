#pragma once

#include <cstdint>
#include <vector>

#include "model/texture/tex1.h"

namespace trov {

/// Plays the palette animations of a texture set. Used by one thread at a time. Every animation
/// has at least one frame. A negative `signal` argument means every animation.
class ClutPlayer {
public:
    /// Plain values: copy them out and back to freeze and restore a moment.
    struct State {
        std::uint32_t frame = 0;
        std::uint32_t next = 0;      ///< The frame the colours blend toward.
        float time = 0;              ///< Seconds spent in `frame`.
        float blend = 1;             ///< The weight of `frame`'s colours.
        std::int32_t waits = 0;      ///< The animation runs only while this is below 1.
        std::int32_t direction = 1;  ///< Of the back-and-forth mode.
    };

    ClutPlayer() = default;
    explicit ClutPlayer(std::vector<Tex1::ClutAnimation> played);

    void reset(int signal = -1);
    void update(float dt, int signal = -1);
    /// Steps one animation, backward when `dt` is negative.
    void advance(std::size_t index, float dt);
    /// Lets the animations pass one waiting frame.
    void release(int signal);
    /// Fires signal 1, timed so that its animations reach their waiting frame in `t` seconds.
    void start_signal(float t);
    /// Writes the animation's `entries` current colour words.
    void colours(std::size_t index, std::uint32_t* out) const;

    std::vector<Tex1::ClutAnimation> animations;
    std::vector<State> states;

private:
    bool hears(std::size_t index, int signal) const;
};

}  // namespace trov
