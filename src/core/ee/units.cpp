#include "core/ee/units.h"

#include <array>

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
std::array<Word, 8> low_rows(std::uint32_t a, std::uint32_t b, Word negative) {
    constexpr std::array<Word, 8> kMagnitude = {0, 1, 1, 2, 2, 1, 1, 0};  // by 3 bits of b
    std::array<Word, 8> rows;
    for (unsigned i = 0; i < 8; ++i) {
        const unsigned digit = ((b << 1) >> (2 * i)) & 7;
        const Word inverted = 0 - ((negative >> (2 * i)) & 1);
        rows[i] = (((kMagnitude[digit] * a) ^ inverted) << (2 * i)) & 0xFFFF;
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

/// The signs of Booth digits `first` to `first + 3`, packed into four bits.
constexpr unsigned four_signs(Word negative, unsigned first) {
    unsigned signs = 0;
    for (unsigned i = 0; i < 4; ++i) {
        signs |= static_cast<unsigned>((negative >> (2 * (first + i))) & 1) << i;
    }
    return signs;
}

/// Digits 0 to 3 read bits 0 to 7 of `b`: their signs, by that byte.
constexpr std::array<std::uint8_t, 256> kLowSigns = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::uint32_t low = 0; low < 256; ++low) {
        table[low] = static_cast<std::uint8_t>(four_signs(negative_digits(low), 0));
    }
    return table;
}();

/// Digits 4 to 7 read bits 7 to 15: their signs, four places up, by those nine bits.
constexpr std::array<std::uint8_t, 512> kHighSigns = [] {
    std::array<std::uint8_t, 512> table{};
    for (std::uint32_t high = 0; high < 512; ++high) {
        table[high] = static_cast<std::uint8_t>(four_signs(negative_digits(high << 7), 4) << 4);
    }
    return table;
}();

/// For an `a` whose low 16 bits are zero, as most are that reach the multiplier, how many units of
/// 2^16 the product falls short of the exact one, by the signs of digits 0 to 7: one when a
/// negation bit of rows 0 to 4 is missing, and one when the carry is lost. The low rows are then
/// zero, or all ones from their place up when negative, so the signs decide both.
constexpr std::array<std::uint8_t, 256> kShortfallOfRoundA = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned signs = 0; signs < 256; ++signs) {
        Word negative = 0;
        std::array<Word, 8> rows{};
        for (unsigned i = 0; i < 8; ++i) {
            const Word bit = (signs >> i) & 1;
            negative |= bit << (2 * i);
            rows[i] = ((0 - bit) << (2 * i)) & 0xFFFF;
        }
        const Word missing = (signs & 0x1F) != 0;
        table[signs] = static_cast<std::uint8_t>(missing + lost_carry(rows, negative));
    }
    return table;
}();

/// A quotient or root digit.
enum class Digit : std::uint8_t { zero, plus, minus };

/// Each digit's value, modulo 2^64.
constexpr std::array<Word, 3> kDigitValue = {0, 1, Word{0} - 1};

/// By the root's digit: what inverts the sum of result and place, and what of it remains.
constexpr std::array<Word, 3> kRootInverted = {0, ~Word{0}, 0};
constexpr std::array<Word, 3> kRootKept = {0, ~Word{1}, ~Word{1}};

/// The digit that selection picks from the top three bits of the seen sum and carry words, added
/// modulo 8, and the bit below them, of either word. A sum of 7 (-1), or 0 with no bit below,
/// gives zero; otherwise the sum's sign decides.
constexpr Digit select(unsigned estimate, bool below) {
    if (estimate == 7 || (estimate == 0 && !below)) {
        return Digit::zero;
    }
    return estimate >= 4 ? Digit::minus : Digit::plus;
}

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

/// Two quotient digits, the first to be taken first.
struct DigitPair {
    Digit first;
    Digit second;
};

/// The divider's next two digits, by the last digit (the lowest two bits of the index), the top six
/// bits of the remainder's carry word (the next six) and sum word (the six above), and the three
/// fraction bits below the divisor's leading one (the top three).
///
/// The first digit is the one `kDigitAfter` gives for the top four bits of each word. A step's
/// compression works place by place, its carry one place up, so the top four bits of each word
/// after it depend only on the six top bits of each word before it and the top five bits of the
/// addend; and the addend is the doubled divisor, its inverse or nothing, whose top five bits are
/// the divisor's 0, its leading one and the three bits below. So the second digit is the one
/// `kDigitAfter` gives after that step, made here on words whose lower bits are zero.
constexpr std::array<DigitPair, 1 << 17> kDigitPairAfter = [] {
    constexpr unsigned kShift = 6;  // the divider's narrowed words: bit 25 of the remainder at 31
    std::array<DigitPair, 1 << 17> table{};
    unsigned index = 0;
    for (Word bits_below_one = 0; bits_below_one < 8; ++bits_below_one) {
        const Word doubled = (Word{1} << 23 | bits_below_one << 20) << 1;
        const std::uint32_t added[3] = {0, static_cast<std::uint32_t>(~doubled << kShift),
                                        static_cast<std::uint32_t>(doubled << kShift)};
        for (std::uint32_t sum = 0; sum < 64; ++sum) {
            for (std::uint32_t carry = 0; carry < 64; ++carry) {
                for (unsigned last = 0; last < 4; ++last, ++index) {
                    const Digit first = kDigitAfter[(sum >> 2) << 6 | (carry >> 2) << 2 | last];
                    const std::uint32_t addend = added[static_cast<unsigned>(first)];
                    const std::uint32_t doubled_sum = sum << 27;
                    const std::uint32_t doubled_carry = carry << 27;
                    const std::uint32_t differing = doubled_sum ^ doubled_carry;
                    const std::uint32_t majority =
                        (doubled_sum & doubled_carry) | (addend & differing);
                    const std::uint32_t next_sum = differing ^ addend;
                    const std::uint32_t next_carry = majority << 1;
                    const Digit second =
                        kDigitAfter[(next_sum >> 28) << 6 | (next_carry >> 28) << 2 |
                                    static_cast<unsigned>(first)];
                    table[index] = {first, second};
                }
            }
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

    /// The next two digits from `kDigitPairAfter`, whose part for this divisor starts at `pairs`.
    /// Only the divider's remainder, at `Position` 23, may ask.
    DigitPair digit_pair(const DigitPair* pairs) const {
        static_assert(Position == 23);
        const Narrow index = (value_.sum >> 26) << 8 | (value_.carry >> 26) << 2 | last_;
        return pairs[index];
    }

    /// What each digit adds to the doubled remainder's words: `up` for +1 (which also carries in
    /// `carry_in`), `down` for -1 and nothing for 0.
    struct Addends {
        Addends(Word up, Word down, Word carry_in)
            : added{0, narrow(up), narrow(down)}, carried{0, narrow(carry_in), 0} {}

        std::array<std::uint32_t, 3> added;
        std::array<std::uint32_t, 3> carried;
    };

    /// Doubles the remainder and adds the digit's addend.
    void step(Digit digit, const Addends& addends) {
        const auto choice = static_cast<unsigned>(digit);
        advance(digit, addends.added[choice], addends.carried[choice]);
    }

    /// The same with the digit's addend already chosen; +1 also carries in `CarryIn`.
    template <Word CarryIn>
    void step(Digit digit, Word added) {
        static constexpr std::array<Narrow, 3> kCarried = {0, narrow(CarryIn), 0};
        advance(digit, narrow(added), kCarried[static_cast<unsigned>(digit)]);
    }

    /// The remainder's value from its low bits, which are all there are when it lies within
    /// 2^(Position + 2) either way.
    std::int64_t value() const {
        const auto low_bits = static_cast<std::int32_t>(value_.sum + value_.carry);
        return low_bits >> kShift;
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

/// The product for an `a` whose low 16 bits are zero, by the table of its shortfall.
Word product_of_round(std::uint32_t a, std::uint32_t b) {
    const unsigned signs = kLowSigns[b & 0xFF] | kHighSigns[(b >> 7) & 0x1FF];
    return Word{a} * b - (Word{kShortfallOfRoundA[signs]} << 16);
}

/// The product for any other `a`: kept out of line, so that the round one inlines alone.
[[gnu::noinline]] Word product_of_any(std::uint32_t a, std::uint32_t b) {
    // The tree adds every row exactly but for the negation bits of rows 0 to 4, and the final adder
    // drops the low 16 bits of its two words. What those bits held is the low 16 bits of the tree's
    // total, plus 2^16 when they carried out.
    const Word negative = negative_digits(b);
    const Word unused_negations = negative & 0x155;
    const Word total = Word{a} * b - unused_negations;
    const Word lost = lost_carry(low_rows(a, b, negative), negative);
    constexpr Word kAddedBits = 0xFFFF'FFFF'0000;
    return ((total & kAddedBits) - (lost << 16)) & kAddedBits;
}

}  // namespace

std::uint64_t multiply(std::uint32_t a, std::uint32_t b) {
    return is_round(a) ? product_of_round(a, b) : product_of_any(a, b);
}

std::uint32_t divide(std::uint32_t dividend, std::uint32_t divisor) {
    constexpr int kDigits = 25;
    const Word doubled = Word{divisor} << 1;
    Remainder<23> remainder(dividend);
    const Remainder<23>::Addends addends(~doubled, doubled, 1);
    // A mantissa's leading one puts 001 in the bits that selection first reads: always +1.
    remainder.step(Digit::plus, addends);
    // The other 24 digits two at a time, the last pair's second being the last digit. Unrolled,
    // since counting and branching would add a tenth to each step.
    const DigitPair* pairs = &kDigitPairAfter[((divisor >> 20) & 7) << 14];
#pragma GCC unroll 11
    for (int i = 2; i < kDigits - 1; i += 2) {
        const DigitPair digits = remainder.digit_pair(pairs);
        remainder.step(digits.first, addends);
        remainder.step(digits.second, addends);
    }
    const DigitPair final_digits = remainder.digit_pair(pairs);
    remainder.step(final_digits.first, addends);
    // Each step doubles the remainder and takes the digit times the doubled divisor from it, so
    // the remainder is the dividend times 2^24 less the quotient so far times the doubled
    // divisor. It never leaves the doubled divisor either way, so its low bits tell it whole, and
    // the quotient so far follows from it, with no need to add up the digits one by one.
    const auto left = static_cast<Word>(remainder.value());
    Word quotient = ((Word{dividend} << 24) - left) / doubled;
    // Nothing reads the remainder after the last digit.
    quotient = 2 * quotient + kDigitValue[static_cast<unsigned>(final_digits.second)];
    if (quotient > 0xFFFFFF) {
        quotient >>= 1;
    }
    return static_cast<std::uint32_t>(quotient) & kFractionMask;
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

// Beside the multiplier model, so that the model's common way, a round first mantissa, inlines
// into it.
std::uint32_t product_near_boundary(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t first = mantissa_of(a);
    const std::uint32_t second = mantissa_of(b);
    std::uint64_t product = std::uint64_t{first} * second;
    // A product of 2 or more drops bit 23 as well; when that is set, no lost carry reaches the
    // result.
    if ((product >> 47) == 0 || (product & kHiddenBit) == 0) {
        product = units::is_round(first) ? units::product_of_round(first, second)
                                         : units::product_of_any(first, second);
    }
    const std::uint32_t exponent = (a & kExponentMask) + (b & kExponentMask) - (128u << 23);
    return detail::with_product(((a ^ b) & kSignBit) | exponent, product);
}

}  // namespace trov::ee::detail
