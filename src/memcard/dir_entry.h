#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/bytes/bytes.h"

// The 512-byte directory entry that memory cards and PSU files share. Times are stored in Japan's
// time (UTC+9), as the console writes them.

namespace trov::ps2 {

inline constexpr std::size_t kEntrySize = 512;

/// Bits of an entry's mode.
inline constexpr std::uint16_t kModeExists = 0x8000;
inline constexpr std::uint16_t kModeDirectory = 0x0020;
inline constexpr std::uint16_t kModeFile = 0x0010;

/// The modes this system writes: a folder and its "." entry, "..", and a file.
inline constexpr std::uint16_t kDirMode = 0x8427;
inline constexpr std::uint16_t kParentMode = 0xA426;
inline constexpr std::uint16_t kFileMode = 0x8497;

/// Field offsets within an entry.
inline constexpr std::size_t kEntryModeAt = 0;
inline constexpr std::size_t kEntryLengthAt = 4;
inline constexpr std::size_t kEntryCreatedAt = 8;
inline constexpr std::size_t kEntryClusterAt = 16;
inline constexpr std::size_t kEntryIndexAt = 20;
inline constexpr std::size_t kEntryModifiedAt = 24;
inline constexpr std::size_t kEntryNameAt = 64;
inline constexpr std::size_t kEntryNameSize = 32;

/// The fields of one entry, as `put_entry` writes them.
struct EntryFields {
    std::uint16_t mode = 0;
    std::uint32_t length = 0;  ///< entries of a folder, with "." and ".."; bytes of a file
    std::int64_t time = 0;     ///< 0 or less: now
    std::uint32_t cluster = 0;
    std::uint32_t index = 0;
    std::string_view name;  ///< cut to 31 bytes
};

/// Zeroes the 512 bytes at `offset` and writes the fields; both times are the same.
void put_entry(Bytes& bytes, std::size_t offset, const EntryFields& fields);

/// The name in an entry: up to its first zero byte, at most 32 bytes.
std::string entry_name(ByteSpan entry);

/// The modified time of an entry as Unix seconds; 0 for a year before 1970 or a month or day of 0.
/// Throws FormatError for an entry shorter than 32 bytes.
std::int64_t get_time(ByteSpan entry);

/// 1 to 31 bytes, neither "." nor "..", and without "/" or "\".
bool valid_name(std::string_view name);

}  // namespace trov::ps2
