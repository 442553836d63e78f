#pragma once

#include <cstdint>

namespace trov::ee {

/// A fast, repeatable stream of 64-bit words, for the proofs' random operands.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E37'79B9'7F4A'7C15);
        z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9;
        z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EB;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

}  // namespace trov::ee
