#pragma once

#include <array>

#include "core/bytes/bytes.h"

namespace trov {

/// SHA-256 (FIPS 180-4) of data that arrives in pieces.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();

    void update(ByteSpan bytes);

    /// The object is not used again afterwards.
    Digest finish();

private:
    static constexpr std::size_t kBlockSize = 64;

    void block(const std::uint8_t* block64);

    std::array<std::uint32_t, 8> h_;
    std::array<std::uint8_t, kBlockSize> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

Sha256::Digest sha256(ByteSpan bytes);
std::string sha256_hex(ByteSpan bytes);

}  // namespace trov
