/*
 * Parses four small binary containers and maps ids to labels. Each parser tests the magic first
 * and checks its counts and bounds against the data. String tables and id indexes copy what they
 * need, whereas tables and archives hand out views, so the caller's bytes must outlive those. A
 * name lookup goes from id to string number to string, and tries the labels added at run time when
 * the disc's index lacks the id.
 */
#include "disc/db/containers.h"

#include <algorithm>

#include "core/bytes/budget.h"
#include "core/bytes/format_error.h"

namespace trov::db {
namespace {

// Shared by STDB, ZVDT and ZVAR; IDDB has the shorter header below.
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kIndexHeaderSize = 8;
constexpr std::size_t kIndexRecordSize = 16;
constexpr std::size_t kIdSize = 8;
constexpr std::uint32_t kMaxTables = 4096;
/// Strings may share their bytes, so a small pool could otherwise spell gigabytes.
constexpr std::size_t kMaxPoolBytes = 64 << 20;

void expect_magic(ByteSpan data, std::string_view magic, const char* message) {
    if (!has_magic(data, magic)) {
        throw FormatError(message);
    }
}

std::string_view string_at(ByteSpan data, std::size_t offset) {
    const std::size_t length = read_u16(data, offset);
    if (length > data.size() - offset - 2) {
        throw FormatError("STDB: string past end");
    }
    const std::string_view text = as_text(data).substr(offset + 2, length);
    // For text that is empty or all NULs the search gives npos, and adding 1 wraps to 0, an empty
    // view. "AB" with two NULs gives 1 + 1, so "AB" remains.
    return text.substr(0, text.find_last_not_of('\0') + 1);
}

}  // namespace

StringTable StringTable::parse(ByteSpan data) {
    expect_magic(data, "STDB", "not an STDB string table");
    const std::size_t count = read_u32(data, 4);
    // Each string needs a four-byte offset, so a larger count cannot be real. The test comes
    // before the reserve, which would otherwise allocate whatever the file claims.
    if (count > data.size() / 4) {
        throw FormatError("STDB: bad count");
    }
    StringTable table;
    table.strings.reserve(count);
    Budget budget(kMaxPoolBytes, "STDB: too much text");
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = string_at(data, read_u32(data, kHeaderSize + 4 * i));
        budget.spend(text.size());
        table.strings.emplace_back(text);
    }
    return table;
}

const std::string& StringTable::at(std::size_t i) const {
    // Static, because the caller gets a reference that must stay valid after the return.
    static const std::string kNone;
    return i < strings.size() ? strings[i] : kNone;
}

std::size_t StringTable::add(std::string_view text) {
    // A linear search. When nothing matches, the distance to the end equals the size, which is
    // also the index the appended string gets: with three strings, a new one becomes number 3.
    const auto index = static_cast<std::size_t>(std::ranges::find(strings, text) - strings.begin());
    if (index == strings.size()) {
        strings.emplace_back(text);
    }
    return index;
}

IdIndex IdIndex::parse(ByteSpan data) {
    expect_magic(data, "IDDB", "not an IDDB index");
    const std::size_t count = read_u32(data, 4);
    // Two records, for example, need 8 + 2 * 16 = 40 bytes.
    if (data.size() < kIndexHeaderSize + kIndexRecordSize * count) {
        throw FormatError("IDDB: truncated");
    }
    IdIndex index;
    index.numbers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kIndexHeaderSize + kIndexRecordSize * i;
        // If an id repeats, `emplace` keeps its first number. The last four bytes of the record
        // are not read.
        index.numbers.emplace(read_u64(data, at), read_u32(data, at + kIdSize));
    }
    return index;
}

std::optional<std::uint32_t> IdIndex::find(std::uint64_t id) const {
    const auto found = numbers.find(id);
    if (found == numbers.end()) {
        return std::nullopt;
    }
    return found->second;
}

Table Table::parse(ByteSpan data) {
    expect_magic(data, "ZVDT", "not a ZVDT table");
    Table table;
    table.word4 = read_u16(data, 4);
    table.word6 = read_u16(data, 6);
    const std::size_t count = read_u16(data, 8);
    table.record_size = read_u16(data, 10);
    if (table.record_size < kIdSize) {
        throw FormatError("ZVDT: record size too small");
    }
    if (data.size() < kHeaderSize + count * table.record_size) {
        throw FormatError("ZVDT: truncated");
    }
    table.records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        table.records.push_back(
            data.subspan(kHeaderSize + i * table.record_size, table.record_size));
    }
    return table;
}

std::vector<ByteSpan> parse_archive(ByteSpan data) {
    if (data.size() < kHeaderSize) {
        throw FormatError("ZVAR: truncated");
    }
    const std::size_t count = read_u32(data, 4);
    // There is one offset more than there are tables, since each table ends where the next starts
    // and the last needs an end too. Three tables need 16 + 4 * 4 = 32 bytes.
    if (count > kMaxTables || data.size() < kHeaderSize + 4 * (count + 1)) {
        throw FormatError("ZVAR: bad count");
    }
    // Kept in 64 bits so that the sums below cannot wrap around and slip past the bounds test.
    const std::uint64_t base = read_u32(data, 8);
    std::vector<ByteSpan> tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t start = base + read_u32(data, kHeaderSize + 4 * i);
        const std::uint64_t end = base + read_u32(data, kHeaderSize + 4 * (i + 1));
        // Together the two tests also keep `start` inside the data. Equal offsets are allowed and
        // give an empty table.
        if (end < start || end > data.size()) {
            throw FormatError("ZVAR: bad table bounds");
        }
        tables.push_back(data.subspan(start, end - start));
    }
    return tables;
}

void IdNames::load(ByteSpan iddb, ByteSpan stdb) {
    index = IdIndex::parse(iddb);
    names = StringTable::parse(stdb);
}

std::uint64_t IdNames::add(std::string_view label) {
    const std::uint64_t id = id_hash(label);
    added.try_emplace(id, label);
    return id;
}

std::string IdNames::name(std::uint64_t id) const {
    // The disc's own index wins. An id found there does not fall through to the added labels, even
    // if its number is out of range and the name is empty.
    if (const std::optional<std::uint32_t> number = index.find(id)) {
        return names.at(*number);
    }
    const auto found = added.find(id);
    return found == added.end() ? std::string() : found->second;
}

}  // namespace trov::db
