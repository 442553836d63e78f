#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/documents/json.h"

namespace trov {

/// A binary glTF file: its JSON document and the bytes of its binary chunk. `bin` points into
/// the bytes given to `parse_glb`, which must outlive the `Glb` and everything taken from it.
struct Glb {
    /// Where an accessor's elements lie: element i starts at data + i x stride.
    struct Accessor {
        const std::uint8_t* data = nullptr;
        std::size_t count = 0;
        std::size_t stride = 0;
        std::size_t components = 0;       ///< 1 to 4.
        std::int32_t component_type = 0;  ///< As found in the file, not validated.
        bool normalized = false;
    };

    json::Value json;
    std::span<const std::uint8_t> bin;

    /// The bytes of a buffer view; throws FormatError.
    std::span<const std::uint8_t> view(int index) const;
    /// The checked description of an accessor; throws FormatError. An accessor without a buffer
    /// view is all zeros.
    Accessor accessor(int index) const;
    /// A size or offset field: a whole, finite number from 0 to `max`. Anything that is not a
    /// number counts as 0. Throws FormatError "glTF: bad <what>".
    static std::size_t size_of(const json::Value& value, std::size_t max, const char* what);
};

/// A glb states its whole length in 32 bits, so no larger file is one.
inline constexpr std::uint64_t kLargestGlbFile = 0xFFFFFFFFu;

/// Checks the container and walks its chunks; throws FormatError.
Glb parse_glb(std::span<const std::uint8_t> bytes);

}  // namespace trov
