/*
 * Turns two packed register words into the slopes of an ADSR envelope. `enter` picks out a phase's
 * rate bits, and `set_rate` makes them into a step and a counter increment. The header's `step`
 * and `tick` run on these, so slopes are worked out on a phase change and not on each frame.
 */
#include "audio/mixer/envelope.h"

namespace trov {
namespace {

// At these rates a phase never moves.
constexpr int kFrozenRate = 127;
// The release field has five bits and counts in fours, so it ends at 31 * 4 = 124.
constexpr int kFrozenRelease = 124;

bool bit(std::uint16_t word, int n) {
    return (word >> n) & 1;
}

}  // namespace

Envelope::Envelope(std::uint16_t adsr1, std::uint16_t adsr2) : adsr1(adsr1), adsr2(adsr2) {
    enter(Phase::attack);
}

void Envelope::release() {
    // A second call must not zero the counter again, or repeated calls would hold back a slow
    // release.
    if (phase_ != Phase::release) {
        enter(Phase::release);
    }
}

bool Envelope::steady() const {
    return phase_ == Phase::sustain &&
           (low_slope.increment == 0 || level_ == (low_slope.step > 0 ? kFullLevel : 0));
}

void Envelope::enter(Phase next) {
    phase_ = next;
    counter = 0;
    switch (next) {
    case Phase::attack:
        return set_rate((adsr1 >> 8) & 0x7F, kFrozenRate, bit(adsr1, 15), false);
    case Phase::decay:
        return set_rate(((adsr1 >> 4) & 0xF) * 4, kFrozenRate, true, true);
    case Phase::sustain:
        return set_rate((adsr2 >> 6) & 0x7F, kFrozenRate, bit(adsr2, 15), bit(adsr2, 14));
    case Phase::release:
        return set_rate((adsr2 & 0x1F) * 4, kFrozenRelease, bit(adsr2, 5), true);
    case Phase::off:
        return;
    }
}

void Envelope::set_rate(int rate, int frozen_rate, bool exponential, bool decreasing) {
    // Fast rates take larger steps, slow ones take them less often.
    const int shift = (rate >> 2) - 11;
    const int base = decreasing ? -8 + (rate & 3) : 7 - (rate & 3);
    low_slope.step = base << std::max(-shift, 0);
    // When rising, rate 40 gives a step of 14 on each tick, and rate 50 a step of 5 on every
    // second tick.
    low_slope.increment = rate == frozen_rate ? 0 : std::max(kCounterFull >> std::max(shift, 0), 1);

    high_slope = low_slope;
    if (exponential && !decreasing) {
        // Step and increment lose two bits between them; the step gives up only bits that its left
        // shift left empty.
        const int smaller = std::clamp(-shift, 0, 2);
        high_slope.step >>= smaller;
        high_slope.increment >>= 2 - smaller;
    }
    proportional = exponential && decreasing;
}

}  // namespace trov
