/*
 * Parses a file of numbered sections into named entries that point into the file's own bytes.
 * parse reads the directory, takes each section's end from the sorted offsets, and splits a
 * section into entries only when its header has the expected shape; other sections are kept
 * without entries. A bad directory or entry range throws FormatError, while later lookups answer
 * with null or an empty value. The byte buffer must stay in place and unchanged as long as entries
 * are used.
 */
#include "game/data/gcf.h"

#include <algorithm>

#include "core/bytes/byte_reader.h"
#include "core/bytes/format_error.h"

namespace trov::game {
namespace {

constexpr std::uint32_t kMaxSections = 256;
constexpr std::uint32_t kEntryTableStart = 8;
constexpr std::uint32_t kValuesSection = 10;
constexpr std::size_t kValueAt = 4;
constexpr char kBadTable[] = "gcf: bad section table";
constexpr char kBadEntry[] = "gcf: entry out of range";

std::uint32_t u32_of(ByteSpan bytes, std::uint64_t at) {
    return read_u32(bytes, at);
}

/// Every section offset and the file's size, ascending: a section ends at the first value above
/// its own offset.
std::vector<std::uint64_t> section_bounds(
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& directory, std::size_t size) {
    // The offsets are sorted because the directory need not list its sections in file order.
    std::vector<std::uint64_t> bounds;
    for (const auto& [id, offset] : directory) {
        bounds.push_back(offset);
    }
    bounds.push_back(size);
    std::ranges::sort(bounds);
    return bounds;
}

std::uint64_t end_after(const std::vector<std::uint64_t>& bounds, std::uint64_t offset) {
    // With bounds 16, 16, 64 and 100, offset 16 ends at 64: equal values are passed over, so
    // sections that share a start share an end. Without a greater bound the section is empty.
    const auto next = std::ranges::upper_bound(bounds, offset);
    return next != bounds.end() ? *next : offset;
}

/// An entry section has a count above 0, then 8, then a table that ends inside the section.
bool is_entry_section(std::uint32_t count, std::uint32_t second, std::uint64_t offset,
                      std::uint64_t end) {
    // The sum is made in 64 bits so that a huge count cannot wrap and pass. Three entries at
    // offset 100 need an end of at least 120.
    return count > 0 && second == kEntryTableStart && offset + 8 + 4 * std::uint64_t{count} <= end;
}

/// The name's offset word is read from the file, so that it may run past a tiny entry.
std::string name_of(ByteSpan entry, std::uint32_t at) {
    if (at >= entry.size()) {
        return {};
    }
    const ByteSpan rest = entry.subspan(at);
    const auto nul = std::ranges::find(rest, std::uint8_t{0});
    // Without a NUL the name runs to the entry's end.
    return {rest.begin(), nul};
}

std::vector<Gcf::Entry> read_entries(ByteSpan file, std::uint64_t offset, std::uint32_t count,
                                     std::uint64_t end) {
    std::vector<std::uint64_t> starts;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Stored starts count from the section, and are turned into file offsets here.
        starts.push_back(offset + u32_of(file, offset + kEntryTableStart + 4 * std::uint64_t{i}));
    }
    std::vector<Gcf::Entry> entries;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::uint64_t start = starts[i];
        // An entry ends at the next one's start only if that lies higher, otherwise at the
        // section's end. Starts 100, 140 and 120 in a section ending at 200 give the ends 140, 200
        // and 200.
        const bool next_later = i + 1 < starts.size() && starts[i + 1] > start;
        const std::uint64_t stop = next_later ? starts[i + 1] : end;
        if (start >= end || stop > file.size()) {
            throw FormatError(kBadEntry);
        }
        const std::uint32_t name_at = ByteReader(file).seek(start).u32();
        const ByteSpan bytes = file.subspan(start, stop - start);
        entries.push_back({name_of(bytes, name_at), bytes.data(), bytes.size()});
    }
    return entries;
}

}  // namespace

std::string Gcf::Entry::str_at(std::size_t pos) const {
    if (pos >= size) {
        return {};
    }
    const std::uint8_t* end = data + size;
    const std::uint8_t* nul = std::find(data + pos, end, std::uint8_t{0});
    return {data + pos, nul};
}

std::optional<std::uint32_t> Gcf::Entry::u32_at(std::size_t pos) const {
    // Subtracting after the first test avoids pos + 4, which could wrap. With 8 bytes, position 4
    // can be read and 5 cannot.
    if (pos > size || size - pos < 4) {
        return std::nullopt;
    }
    return u32_of(bytes(), pos);
}

const Gcf::Entry* Gcf::Section::find(const std::string& name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found != entries.end() ? &*found : nullptr;
}

Gcf Gcf::parse(Bytes file) {
    Gcf gcf;
    // The file is moved in before the span is taken, because the entries must point at the bytes
    // that the result keeps.
    gcf.bytes = std::move(file);
    const ByteSpan bytes = gcf.bytes;
    ByteReader reader(bytes);
    const std::uint32_t count = reader.u32();
    const std::uint32_t directory = reader.u32();
    if (count > kMaxSections ||
        std::uint64_t{directory} + 8 * std::uint64_t{count} > bytes.size()) {
        throw FormatError(kBadTable);
    }
    reader.seek(directory);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The id is read in its own statement: as two arguments of one call, the reads could run
        // in either order.
        const std::uint32_t id = reader.u32();
        gcf.directory.emplace_back(id, reader.u32());
    }
    const std::vector<std::uint64_t> bounds = section_bounds(gcf.directory, bytes.size());
    for (const auto& [id, offset] : gcf.directory) {
        ByteReader head(bytes);
        head.seek(offset);
        const std::uint32_t entries = head.u32();
        const std::uint32_t second = head.u32();
        const std::uint64_t end = end_after(bounds, offset);
        Section section{id, {}};
        if (is_entry_section(entries, second, offset, end)) {
            section.entries = read_entries(bytes, offset, entries, end);
        }
        gcf.sections.push_back(std::move(section));
    }
    return gcf;
}

const Gcf::Section* Gcf::section(std::uint32_t id) const {
    const auto found = std::ranges::find(sections, id, &Section::id);
    return found != sections.end() ? &*found : nullptr;
}

std::optional<std::uint32_t> Gcf::section_u32(std::uint32_t id, std::size_t pos) const {
    // The word is found from the section's start and limited by the file's end, not the section's,
    // so this also serves sections without entries. If an id occurs twice, the first whose word
    // fits is used.
    for (const auto& [each, offset] : directory) {
        const std::uint64_t at = std::uint64_t{offset} + pos;
        if (each == id && at + 4 <= bytes.size()) {
            return u32_of(bytes, at);
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> Gcf::value(const std::string& name) const {
    const Section* values = section(kValuesSection);
    const Entry* entry = values ? values->find(name) : nullptr;
    if (!entry) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> word = entry->u32_at(kValueAt);
    // An entry too short to hold a value gives 0, which callers can tell from the nullopt of an
    // absent name.
    return word && entry->size >= 8 ? static_cast<std::int32_t>(*word) : 0;
}

}  // namespace trov::game
