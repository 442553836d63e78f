#pragma once

#include <cstdint>

#include "core/bytes/bytes.h"

namespace trov {

/// The disc's program as one flat block of console memory; gaps between segments are zero.
struct CoreImage {
    std::uint32_t entry = 0;
    std::uint32_t base = 0;  ///< the address of `bytes[0]`
    std::uint32_t size = 0;
    Bytes bytes;

    /// Unpacks a "CORE.ZV3" file. Throws FormatError.
    static CoreImage decode(ByteSpan file);
};

}  // namespace trov
