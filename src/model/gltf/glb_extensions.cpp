/*
 * Decides which glTF extensions a file may depend on and refuses the rest with a FormatError.
 * Compression is looked for at three levels, the whole file, a primitive and a buffer view, so
 * that the error names the extension at fault.
 */
#include "model/gltf/glb_extensions.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/bytes/format_error.h"
#include "model/gltf/json_reading.h"

namespace trov::gltf {
namespace {

/// Unlit materials are read as such, and the quantized attributes of KHR_mesh_quantization are
/// what the component reading converts anyway.
constexpr std::array<std::string_view, 2> kTaken = {"KHR_materials_unlit", "KHR_mesh_quantization"};

// Also kept apart from the list because check_primitive_data looks for it alone.
constexpr std::string_view kDraco = "KHR_draco_mesh_compression";
constexpr std::array<std::string_view, 3> kCompressions = {kDraco, "EXT_meshopt_compression",
                                                           "KHR_meshopt_compression"};

bool listed(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

[[noreturn]] void refuse_compressed(std::string_view extension) {
    throw FormatError("glTF: compressed with " + std::string(extension) +
                      ", which is not supported");
}

}  // namespace

// Only extensions the file marks as required are tested; optional ones pass here. Known
// compressions come first to get their clearer message.
void check_required_extensions(const Glb& glb) {
    for (const json::Value& item : glb.json["extensionsRequired"].items) {
        const std::string name = text_of(item);
        if (listed(kCompressions, name)) {
            refuse_compressed(name);
        }
        if (!listed(kTaken, name)) {
            throw FormatError("glTF: needs the extension " + name + ", which is not supported");
        }
    }
}

// A primitive may offer plain data beside its Draco data, and is then readable. The sign is a
// bufferView on its POSITION accessor; without one, Glb::accessor would quietly return zeros for
// the positions.
void check_primitive_data(const Glb& glb, const json::Value& primitive) {
    if (!primitive["extensions"].has(kDraco)) {
        return;
    }
    const json::Value& position =
        entry(glb.json["accessors"], integer_of(primitive["attributes"]["POSITION"]));
    if (position["bufferView"].kind != json::Value::Kind::number) {
        refuse_compressed(kDraco);
    }
}

// Glb::view calls this when a view lies outside the binary chunk, before giving its general error.
// It returns normally if no compression is named.
void check_view_uncompressed(const json::Value& view) {
    for (const std::string_view name : kCompressions) {
        if (view["extensions"].has(name)) {
            refuse_compressed(name);
        }
    }
}

}  // namespace trov::gltf
