#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"

// Writes product configuration files: numbered sections of raw words or of named entries. The
// career data's readers are the judges of what each section holds; this only lays the bytes out.

namespace trov::sample {

/// A string placed after the words it belongs to, its offset stored in one of them.
struct GcfString {
    std::size_t word;  ///< which word takes the offset
    std::string text;
};

/// A 16-byte table record: four words, whose string offsets count from the record's start.
struct GcfRecord {
    std::array<std::uint32_t, 4> words{};
    std::vector<GcfString> strings;
};

/// One section: raw bytes, or entries (each entry's bytes begin with its name offset).
struct GcfSection {
    std::uint32_t id = 0;
    Bytes raw;
    std::vector<Bytes> entries;
};

/// The name offset, then `words` from byte 4; string offsets count from the entry's start.
Bytes gcf_words_entry(const std::string& name, const std::vector<std::uint32_t>& words,
                      const std::vector<GcfString>& strings = {});
/// A named value: the name offset, the value, the name.
Bytes gcf_value_entry(const std::string& name, std::uint32_t value);
/// A table entry: name offset, record count, table offset 12, the record offsets, the records.
Bytes gcf_table_entry(const std::string& name, const std::vector<GcfRecord>& records);

/// Raw u32 words.
Bytes gcf_raw_words(const std::vector<std::uint32_t>& words);

/// The whole file; the sections in the order given, which is also their directory order.
Bytes write_gcf(const std::vector<GcfSection>& sections);

}  // namespace trov::sample
