#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bytes/budget.h"
#include "core/bytes/bytes.h"

// What the readers of this folder have in common. Every failure is a FormatError.

namespace trov::sound {

/// What one index may hold in strings and markers, which its records can all share.
constexpr std::uint64_t kIndexLimit = 32 << 20;

inline void require(bool condition, const char* message) {
    if (!condition) {
        throw FormatError(message);
    }
}

inline void require_header(ByteSpan file, std::string_view magic, std::size_t header_size,
                           const char* message) {
    require(file.size() >= header_size && has_magic(file, magic), message);
}

/// `count` records of one size.
struct Table {
    std::uint64_t offset;
    std::uint64_t count;
    std::uint64_t record_size;

    /// Checks that it lies in the file and has at most `most` records.
    void check(ByteSpan file, std::uint64_t most, const char* message) const {
        require(count <= most && fits(file, offset, count * record_size), message);
    }

    ByteSpan record(ByteSpan file, std::uint64_t index) const {
        return slice(file, offset + index * record_size, record_size);
    }
};

inline std::string read_index_string(ByteSpan file, std::uint32_t offset, Budget& budget,
                                     const char* message) {
    require(offset < file.size(), message);
    std::string text = read_cstring(file, offset);
    budget.spend(text.size(), message);
    return text;
}

/// A copy of the sample data that a bank's header points at.
inline std::shared_ptr<const Bytes> read_bank_data(ByteSpan file, const char* message) {
    const std::uint32_t length = read_u32(file, 16);
    const std::uint32_t offset = read_u32(file, 20);
    require(fits(file, offset, length), message);
    return std::make_shared<const Bytes>(to_bytes(slice(file, offset, length)));
}

}  // namespace trov::sound
