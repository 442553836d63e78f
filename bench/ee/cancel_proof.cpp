// The pairs whose sum can come nearest zero are a value and the patterns around its negation: the
// adder's sum of any other pair is larger. Every pattern with each of those, the fields where the
// pattern steps from one exponent to the next and the zeros and flushed values included.
#include "bench/ee/cancel_proof.h"

#include <cstdint>
#include <cstdio>

#include "core/ee/float.h"
#include "core/ee/maths.h"

namespace trov::ee {

int every_near_opposite_sum() {
    std::uint64_t compared = 0;
    std::uint64_t disagreed = 0;
    std::uint32_t y = 0;
    do {
        for (std::int32_t step = -2; step <= 2; ++step) {
            const F a = bits(y);
            const F b = bits((y ^ kSignBit) + static_cast<std::uint32_t>(step));
            ++compared;
            if (detail::cancels(a, b) != is_zero(a + b) && ++disagreed <= 10) {
                std::printf("cancels %08X %08X: ours %d, the sum's %d\n", a.bits, b.bits,
                            detail::cancels(a, b), is_zero(a + b));
            }
        }
    } while (++y != 0);
    std::printf(
        "cancelled sums, every pattern with those near its negation: %llu compared, %llu "
        "disagreed\n",
        static_cast<unsigned long long>(compared), static_cast<unsigned long long>(disagreed));
    return disagreed == 0 ? 0 : 1;
}

}  // namespace trov::ee
