/*
 * Runs the stepwise root and divide units over every key and compares each fraction with one from
 * exact integer arithmetic. `ends_above` turns the comparison into a bit, or throws when the two
 * differ by anything but one, and `set_bit` packs the bits into bytes. No key depends on another.
 */
#include "tool/ee_tables/last_bits.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/ee/last_bits.h"
#include "tool/ee_tables/reference_units.h"

namespace trov::ee::reference {
namespace {

using Word = std::uint64_t;

constexpr std::uint32_t kFraction = 0x7FFFFF;
constexpr std::uint32_t kHidden = 0x800000;

/// The largest integer whose square is at most `n`.
Word integer_root(Word n) {
    // The floating root is only a first guess. The two loops correct it in either direction, so
    // the result does not depend on the precision of `long double`.
    auto root = static_cast<Word>(std::sqrt(static_cast<long double>(n)));
    while (root * root > n) {
        --root;
    }
    while ((root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}

/// The plain root's fraction: the true root's, cut.
std::uint32_t plain_root(std::uint32_t radicand) {
    // For 0x800000 the shifted value is 2^50 and its root 2^25; dropping two bits leaves 2^23,
    // whose fraction is 0.
    return static_cast<std::uint32_t>(integer_root(Word{radicand} << 27) >> 2) & kFraction;
}

/// The plain quotient's fraction of a mantissa of one over `divisor`.
std::uint32_t plain_reciprocal(std::uint32_t divisor) {
    // The shift keeps the quotient at 24 bits. Divisor 0xC00000 takes 24 and gives 0xAAAAAA;
    // 0x800000 itself takes 23 and gives 0x800000.
    const Word scaled = Word{kHidden} << (kHidden < divisor ? 24 : 23);
    return static_cast<std::uint32_t>(scaled / divisor) & kFraction;
}

/// Whether the unit's fraction is the plain one's plus one.
bool ends_above(const char* unit, std::uint32_t input, std::uint32_t fraction,
                std::uint32_t plain) {
    if (fraction == plain) {
        return false;
    }
    // The mask lets 0x7FFFFF plus one wrap to 0.
    if (fraction == ((plain + 1) & kFraction)) {
        return true;
    }
    char message[120];
    std::snprintf(message, sizeof message, "%s of %06X: the unit gives %06X, the plain one %06X",
                  unit, input, fraction, plain);
    throw std::runtime_error(message);
}

void set_bit(std::vector<std::uint8_t>& table, std::uint32_t key) {
    // Key 11 sets bit 3 of byte 1.
    table[key >> 3] = static_cast<std::uint8_t>(table[key >> 3] | 1u << (key & 7));
}

}  // namespace

std::vector<std::uint8_t> root_last_bits() {
    std::vector<std::uint8_t> table(last_bits::kRootKeys / 8);
    for (std::uint32_t key = 0; key < last_bits::kRootKeys; ++key) {
        const std::uint32_t radicand = last_bits::radicand_of(key);
        if (ends_above("root", radicand, root(radicand), plain_root(radicand))) {
            set_bit(table, key);
        }
    }
    return table;
}

std::vector<std::uint8_t> reciprocal_last_bits() {
    std::vector<std::uint8_t> table(last_bits::kReciprocalKeys / 8);
    for (std::uint32_t key = 0; key < last_bits::kReciprocalKeys; ++key) {
        // The key is the bare fraction, so the leading one is put back.
        const std::uint32_t divisor = key | kHidden;
        if (ends_above("reciprocal", divisor, divide(kHidden, divisor),
                       plain_reciprocal(divisor))) {
            set_bit(table, key);
        }
    }
    return table;
}

}  // namespace trov::ee::reference
