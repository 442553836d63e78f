/*
 * Turns JSON values and raw accessor bytes into plain C++ values. The JSON helpers test the kind
 * first and answer with a fallback or an empty result when it does not fit, while a bad vertex
 * index throws. Accessor reads share one path: the address comes from stride and component size,
 * the bytes are decoded to a double, and normalized integers are scaled. The public readers check
 * the element index before entering that path.
 */
#include "model/gltf/json_reading.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/bytes/format_error.h"
#include "model/gltf/gl_codes.h"

namespace trov::gltf {
namespace {

using Kind = json::Value::Kind;

/// The stored value, little-endian, as a double so that 32-bit integers stay exact.
double raw_component(const std::uint8_t* at, std::int32_t type) {
    switch (type) {
    case kByte:
        return static_cast<std::int8_t>(at[0]);
    case kUnsignedByte:
        return at[0];
    case kShort:
        // The bytes combine as an int, and the cast then restores the sign: FF FF is 65535 and
        // becomes -1.
        return static_cast<std::int16_t>(at[0] | at[1] << 8);
    case kUnsignedShort:
        return static_cast<std::uint16_t>(at[0] | at[1] << 8);
    case kUnsignedInt:
    case kFloat: {
        const std::uint32_t bits = std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                   std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
        if (type == kUnsignedInt) {
            return bits;
        }
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    default:
        return 0;
    }
}

double normalize(double value, std::int32_t type) {
    // Signed types have one more negative value than positive ones, so -128 / 127 is about -1.008
    // and is raised to -1. Types without a case here keep their value even when the accessor is
    // marked normalized.
    switch (type) {
    case kByte:
        return std::max(value / 127, -1.0);
    case kUnsignedByte:
        return value / 255;
    case kShort:
        return std::max(value / 32767, -1.0);
    case kUnsignedShort:
        return value / 65535;
    default:
        return value;
    }
}

double read_double(const Glb::Accessor& accessor, std::size_t i, std::size_t c) {
    const std::size_t size = component_size(accessor.component_type);
    // No bounds are checked here; both callers compare `i` with the accessor's count first.
    const std::uint8_t* at = accessor.data + i * accessor.stride + c * size;
    const double value = raw_component(at, accessor.component_type);
    return accessor.normalized ? normalize(value, accessor.component_type) : value;
}

}  // namespace

std::int32_t integer_of(const json::Value& value, std::int32_t fallback) {
    // The comparisons are negated so that NaN, which fails both, also takes the fallback. Casting
    // a value outside the range would be undefined.
    if (value.kind != Kind::number || !(value.number >= -2147483648.0) ||
        !(value.number <= 2147483647.0)) {
        return fallback;
    }
    return static_cast<std::int32_t>(value.number);
}

float float_of(const json::Value& value, float fallback) {
    if (value.kind != Kind::number) {
        return fallback;
    }
    // Beyond the float range the conversion is undefined; it saturates to infinity instead.
    const double limit = std::numeric_limits<float>::max();
    // NaN is not greater than the limit, so it passes on to the cast and stays NaN.
    if (std::abs(value.number) > limit) {
        const float infinity = std::numeric_limits<float>::infinity();
        return value.number > 0 ? infinity : -infinity;
    }
    return static_cast<float>(value.number);
}

bool flag_of(const json::Value& value) {
    return value.kind == Kind::boolean && value.boolean;
}

std::string text_of(const json::Value& value) {
    return value.kind == Kind::string ? value.text : std::string{};
}

std::size_t entry_count(const json::Value& value) {
    if (value.kind == Kind::array) {
        return value.items.size();
    }
    return value.kind == Kind::object ? value.members.size() : 0;
}

const json::Value& entry(const json::Value& list, int index) {
    // Static, because the caller receives a reference that must outlive this call.
    static const json::Value kNull;
    return index < 0 ? kNull : list[static_cast<std::size_t>(index)];
}

std::size_t component_size(std::int32_t component_type) {
    switch (component_type) {
    case kUnsignedInt:
    case kFloat:
        return 4;
    case kShort:
    case kUnsignedShort:
        return 2;
    default:
        return 1;
    }
}

std::optional<float> read_float(const Glb::Accessor& accessor, std::size_t i, std::size_t c) {
    if (i >= accessor.count) {
        return std::nullopt;
    }
    if (c >= accessor.components) {
        return 0.0f;
    }
    return static_cast<float>(read_double(accessor, i, c));
}

std::uint32_t read_index(const Glb::Accessor& accessor, std::size_t i) {
    if (i >= accessor.count) {
        throw FormatError("glTF: index out of range");
    }
    const double value = read_double(accessor, i, 0);
    // This has to come before the cast, which is undefined for NaN and for 2^32 or more.
    if (!std::isfinite(value) || value >= 4294967296.0) {
        throw FormatError("glTF: index out of range");
    }
    // Fractions are cut off, so 2.9 reads as index 2.
    return value <= 0 ? 0 : static_cast<std::uint32_t>(value);
}

}  // namespace trov::gltf
