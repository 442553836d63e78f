/*
 * Answers questions about a GLB from its JSON, without decoding meshes or pictures. The layer and
 * blob queries go through `parse_glb`, collect the scene's root nodes and read the "trov" extras
 * of each, so a bad container throws. The warning query takes another path: it scans the chunks
 * itself and turns an unreadable file into an empty list.
 */
#include "model/gltf/glb_inspection.h"

#include "core/bytes/base64.h"
#include "core/bytes/format_error.h"
#include "core/text/strings.h"
#include "model/gltf/gl_codes.h"
#include "model/gltf/glb.h"
#include "model/gltf/json_reading.h"

namespace trov {
namespace {

using gltf::kJsonChunk;
using gltf::kMagic;

using Kind = json::Value::Kind;

constexpr std::size_t kLabelBytes = 40;

std::uint32_t u32_at(ByteSpan bytes, std::size_t at) {
    return read_u32(bytes, at);
}

// The pointers aim into `document`, which must outlive the result and stay unchanged. A document
// without scenes gives an empty list.
std::vector<const json::Value*> scene_roots(const json::Value& document) {
    std::vector<const json::Value*> roots;
    const json::Value& scenes = document["scenes"];
    if (gltf::entry_count(scenes) == 0) {
        return roots;
    }
    const json::Value& list = gltf::entry(scenes, gltf::integer_of(document["scene"]))["nodes"];
    for (const json::Value& item : list.items) {
        roots.push_back(&gltf::entry(document["nodes"], gltf::integer_of(item)));
    }
    return roots;
}

// The text is cut at the first '=', so the decoder gets the digits without padding; with no '='
// the whole text is passed on.
Bytes decode_blob(const std::string& text) {
    const std::string_view data = std::string_view(text).substr(0, text.find('='));
    auto bytes = base64_decode(data);
    if (!bytes) {
        throw FormatError("glTF: a course section is malformed");
    }
    return std::move(*bytes);
}

/// The JSON chunk of a file, or null when there is none or it is not readable.
std::optional<json::Value> json_chunk(ByteSpan bytes) {
    // 20 bytes are the 12-byte file header plus one 8-byte chunk header, the least that can hold a
    // chunk.
    if (bytes.size() < 20 || u32_at(bytes, 0) != kMagic) {
        return std::nullopt;
    }
    for (std::size_t p = 12; p + 8 <= bytes.size();) {
        const std::size_t length = u32_at(bytes, p);
        // The loop condition guarantees `p + 8 <= size`, so this subtraction cannot wrap. Adding
        // `length` to `p` instead could overflow where `size_t` has 32 bits.
        if (length > bytes.size() - p - 8) {
            return std::nullopt;
        }
        if (u32_at(bytes, p + 4) == kJsonChunk) {
            try {
                return json::Value::parse(as_text(bytes.subspan(p + 8, length)));
            } catch (const FormatError&) {
                return std::nullopt;
            }
        }
        // Steps over the chunk header and the data rounded up to four: a chunk of 10 bytes at 12
        // puts the next header at 12 + 8 + 12 = 32.
        p += 8 + (length + 3) / 4 * 4;
    }
    return std::nullopt;
}

std::string label_of(const json::Value& image, std::size_t index) {
    const std::string name = gltf::text_of(image["name"]);
    if (name.empty()) {
        return std::to_string(index);
    }
    return "\"" + name.substr(0, kLabelBytes) + "\"";
}

// A picture without a buffer view is reported whatever its type. An embedded one passes as PNG
// when its type is absent, and any type containing "jp" is reported as JPEG.
std::optional<std::string> image_warning(const json::Value& image, std::size_t index) {
    const std::string label = "texture " + label_of(image, index) + ": ";
    if (!image.has("bufferView")) {
        return label + "separate file, shows white (embed it)";
    }
    const std::string type = gltf::text_of(image["mimeType"]);
    if (type.empty() || type == "image/png") {
        return std::nullopt;
    }
    return label + (contains(type, "jp") ? "JPEG" : type) + ", shows white (use PNG)";
}

}  // namespace

std::vector<std::string> glb_layers(ByteSpan bytes) {
    const Glb glb = parse_glb(bytes);
    std::vector<std::string> layers;
    for (const json::Value* root : scene_roots(glb.json)) {
        std::string layer = gltf::text_of((*root)["extras"]["trov"]["layer"]);
        if (!layer.empty()) {
            layers.push_back(std::move(layer));
        }
    }
    return layers;
}

GlbBlobs glb_blobs(ByteSpan bytes) {
    const Glb glb = parse_glb(bytes);
    GlbBlobs blobs;
    for (const json::Value* root : scene_roots(glb.json)) {
        for (const json::Value& blob : (*root)["extras"]["trov"]["blobs"].items) {
            Bytes data = decode_blob(gltf::text_of(blob["data"]));
            blobs.emplace_back(gltf::text_of(blob["name"]), std::move(data));
        }
    }
    return blobs;
}

std::vector<std::string> glb_image_warnings(ByteSpan bytes) {
    std::vector<std::string> warnings;
    const std::optional<json::Value> document = json_chunk(bytes);
    if (!document) {
        return warnings;
    }
    const json::Value& images = (*document)["images"];
    const std::size_t count = gltf::entry_count(images);
    for (std::size_t i = 0; i < count; ++i) {
        static const json::Value kNoImage;
        // `items` is indexed only for an array; for another kind with a count, the shared empty
        // value stands in.
        const json::Value& image = images.kind == Kind::array ? images.items[i] : kNoImage;
        if (auto warning = image_warning(image, i)) {
            warnings.push_back(std::move(*warning));
        }
    }
    return warnings;
}

}  // namespace trov
