#pragma once

#include "core/bytes/byte_reader.h"
#include "core/bytes/byte_writer.h"

// What the readers and writers of a race record's byte form share.

namespace trov::sim::exact {

inline constexpr std::string_view kRecordMagic = "XRCD";
inline constexpr const char* kRecordTruncated = "race record truncated";

/// Each version by what it added.
enum RecordVersion : std::uint32_t {
    kRecordFirst = 1,
    kRecordWithLaps = 2,  ///< A free run's recordings as pad runs, and two more kinds of word.
    kRecordWithStores = 3,
    kRecordWithSparks = 4,
    kRecordWithOverrides = 5,
    kRecordWithElectric = 6,
    kRecordWithMadeGrid = 7,
    kRecordWithLineGrid = 8,
};

/// Unsigned LEB128 of at most 32 bits.
void write_varint(ByteWriter& out, std::uint32_t value);
std::uint32_t read_varint(ByteReader& in);

/// Bytes after their length.
void write_sized(ByteWriter& out, ByteSpan bytes);
ByteSpan read_sized(ByteReader& in);

/// `value`, unless it is above `limit`: then it throws FormatError "race record: " + `fault`.
std::uint32_t within(std::uint32_t value, std::uint64_t limit, const char* fault);

}  // namespace trov::sim::exact
