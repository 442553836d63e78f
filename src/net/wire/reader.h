#pragma once

#include <cstdint>
#include <string>

#include "core/bytes/bytes.h"

namespace trov::net {

/// Reads what a `Writer` wrote, over bytes it does not own. Reading past the end clears `ok` for
/// good and nothing is thrown, so a parser may read a whole message and test once; every read of a
/// failed reader gives 0, an empty text or an empty view.
class Reader {
public:
    Reader() = default;
    explicit Reader(ByteSpan bytes) : data(bytes.data()), size(bytes.size()) {}

    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;
    std::uint64_t pos = 0;
    bool ok = true;

    /// Whether `count` more bytes can be read; clears `ok` when they cannot.
    bool need(std::uint64_t count);
    std::uint64_t remaining() const { return ok ? size - pos : 0; }

    std::uint8_t u8_();
    std::uint16_t u16_();
    std::uint32_t u32_();
    std::uint64_t u64_();
    /// An infinity or NaN reads as 0.
    float f32_();
    double f64_();
    std::string str();
    ByteSpan bytes(std::uint64_t count);
    /// Whatever is left.
    ByteSpan rest() { return bytes(remaining()); }
};

}  // namespace trov::net
