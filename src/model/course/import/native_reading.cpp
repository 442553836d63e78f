/*
 * Converts JSON values to fixed-width numbers, flags and bytes, checking the range before each
 * cast because converting an out-of-range double to an integer is undefined.
 */
#include "model/course/import/native_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/bytes/base64.h"
#include "core/bytes/format_error.h"

namespace trov::course {

using Kind = json::Value::Kind;

std::int32_t int_of(const json::Value& value, std::int32_t fallback) {
    // The negated comparisons are also true for NaN, which therefore yields the fallback.
    if (value.kind != Kind::number || !(value.number >= -2147483648.0) ||
        !(value.number <= 2147483647.0)) {
        return fallback;
    }
    return static_cast<std::int32_t>(value.number);
}

std::uint32_t word_of(const json::Value& value, std::uint32_t fallback) {
    if (value.kind != Kind::number || !(value.number >= -2147483648.0) ||
        !(value.number <= 4294967295.0)) {
        return fallback;
    }
    // Going through 64 bits makes negative numbers wrap as words do: -1 becomes 4294967295.
    const auto whole = static_cast<std::int64_t>(value.number);
    return static_cast<std::uint32_t>(whole);
}

std::uint8_t byte_of(const json::Value& value, std::uint8_t fallback) {
    // The fallback is clamped as well.
    return static_cast<std::uint8_t>(std::clamp(int_of(value, fallback), 0, 255));
}

bool flag_of(const json::Value& value, bool fallback) {
    if (value.kind != Kind::number) {
        return fallback;
    }
    // The fraction is cut off first, so 0.5 reads as false.
    return int_of(value, 0) != 0;
}

std::uint32_t table_entry(const json::Value& value) {
    // NaN is caught here because clamp would let it through to the cast.
    if (value.kind != Kind::number || std::isnan(value.number)) {
        return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(std::clamp(value.number, 0.0, 4294967295.0));
}

Bytes base64_of(const json::Value& value) {
    if (value.kind != Kind::string) {
        return {};
    }
    // Without a "=", find returns npos and the whole text is taken.
    const std::string_view text = std::string_view(value.text).substr(0, value.text.find('='));
    auto bytes = base64_decode(text);
    if (!bytes) {
        throw FormatError("course native data: not base64");
    }
    return std::move(*bytes);
}

}  // namespace trov::course
