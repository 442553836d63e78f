/*
 * Turns parts made of quads into a binary glTF file. GlbPart::quad appends a face to the part's
 * arrays, and box is six such quads. write_parts_glb passes each part to mesh_of, which stores the
 * arrays in a shared gltf::Writer and returns JSON that refers to them by index. The writer
 * gathers views, accessors and bytes along the way, so they enter the document last.
 */
#include "sample/mods/glb_parts.h"

#include <algorithm>
#include <limits>

#include "model/gltf/gl_codes.h"
#include "model/gltf/glb_writer.h"
#include "model/gltf/json_text.h"

namespace trov::sample {
namespace {

void push(std::vector<float>& out, const Point& p) {
    out.insert(out.end(), p.begin(), p.end());
}

/// The "min" and "max" members that glTF asks of every POSITION accessor.
std::string bounds_of(const std::vector<float>& positions) {
    Point low;
    Point high;
    // The range starts inverted, so the first vertex sets both ends. lowest() is needed because
    // min() of a float is a small positive number.
    low.fill(std::numeric_limits<float>::max());
    high.fill(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        low[i % 3] = std::min(low[i % 3], positions[i]);
        high[i % 3] = std::max(high[i % 3], positions[i]);
    }
    return ",\"min\":" + gltf::list(low.data(), 3) + ",\"max\":" + gltf::list(high.data(), 3);
}

// `width` is the floats in one element and must agree with `type`: a quad's 12 position floats at
// width 3 count as 4.
int float_accessor(gltf::Writer& writer, const std::vector<float>& values, std::size_t width,
                   const char* type, const std::string& extra) {
    const int view = writer.view(values.data(), values.size() * sizeof(float), gltf::kArrayBuffer);
    return writer.accessor(view, gltf::kFloat, values.size() / width, type, extra);
}

std::string mesh_of(gltf::Writer& writer, const GlbPart& part, int material) {
    const int position =
        float_accessor(writer, part.positions, 3, "VEC3", bounds_of(part.positions));
    const int normal = float_accessor(writer, part.normals, 3, "VEC3", "");
    const int uv = float_accessor(writer, part.uvs, 2, "VEC2", "");
    const int view = writer.view(part.indices.data(), part.indices.size() * sizeof(std::uint32_t),
                                 gltf::kElementArrayBuffer);
    const int indices =
        writer.accessor(view, gltf::kUnsignedInt, part.indices.size(), "SCALAR", "");
    return "{\"name\":" + gltf::quoted(part.name) + ",\"primitives\":[{\"attributes\":{" +
           "\"POSITION\":" + std::to_string(position) + ",\"NORMAL\":" + std::to_string(normal) +
           ",\"TEXCOORD_0\":" + std::to_string(uv) + "},\"indices\":" + std::to_string(indices) +
           ",\"material\":" + std::to_string(material) + "}]}";
}

std::string images_of(gltf::Writer& writer, const std::vector<Bytes>& images) {
    std::string out;
    for (const Bytes& png : images) {
        const int view = writer.view(png.data(), png.size(), 0);
        out += (out.empty() ? "" : ",") + std::string("{\"bufferView\":") + std::to_string(view) +
               ",\"mimeType\":\"image/png\"}";
    }
    return out;
}

// Texture i takes picture i, so a texture index in a material is also the picture's place in
// `images`.
std::string textures_of(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += (i == 0 ? "" : ",") + std::string("{\"source\":") + std::to_string(i) + "}";
    }
    return out;
}

}  // namespace

void GlbPart::quad(const Point& a, const Point& b, const Point& c, const Point& d,
                   const Point& normal) {
    // Taken before the corners are pushed: after one quad it is 12 / 3 = 4, and the new triangles
    // are 4, 5, 6 and 4, 6, 7. The corners must run counter-clockwise as seen from where the
    // normal points.
    const auto first = static_cast<std::uint32_t>(positions.size() / 3);
    for (const Point& p : {a, b, c, d}) {
        push(positions, p);
        push(normals, normal);
    }
    uvs.insert(uvs.end(), {0, 1, 1, 1, 1, 0, 0, 0});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// `l` holds the lower value on each axis and `h` the higher; a swapped axis would turn faces
// inward. Faces share no vertices, 24 in all, so each keeps a flat normal and the whole picture.
void GlbPart::box(const Point& l, const Point& h) {
    quad({l[0], l[1], h[2]}, {h[0], l[1], h[2]}, {h[0], h[1], h[2]}, {l[0], h[1], h[2]}, {0, 0, 1});
    quad({h[0], l[1], l[2]}, {l[0], l[1], l[2]}, {l[0], h[1], l[2]}, {h[0], h[1], l[2]},
         {0, 0, -1});
    quad({h[0], l[1], h[2]}, {h[0], l[1], l[2]}, {h[0], h[1], l[2]}, {h[0], h[1], h[2]}, {1, 0, 0});
    quad({l[0], l[1], l[2]}, {l[0], l[1], h[2]}, {l[0], h[1], h[2]}, {l[0], h[1], l[2]},
         {-1, 0, 0});
    quad({l[0], h[1], h[2]}, {h[0], h[1], h[2]}, {h[0], h[1], l[2]}, {l[0], h[1], l[2]}, {0, 1, 0});
    quad({l[0], l[1], l[2]}, {h[0], l[1], l[2]}, {h[0], l[1], h[2]}, {l[0], l[1], h[2]},
         {0, -1, 0});
}

Bytes write_parts_glb(const std::vector<GlbPart>& parts, const std::vector<Bytes>& images) {
    gltf::Writer writer;
    std::string meshes;
    std::string materials;
    std::string nodes;
    std::vector<int> roots;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string comma = i == 0 ? "" : ",";
        // Node, mesh and material i all belong to part i, which is why the part's index also
        // serves as its material's.
        meshes += comma + mesh_of(writer, parts[i], static_cast<int>(i));
        materials += comma + parts[i].material;
        nodes += comma + "{\"name\":" + gltf::quoted(parts[i].name) +
                 ",\"mesh\":" + std::to_string(i) + "}";
        roots.push_back(static_cast<int>(i));
    }
    std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"Trovale sample\"}";
    json += ",\"scene\":0,\"scenes\":[{\"nodes\":[" + gltf::join(roots) + "]}]";
    json += ",\"nodes\":[" + nodes + "],\"meshes\":[" + meshes + "]";
    json += ",\"materials\":[" + materials + "]";
    // glTF allows no empty arrays here, so a model without pictures, such as the rim, leaves both
    // members out.
    if (!images.empty()) {
        json += ",\"images\":[" + images_of(writer, images) + "]";
        json += ",\"textures\":[" + textures_of(images.size()) + "]";
    }
    // Must come after images_of, which adds a view for each picture; read earlier, the list would
    // lack them.
    json += ",\"bufferViews\":[" + writer.views + "],\"accessors\":[" + writer.accessors + "]";
    json += ",\"buffers\":[{\"byteLength\":" + std::to_string(writer.bin.size()) + "}]}";
    return gltf::write_glb(json, writer);
}

}  // namespace trov::sample
