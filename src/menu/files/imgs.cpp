/*
 * Indexes a container of named pictures and decodes one on request. Parsing derives the record
 * width from the extent of the table, walks the Tex1 sets that follow it, then ties each record to
 * the offset and size of its set. Entries hold offsets, not bytes, so decoding needs the same
 * bytes that were parsed.
 */
#include "menu/files/imgs.h"

#include "menu/files/by_name.h"

namespace trov::menu {
namespace {

constexpr std::uint32_t kHeaderSize = 16;
constexpr std::uint32_t kMaxEntries = 65536;
constexpr std::uint32_t kSetHeaderSize = 32;
constexpr std::uint32_t kSetAlignment = 16;

struct Extent {
    std::uint64_t offset;
    std::uint64_t size;
};

/// No table lists the sets: each one's size leads to the next.
std::vector<Extent> walk_sets(ByteSpan bytes, std::uint64_t at, std::uint32_t count) {
    std::vector<Extent> sets;
    while (sets.size() < count) {
        if (!fits(bytes, at, kSetHeaderSize) || !Tex1::is_tex1(slice(bytes, at))) {
            throw FormatError("IMGS: missing Tex1 set");
        }
        const std::uint32_t size = read_u32(bytes, at + 12);
        // The lower bound keeps the walk moving: with a size of 0, an aligned `at` would stay
        // where it is.
        if (size < kSetHeaderSize || !fits(bytes, at, size)) {
            throw FormatError("IMGS: bad Tex1 size");
        }
        sets.push_back({at, size});
        // A set at 64 with size 40 ends at 104, so the next is looked for at 112.
        at = align_up(at + size, kSetAlignment);
    }
    return sets;
}

Imgs::Entry read_entry(ByteSpan record, const std::vector<Extent>& sets) {
    // The set index fills the last four bytes and the name the rest: a 36-byte record has a
    // 32-byte name.
    const std::size_t name_width = record.size() - 4;
    const std::uint32_t set = read_u32(record, name_width);
    if (set >= sets.size()) {
        throw FormatError("IMGS: entry index out of range");
    }
    return {read_fixed_string(record, 0, name_width), set, sets[set].offset, sets[set].size};
}

}  // namespace

ByteSpan Imgs::Entry::data(ByteSpan bytes) const {
    return size == kToTheEnd ? slice(bytes, offset) : slice(bytes, offset, size);
}

bool Imgs::is_imgs(ByteSpan bytes) {
    return bytes.size() >= kHeaderSize && has_magic(bytes, "IMGS");
}

Imgs Imgs::parse(ByteSpan bytes) {
    if (!is_imgs(bytes)) {
        throw FormatError("not an IMGS image set");
    }
    const std::uint32_t count = read_u32(bytes, 8);
    const std::uint32_t table_end = read_u32(bytes, 12);
    // The order matters: a count of 0 must be refused before the modulo, and a table end below the
    // header before the unsigned subtraction wraps.
    if (count < 1 || count > kMaxEntries || table_end < kHeaderSize || table_end > bytes.size() ||
        (table_end - kHeaderSize) % count != 0) {
        throw FormatError("IMGS header out of range");
    }
    // Three entries with a table end of 124 give (124 - 16) / 3 = 36 bytes each.
    const std::uint32_t entry_size = (table_end - kHeaderSize) / count;
    if (entry_size < 8 || entry_size % 4 != 0) {
        throw FormatError("IMGS: bad entry size");
    }
    const std::vector<Extent> sets = walk_sets(bytes, table_end, count);
    Imgs imgs;
    for (std::uint64_t at = kHeaderSize; at < table_end; at += entry_size) {
        imgs.entries.push_back(read_entry(slice(bytes, at, entry_size), sets));
    }
    return imgs;
}

int Imgs::find(std::string_view name) const {
    return index_of_name(entries, name);
}

Tex1::Image Imgs::decode(ByteSpan bytes, std::size_t index) const {
    return decode_first_texture(entries.at(index).data(bytes)).value_or(Tex1::Image{});
}

std::optional<Tex1::Image> decode_first_texture(ByteSpan set) {
    const Tex1 tex1 = Tex1::parse(set);
    if (tex1.textures.empty()) {
        return std::nullopt;
    }
    GsMemory memory;
    // The upload has to come first, since decode works from `memory`.
    tex1.upload(set, memory);
    return tex1.decode(memory, 0);
}

}  // namespace trov::menu
