/*
 * Random pixel blocks go through a floating-point forward DCT, and the rounded coefficients then
 * go through both the reference inverse and idct_8x8. The differences are gathered for each of the
 * 64 positions and over all blocks, and held against fixed bounds for peak, mean square and mean
 * error. A second test covers a block that is flat but for one tiny coefficient, and input at the
 * ends of the 16-bit range.
 */
#include "video/mpeg/idct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "sample/video/intra_coder.h"

namespace trov::video {
namespace {

struct Accuracy {
    int peak = 0;
    double worst_position_mse = 0.0;
    double overall_mse = 0.0;
    double worst_position_mean = 0.0;
    double overall_mean = 0.0;
};

/// The accuracy test of IEEE 1180: random pictures in [low, high], coefficients rounded and
/// clipped to 12 bits, both transforms' outputs rounded and clipped to 9 bits.
Accuracy measure(int low, int high, int blocks) {
    // The seed hangs on high alone, so the three ranges start from 1435, 1185 and 1480, the same
    // on every run.
    std::mt19937 random(1180u + static_cast<unsigned>(high));
    std::uniform_int_distribution<int> value(low, high);
    std::array<double, 64> error_sum{};
    std::array<double, 64> square_sum{};
    Accuracy accuracy;
    for (int b = 0; b < blocks; ++b) {
        std::array<int, 64> pixels{};
        for (int& p : pixels) {
            p = value(random);
        }
        std::array<double, 64> samples{};
        std::copy(pixels.begin(), pixels.end(), samples.begin());
        const std::array<double, 64> coefficients = sample::forward_dct_8x8(samples);
        Block block{};
        for (std::size_t i = 0; i < 64; ++i) {
            block[i] =
                static_cast<std::int16_t>(std::clamp(std::lround(coefficients[i]), -2048L, 2047L));
        }
        std::array<double, 64> reference{};
        idct_8x8_reference(block, reference);
        // This transform overwrites its input, so the reference has to read the block first.
        idct_8x8(block);
        for (std::size_t i = 0; i < 64; ++i) {
            const long expected = std::clamp(std::lround(reference[i]), -256L, 255L);
            const long got = std::clamp<long>(block[i], -256L, 255L);
            const double error = static_cast<double>(got - expected);
            accuracy.peak = std::max(accuracy.peak, static_cast<int>(std::abs(error)));
            // Signed errors cancel, so this sum shows a bias; the squares below show the size of
            // the errors.
            error_sum[i] += error;
            square_sum[i] += error * error;
        }
    }
    for (std::size_t i = 0; i < 64; ++i) {
        accuracy.worst_position_mse = std::max(accuracy.worst_position_mse, square_sum[i] / blocks);
        accuracy.worst_position_mean =
            std::max(accuracy.worst_position_mean, std::abs(error_sum[i]) / blocks);
        accuracy.overall_mse += square_sum[i] / (64.0 * blocks);
        accuracy.overall_mean += error_sum[i] / (64.0 * blocks);
    }
    // The sign goes only after summing, so opposite biases at two positions cancel here but not in
    // worst_position_mean.
    accuracy.overall_mean = std::abs(accuracy.overall_mean);
    return accuracy;
}

TEST(Idct, MeetsTheIeee1180AccuracyBounds) {
    for (const auto& [low, high] : {std::pair{-256, 255}, {-5, 5}, {-300, 300}}) {
        SCOPED_TRACE(high);
        const Accuracy a = measure(low, high, 10000);
        EXPECT_LE(a.peak, 1);
        EXPECT_LE(a.worst_position_mse, 0.06);
        EXPECT_LE(a.overall_mse, 0.02);
        EXPECT_LE(a.worst_position_mean, 0.015);
        EXPECT_LE(a.overall_mean, 0.0015);
    }
}

TEST(Idct, DcOnlyIsFlatAndHostileInputWraps) {
    Block block{};
    block[0] = 1024;
    block[63] = 1;  // what mismatch control leaves
    idct_8x8(block);
    for (const std::int16_t value : block) {
        // 1024 / 8 = 128; the 1 at position 63 adds less than 0.25 to a sample, which rounding
        // removes.
        EXPECT_EQ(value, 128);
    }

    Block hostile;
    hostile.fill(32767);
    hostile[5] = -32768;
    // Wraps instead of overflowing; the sanitizer build fails here if it did not.
    idct_8x8(hostile);
}

}  // namespace
}  // namespace trov::video
