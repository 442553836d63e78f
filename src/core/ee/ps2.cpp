/*
 * Host floats are reinterpreted bit for bit as console patterns, computed on, and reinterpreted
 * back.
 */
#include "core/ee/ps2.h"

#include <bit>

#include "core/ee/float.h"

namespace trov::ps2 {
namespace {

ee::F pattern_of(float x) {
    return ee::bits(std::bit_cast<std::uint32_t>(x));
}

}  // namespace

float mul(float a, float b) {
    // Two 24-bit mantissas give at most 48 bits, which a double's 53 hold, so only the conversion
    // back rounds.
    const double product = ee::to_double(pattern_of(a)) * ee::to_double(pattern_of(b));
    return std::bit_cast<float>(ee::from_double(product));
}

float add(float a, float b) {
    const ee::F x = pattern_of(a);
    const ee::F y = pattern_of(b);
    return x == -y ? 0.0f : std::bit_cast<float>((x + y).bits);
}

std::int32_t to_int(float x) {
    return ee::to_int(pattern_of(x));
}

}  // namespace trov::ps2
