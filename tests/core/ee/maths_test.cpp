#include "core/ee/maths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace trov::ee {
namespace {

TEST(EeMaths, KnownPatterns) {
    EXPECT_EQ(cos(kZero).bits, kOne.bits);
    EXPECT_EQ(sin(kZero).bits, 0u);
    EXPECT_EQ(sin(-kZero).bits, 0u);
    EXPECT_EQ(sin(kHalfPi).bits, kOne.bits);
    EXPECT_EQ(cos(kPi).bits, kMinusOne.bits);
    EXPECT_EQ(tan(kQuarterPi).bits, 0x3F7FFFFFu);
    EXPECT_EQ(tan(bits(0x3F490FDC)).bits, 0x3F800003u);
    EXPECT_EQ(atan(kOne).bits, kQuarterPi.bits);
    EXPECT_EQ(atan2(kOne, kOne).bits, kQuarterPi.bits);
    EXPECT_EQ(atan2(kOne, kMinusOne).bits, 0u);
    EXPECT_EQ(atan2(-kZero, kOne).bits, kSignBit);
    EXPECT_EQ(atan2(-kZero, kMinusOne).bits, kPi.bits);
    EXPECT_EQ(exp(-kZero).bits, kOne.bits);
    EXPECT_EQ(exp(kOne).bits, 0x402DF854u);
    EXPECT_EQ(exp_later(kOne, false).bits, 0x402DF852u);
    EXPECT_EQ(exp_later(kOne, true).bits, 0x402DF853u);
}

TEST(EeMaths, FollowsTheTrueFunctionsInEveryQuadrant) {
    for (float x = -12.01f; x < 12; x += 0.037f) {
        SCOPED_TRACE(x);
        const F a = from_host(x);
        F s;
        F c;
        sincos(a, s, c);
        ASSERT_NEAR(to_host(s), std::sin(x), 2e-6);
        ASSERT_NEAR(to_host(c), std::cos(x), 2e-6);
        ASSERT_NEAR(to_host(sin(a)), std::sin(x), 2e-6);
        ASSERT_NEAR(to_host(cos(a)), std::cos(x), 2e-6);
        ASSERT_EQ(sin(a).bits, sin_uncached(a).bits);
        ASSERT_NEAR(std::atan(to_host(tan(a))), std::atan(std::tan(x)), 2e-6);
        ASSERT_NEAR(to_host(atan(a)), std::atan(x), 2e-6);
        ASSERT_NEAR(to_host(atan2(s, c)), std::atan2(std::sin(x), std::cos(x)), 5e-6);
        ASSERT_NEAR(to_host(exp(a)) / std::exp(x), 1, 3e-6);
        ASSERT_NEAR(to_host(exp_later(a, false)) / std::exp(x), 1, 3e-6);
    }
}

// The series without its tests of range against the series with all of them, on every `step`th
// fraction of each exponent field from `first` to `last`, either sign, negated or not.
void expect_sine_series_agrees(std::uint32_t first, std::uint32_t last, std::uint32_t step) {
    for (std::uint32_t exponent = first; exponent <= last; ++exponent) {
        for (std::uint32_t fraction = 0; fraction <= kFractionMask; fraction += step) {
            for (const std::uint32_t sign : {0u, kSignBit}) {
                const F r = bits(sign | exponent << 23 | fraction);
                for (const bool negate : {false, true}) {
                    ASSERT_EQ(detail::sine_series(r, negate).bits,
                              detail::sine_series_tested(r, negate).bits)
                        << std::hex << r.bits << (negate ? " negated" : "");
                }
            }
        }
    }
}

// The shortcut leaves out the tests of range only where the angle's size answers them, and each
// power below the field where its term starts to change the sum. Every 61st fraction of each
// exponent from below its range to above it, through the fields where the powers start, so that a
// bound one field off meets an angle it gets wrong.
TEST(EeMaths, TheSineSeriesShortcutAgreesWithEveryTestMade) {
    expect_sine_series_agrees(110, 134, 61);
    // Angles whose seventh power's operands, taken the other way round, change the sum.
    for (const std::uint32_t angle : {0x3FA5E36Eu, 0x3FADD925u, 0x3FB35831u}) {
        for (const bool negate : {false, true}) {
            EXPECT_EQ(detail::sine_series(bits(angle), negate).bits,
                      detail::sine_series_tested(bits(angle), negate).bits)
                << std::hex << angle;
        }
    }
}

// The series cached for the magnitudes just below a quarter turn, and the first outside them,
// against the series with every test: every 7th place, the ends of each block of places and of
// the table, either sign, negated or not.
TEST(EeMaths, TheSeriesCachedNearAQuarterTurnIsTheSeriesItself) {
    constexpr std::uint32_t kQuarterTurn = 0x3FC90FDB;
    constexpr std::uint32_t kPlaces = 1u << 19;
    std::vector<std::uint32_t> places;
    for (std::uint32_t place = 0; place < kPlaces + 8; place += 7) {
        places.push_back(place);
    }
    for (std::uint32_t block = 0; block <= kPlaces; block += 1024) {
        places.insert(places.end(), {block - 1, block, block + 1});
    }
    for (const std::uint32_t place : places) {
        for (const std::uint32_t sign : {0u, kSignBit}) {
            const F r = bits(sign | (kQuarterTurn - place));
            for (const bool negate : {false, true}) {
                ASSERT_EQ(detail::sine_series(r, negate).bits,
                          detail::sine_series_tested(r, negate).bits)
                    << std::hex << r.bits << (negate ? " negated" : "");
            }
        }
    }
}

// The table keeps each series near a quarter turn in a half word above 0x3F7F8000, with zero for
// a place not yet filled: every place's series must lie in that window, above its base, and come
// back whole through the table.
TEST(EeMaths, EverySeriesCachedFitsItsHalfWord) {
    constexpr std::uint32_t kQuarterTurn = 0x3FC90FDB;
    constexpr std::uint32_t kPlaces = 1u << 19;
    constexpr std::uint32_t kBase = 0x3F7F8000;
    for (std::uint32_t place = 0; place < kPlaces; ++place) {
        const F r = bits(kQuarterTurn - place);
        const std::uint32_t series = detail::sine_series_tested(r, false).bits;
        ASSERT_GT(series, kBase) << std::hex << r.bits;
        ASSERT_LE(series - kBase, 0xFFFFu) << std::hex << r.bits;
        ASSERT_EQ(detail::sine_series(r, false).bits, series) << std::hex << r.bits;
    }
}

// The arctangent's test of a zero sum against the adder's sum, for every 4,099th pattern with
// those within two units of its negation and its own, so that a bound of the larger field one off,
// or opposite values taken as anything else, meets a pair it gets wrong.
TEST(EeMaths, ASumCancelsWhereTheAddersSumIsZero) {
    std::uint64_t pattern = 0;
    for (; pattern <= 0xFFFFFFFF; pattern += 4099) {
        const auto y = static_cast<std::uint32_t>(pattern);
        for (const std::uint32_t near : {y ^ kSignBit, y}) {
            for (std::int32_t step = -2; step <= 2; ++step) {
                const F a = bits(y);
                const F b = bits(near + static_cast<std::uint32_t>(step));
                ASSERT_EQ(detail::cancels(a, b), is_zero(a + b))
                    << std::hex << a.bits << " " << b.bits;
            }
        }
    }
    for (const std::uint32_t field : {24u, 25u, 26u, 27u}) {
        for (std::uint32_t fraction = 0; fraction <= kFractionMask; fraction += 7) {
            const F a = bits(field << 23 | fraction);
            for (std::int32_t step = -2; step <= 2; ++step) {
                const F b = bits((a.bits ^ kSignBit) + static_cast<std::uint32_t>(step));
                ASSERT_EQ(detail::cancels(a, b), is_zero(a + b))
                    << std::hex << a.bits << " " << b.bits;
            }
        }
    }
}

// Below the third power's field the shortcut gives the angle itself, which the series with every
// test gives too, since each of its terms there lies more than 24 places below the angle or
// underflows. Every 4,099th fraction of every smaller exponent; the test above takes the fields
// where the powers start.
TEST(EeMaths, TheSmallestAnglesAreTheirOwnSine) {
    expect_sine_series_agrees(0, 109, 4099);
}

// An angle of magnitude below 1.5 takes no count of half turns: every 4,099th magnitude below 2,
// either sign, so that a bound stretched past the quarter turn, or a wrong half turn taken from a
// negative angle's cosine, meets an angle it gets wrong.
TEST(EeMaths, SmallAnglesAreReducedWithoutCountingHalfTurns) {
    for (std::uint32_t magnitude = 0; magnitude < 0x40000000; magnitude += 4099) {
        for (const std::uint32_t sign : {0u, kSignBit}) {
            const F x = bits(sign | magnitude);
            const detail::Reduced sine = detail::sine_reduction(x);
            const detail::Reduced sine_counted = detail::sine_reduction_counted(x);
            ASSERT_EQ(sine.angle.bits, sine_counted.angle.bits) << std::hex << x.bits;
            ASSERT_EQ(sine.negate, sine_counted.negate) << std::hex << x.bits;
            const detail::Reduced cosine = detail::cosine_reduction(x);
            const detail::Reduced cosine_counted = detail::cosine_reduction_counted(x);
            ASSERT_EQ(cosine.angle.bits, cosine_counted.angle.bits) << std::hex << x.bits;
            ASSERT_EQ(cosine.negate, cosine_counted.negate) << std::hex << x.bits;
        }
    }
}

void expect_pair_reduced_alike(F x) {
    const detail::ReducedPair ours = detail::sincos_reduction(x);
    const detail::ReducedPair counted = detail::sincos_reduction_counted(x);
    ASSERT_EQ(ours.sine.bits, counted.sine.bits) << std::hex << x.bits;
    ASSERT_EQ(ours.cosine.bits, counted.cosine.bits) << std::hex << x.bits;
    ASSERT_EQ(ours.odd, counted.odd) << std::hex << x.bits;
}

// The sine and cosine together count no half turns below pi either way: every 4,099th magnitude
// below 4, either sign, and the angles whose reductions come nearest zero or the bound, so that a
// bound stretched past a half turn, a zero sum taken as the value or a sign lost meets an angle
// it gets wrong.
TEST(EeMaths, SmallAnglesTakeTheirSineAndCosineWithoutCountingHalfTurns) {
    for (std::uint32_t magnitude = 0; magnitude < 0x40800000; magnitude += 4099) {
        for (const std::uint32_t sign : {0u, kSignBit}) {
            expect_pair_reduced_alike(bits(sign | magnitude));
        }
    }
    const std::array<std::uint32_t, 12> chosen{
        0x00000001,       0x00400000,   0x00800000,       0x0C800000,   0x0D000000,   0x34000000,
        kHalfPi.bits - 1, kHalfPi.bits, kHalfPi.bits + 1, kPi.bits - 2, kPi.bits - 1, kPi.bits};
    for (const std::uint32_t magnitude : chosen) {
        for (const std::uint32_t sign : {0u, kSignBit}) {
            expect_pair_reduced_alike(bits(sign | magnitude));
        }
    }
}

// The same for the arctangent's series, which takes its fourth and fifth powers only from the field
// where they can change its sums.
TEST(EeMaths, TheArcTangentSeriesShortcutAgreesWithEveryTestMade) {
    for (std::uint32_t exponent = 97; exponent <= 131; ++exponent) {
        for (std::uint32_t fraction = 0; fraction <= kFractionMask; fraction += 61) {
            for (const std::uint32_t sign : {0u, kSignBit}) {
                const F o = bits(sign | exponent << 23 | fraction);
                ASSERT_EQ(detail::atan_series(o).bits, detail::atan_series_tested(o).bits)
                    << std::hex << o.bits;
            }
        }
    }
    // Values whose fifth power's operands, taken the other way round, change the sum.
    for (const std::uint32_t value :
         {0x3E2E0249u, 0x3EAE0249u, 0x3ECAF0EBu, 0x3ECC123Du, 0x3ED0570Fu}) {
        EXPECT_EQ(detail::atan_series(bits(value)).bits,
                  detail::atan_series_tested(bits(value)).bits)
            << std::hex << value;
    }
}

// Below the third power's field the arctangent's shortcut gives the value itself, flushed, as the
// series with every test does. Every 4,099th fraction of every smaller exponent; the test above
// takes the fields where the powers start.
TEST(EeMaths, TheSmallestValuesAreTheirOwnArcTangent) {
    for (std::uint32_t exponent = 0; exponent < 97; ++exponent) {
        for (std::uint32_t fraction = 0; fraction <= kFractionMask; fraction += 4099) {
            for (const std::uint32_t sign : {0u, kSignBit}) {
                const F o = bits(sign | exponent << 23 | fraction);
                ASSERT_EQ(detail::atan_series(o).bits, detail::atan_series_tested(o).bits)
                    << std::hex << o.bits;
            }
        }
    }
}

// Pairs drawn again and again from a few values, so that entries are found, share a rise or a run
// with another, and push each other out.
TEST(EeMaths, TheArcTangentsCacheGivesTheUncachedAngle) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, 63);
    std::uniform_real_distribution<float> value(-50, 50);
    std::array<F, 64> values;
    for (F& v : values) {
        v = from_host(value(random));
    }
    values[0] = kZero;
    values[1] = -kZero;
    for (int i = 0; i < 100000; ++i) {
        const F y = values[pick(random)];
        const F x = values[pick(random)];
        ASSERT_EQ(atan2(y, x).bits, atan2_uncached(y, x).bits) << to_host(y) << ", " << to_host(x);
    }
}

// The sine and cosine caches and the table of series near a quarter turn are shared by every
// thread without a lock: two threads filling them at once must each get what one gets alone.
TEST(EeMaths, ThreadsSharingTheAngleCachesGetTheSameResults) {
    const auto checksum = [] {
        std::uint32_t sum = 0;
        for (int i = 0; i < 40000; ++i) {
            const F angle = F(1 + i % 3001) / F(977 + i % 5);
            sum = sum * 31 + sin(angle).bits + cos(angle).bits;
        }
        return sum;
    };
    const std::uint32_t expected = checksum();
    std::thread other([&] { EXPECT_EQ(checksum(), expected); });
    EXPECT_EQ(checksum(), expected);
    other.join();
}

/// One function's result for one operand, to the bit, as this code gives it.
struct Exact {
    const char* function;
    std::uint32_t x;
    std::uint32_t expected;
};

F sine_of_pair(F x) {
    F sine;
    F cosine;
    sincos(x, sine, cosine);
    return sine;
}

F cosine_of_pair(F x) {
    F sine;
    F cosine;
    sincos(x, sine, cosine);
    return cosine;
}

F by_name(const char* function, F x) {
    const std::string name = function;
    if (name == "sin") {
        return sin(x);
    }
    if (name == "cos") {
        return cos(x);
    }
    if (name == "sincos sine") {
        return sine_of_pair(x);
    }
    if (name == "sincos cosine") {
        return cosine_of_pair(x);
    }
    if (name == "tan") {
        return tan(x);
    }
    if (name == "atan") {
        return atan(x);
    }
    if (name == "exp") {
        return exp(x);
    }
    return exp_later(x, false);
}

void expect_exact(std::span<const Exact> table) {
    for (const Exact& row : table) {
        EXPECT_EQ(by_name(row.function, bits(row.x)).bits, row.expected)
            << row.function << " of " << std::hex << row.x;
    }
}

// Each function on its bounds between pieces and a unit either side, of both signs: the sine's
// and cosine's count of half turns from 1.5 on, sincos's from pi, the arc tangent's three pieces
// at the tangents of an eighth and three eighths of a turn, and the tangent's quarter turns from
// pi/4.
TEST(EeMaths, EachFunctionOnTheBoundsBetweenItsPieces) {
    const Exact table[] = {
        {"sin", 0x3FBFFFFF, 0x3F7F5BD6},           {"sin", 0x3FC00000, 0x3F7F5BD4},
        {"sin", 0x3FC00001, 0x3F7F5BD6},           {"sin", 0xBFBFFFFF, 0xBF7F5BD6},
        {"sin", 0xBFC00000, 0xBF7F5BD4},           {"sin", 0xBFC00001, 0xBF7F5BD6},
        {"cos", 0x3FBFFFFF, 0x3D90DEBF},           {"cos", 0x3FC00000, 0x3D90DEAF},
        {"cos", 0x3FC00001, 0x3D90DE9F},           {"cos", 0xBFBFFFFF, 0x3D90DE9F},
        {"cos", 0xBFC00000, 0x3D90DE9F},           {"cos", 0xBFC00001, 0x3D90DE7F},
        {"sincos sine", 0x40490FDA, 0x34800000},   {"sincos sine", 0x40490FDB, 0x00000000},
        {"sincos sine", 0x40490FDC, 0xB5000000},   {"sincos sine", 0xC0490FDA, 0xB4800000},
        {"sincos sine", 0xC0490FDB, 0x00000000},   {"sincos sine", 0xC0490FDC, 0x35000000},
        {"sincos cosine", 0x40490FDA, 0xBF800000}, {"sincos cosine", 0x40490FDB, 0xBF800000},
        {"sincos cosine", 0x40490FDC, 0xBF800000}, {"sincos cosine", 0xC0490FDB, 0xBF800000},
        {"atan", 0x3ED413CD, 0x3EC90FDC},          {"atan", 0x3ED413CE, 0x3EC90FDA},
        {"atan", 0x3ED413CF, 0x3EC90FDA},          {"atan", 0xBED413CE, 0xBEC90FDA},
        {"atan", 0x401A827A, 0x3F96CBE4},          {"atan", 0x401A827B, 0x3F96CBE4},
        {"atan", 0x401A827C, 0x3F96CBE4},          {"atan", 0xC01A827B, 0xBF96CBE4},
        {"tan", 0x3F490FDA, 0x3F7FFFFD},           {"tan", 0x3F490FDB, 0x3F7FFFFF},
        {"tan", 0x3F490FDC, 0x3F800003},           {"tan", 0xBF490FDA, 0xBF7FFFFD},
        {"tan", 0xBF490FDB, 0xBF7FFFFF},           {"tan", 0xBF490FDC, 0xBF800003},
    };
    expect_exact(table);
}

// Where a unit in the last place of one of the series' constants, or of the factor that counts
// the turns or halvings, changes the result: two operands for each, found by trying the changed
// constant on a few million operands. The results keep the chopped sums' last bits, which most
// operands hide.
TEST(EeMaths, WhereEachConstantsLastUnitShows) {
    const Exact table[] = {
        // The sine's terms of the fifth, seventh and ninth powers.
        {"sin", 0xC0FA2FFE, 0xBF7FD66B},
        {"sin", 0xC09E7BCC, 0x3F78A620},
        {"sin", 0x3F5DDE5A, 0x3F431E3A},
        {"sin", 0x415EE639, 0x3F7A96E8},
        {"sin", 0xBFB7DAA6, 0xBF7DB0AC},
        {"sin", 0x3FD3E119, 0x3F7F161C},
        // The tangent's count of quarter turns and its series.
        {"tan", 0xC0AFEDDF, 0x3F800003},
        {"tan", 0xBF46831B, 0xBF7AF355},
        {"tan", 0xBEE77665, 0xBEF8A2CB},
        {"tan", 0xBF4EA00D, 0xBF85B013},
        {"tan", 0x3E482D1A, 0x3E4AC401},
        {"tan", 0x3F2CBBE4, 0x3F4CCCE8},
        {"tan", 0x3F77EAD2, 0x3FBA262B},
        // The arc tangent's series.
        {"atan", 0xBF9FD137, 0xBF653F59},
        {"atan", 0x3DF946F9, 0x3DF80E9B},
        {"atan", 0x3F025004, 0x3EF11307},
        {"atan", 0x3EDCBD95, 0x3ED06975},
        {"atan", 0x3EF36467, 0x3EE333CB},
        {"atan", 0x3E97DD28, 0x3E93A1B2},
        // The exponential's count of halvings and its series, with angles far beyond its range
        // for the highest powers.
        {"exp", 0x42E35A2E, 0x917FFFE7},
        {"exp", 0xC2A4F812, 0x0400000D},
        {"exp", 0xBF2F2531, 0x3F0127C8},
        {"exp", 0x3EB4D511, 0x3FB6387C},
        {"exp", 0x40588695, 0x41EBB8FF},
        {"exp", 0x3ECC10C5, 0x3FBEAE08},
        {"exp", 0x4E5D39D2, 0x40B6DA66},
        {"exp", 0xCE0353B7, 0x074CFF39},
        {"exp", 0x3F1DCBBE, 0x3FED15DB},
        {"exp", 0xC100D53F, 0x39A6F4E4},
        {"exp", 0x3F9D2058, 0x405A6C3D},
        {"exp", 0x3F1C1AF0, 0x3FEB865A},
        {"exp", 0xCEB4231C, 0x3F996629},
        {"exp", 0x4EB1A654, 0x3FB7A4D2},
        // The later exponential's Taylor terms, and its top power of two, exponent field 255.
        {"exp_later", 0xBF2C0938, 0x3F02BBCE},
        {"exp_later", 0x3F962926, 0x404EDAA3},
        {"exp_later", 0xC057FA93, 0x3D0C342B},
        {"exp_later", 0x40C16B8B, 0x43D2DE1F},
        {"exp_later", 0xC054D5B5, 0x3D134368},
        {"exp_later", 0xBF238DDD, 0x3F07233D},
        {"exp_later", 0xBF265CC0, 0x3F05A9D3},
        {"exp_later", 0x3ED06983, 0x3FC04E33},
        {"exp_later", 0xC1A4C6B4, 0x309BEEA3},
        {"exp_later", 0xC0512C8F, 0x3D1BEEA3},
        {"exp_later", 0xBF3145EB, 0x3F001619},
        {"exp_later", 0x3F3145EB, 0x3FFFD3D2},
        {"exp_later", 0x42B2B1B7, 0x7FEEF5D8},
        {"exp_later", 0x42B29953, 0x7FE3D7FA},
    };
    expect_exact(table);
}

// Where the order of a product's operands shows: the counts of half turns, quarter turns and
// halvings at angles of thousands of radians, a tangent's of hundreds and exponentials far beyond
// their range, whose power of two wraps (below those no operand changes a count: every pattern
// tried); sincos's cosine less its half turns, and the tangent's third power.
TEST(EeMaths, WhereTheOrderOfAProductsOperandsShows) {
    const Exact table[] = {
        {"sin", 0x453EF330, 0x3F7FFFFD},           {"sin", 0x457588FE, 0x3F7FFFFD},
        {"cos", 0x45BF0C51, 0x3F7FFFFD},           {"cos", 0x45F5A21F, 0x3F7FFFFD},
        {"sincos cosine", 0x45BF0C51, 0x3F7FFFFD}, {"sincos cosine", 0x45F5A21F, 0x3F7FFFFD},
        {"tan", 0x443F0C51, 0x3F800425},           {"tan", 0xC43F0C51, 0xBF800425},
        {"exp", 0x43046420, 0x9F000080},           {"exp", 0x43846420, 0xFE800100},
        {"sincos cosine", 0xC0566740, 0xBF7A7534}, {"sincos cosine", 0x4081CC45, 0xBF1C3060},
        {"tan", 0xBEC19CE6, 0xBECB66E3},           {"tan", 0x40F2092A, 0x40562F32},
    };
    expect_exact(table);
}

}  // namespace
}  // namespace trov::ee
