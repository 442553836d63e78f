#pragma once

#include <string_view>

#include "core/bytes/bytes.h"

namespace trov::sample {

/// Writes bits most significant first, as MPEG streams are read.
class BitWriter {
public:
    void put(std::uint32_t value, int bits);
    /// '0' and '1', blanks ignored.
    void code(std::string_view pattern);
    /// Zero bits up to a whole byte.
    void align();
    /// The bytes so far, the last one padded with zero bits.
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
    int used_ = 0;
};

}  // namespace trov::sample
