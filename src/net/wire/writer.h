#pragma once

#include <cstdint>
#include <string_view>

#include "core/bytes/bytes.h"

namespace trov::net {

/// Builds one online message, relay message, car record or package: little-endian numbers and
/// texts as a length byte and at most 255 bytes. It never fails and has no size limit.
class Writer {
public:
    Bytes buf;

    void u8_(std::uint8_t value) { buf.push_back(value); }
    void u16_(std::uint16_t value);
    void u32_(std::uint32_t value);
    /// Two words, the low one first.
    void u64_(std::uint64_t value);
    void f32_(float value);
    void f64_(double value);
    /// A text longer than 255 bytes travels cut to its first 255 bytes.
    void str(std::string_view text);
    void bytes(ByteSpan data);

    std::size_t size() const { return buf.size(); }
    ByteSpan view() const { return buf; }
};

}  // namespace trov::net
