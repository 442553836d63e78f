#pragma once

#include <optional>

#include "core/bytes/bytes.h"
#include "model/texture/tex1.h"

namespace trov::menu {

/// An image set: named pictures, each a Tex1 set in the same file. No copy of the bytes is held.
struct Imgs {
    struct Entry {
        static constexpr std::uint64_t kToTheEnd = UINT64_MAX;

        std::string name;
        std::uint32_t set = 0;  ///< Several entries may share one.
        std::uint64_t offset = 0;
        std::uint64_t size = kToTheEnd;

        /// The entry's Tex1 set within the bytes that were parsed.
        ByteSpan data(ByteSpan bytes) const;
    };

    std::vector<Entry> entries;

    static bool is_imgs(ByteSpan bytes);

    /// Throws FormatError.
    static Imgs parse(ByteSpan bytes);

    /// An index into `entries`, or -1.
    int find(std::string_view name) const;

    /// Throws FormatError, and std::out_of_range for an index outside `entries`.
    Tex1::Image decode(ByteSpan bytes, std::size_t index) const;
};

/// The first texture of a Tex1 set; nothing for a set without textures. Throws FormatError.
std::optional<Tex1::Image> decode_first_texture(ByteSpan set);

}  // namespace trov::menu
