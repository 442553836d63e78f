#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/bytes/bytes.h"
#include "disc/db/id_hash.h"

/// The small containers that the game's databases are made of. Parsers throw FormatError; lookups
/// never throw.
namespace trov::db {

/// An "STDB" pool of strings.
struct StringTable {
    std::vector<std::string> strings;

    static StringTable parse(ByteSpan data);
    /// Empty when out of range.
    const std::string& at(std::size_t i) const;
    /// The index of `text`, which is appended unless the pool has it.
    std::size_t add(std::string_view text);
};

/// An "IDDB" index from ids to string numbers.
struct IdIndex {
    std::unordered_map<std::uint64_t, std::uint32_t> numbers;

    static IdIndex parse(ByteSpan data);
    std::optional<std::uint32_t> find(std::uint64_t id) const;
};

/// A "ZVDT" table of fixed-size records, each beginning with its id. The records are views into
/// the parsed bytes.
struct Table {
    std::uint16_t word4 = 0;  ///< the table's version
    std::uint16_t word6 = 0;  ///< carried, never interpreted
    std::uint16_t record_size = 0;
    std::vector<ByteSpan> records;

    static Table parse(ByteSpan data);
};

/// Splits a "ZVAR" archive into views of its tables.
std::vector<ByteSpan> parse_archive(ByteSpan data);

/// Turns ids back into labels.
struct IdNames {
    IdIndex index;
    StringTable names;
    std::unordered_map<std::uint64_t, std::string> added;

    /// Replaces the disc's labels; added ones stay.
    void load(ByteSpan iddb, ByteSpan stdb);
    /// Files a label under its id and returns the id. The first label of an id stays.
    std::uint64_t add(std::string_view label);
    /// Empty for an unknown id.
    std::string name(std::uint64_t id) const;
};

}  // namespace trov::db
