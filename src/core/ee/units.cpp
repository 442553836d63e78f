#include "core/ee/units.h"

#include <array>

#include "core/ee/digit_selection.h"
#include "core/ee/float.h"

namespace trov::ee::units {
namespace {

using Word = std::uint64_t;

/// A number kept as two words whose sum it is.
struct CarrySave {
    Word sum;
    Word carry;
};

constexpr CarrySave compress(Word x, Word y, Word z) {
    return {x ^ y ^ z, ((x & y) | (x & z) | (y & z)) << 1};
}

/// Bit 2i is set where the Booth digit i of `b` is negative.
constexpr Word negative_digits(std::uint32_t b) {
    const Word bits = Word{b} << 1;  // digit i reads bits 2i to 2i + 2 of this
    return (bits >> 2) & ~((bits >> 1) & bits) & 0x555555;
}

/// The multiplier's rows 0 to 7 cut to the low 16 bits, where the adder drops its carries. Rows 8
/// and up begin above them. A negative row is only inverted; its missing one is a negation bit.
std::array<Word, 8> low_rows(std::uint32_t a, std::uint32_t b) {
    // Each row by its 3 bits of b: 0, a, 2a, or the inverse of a or 2a for a negative digit.
    const Word once = a;
    const Word twice = Word{a} << 1;
    const std::array<Word, 8> multiple = {0, once, once, twice, ~twice, ~once, ~once, 0};
    std::array<Word, 8> rows;
    // Unrolled, so that each row's shifts are constants.
#pragma GCC unroll 8
    for (unsigned i = 0; i < 8; ++i) {
        const unsigned digit = ((b << 1) >> (2 * i)) & 7;
        rows[i] = (multiple[digit] << (2 * i)) & 0xFFFF;
    }
    return rows;
}

/// 1 when the sum and carry words of the reduction tree carry out of their low 16 bits, the carry
/// the multiplier loses. Rows 8 and up are zero there, so only the steps they do not empty remain.
constexpr Word lost_carry(const std::array<Word, 8>& pp, Word negative) {
    const Word n5 = negative & (Word{1} << 10);
    const Word n6 = negative & (Word{1} << 12);
    const Word n7 = negative & (Word{1} << 14);
    const CarrySave t1 = compress(pp[1], pp[2], pp[3]);
    const CarrySave t2 = compress(pp[0], t1.sum, t1.carry);
    const CarrySave t3 = compress(pp[5], pp[6] | n5, pp[7] | n6);
    const CarrySave t4 = compress(t3.sum, pp[4], t3.carry);
    const CarrySave t7 = compress(t4.sum, t2.carry, t4.carry);
    const CarrySave t9 = compress(t2.sum, t7.sum, t7.carry);
    const CarrySave t10 = compress(n7, 0, t9.carry);
    const CarrySave t11 = compress(t9.sum, t10.sum, t10.carry);
    return ((t11.sum & 0xFFFF) + (t11.carry & 0xFFFF)) >> 16;
}

/// The shortfall of a product with a first mantissa whose low 16 bits are zero, by the signs of
/// `b`'s digits 0 to 7 as the tree takes them: a negation bit missing from rows 0 to 4, and the
/// carry lost from the rows, each zero or all ones from its place up.
constexpr Word modelled_round_shortfall(Word negative) {
    std::array<Word, 8> rows{};
    for (unsigned i = 0; i < 8; ++i) {
        const Word sign = (negative >> (2 * i)) & 1;
        rows[i] = ((0 - sign) << (2 * i)) & 0xFFFF;
    }
    const Word missing = (negative & 0x155) != 0;
    return (missing + lost_carry(rows, negative)) << 16;
}

/// The model's shortfall by each pattern of the eight signs, packed one to a bit.
constexpr std::array<Word, 256> kModelledShortfall = [] {
    std::array<Word, 256> shortfall{};
    for (unsigned signs = 0; signs < 256; ++signs) {
        Word negative = 0;
        for (unsigned i = 0; i < 8; ++i) {
            negative |= Word{(signs >> i) & 1} << (2 * i);
        }
        shortfall[signs] = modelled_round_shortfall(negative);
    }
    return shortfall;
}();

/// Whether the float unit's short statement of the shortfall agrees with the model for every low
/// half of `b`, which alone holds digits 0 to 7.
constexpr bool round_shortfall_agrees() {
    for (std::uint32_t b = 0; b < 0x10000; ++b) {
        const Word negative = negative_digits(b);
        unsigned signs = 0;
        for (unsigned i = 0; i < 8; ++i) {
            signs |= static_cast<unsigned>((negative >> (2 * i)) & 1) << i;
        }
        if (detail::round_shortfall(b) != kModelledShortfall[signs]) {
            return false;
        }
    }
    return true;
}
static_assert(round_shortfall_agrees());

/// Each digit's value, modulo 2^64.
constexpr std::array<Word, 3> kDigitValue = {0, 1, Word{0} - 1};

/// By the root's digit: what inverts the sum of result and place, and what of it remains.
constexpr std::array<Word, 3> kRootInverted = {0, ~Word{0}, 0};
constexpr std::array<Word, 3> kRootKept = {0, ~Word{1}, ~Word{1}};

/// The next digit, by the last digit (the lowest two bits of the index) and the top four bits of
/// the remainder's carry word (the next four) and sum word (the top four).
///
/// After a non-zero digit selection sees those words themselves. After a zero digit it sees the
/// doubled words before their compression, of which the remainder keeps the exclusive or as its
/// sum word and the conjunction, one place up, as its carry word. The pair of bits in each place
/// is then known but for its order, and the estimate and the bit below depend only on their sums:
/// so they are read from the remainder's words, with no copy kept. The conjunction's top bit
/// falls out of the carry word, but it weighs 8 and drops out modulo 8; the carry word's lowest
/// bit of the four is the conjunction below the bits read, which selection ignores.
constexpr std::array<Digit, 1024> kDigitAfter = [] {
    std::array<Digit, 1024> table{};
    for (unsigned index = 0; index < 1024; ++index) {
        const auto last = static_cast<Digit>(index & 3);
        const unsigned carry = (index >> 2) & 15;
        const unsigned sum = index >> 6;
        if (last == Digit::zero) {
            const unsigned estimate = ((sum >> 1) + ((carry >> 2) << 1)) & 7;
            table[index] = select(estimate, ((sum | carry >> 1) & 1) != 0);
        } else {
            const unsigned estimate = ((sum >> 1) + (carry >> 1)) & 7;
            table[index] = select(estimate, ((sum | carry) & 1) != 0);
        }
    }
    return table;
}();

/// The partial remainder of a digit recurrence, and the digit that made it.
///
/// Selection reads three bits of each word from `Position` up, and the bit below them. Every
/// step only shifts up or combines bits in place, so no bit ever reaches a lower one and nothing
/// above those bits matters: the words are kept in 32 bits, shifted until the bits read are the
/// top four.
template <unsigned Position>
class Remainder {
public:
    /// The start counts as after a non-zero digit: selection sees it as it stands.
    explicit Remainder(Word start) : value_{narrow(start), 0} {}

    Digit digit() const {
        const Narrow index = (value_.sum >> 28) << 6 | (value_.carry >> 28) << 2 | last_;
        return kDigitAfter[index];
    }

    /// Doubles the remainder and adds the digit's addend, already chosen; +1 also carries in
    /// `CarryIn`.
    template <Word CarryIn>
    void step(Digit digit, Word added) {
        static constexpr std::array<Narrow, 3> kCarried = {0, narrow(CarryIn), 0};
        advance(digit, narrow(added), kCarried[static_cast<unsigned>(digit)]);
    }

private:
    using Narrow = std::uint32_t;
    struct Words {
        Narrow sum;
        Narrow carry;
    };
    static constexpr unsigned kShift = 29 - Position;

    static constexpr Narrow narrow(Word word) { return static_cast<Narrow>(word << kShift); }

    /// A 3:2 compression of the doubled words and the addend. The majority of three bits is
    /// written with the two words' exclusive or, which the sum needs anyway.
    void advance(Digit digit, Narrow added, Narrow carried) {
        const Words doubled{value_.sum << 1, value_.carry << 1};
        const Narrow differing = doubled.sum ^ doubled.carry;
        const Narrow majority = (doubled.sum & doubled.carry) | (added & differing);
        value_.sum = differing ^ added;
        value_.carry = majority << 1 | carried;
        last_ = static_cast<Narrow>(digit);
    }

    Words value_;
    Narrow last_ = static_cast<Narrow>(Digit::plus);
};

/// Whether the low 16 bits of a mantissa are zero.
bool is_round(std::uint32_t a) {
    return (a & 0xFFFF) == 0;
}

/// The product for an `a` whose low 16 bits are zero, less its shortfall.
Word product_of_round(std::uint32_t a, std::uint32_t b) {
    return Word{a} * b - detail::round_shortfall(b);
}

/// The product for any other `a`: kept out of line, so that the round one inlines alone.
[[gnu::noinline]] Word product_of_any(std::uint32_t a, std::uint32_t b) {
    // The tree adds every row exactly but for the negation bits of rows 0 to 4, and the final adder
    // drops the low 16 bits of its two words. What those bits held is the low 16 bits of the tree's
    // total, plus 2^16 when they carried out.
    const Word negative = negative_digits(b);
    const Word unused_negations = negative & 0x155;
    const Word total = Word{a} * b - unused_negations;
    const Word lost = lost_carry(low_rows(a, b), negative);
    constexpr Word kAddedBits = 0xFFFF'FFFF'0000;
    return ((total & kAddedBits) - (lost << 16)) & kAddedBits;
}

}  // namespace

std::uint64_t multiply(std::uint32_t a, std::uint32_t b) {
    return is_round(a) ? product_of_round(a, b) : product_of_any(a, b);
}

std::uint32_t root(std::uint32_t radicand) {
    Remainder<24> remainder(radicand);
    Word result = 0;
    const auto step = [&](int n, Digit digit) {
        const auto choice = static_cast<unsigned>(digit);
        // +1 adds the inverse of the result with the place added, -1 the result less the place;
        // both without their lowest bit. One sum serves either, and the tables by the digit
        // invert it and keep what remains, so that no step builds both.
        const Word signed_place = kDigitValue[choice] << n;
        const Word added = ((result + signed_place) ^ kRootInverted[choice]) & kRootKept[choice];
        result += signed_place << 1;
        remainder.step<2>(digit, added);
    };
    // A radicand's leading one, at 2^23 or 2^24, puts 0001 or 001 in the bits that selection
    // first reads: always +1.
    step(24, Digit::plus);
#pragma GCC unroll 23
    for (int n = 23; n >= 1; --n) {
        step(n, remainder.digit());
    }
    // The last digit, at 2^1, leaves the remainder unread.
    result += kDigitValue[static_cast<unsigned>(remainder.digit())] * 2;
    return static_cast<std::uint32_t>(result >> 2) & kFractionMask;
}

}  // namespace trov::ee::units

namespace trov::ee::detail {

namespace {

/// The rarer way, kept apart so that the common one calls nothing and saves no registers.
[[gnu::noinline]] std::uint32_t with_any_product(std::uint32_t head, std::uint32_t first,
                                                 std::uint32_t second) {
    return with_product(head, units::product_of_any(first, second));
}

}  // namespace

// Beside the multiplier model, so that the model's common way, a round first mantissa, inlines
// into it.
F product_near_boundary(F a, F b) {
    const std::uint32_t first = mantissa_of(a.bits);
    const std::uint32_t second = mantissa_of(b.bits);
    std::uint64_t product = std::uint64_t{first} * second;
    const std::uint32_t exponent =
        (a.bits & kExponentMask) + (b.bits & kExponentMask) - (128u << 23);
    const std::uint32_t head = ((a.bits ^ b.bits) & kSignBit) | exponent;
    // A product of 2 or more drops bit 23 as well; when that is set, no lost carry reaches the
    // result.
    if ((product >> 47) == 0 || (product & kHiddenBit) == 0) {
        if (!units::is_round(first)) {
            return bits(with_any_product(head, first, second));
        }
        product = units::product_of_round(first, second);
    }
    return bits(with_product(head, product));
}

}  // namespace trov::ee::detail
