// A speed that the console measures as exactly a given value, for tests of the limits a computer's
// car compares its measured speed with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {

/// A speed forward and sideways.
struct Velocity {
    ee::F forward, sideways;
};

/// A velocity whose console length is `measured`. The root of a sum of squares chops, so the
/// forward speed alone does not measure every value: a little sideways speed reaches the others.
inline Velocity measured_as(ee::F measured) {
    if (ee::is_zero(measured)) {
        return {};
    }
    for (int sideways = 0; sideways < 64; ++sideways) {
        const ee::F across = ee::F(sideways) * ee::from_host(0x1p-14F);
        for (std::uint32_t bits = measured.bits - 8; bits != measured.bits + 8; ++bits) {
            if (planar_length(ee::bits(bits), across) == measured) {
                return {ee::bits(bits), across};
            }
        }
    }
    ADD_FAILURE() << "no velocity measures " << std::hex << measured.bits;
    return {measured, ee::kZero};
}

}  // namespace trov::sim::exact
