// Console rounding for code that keeps its values in host floats. The bits of each argument are
// read as a console pattern, and so are those of the result.
#pragma once

#include <cstdint>

namespace trov::ps2 {

/// The exact product chopped to 24 bits, without the multiplier's lost carries.
float mul(float a, float b);

/// As the console adds, except that a zero sum is always +0.
float add(float a, float b);

std::int32_t to_int(float x);

}  // namespace trov::ps2
