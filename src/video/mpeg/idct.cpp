/*
 * Computes the inverse DCT of an 8x8 block, once in fast integer arithmetic and once as a slow
 * floating-point sum. The integer path sends the rows into a 32-bit work array and then the
 * columns back into the block, both through the same one-dimensional pass. The two passes differ
 * in their shift: the first leaves two fraction bits for the second, which removes all remaining
 * scale.
 */
#include "video/mpeg/idct.h"

#include <cmath>
#include <numbers>

namespace trov::video {
namespace {

// cos and sin terms in 13-bit fixed point.
constexpr std::uint32_t kFix0298631336 = 2446;
constexpr std::uint32_t kFix0390180644 = 3196;
constexpr std::uint32_t kFix0541196100 = 4433;
constexpr std::uint32_t kFix0765366865 = 6270;
constexpr std::uint32_t kFix0899976223 = 7373;
constexpr std::uint32_t kFix1175875602 = 9633;
constexpr std::uint32_t kFix1501321110 = 12299;
constexpr std::uint32_t kFix1847759065 = 15137;
constexpr std::uint32_t kFix1961570560 = 16069;
constexpr std::uint32_t kFix2053119869 = 16819;
constexpr std::uint32_t kFix2562915447 = 20995;
constexpr std::uint32_t kFix3072711026 = 25172;

// Drops 11 of the 13 fraction bits of the constants, so the row results carry 2 extra bits of
// precision.
constexpr int kRowShift = 11;
constexpr std::uint32_t kRowRound = 1u << (kRowShift - 1);
// 13 bits of the constants, 2 kept by the row pass, and 3 for the factor of 8 that the two
// unnormalised passes build up. A lone DC of 16 becomes 64 after the rows and 2 in every sample.
constexpr int kColumnShift = 18;
constexpr std::uint32_t kColumnRound = 1u << (kColumnShift - 1);

/// An arithmetic right shift of a wrapped sum.
std::int32_t descale(std::uint32_t value, std::uint32_t round, int shift) {
    // The cast comes before the shift so that negative sums keep their sign. With a shift of 11,
    // 3072 (1.5) gives 2 and -3072 gives -1: halves round upwards.
    return static_cast<std::int32_t>(value + round) >> shift;
}

/// One 1-D pass over eight values `stride` apart; all sums are modulo 2^32.
template <typename T>
void pass(T* d, int stride, std::uint32_t round, int shift, std::int32_t* out, int out_stride) {
    // Negative inputs are sign-extended by the cast, so products and sums match the signed ones
    // modulo 2^32.
    const auto at = [&](int i) { return static_cast<std::uint32_t>(d[i * stride]); };

    // Even half, from inputs 0, 2, 4 and 6. Sharing z1e saves a multiplication; inputs 0 and 4 are
    // shifted by 13 to match the scale of the constants.
    const std::uint32_t z1e = (at(2) + at(6)) * kFix0541196100;
    const std::uint32_t t2 = z1e - at(6) * kFix1847759065;
    const std::uint32_t t3 = z1e + at(2) * kFix0765366865;
    const std::uint32_t t0 = (at(0) + at(4)) << 13;
    const std::uint32_t t1 = (at(0) - at(4)) << 13;
    const std::uint32_t e10 = t0 + t3;
    const std::uint32_t e13 = t0 - t3;
    const std::uint32_t e11 = t1 + t2;
    const std::uint32_t e12 = t1 - t2;

    // Odd half, with inputs 7, 5, 3 and 1 in p0 to p3. The sums z1 to z4 must be taken before the
    // p values are scaled in place.
    std::uint32_t p0 = at(7);
    std::uint32_t p1 = at(5);
    std::uint32_t p2 = at(3);
    std::uint32_t p3 = at(1);
    std::uint32_t z1 = p0 + p3;
    std::uint32_t z2 = p1 + p2;
    std::uint32_t z3 = p0 + p2;
    std::uint32_t z4 = p1 + p3;
    const std::uint32_t z5 = (z3 + z4) * kFix1175875602;
    p0 *= kFix0298631336;
    p1 *= kFix2053119869;
    p2 *= kFix3072711026;
    p3 *= kFix1501321110;
    // Subtracting from 0u gives the negated constant modulo 2^32.
    z1 *= 0u - kFix0899976223;
    z2 *= 0u - kFix2562915447;
    z3 = z3 * (0u - kFix1961570560) + z5;
    z4 = z4 * (0u - kFix0390180644) + z5;
    p0 += z1 + z3;
    p1 += z2 + z4;
    p2 += z2 + z3;
    p3 += z1 + z4;

    // Each output and its mirror are the sum and difference of one even and one odd term.
    out[0 * out_stride] = descale(e10 + p3, round, shift);
    out[7 * out_stride] = descale(e10 - p3, round, shift);
    out[1 * out_stride] = descale(e11 + p2, round, shift);
    out[6 * out_stride] = descale(e11 - p2, round, shift);
    out[2 * out_stride] = descale(e12 + p1, round, shift);
    out[5 * out_stride] = descale(e12 - p1, round, shift);
    out[3 * out_stride] = descale(e13 + p0, round, shift);
    out[4 * out_stride] = descale(e13 - p0, round, shift);
}

bool only_dc(const std::int16_t* row) {
    for (int i = 1; i < 8; ++i) {
        if (row[i] != 0) {
            return false;
        }
    }
    return true;
}

void rows(const Block& block, std::int32_t* work) {
    for (int r = 0; r < 8; ++r) {
        const std::int16_t* row = block.data() + r * 8;
        std::int32_t* out = work + r * 8;
        // A shortcut with the same result as pass: a DC of 5 gives (5 x 8192 + 1024) >> 11 = 20,
        // which is 5 << 2.
        if (only_dc(row)) {
            const std::int32_t dc =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(row[0]) << 2);
            for (int i = 0; i < 8; ++i) {
                out[i] = dc;
            }
            continue;
        }
        pass(row, 1, kRowRound, kRowShift, out, 1);
    }
}

// The block can be overwritten here because rows has already moved every coefficient into the work
// array.
void columns(std::int32_t* work, Block& block) {
    std::int32_t out[8];
    for (int c = 0; c < 8; ++c) {
        pass(work + c, 8, kColumnRound, kColumnShift, out, 1);
        for (int r = 0; r < 8; ++r) {
            block[static_cast<std::size_t>(r * 8 + c)] = static_cast<std::int16_t>(out[r]);
        }
    }
}

struct CosineTable {
    double c[8][8];
    CosineTable() {
        for (int k = 0; k < 8; ++k) {
            for (int n = 0; n < 8; ++n) {
                // The zero frequency has an extra factor of 1/sqrt(2), which makes the transform
                // orthonormal: a lone DC contributes an eighth of its value to each sample.
                c[k][n] = k == 0 ? 1.0 / (2.0 * std::numbers::sqrt2)
                                 : std::cos((2 * n + 1) * k * std::numbers::pi / 16.0) / 2.0;
            }
        }
    }
};

}  // namespace

void idct_8x8(Block& block) {
    std::int32_t work[64];
    rows(block, work);
    columns(work, block);
}

void idct_8x8_reference(const Block& in, std::array<double, 64>& out) {
    // Built on the first call and shared by later ones.
    static const CosineTable table;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            double sum = 0.0;
            for (int v = 0; v < 8; ++v) {
                for (int u = 0; u < 8; ++u) {
                    sum += table.c[v][y] * table.c[u][x] * in[static_cast<std::size_t>(v * 8 + u)];
                }
            }
            out[static_cast<std::size_t>(y * 8 + x)] = sum;
        }
    }
}

}  // namespace trov::video
