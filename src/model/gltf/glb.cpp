/*
 * Reads the binary glTF container and hands out bounds-checked windows into its bytes. parse_glb
 * checks the header and walks the chunks, keeping the parsed JSON and a span over the binary
 * chunk. An accessor is then resolved through its buffer view to that span, with offsets, counts
 * and strides passing through size_of on the way. Nothing is copied from the binary chunk, and
 * what cannot be read ends in a FormatError.
 */
#include "model/gltf/glb.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "core/bytes/format_error.h"
#include "model/gltf/gl_codes.h"
#include "model/gltf/glb_extensions.h"
#include "model/gltf/json_reading.h"

namespace trov {
namespace {

using gltf::kBinChunk;
using gltf::kJsonChunk;
using gltf::kMagic;

// The largest byteStride glTF allows.
constexpr std::size_t kMaxStride = 252;

/// What an accessor without a buffer view reads: zeros, as many as its largest element has bytes.
constexpr std::array<std::uint8_t, 16> kZeros{};

// Little-endian, whatever the machine. It does not check bounds: the caller must know that four
// bytes follow `at`.
std::uint32_t u32_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

void check_header(std::span<const std::uint8_t> bytes) {
    // 20 bytes are the 12-byte header and the 8-byte head of a first chunk.
    if (bytes.size() < 20 || u32_at(bytes, 0) != kMagic) {
        throw FormatError("not a binary glTF (.glb) file");
    }
    if (u32_at(bytes, 4) != 2) {
        throw FormatError("glTF: only version 2 is supported");
    }
}

// Matrix types are refused along with unknown ones, so an element has at most four components.
std::size_t components_of(const json::Value& type) {
    static const std::map<std::string, std::size_t, std::less<>> kTypes = {
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}};
    const auto found = kTypes.find(gltf::text_of(type));
    if (found == kTypes.end()) {
        throw FormatError("glTF: unsupported accessor type " + gltf::text_of(type));
    }
    return found->second;
}

/// Every element reads the same zeros. The count is held to what a view of the binary chunk could
/// give, so that a damaged file cannot ask for more.
Glb::Accessor zeros(Glb::Accessor out, const json::Value& count, std::size_t most) {
    out.count = Glb::size_of(count, most, "accessor count");
    out.stride = 0;
    out.data = kZeros.data();
    return out;
}

}  // namespace

// Chunks may come in any order, types other than the two are skipped, and a repeated type replaces
// the earlier one.
Glb parse_glb(std::span<const std::uint8_t> bytes) {
    check_header(bytes);
    Glb glb;
    std::size_t p = 12;
    while (p + 8 <= bytes.size()) {
        const std::size_t length = u32_at(bytes, p);
        const std::uint32_t type = u32_at(bytes, p + 4);
        // The loop condition guarantees p + 8 <= size, so the subtraction cannot wrap, whereas
        // adding a large length to p could.
        if (length > bytes.size() - p - 8) {
            throw FormatError("glTF: truncated chunk");
        }
        const auto body = bytes.subspan(p + 8, length);
        if (type == kJsonChunk) {
            const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
            glb.json = json::Value::parse(text);
        } else if (type == kBinChunk) {
            glb.bin = body;
        }
        // Chunks start on 4-byte boundaries, so a length of 5 advances by 8. A last chunk without
        // its padding is accepted: its body is already stored, and the walk just ends.
        const std::size_t padded = (length + 3) / 4 * 4;
        if (padded > bytes.size() - p - 8) {
            break;
        }
        p += 8 + padded;
    }
    if (glb.json.kind != json::Value::Kind::object) {
        throw FormatError("glTF: no JSON chunk");
    }
    return glb;
}

std::size_t Glb::size_of(const json::Value& value, std::size_t max, const char* what) {
    if (value.kind != json::Value::Kind::number) {
        // Optional fields such as byteOffset may be missing and then mean 0.
        return 0;
    }
    const double number = value.number;
    const bool whole = std::isfinite(number) && number == std::floor(number);
    // The range is checked before the cast, since converting a double that does not fit is
    // undefined.
    if (!whole || number < 0 || number > static_cast<double>(max)) {
        throw FormatError(std::string("glTF: bad ") + what);
    }
    return static_cast<std::size_t>(number);
}

std::span<const std::uint8_t> Glb::view(int index) const {
    const json::Value& view = gltf::entry(json["bufferViews"], index);
    if (view.kind != json::Value::Kind::object) {
        throw FormatError("glTF: missing buffer view");
    }
    const json::Value& buffer = view["buffer"];
    const bool other_buffer =
        buffer.kind == json::Value::Kind::number && gltf::integer_of(buffer) != 0;
    // A buffer with a "uri" is a file or a data URI, not the binary chunk.
    if (other_buffer || gltf::entry(json["buffers"], 0).has("uri")) {
        // Compressed data gets its own message first, as it tells the user more than the general
        // one below.
        gltf::check_view_uncompressed(view);
        throw FormatError("glTF: only the GLB binary buffer is supported");
    }
    const std::size_t offset = size_of(view["byteOffset"], bin.size(), "buffer view offset");
    // The offset has been held to the chunk's size, so this cannot wrap. With 100 bytes and an
    // offset of 40, the length may be at most 60.
    const std::size_t length =
        size_of(view["byteLength"], bin.size() - offset, "buffer view length");
    return bin.subspan(offset, length);
}

Glb::Accessor Glb::accessor(int index) const {
    const json::Value& item = gltf::entry(json["accessors"], index);
    if (item.kind != json::Value::Kind::object) {
        throw FormatError("glTF: missing accessor");
    }
    if (item.has("sparse")) {
        throw FormatError("glTF: sparse accessors are not supported");
    }
    Accessor out;
    out.components = components_of(item["type"]);
    out.component_type = gltf::integer_of(item["componentType"]);
    out.normalized = gltf::flag_of(item["normalized"]);
    const std::size_t element = out.components * gltf::component_size(out.component_type);
    if (item["bufferView"].kind != json::Value::Kind::number) {
        return zeros(out, item["count"], bin.size());
    }

    const int view_index = gltf::integer_of(item["bufferView"]);
    const auto bytes = view(view_index);
    out.count = size_of(item["count"], bytes.size(), "accessor count");
    const json::Value& view_json = gltf::entry(json["bufferViews"], view_index);
    out.stride = size_of(view_json["byteStride"], kMaxStride, "byte stride");
    // A missing or zero byteStride means tightly packed elements.
    if (out.stride == 0) {
        out.stride = element;
    }
    const std::size_t offset = size_of(item["byteOffset"], bytes.size(), "accessor offset");
    // The last element needs only its own bytes, not a full stride: three elements of 12 bytes at
    // stride 16 need 12 + 32 = 44. The earlier limits on count and stride keep the product small.
    if (out.count != 0 && element + out.stride * (out.count - 1) > bytes.size() - offset) {
        throw FormatError("glTF: accessor out of range");
    }
    out.data = bytes.data() + offset;
    return out;
}

}  // namespace trov
