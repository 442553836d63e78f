// The doubles of the game's soft-float library. Pure functions, callable from any thread.
#pragma once

#include <cstdint>

#include "core/ee/float.h"

namespace trov::ee {

/// Which build of the library computes. None of them reads a denormal operand.
enum class Fp {
    denormals = 0,  ///< rounds to nearest and produces denormal results
    flushing = 1,   ///< rounds to nearest, tiny results become zero
    chopping = 2,   ///< does not round, tiny results become zero
};

/// A software double, held as an IEEE bit pattern.
struct D {
    std::uint64_t bits = 0;
};

D add(D a, D b, Fp variant);
D sub(D a, D b, Fp variant);
D mul(D a, D b, Fp variant);

/// Unlike the rest of the console's arithmetic, this reads exponent 255 as infinity or NaN.
D widen(F a);
F narrow(D a, Fp variant = Fp::denormals);

inline D operator+(D a, D b) {
    return add(a, b, Fp::denormals);
}

inline D operator-(D a, D b) {
    return sub(a, b, Fp::denormals);
}

inline D operator*(D a, D b) {
    return mul(a, b, Fp::denormals);
}

}  // namespace trov::ee
