#pragma once

#include <array>
#include <cstdint>

// Motion-compensated prediction of one block from a reference plane. Source and destination share
// one stride (all picture slots of a decoder have one padded size).

namespace trov::video {

using McKernel = void (*)(const std::uint8_t* source, std::uint8_t* destination, int stride,
                          int width, int height);

/// X and Y say whether the vector has a half-pel part on that axis; Average blends the result into
/// what the destination holds, for the second direction of a bidirectional prediction.
template <int X, int Y, bool Average>
void mc_block(const std::uint8_t* source, std::uint8_t* destination, int stride, int width,
              int height) {
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* a = source + row * stride;
        const std::uint8_t* c = a + stride;
        std::uint8_t* out = destination + row * stride;
        for (int x = 0; x < width; ++x) {
            int value;
            if constexpr (X == 0 && Y == 0) {
                value = a[x];
            } else if constexpr (Y == 0) {
                value = (a[x] + a[x + 1] + 1) >> 1;
            } else if constexpr (X == 0) {
                value = (a[x] + c[x] + 1) >> 1;
            } else {
                value = (a[x] + a[x + 1] + c[x] + c[x + 1] + 2) >> 2;
            }
            if constexpr (Average) {
                value = (out[x] + value + 1) >> 1;
            }
            out[x] = static_cast<std::uint8_t>(value);
        }
    }
}

/// By Average x 4 + Y x 2 + X.
inline constexpr std::array<McKernel, 8> kMc = {
    mc_block<0, 0, false>, mc_block<1, 0, false>, mc_block<0, 1, false>, mc_block<1, 1, false>,
    mc_block<0, 0, true>,  mc_block<1, 0, true>,  mc_block<0, 1, true>,  mc_block<1, 1, true>,
};

}  // namespace trov::video
