// The collision's host-side tests settle a sign in host doubles only with a margin far wider than
// the console's chopping could move the few sums and products of the test; `chops` checks the
// bound on one operation that the margins are counted from. The commit of a car's heading skips
// the count of its whole turns where the heading's exponent field shows it small; `headings`
// checks every such heading.
#include "bench/ee/collision_bounds_proof.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "bench/ee/split_mix.h"
#include "bench/ee/tally.h"
#include "core/ee/float.h"

namespace trov::ee {
namespace {

constexpr std::uint32_t kFraction = 0x7FFFFF;
constexpr std::uint32_t kLargestModerateField = 186;  // below 2^60

// The units' ways part at the ends of the mantissa's range and where one bit repeats.
constexpr std::uint32_t kEdgeMantissas[] = {
    0x000000, 0x000001, 0x000002, 0x3FFFFF, 0x400000, 0x400001, 0x2AAAAA, 0x555555,
    0x7FFFFE, 0x7FFFFF, 0x0000FF, 0x00FFFF, 0x7F0000, 0x7FFF00, 0x200000, 0x100000,
};

/// A pattern below 2^60 of either sign, its mantissa one of the edges one time in four.
std::uint32_t moderate_pattern(SplitMix& random) {
    const std::uint64_t word = random.next();
    const std::uint32_t field = static_cast<std::uint32_t>(word % (kLargestModerateField + 1));
    const std::uint32_t sign = static_cast<std::uint32_t>(word >> 63) << 31;
    const std::uint32_t low = static_cast<std::uint32_t>(word >> 8);
    const std::uint32_t mantissa = (word >> 40) % 4 == 0
                                       ? kEdgeMantissas[(word >> 42) % std::size(kEdgeMantissas)]
                                       : low & kFraction;
    return sign | field << 23 | mantissa;
}

/// The host's exact value of a console value; a pattern the console takes as zero is zero.
double exact(F value) {
    return to_host(value);
}

/// Whether the console's result lies within 2^-22 of the exact one, or 2^-126 of it. The host's
/// own result of two floats is exact but for a sum whose operands lie far apart, which it rounds
/// within 2^-53: the bound is kept that much tighter.
bool within_bound(F console, double exact_result) {
    const double bound = std::fabs(exact_result) * 0x1p-22 * (1 - 0x1p-30) + 0x1p-126;
    return std::fabs(exact(console) - exact_result) <= bound;
}

void check(Tally& tally, const char* what, std::uint32_t a, std::uint32_t b, F console,
           double exact_result) {
    if (tally.disagrees_among_first(within_bound(console, exact_result))) {
        std::printf("%s %08X %08X: console %08X (%.9g), exact %.17g\n", what, a, b, console.bits,
                    exact(console), exact_result);
    }
}

}  // namespace

int chop_bounds(std::uint64_t count, std::uint64_t seed) {
    SplitMix random(seed);
    Tally tally;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t a = moderate_pattern(random);
        const std::uint32_t b = moderate_pattern(random);
        const double x = exact(bits(a));
        const double y = exact(bits(b));
        check(tally, "sum", a, b, bits(a) + bits(b), x + y);
        check(tally, "difference", a, b, bits(a) - bits(b), x - y);
        check(tally, "product", a, b, bits(a) * bits(b), x * y);
    }
    return tally.report("chopped sums, differences and products of values below 2^60");
}

int every_small_heading() {
    constexpr std::uint32_t kExponentOf32 = 132;
    const struct {
        F half_turn, turn;
    } constants[] = {{bits(0x40490FDB), bits(0x40C90FDB)}, {bits(0x40490FDA), bits(0x40C90FDA)}};
    Tally tally;
    for (const auto& c : constants) {
        for (std::uint32_t pattern = 0; pattern < kExponentOf32 << 23; ++pattern) {
            for (const std::uint32_t sign : {0u, kSignBit}) {
                const F heading = bits(sign | pattern);
                const std::int32_t turns = to_int((abs(heading) + c.half_turn) / c.turn);
                if (tally.disagrees_among_first(turns < 8)) {
                    std::printf("heading %08X: %d turns\n", heading.bits, turns);
                }
            }
        }
    }
    return tally.report("headings below 32 either way, fewer than eight whole turns");
}

}  // namespace trov::ee
