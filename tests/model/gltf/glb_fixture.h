#pragma once

// Small binary glTF files for tests, written through our own writer: accessors and pictures go
// into the binary chunk, the rest of the document is given as JSON text.

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/gltf/glb_writer.h"
#include "video/png.h"

namespace trov::test {

class GlbFixture {
public:
    /// An accessor of floats; `type` is "VEC2", "VEC3", ...
    int floats(const std::vector<float>& values, const char* type, std::size_t per_element) {
        const int view = writer_.view(values.data(), values.size() * sizeof(float), 34962);
        return writer_.accessor(view, 5126, values.size() / per_element, type, "");
    }

    int indices(const std::vector<std::uint32_t>& values) {
        const int view = writer_.view(values.data(), values.size() * 4, 34963);
        return writer_.accessor(view, 5125, values.size(), "SCALAR", "");
    }

    /// Index accessor of floats, for files that store indices in a float accessor.
    int float_indices(const std::vector<float>& values) {
        const int view = writer_.view(values.data(), values.size() * 4, 34963);
        return writer_.accessor(view, 5126, values.size(), "SCALAR", "");
    }

    /// A bufferView holding raw bytes, such as a picture.
    int view(ByteSpan bytes) { return writer_.view(bytes.data(), bytes.size(), 0); }

    int png(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels) {
        return view(video::encode_png(width, height, pixels));
    }

    /// The file: `members` are the document's other members, with a leading comma each.
    Bytes file(const std::string& members) const {
        std::string json = R"({"asset":{"version":"2.0"})" + members;
        json += R"(,"bufferViews":[)" + writer_.views + "]";
        json += R"(,"accessors":[)" + writer_.accessors + "]";
        json += R"(,"buffers":[{"byteLength":)" + std::to_string(writer_.bin.size()) + "}]}";
        return gltf::write_glb(json, writer_);
    }

private:
    gltf::Writer writer_;
};

/// A file with one node and one triangle primitive; `primitive_extra` and `members` are added
/// inside the primitive and the document.
inline Bytes one_triangle(const std::string& material_json, const std::string& primitive_extra = "",
                          const std::string& node_extra = "") {
    GlbFixture glb;
    const int position = glb.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    const int uv = glb.floats({0, 0, 1, 0, 0, 1}, "VEC2", 2);
    return glb.file(R"(,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0)" + node_extra +
                    R"(}],"meshes":[{"primitives":[{"attributes":{"POSITION":)" +
                    std::to_string(position) + R"(,"TEXCOORD_0":)" + std::to_string(uv) +
                    R"(},"material":0)" + primitive_extra + R"(}]}],"materials":[)" +
                    material_json + "]");
}

}  // namespace trov::test
