// Checks the engine's multiplier, divider and root unit, and the operations built on them, against
// the plain statement of the hardware in tool/ee_tables/reference_units.cpp:
//
//     trov_ee_proof divide|multiply COUNT [SEED]  random mantissa pairs
//     trov_ee_proof quotients COUNT [SEED]        random mantissa pairs through div
//     trov_ee_proof quotient-edges                every dividend of chosen divisors through div
//     trov_ee_proof quotient-divisors COUNT [SEED] every dividend of random divisors through div
//     trov_ee_proof root                          every radicand
//     trov_ee_proof roots                         every fraction through sqrt, four exponents
//     trov_ee_proof tables                        every entry of the tables of last bits
//     trov_ee_proof reciprocals                   every divisor of a mantissa of one through div
//     trov_ee_proof round                         every multiplier pair with a round first mantissa
//     trov_ee_proof edges                         whole classes of divider and multiplier pairs
//     trov_ee_proof adder-edges [STEP]            every fraction, or every STEP-th, through F +
//                                                 at chosen distances
//     trov_ee_proof operations COUNT [SEED]       random patterns through mul, *, div, sqrt, +
//     trov_ee_proof inline COUNT [SEED]           random patterns through F * and F + alone
//     trov_ee_proof keys                          every pattern's order key
//     trov_ee_proof series                        the sine series' shortcut on every angle it takes
//     trov_ee_proof series-small                  the same on every smaller angle
//     trov_ee_proof reductions                    the sine's and cosine's small angles reduced
//     trov_ee_proof pair-reductions               sincos's small angles reduced
//     trov_ee_proof atan-series                   the arctangent series' shortcut on every value
//     trov_ee_proof atan-series-small             the same on every smaller value
//     trov_ee_proof quotient-sums COUNT [SEED]    random quotients added to values, add_quotient
//     trov_ee_proof quotient-sum-divisors         the same for every dividend of chosen divisors
//     trov_ee_proof product-signs                 a product's sign bit against its operands'
//     trov_ee_proof cancels                       the arctangent's test of a zero sum, near pairs
//     trov_ee_proof chops COUNT [SEED]            random moderate pairs through F +, - and *, each
//                                                 within 2^-22 of the exact result
//     trov_ee_proof headings                      every heading below 32 without a whole turn
//
// It prints how many inputs it compared and how many disagreed, with the first few of those, and
// fails when any did. A billion pairs take a core for many minutes: run it under nice.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "bench/ee/cancel_proof.h"
#include "bench/ee/collision_bounds_proof.h"
#include "bench/ee/product_signs_proof.h"
#include "bench/ee/quotient_sums_proof.h"
#include "bench/ee/series_proof.h"
#include "bench/ee/split_mix.h"
#include "bench/ee/tally.h"
#include "core/ee/float.h"
#include "core/ee/last_bits.h"
#include "core/ee/maths.h"
#include "core/ee/units.h"
#include "tool/ee_tables/reference_units.h"

namespace trov::ee {
namespace {

constexpr std::uint32_t kHidden = 0x800000;
constexpr std::uint32_t kFraction = 0x7FFFFF;

std::uint32_t random_mantissa(SplitMix& random) {
    return (static_cast<std::uint32_t>(random.next()) & kFraction) | kHidden;
}

/// Mantissas that sit at the ends of the range or repeat one bit, where shortcuts tend to break.
constexpr std::uint32_t kEdgeMantissas[] = {
    0x800000, 0x800001, 0x800002, 0xBFFFFF, 0xC00000, 0xC00001, 0xAAAAAA,
    0xD55555, 0xFFFFFE, 0xFFFFFF, 0x8000FF, 0x80FFFF, 0xFF0000, 0xFFFF00,
};

void check_divide(Tally& tally, std::uint32_t dividend, std::uint32_t divisor) {
    tally.check("divide", dividend, divisor, units::divide(dividend, divisor),
                reference::divide(dividend, divisor));
}

void check_multiply(Tally& tally, std::uint32_t a, std::uint32_t b) {
    tally.check("multiply", a, b, units::multiply(a, b), reference::multiply(a, b));
}

int random_pairs(std::uint64_t count, std::uint64_t seed,
                 const std::function<void(Tally&, std::uint32_t, std::uint32_t)>& check,
                 const char* what) {
    SplitMix random(seed);
    Tally tally;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t a = random_mantissa(random);
        check(tally, a, random_mantissa(random));
    }
    return tally.report(what);
}

/// The divide of two patterns with these mantissas, its shortcuts included, against the plain
/// statement, which always runs the recurrence. One exponent serves: the fraction depends on the
/// mantissas alone.
void check_quotient(Tally& tally, std::uint32_t dividend, std::uint32_t divisor) {
    constexpr std::uint32_t kOne = 127u << 23;
    const std::uint32_t a = kOne | (dividend & kFraction);
    const std::uint32_t b = kOne | (divisor & kFraction);
    tally.check("div", a, b, div(a, b), reference::div(a, b));
}

/// Every dividend over each of `divisors` through div.
int every_dividend_of(std::span<const std::uint32_t> divisors, const char* what) {
    Tally tally;
    for (const std::uint32_t divisor : divisors) {
        for (std::uint32_t m = kHidden; m < 2 * kHidden; ++m) {
            check_quotient(tally, m, divisor);
        }
    }
    return tally.report(what);
}

/// Every dividend against the edge mantissas and a divisor at the foot of each 64th of the
/// range, where the bounds of the plain quotient's shortcut move with the divisor.
int every_dividend_of_chosen_divisors() {
    std::vector<std::uint32_t> divisors(std::begin(kEdgeMantissas), std::end(kEdgeMantissas));
    for (std::uint32_t step = 0; step < 64; ++step) {
        divisors.push_back(kHidden + (step << 17) + 1);
        divisors.push_back(kHidden + (step << 17) + 0x1FFFF);
    }
    return every_dividend_of(divisors, "quotients, every dividend of chosen divisors");
}

/// Every dividend of random divisors: the bounds of the plain quotient are checked whole for
/// divisors that no list chose.
int every_dividend_of_random_divisors(std::uint64_t count, std::uint64_t seed) {
    SplitMix random(seed);
    std::vector<std::uint32_t> divisors;
    for (std::uint64_t i = 0; i < count; ++i) {
        divisors.push_back(random_mantissa(random));
    }
    return every_dividend_of(divisors, "quotients, every dividend of random divisors");
}

int every_root() {
    Tally tally;
    for (std::uint32_t shift = 0; shift < 2; ++shift) {
        for (std::uint32_t m = kHidden; m < 2 * kHidden; ++m) {
            const std::uint32_t radicand = m << shift;
            tally.check("root", radicand, 0, units::root(radicand), reference::root(radicand));
        }
    }
    return tally.report("root, every radicand");
}

/// Every fraction through `sqrt`, its shortcuts and table of last bits included, against the plain
/// statement, which always runs the recurrence, under two odd exponents and two even ones, whose
/// roots differ.
int every_square_root() {
    Tally tally;
    constexpr std::uint32_t kExponents[] = {127u << 23, 129u << 23, 128u << 23, 126u << 23};
    for (std::uint32_t fraction = 0; fraction <= kFraction; ++fraction) {
        for (const std::uint32_t exponent : kExponents) {
            const std::uint32_t a = exponent | fraction;
            tally.check("sqrt", a, 0, sqrt(a), reference::sqrt(a));
        }
    }
    return tally.report("sqrt, every fraction");
}

/// Every entry of the tables of last bits against the engine's own models of the units: the
/// plain result, with the table's bit added, must be the model's for every radicand and every
/// divisor of a mantissa of one, wherever the engine reads them or not.
int every_table_entry() {
    Tally tally;
    const std::span<const std::uint8_t> roots = embedded::root_last_bits();
    const std::span<const std::uint8_t> reciprocals = embedded::reciprocal_last_bits();
    tally.check("root table size", 0, 0, roots.size(), std::size_t{last_bits::kRootKeys / 8});
    tally.check("reciprocal table size", 0, 0, reciprocals.size(),
                std::size_t{last_bits::kReciprocalKeys / 8});
    if (roots.size() != last_bits::kRootKeys / 8 ||
        reciprocals.size() != last_bits::kReciprocalKeys / 8) {
        return tally.report("tables");
    }
    for (std::uint32_t key = 0; key < last_bits::kRootKeys; ++key) {
        const std::uint32_t radicand = last_bits::radicand_of(key);
        const auto root = static_cast<std::uint32_t>(
            std::sqrt(static_cast<long double>(std::uint64_t{radicand} << 27)));
        const std::uint32_t plain = root >> 2;
        tally.check("root table", radicand, 0,
                    (plain + last_bits::root_ends_above(key)) & kFraction, units::root(radicand));
    }
    for (std::uint32_t key = 0; key < last_bits::kReciprocalKeys; ++key) {
        const std::uint32_t divisor = key | kHidden;
        const std::uint64_t scaled = std::uint64_t{kHidden} << (kHidden < divisor ? 24 : 23);
        const auto plain = static_cast<std::uint32_t>(scaled / divisor);
        tally.check("reciprocal table", kHidden, divisor,
                    (plain + last_bits::reciprocal_ends_above(key)) & kFraction,
                    units::divide(kHidden, divisor));
    }
    return tally.report("tables, every entry");
}

/// Every divisor fraction under a dividend of one and of two, through `div`, its plain quotient
/// and table included, against the plain statement, which always runs the recurrence.
int every_reciprocal() {
    constexpr std::uint32_t kOnePattern = 127u << 23;
    constexpr std::uint32_t kTwoPattern = 128u << 23;
    Tally tally;
    for (std::uint32_t fraction = 0; fraction <= kFraction; ++fraction) {
        const std::uint32_t b = kOnePattern | fraction;
        tally.check("div", kOnePattern, b, div(kOnePattern, b), reference::div(kOnePattern, b));
        tally.check("div", kTwoPattern, b, div(kTwoPattern, b), reference::div(kTwoPattern, b));
    }
    return tally.report("reciprocals, every divisor");
}

/// Every pair whose first mantissa has a zero low half (2, 1.5, 0.75 and the like), which the
/// multiplier takes by a shorter way.
int every_round_pair() {
    Tally tally;
    for (std::uint32_t a = kHidden; a < 2 * kHidden; a += 0x10000) {
        for (std::uint32_t b = kHidden; b < 2 * kHidden; ++b) {
            check_multiply(tally, a, b);
        }
    }
    return tally.report("multiply, every round first mantissa");
}

/// `F`'s `*` for every round first mantissa against every second, which it multiplies inline, the
/// product's sign and exponents in range; a product of 2 or more half the time.
int every_inline_round_product() {
    Tally tally;
    for (std::uint32_t a = kHidden; a < 2 * kHidden; a += 0x10000) {
        for (std::uint32_t b = kHidden; b < 2 * kHidden; ++b) {
            const std::uint32_t first = (a & kFraction) | 127u << 23;
            const std::uint32_t second = (b & kFraction) | (b & 1) << 31 | 130u << 23;
            tally.check("F * round", first, second, (bits(first) * bits(second)).bits,
                        reference::mul(first, second));
        }
    }
    return tally.report("F *, every round first mantissa");
}

/// Every mantissa against each edge mantissa on either side, equal mantissas, and neighbours.
int edge_classes() {
    Tally tally;
    for (std::uint32_t m = kHidden; m < 2 * kHidden; ++m) {
        for (const std::uint32_t edge : kEdgeMantissas) {
            check_divide(tally, m, edge);
            check_divide(tally, edge, m);
            check_multiply(tally, m, edge);
            check_multiply(tally, edge, m);
        }
        check_divide(tally, m, m);
        check_multiply(tally, m, m);
        if (m + 1 < 2 * kHidden) {
            check_divide(tally, m, m + 1);
            check_divide(tally, m + 1, m);
        }
    }
    return tally.report("edge classes");
}

/// The inline adder where its ways part: every fraction against each edge fraction, at the
/// distances where the guard bit and an operand shifted out whole meet (0 to 2 and 23 to 27
/// places) and against zeros, with either sign and in either order, the larger exponent at the
/// ends of the inline range (25, 26 and 254) and in the middle. Each fraction also meets its own
/// negation and its neighbours, where a sum cancels. A `step` above one takes every step-th
/// fraction only, for a first judgement in minutes rather than an hour.
int adder_edges(std::uint32_t step) {
    constexpr std::uint32_t kTops[] = {25, 26, 127, 254};
    constexpr std::uint32_t kDistances[] = {0, 1, 2, 23, 24, 25, 26, 27};
    Tally tally;
    const auto check_both_orders = [&tally](std::uint32_t a, std::uint32_t b) {
        tally.check("F +", a, b, (bits(a) + bits(b)).bits, reference::add(a, b));
        tally.check("F +", b, a, (bits(b) + bits(a)).bits, reference::add(b, a));
    };
    for (std::uint32_t fraction = 0; fraction <= kFraction; fraction += step) {
        for (const std::uint32_t top : kTops) {
            const std::uint32_t a = top << 23 | fraction;
            for (const std::uint32_t edge : kEdgeMantissas) {
                for (const std::uint32_t sign : {0u, kSignBit}) {
                    for (const std::uint32_t distance : kDistances) {
                        check_both_orders(a, sign | (top - distance) << 23 | (edge & kFraction));
                    }
                    check_both_orders(a, sign | (edge & kFraction));
                }
            }
            check_both_orders(a, a ^ kSignBit);
            check_both_orders(a, (a + 1) ^ kSignBit);
            check_both_orders(a, (a - 1) ^ kSignBit);
        }
    }
    return tally.report("adder, every fraction against edge fractions");
}

/// A pattern with every exponent class: zero, the smallest, the largest, near the bias, any.
std::uint32_t random_pattern(SplitMix& random) {
    const std::uint64_t word = random.next();
    constexpr std::uint32_t kExponents[] = {0, 1, 2, 126, 127, 128, 253, 254, 255};
    const auto pick = static_cast<unsigned>(word >> 40) % 16;
    const std::uint32_t exponent =
        pick < 9 ? kExponents[pick] : static_cast<std::uint32_t>(word >> 48) & 0xFF;
    std::uint32_t fraction = static_cast<std::uint32_t>(word) & kFraction;
    const auto shape = static_cast<unsigned>(word >> 56) % 8;
    if (shape == 0) {
        fraction = 0;
    } else if (shape == 1) {
        fraction = kFraction;
    } else if (shape == 2) {
        fraction &= 0x7F0000;  // a short mantissa, the usual operand of the multiplier model
    }
    const std::uint32_t sign = static_cast<std::uint32_t>(word >> 39) & 1;
    return sign << 31 | exponent << 23 | fraction;
}

/// A pattern within 27 binary places of `a`, where the adder's alignment and cancellation act:
/// any fraction, `a`'s own with one bit changed, or exactly `-a`.
std::uint32_t nearby_pattern(SplitMix& random, std::uint32_t a) {
    const std::uint64_t word = random.next();
    const auto shape = static_cast<unsigned>(word >> 56) % 8;
    if (shape == 0) {
        return a ^ kSignBit;
    }
    const auto step = static_cast<int>((word >> 32) % 55) - 27;
    const int exponent = std::clamp(static_cast<int>((a >> 23) & 0xFF) + step, 0, 255);
    std::uint32_t fraction = static_cast<std::uint32_t>(word) & kFraction;
    if (shape == 1) {
        fraction = (a ^ (1u << ((word >> 40) % 23))) & kFraction;
    }
    const std::uint32_t sign = static_cast<std::uint32_t>(word >> 48) & 1;
    return sign << 31 | static_cast<std::uint32_t>(exponent) << 23 | fraction;
}

/// The adder, inline and general, against its plain statement; the other inline operators against
/// the general routines, which multiply through the plain statement of the multiplier; and the
/// comparisons against the host's doubles.
void check_inline_operators(Tally& tally, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::uint32_t far_sum = reference::add(a, b);
    const std::uint32_t near_sum = reference::add(a, c);
    tally.check("add", a, b, add(a, b), far_sum);
    tally.check("add", a, c, add(a, c), near_sum);
    tally.check("F +", a, b, (bits(a) + bits(b)).bits, far_sum);
    tally.check("F +", a, c, (bits(a) + bits(c)).bits, near_sum);
    tally.check("F -", a, c, (bits(a) - bits(c)).bits, sub(a, c));
    tally.check("madd", a, b, madd(bits(c), bits(a), bits(b)).bits, madd(c, a, b));
    tally.check("msub", a, b, msub(bits(c), bits(a), bits(b)).bits, msub(c, a, b));
    tally.check("F <", a, c, bits(a) < bits(c), to_double(a) < to_double(c));
    tally.check("compare", a, b, compare(a, b) + 1,
                (to_double(a) > to_double(b)) - (to_double(a) < to_double(b)) + 1);
}

/// Runs `check` on `count` random patterns `a` and `b` and a pattern near `a`, and reports.
int random_patterns(
    std::uint64_t count, std::uint64_t seed,
    const std::function<void(Tally&, std::uint32_t, std::uint32_t, std::uint32_t)>& check,
    const char* what) {
    SplitMix random(seed);
    Tally tally;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t a = random_pattern(random);
        const std::uint32_t b = random_pattern(random);
        check(tally, a, b, nearby_pattern(random, a));
    }
    return tally.report(what);
}

void check_operations(Tally& tally, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::uint32_t expected_product = reference::mul(a, b);
    tally.check("mul", a, b, mul(a, b), expected_product);
    tally.check("F *", a, b, (bits(a) * bits(b)).bits, expected_product);
    tally.check("div", a, b, div(a, b), reference::div(a, b));
    tally.check("sqrt", a, 0, sqrt(a), reference::sqrt(a));
    check_inline_operators(tally, a, b, c);
}

/// Only the inline product and sum, against their plain statements, so that a large count runs in
/// minutes.
void check_inline_product_and_sum(Tally& tally, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    tally.check("F *", a, b, (bits(a) * bits(b)).bits, reference::mul(a, b));
    tally.check("F +", a, b, (bits(a) + bits(b)).bits, reference::add(a, b));
    tally.check("F +", a, c, (bits(a) + bits(c)).bits, reference::add(a, c));
}

/// Every pattern's order key against the plain statement of the order: every zero exponent is
/// zero, and otherwise the sign and magnitude say where a value lies. The engine's keys for
/// negative values lie one below the plain ones, which keeps both the order and equality.
int every_key() {
    const auto shifted = [](std::int32_t key) { return key < 0 ? key - 1 : key; };
    Tally tally;
    std::uint32_t a = 0;
    do {
        tally.check("order key", a, 0, detail::order_key(a), shifted(reference::order_key(a)));
    } while (++a != 0);
    return tally.report("keys, every pattern");
}

std::uint64_t number(const char* text) {
    std::uint64_t value = 0;
    const std::string_view view = text;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc{} && end == view.data() + view.size() ? value : 0;
}

int usage() {
    std::fputs(
        "usage: trov_ee_proof divide|multiply|quotients|quotient-divisors|operations|inline COUNT "
        "[SEED] | root | "
        "roots | tables | reciprocals | round | inline-round | edges | quotient-edges | "
        "adder-edges | keys | "
        "series | series-small | reductions | pair-reductions | atan-series | atan-series-small | "
        "cancels | "
        "quotient-sums COUNT [SEED] | quotient-sum-divisors | product-signs | chops COUNT [SEED] | "
        "headings\n",
        stderr);
    return 2;
}

int run(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string_view mode = argv[1];
    if (mode == "root") {
        return every_root();
    }
    if (mode == "roots") {
        return every_square_root();
    }
    if (mode == "tables") {
        return every_table_entry();
    }
    if (mode == "reciprocals") {
        return every_reciprocal();
    }
    if (mode == "round") {
        return every_round_pair();
    }
    if (mode == "inline-round") {
        return every_inline_round_product();
    }
    if (mode == "keys") {
        return every_key();
    }
    if (mode == "edges") {
        return edge_classes();
    }
    if (mode == "quotient-edges") {
        return every_dividend_of_chosen_divisors();
    }
    if (mode == "adder-edges") {
        const std::uint64_t step = argc > 2 ? number(argv[2]) : 1;
        return step == 0 || step > kFraction ? usage()
                                             : adder_edges(static_cast<std::uint32_t>(step));
    }
    if (mode == "series") {
        return every_series_angle();
    }
    if (mode == "series-small") {
        return every_small_series_angle();
    }
    if (mode == "reductions") {
        return every_small_angles_reduction();
    }
    if (mode == "pair-reductions") {
        return every_small_angles_pair_reduction();
    }
    if (mode == "atan-series") {
        return every_atan_series_value();
    }
    if (mode == "atan-series-small") {
        return every_small_atan_series_value();
    }
    if (mode == "quotient-sum-divisors") {
        return prove_quotient_sums_of_chosen_divisors();
    }
    if (mode == "product-signs") {
        return product_signs();
    }
    if (mode == "cancels") {
        return every_near_opposite_sum();
    }
    if (mode == "headings") {
        return every_small_heading();
    }
    const std::uint64_t count = argc > 2 ? number(argv[2]) : 0;
    const std::uint64_t seed = argc > 3 ? number(argv[3]) : 1;
    if (count == 0) {
        return usage();
    }
    if (mode == "divide") {
        return random_pairs(count, seed, check_divide, "divide, random pairs");
    }
    if (mode == "multiply") {
        return random_pairs(count, seed, check_multiply, "multiply, random pairs");
    }
    if (mode == "quotients") {
        return random_pairs(count, seed, check_quotient, "quotients, random pairs");
    }
    if (mode == "quotient-divisors") {
        return every_dividend_of_random_divisors(count, seed);
    }
    if (mode == "chops") {
        return chop_bounds(count, seed);
    }
    if (mode == "operations") {
        return random_patterns(count, seed, check_operations, "operations");
    }
    if (mode == "quotient-sums") {
        return prove_quotient_sums(count, seed);
    }
    if (mode == "inline") {
        return random_patterns(count, seed, check_inline_product_and_sum, "inline operations");
    }
    return usage();
}

}  // namespace
}  // namespace trov::ee

int main(int argc, char** argv) {
    return trov::ee::run(argc, argv);
}
