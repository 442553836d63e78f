/*
 * Builds GCF files from the inside out: the entry functions make self-contained blocks, and
 * write_gcf packs them into sections behind a directory. Offsets are written as zeros or
 * placeholders and patched once the position is known. Each level counts offsets from its own
 * start, so a finished block can be copied anywhere without changes.
 */
#include "sample/career/gcf_writer.h"

#include "core/bytes/byte_writer.h"

namespace trov::sample {
namespace {

// The record offsets assume that each record writes exactly four words.
constexpr std::uint32_t kRecordSize = 16;
// The offset table follows three words: the name's offset, the record count and this value.
constexpr std::uint32_t kTableAt = 12;
// Counted from the start of the section, behind the entry count and this value.
constexpr std::uint32_t kEntryTableAt = 8;

std::uint32_t offset_of(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

/// Appends the strings and stores each one's offset, counted from `base`, in its word.
void place_strings(ByteWriter& out, std::size_t base, std::size_t words_at,
                   const std::vector<GcfString>& strings) {
    for (const GcfString& string : strings) {
        // Patched before the text is appended, while the size is still the place where it will
        // start. With words_at 4, a string for word 2 patches byte 12.
        out.patch_u32(words_at + 4 * string.word, offset_of(out.size() - base));
        out.cstring(string.text);
    }
}

void name_last(ByteWriter& out, const std::string& name) {
    out.align(4);
    // Overwrites word 0, so each entry must begin with a word reserved for it.
    out.patch_u32(0, offset_of(out.size()));
    out.cstring(name);
    out.align(4);
}

}  // namespace

Bytes gcf_words_entry(const std::string& name, const std::vector<std::uint32_t>& words,
                      const std::vector<GcfString>& strings) {
    ByteWriter out;
    out.u32(0);
    for (const std::uint32_t word : words) {
        out.u32(word);
    }
    // The words start at 4, behind the name's offset, so word 0 of a string means the first of
    // `words`.
    place_strings(out, 0, 4, strings);
    name_last(out, name);
    return out.take();
}

Bytes gcf_value_entry(const std::string& name, std::uint32_t value) {
    return gcf_words_entry(name, {value});
}

Bytes gcf_table_entry(const std::string& name, const std::vector<GcfRecord>& records) {
    ByteWriter out;
    out.u32(0);
    out.u32(offset_of(records.size()));
    out.u32(kTableAt);
    // With two records the offset table fills bytes 12 to 19, the records start at 20 and 36, and
    // the strings follow from 52.
    const std::size_t records_at = kTableAt + 4 * records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        out.u32(offset_of(records_at + kRecordSize * i));
    }
    for (const GcfRecord& record : records) {
        for (const std::uint32_t word : record.words) {
            out.u32(word);
        }
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t at = records_at + kRecordSize * i;
        // The record's own start is both base and first word, so these strings are counted from
        // their record, unlike those of gcf_words_entry, which count from the entry.
        place_strings(out, at, at, records[i].strings);
    }
    name_last(out, name);
    return out.take();
}

Bytes gcf_raw_words(const std::vector<std::uint32_t>& words) {
    ByteWriter out;
    for (const std::uint32_t word : words) {
        out.u32(word);
    }
    return out.take();
}

Bytes write_gcf(const std::vector<GcfSection>& sections) {
    ByteWriter out;
    out.u32(offset_of(sections.size()));
    out.u32(8);
    const std::size_t directory = out.size();
    // Reserves an id and an offset for each section, filled in as the sections are placed.
    out.zeros(8 * sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const GcfSection& section = sections[i];
        out.align(4);
        const std::size_t start = out.size();
        out.patch_u32(directory + 8 * i, section.id);
        out.patch_u32(directory + 8 * i + 4, offset_of(start));
        // The raw bytes are used only for a section without entries; otherwise they are ignored.
        if (section.entries.empty()) {
            out.bytes(section.raw);
            continue;
        }
        out.u32(offset_of(section.entries.size()));
        out.u32(kEntryTableAt);
        const std::size_t table = out.size();
        out.zeros(4 * section.entries.size());
        for (std::size_t e = 0; e < section.entries.size(); ++e) {
            // Aligning comes before the offset is taken, so the table points at the entry and not
            // at the padding.
            out.align(4);
            out.patch_u32(table + 4 * e, offset_of(out.size() - start));
            out.bytes(section.entries[e]);
        }
    }
    return out.take();
}

}  // namespace trov::sample
