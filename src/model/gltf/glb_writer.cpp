/*
 * Builds the pieces of a GLB as growing text and bytes, then packs them. Views, accessors and
 * nodes are appended to comma-separated lists and numbered by running counters, so a caller can
 * refer to an index as soon as it is returned. The caller wraps those lists into the full JSON
 * text, which must be complete before packing.
 */
#include "model/gltf/glb_writer.h"

#include "core/bytes/byte_writer.h"
#include "model/gltf/gl_codes.h"

namespace trov::gltf {
namespace {

std::size_t padded(std::size_t size) {
    return (size + 3) / 4 * 4;
}

}  // namespace

int Writer::view(const void* data, std::size_t size, int target) {
    const std::size_t offset = bin.size();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    bin.insert(bin.end(), bytes, bytes + size);
    // The padding stays out of "byteLength" but aligns the next view: 6 bytes added at offset 12
    // are recorded as 12 and 6, and the buffer grows to 20.
    bin.resize(padded(bin.size()), 0);
    if (view_count != 0) {
        views += ',';
    }
    views += R"({"buffer":0,"byteOffset":)" + std::to_string(offset) + R"(,"byteLength":)" +
             std::to_string(size);
    if (target != 0) {
        views += R"(,"target":)" + std::to_string(target);
    }
    views += '}';
    return view_count++;
}

int Writer::accessor(int view, int component_type, std::size_t count, const char* type,
                     const std::string& extra) {
    if (accessor_count != 0) {
        accessors += ',';
    }
    // `extra` follows the type's closing quote directly, so text that is not empty must start with
    // its own comma.
    accessors += R"({"bufferView":)" + std::to_string(view) + R"(,"componentType":)" +
                 std::to_string(component_type) + R"(,"count":)" + std::to_string(count) +
                 R"(,"type":")" + type + '"' + extra + '}';
    return accessor_count++;
}

int NodeList::add_node(const std::string& body) {
    if (node_count != 0) {
        nodes += ',';
    }
    nodes += '{' + body + '}';
    return node_count++;
}

std::vector<std::uint8_t> write_glb(const std::string& json, const Writer& writer) {
    ByteWriter out;
    out.u32(kMagic);
    out.u32(2);
    // Holds the place of the total file length, which is patched in at byte 8 once everything is
    // written.
    out.u32(0);
    out.u32(static_cast<std::uint32_t>(padded(json.size())));
    out.u32(kJsonChunk);
    out.text(json);
    // The target is a position in the whole file: with 10 bytes of JSON it is 12 + 8 + 12 = 32,
    // filled with spaces so that the text stays valid JSON.
    out.pad_to(12 + 8 + padded(json.size()), ' ');
    if (!writer.bin.empty()) {
        out.u32(static_cast<std::uint32_t>(padded(writer.bin.size())));
        out.u32(kBinChunk);
        out.bytes(writer.bin);
        out.align(4);
    }
    out.patch_u32(8, static_cast<std::uint32_t>(out.size()));
    return out.take();
}

}  // namespace trov::gltf
