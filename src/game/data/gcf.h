#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::game {

/// A disc's product configuration ("gameconf/product.gcf" and its kin): numbered sections of raw
/// words or of named entries. What the sections mean is up to their readers. The entries point
/// into the owned bytes, so a `Gcf` moves but is never copied. Lookups never throw; once parsed
/// any thread may read it.
class Gcf {
public:
    struct Entry {
        std::string name;
        /// The entry's first byte (its name-offset word) inside the owning `Gcf`.
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;

        /// The text from byte `pos` up to the first NUL or the entry's end; empty past the end.
        std::string str_at(std::size_t pos) const;
        /// The u32 at byte `pos`; none when it does not lie wholly inside the entry.
        std::optional<std::uint32_t> u32_at(std::size_t pos) const;
        ByteSpan bytes() const { return {data, size}; }
    };

    struct Section {
        std::uint32_t id = 0;
        std::vector<Entry> entries;  ///< empty for a raw section

        const Entry* find(const std::string& name) const;
    };

    Gcf() = default;
    Gcf(Gcf&&) = default;
    Gcf& operator=(Gcf&&) = default;
    Gcf(const Gcf&) = delete;
    Gcf& operator=(const Gcf&) = delete;

    /// Throws FormatError "read past end of buffer", "gcf: bad section table" or
    /// "gcf: entry out of range".
    static Gcf parse(Bytes bytes);

    /// The first section with that id in directory order, or null.
    const Section* section(std::uint32_t id) const;
    /// The u32 at `pos` of the first section with that id whose word lies inside the file.
    std::optional<std::uint32_t> section_u32(std::uint32_t id, std::size_t pos) const;
    /// A named value of section 10 (a "tag 10" value): 0 for an entry shorter than 8 bytes.
    std::optional<std::int32_t> value(const std::string& name) const;

    Bytes bytes;
    std::vector<Section> sections;                                   ///< in directory order
    std::vector<std::pair<std::uint32_t, std::uint32_t>> directory;  ///< id and offset, as read
};

}  // namespace trov::game
