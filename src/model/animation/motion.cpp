/*
 * Turns an animator's speed and the elapsed time into its next value and the operand word that
 * carries it, wrapped by type.
 */
#include "model/animation/motion.h"

#include <bit>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::zvm1 {

Motion Motion::of(const Zvm1::Animator& animator) {
    return {animator.type, animator.speed, std::bit_cast<float>(animator.start), animator.first,
            animator.end};
}

std::optional<std::uint32_t> Motion::step(float& value, float dt) const {
    const float moved = std::fma(speed, dt, value);
    if (type == Zvm1::Animator::kAngle || turns()) {
        // 370 becomes 10 and -10 becomes 350, while 360 itself stays.
        value = moved > 360 ? moved - 360 : (moved < 0 ? moved + 360 : moved);
        return std::bit_cast<std::uint32_t>(value);
    }
    if (type == Zvm1::Animator::kWave) {
        // Keeps the fraction, so -0.25 becomes 0.75; infinities and NaN restart at 0.
        value = std::isfinite(moved) ? moved - std::floor(moved) : 0;
        return std::bit_cast<std::uint32_t>(value);
    }
    if (type == Zvm1::Animator::kFlip) {
        const std::int64_t frame = saturate_cast<std::int32_t>(moved + 0.5);
        // With first 4 and end 8, 7.6 rounds to frame 8 and goes back by 4: value 3.6, word 4.
        const int back = frame >= end ? end - first : 0;
        value = moved - static_cast<float>(back);
        return (frame - back) & 0xFFFF;
    }
    return std::nullopt;
}

}  // namespace trov::zvm1
