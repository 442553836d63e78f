#pragma once

#include <algorithm>
#include <cstdint>

namespace trov {

/// The sound processor's ADSR envelope, stepped once for each output frame.
class Envelope {
public:
    enum class Phase : std::uint8_t { off, attack, decay, sustain, release };

    static constexpr int kFullLevel = 0x7FFF;

    Envelope() = default;
    /// Starts the attack. The words are in the hardware's register layout.
    Envelope(std::uint16_t adsr1, std::uint16_t adsr2);

    Phase phase() const { return phase_; }
    int level() const { return level_; }
    void release();
    void stop() { phase_ = Phase::off; }
    /// Steps would change nothing for as long as the key is held.
    bool steady() const;

    void step() {
        if (phase_ == Phase::decay && level_ <= sustain_level()) {
            enter(Phase::sustain);
            return;
        }
        tick();
        if (phase_ == Phase::attack && level_ == kFullLevel) {
            enter(Phase::decay);
        } else if (phase_ == Phase::release && level_ == 0) {
            stop();
        }
    }

private:
    static constexpr int kCounterFull = 0x8000;
    /// Above this an exponential rise slows to a quarter.
    static constexpr int kKnee = 0x6000;

    /// The level changes by `step` whenever `increment` has filled the counter.
    struct Slope {
        int step = 0;
        int increment = 0;
    };

    void enter(Phase next);
    void set_rate(int rate, int frozen_rate, bool exponential, bool decreasing);
    int sustain_level() const { return std::min((adsr1 & 0xF) << 11, 0x77FF) + 0x800; }

    void tick() {
        const Slope& slope = level_ > kKnee ? high_slope : low_slope;
        counter += slope.increment;
        if (counter >= kCounterFull) {
            const int change = proportional ? (level_ * slope.step) >> 15 : slope.step;
            level_ = std::clamp(level_ + change, 0, kFullLevel);
            counter = 0;
        }
    }

    std::uint16_t adsr1 = 0;
    std::uint16_t adsr2 = 0;
    Phase phase_ = Phase::off;
    /// An exponential fall: the step shrinks with the level.
    bool proportional = false;
    Slope low_slope;
    Slope high_slope;
    int level_ = 0;
    int counter = 0;
};

}  // namespace trov
