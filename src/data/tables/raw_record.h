#pragma once

#include "core/bytes/bytes.h"

namespace trov::data {

/// A record read the way the game reads it: a byte past its end is 0, and so is every byte of a
/// record that does not exist.
class RawRecord {
public:
    RawRecord() = default;
    explicit RawRecord(ByteSpan bytes) : bytes_(bytes) {}

    /// Whether the record exists; a real one always holds at least its id.
    explicit operator bool() const { return !bytes_.empty(); }
    std::size_t size() const { return bytes_.size(); }
    ByteSpan bytes() const { return bytes_; }

    std::uint8_t u8(std::size_t at) const { return at < size() ? bytes_[at] : 0; }
    std::int8_t s8(std::size_t at) const { return static_cast<std::int8_t>(u8(at)); }
    std::uint16_t u16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | std::uint32_t{u16(at + 2)} << 16; }
    std::uint64_t u64(std::size_t at) const { return u32(at) | std::uint64_t{u32(at + 4)} << 32; }

private:
    ByteSpan bytes_;
};

}  // namespace trov::data
