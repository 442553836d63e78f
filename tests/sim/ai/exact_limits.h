// Values that put a computer's car exactly on a limit it compares with: a speed that the console
// measures as a given value, and a lap whose half the console takes its own way.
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

/// A lap whose half, as the console takes it, the lap times a half, is not a half times the lap:
/// the multiplier's last bit depends on which operand it reads as the first.
inline ee::F lap_of_uneven_half() {
    for (int k = 0; k < 1000; ++k) {
        const ee::F lap = ee::from_host(1000.0F + 0.001F * static_cast<float>(k));
        if (lap * ee::kHalf != ee::kHalf * lap) {
            return lap;
        }
    }
    ADD_FAILURE() << "every lap's half is the same either way";
    return ee::F(1000);
}

}  // namespace trov::sim::exact
