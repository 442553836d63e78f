#include "bench/ee/product_signs_proof.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "core/ee/float.h"

namespace trov::ee {
namespace {

constexpr std::uint32_t kHidden = 0x800000;
constexpr std::uint32_t kFraction = 0x7FFFFF;
constexpr int kRandomPairs = 48;

// The multiplier's ways part by the product's bits 16 to 22, the second operand's low half, a
// round first mantissa and the ends of the range: these mantissas reach each of them.
constexpr std::uint32_t kEdgeMantissas[] = {
    0x800000, 0x800001, 0x800002, 0xBFFFFF, 0xC00000, 0xC00001, 0xAAAAAA, 0xD55555,
    0xFFFFFE, 0xFFFFFF, 0x8000FF, 0x80FFFF, 0xFF0000, 0xFFFF00, 0xA00000, 0x900000,
};

/// A repeatable stream of 32-bit words.
class Words {
public:
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state_ >> 32);
    }

private:
    std::uint64_t state_ = 7;
};

struct Count {
    std::uint64_t compared = 0;
    std::uint64_t disagreed = 0;
};

/// Both operands' signs flipped one at a time, against the product's sign flipped.
void check(std::uint32_t a, std::uint32_t b, Count& count) {
    const std::uint32_t product = (bits(a) * bits(b)).bits;
    const std::uint32_t first_flipped = (bits(a ^ kSignBit) * bits(b)).bits;
    const std::uint32_t second_flipped = (bits(a) * bits(b ^ kSignBit)).bits;
    count.compared += 2;
    for (const std::uint32_t flipped : {first_flipped, second_flipped}) {
        if (flipped != (product ^ kSignBit) && ++count.disagreed <= 10) {
            std::printf("product-signs %08X %08X: %08X, flipped %08X\n", a, b, product, flipped);
        }
    }
}

std::uint32_t pattern(std::uint32_t sign, std::uint32_t exponent, std::uint32_t mantissa) {
    return sign | exponent << 23 | (mantissa & kFraction);
}

}  // namespace

int product_signs() {
    Count count;
    Words words;
    for (std::uint32_t ea = 0; ea < 256; ++ea) {
        for (std::uint32_t eb = 0; eb < 256; ++eb) {
            for (const std::uint32_t sign : {0u, kSignBit}) {
                for (const std::uint32_t ma : kEdgeMantissas) {
                    for (const std::uint32_t mb : kEdgeMantissas) {
                        check(pattern(sign, ea, ma), pattern(0, eb, mb), count);
                    }
                }
                for (int i = 0; i < kRandomPairs; ++i) {
                    check(pattern(sign, ea, words.next() | kHidden),
                          pattern(0, eb, words.next() | kHidden), count);
                }
            }
        }
    }
    std::printf("product signs, every pair of exponent fields: %llu compared, %llu disagreed\n",
                static_cast<unsigned long long>(count.compared),
                static_cast<unsigned long long>(count.disagreed));
    return count.disagreed == 0 ? 0 : 1;
}

}  // namespace trov::ee
