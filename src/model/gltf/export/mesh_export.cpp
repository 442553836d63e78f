/*
 * Writes meshes as glTF accessors and JSON. export_mesh filters the primitives, packs the vertices
 * once for all of them, then gives each primitive its own index accessor and material. A second
 * set of vertices, key1, may go along as custom attributes and, on request, as a morph target.
 * export_piece wraps this for moving parts, with a per-layer cache so that identical pieces share
 * a mesh. Binary data goes into the file-wide writer, and the JSON refers to it by accessor
 * number.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "model/gltf/export/export_state.h"
#include "model/gltf/gl_codes.h"
#include "model/gltf/json_text.h"
#include "model/gltf/render_state.h"

namespace trov::gltf {
namespace {

constexpr float kFar = 1e30f;

struct PackedVertices {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<std::uint32_t> colours;
    // The bounds start inside out, so the first vertex replaces both of them.
    float minimum[3] = {kFar, kFar, kFar};
    float maximum[3] = {-kFar, -kFar, -kFar};
};

void widen(float* minimum, float* maximum, const float* v) {
    for (int axis = 0; axis < 3; ++axis) {
        if (v[axis] < minimum[axis]) {
            minimum[axis] = v[axis];
        }
        // Not an else branch: the first vertex has to set the minimum and the maximum alike.
        if (v[axis] > maximum[axis]) {
            maximum[axis] = v[axis];
        }
    }
}

// Turns the vertices half way round the Y axis: (1, 2, 3) becomes (-1, 2, -3). As this is a
// rotation and not a mirroring, triangle winding is kept and the indices can be written unchanged.
// Normals must turn the same way, and stay empty when not wanted.
PackedVertices pack_vertices(const std::vector<scene::Vertex>& vertices, bool normals) {
    PackedVertices out;
    for (const scene::Vertex& v : vertices) {
        const float turned[3] = {-v.position[0], v.position[1], -v.position[2]};
        out.positions.insert(out.positions.end(), turned, turned + 3);
        widen(out.minimum, out.maximum, turned);
        if (normals) {
            out.normals.insert(out.normals.end(), {-v.normal[0], v.normal[1], -v.normal[2]});
        }
        out.uvs.insert(out.uvs.end(), {v.uv[0], v.uv[1]});
        out.colours.push_back(v.colour);
    }
    return out;
}

// glTF requires these bounds on position accessors, and they must describe the values as written,
// after the turn.
std::string bounds_text(const float* minimum, const float* maximum) {
    return ",\"min\":" + list(minimum, 3) + ",\"max\":" + list(maximum, 3);
}

// The count is in elements, not in values: 12 floats of type VEC3 have a count of 4.
template <typename T>
int write_accessor(Writer& writer, const std::vector<T>& values, int component_type,
                   std::size_t count, const char* type, const std::string& extra) {
    const int view = writer.view(values.data(), values.size() * sizeof(T), kArrayBuffer);
    return writer.accessor(view, component_type, count, type, extra);
}

bool exported(const ExportState& state, const scene::Primitive& prim, std::size_t index_count) {
    // Fewer than three indices make no triangle. The sum is taken in 64 bits so that a huge first
    // index cannot wrap round and pass the range test.
    if (prim.count < 3 || std::uint64_t{prim.first} + prim.count > index_count) {
        return false;
    }
    if (state.options.all_primitives) {
        return true;
    }
    if (prim.flags & (scene::kMultiplyBehind | scene::kFrameAlphaOnly | scene::kDepthOnly)) {
        return false;
    }
    const bool env = prim.has(scene::kEnvironmentMap) || prim.environment.kind != 0;
    return state.options.environment_maps || !env;
}

bool has_normals(const std::vector<scene::Vertex>& vertices) {
    for (const scene::Vertex& v : vertices) {
        if (v.normal[0] != 0 || v.normal[1] != 0 || v.normal[2] != 0) {
            return true;
        }
    }
    return false;
}

// Compares raw bytes, so 0 and -0 count as different. Testing for empty first keeps memcmp away
// from null pointers.
bool same_bytes(const std::vector<scene::Vertex>& a, const std::vector<scene::Vertex>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(scene::Vertex)) == 0);
}

// Stores the second key's vertices as extra attributes; glTF requires custom names to start with
// an underscore. Colours are split into floats, with red in the lowest byte: 0x80FF0040 gives red
// 64 / 255 = 0.25, green 0, blue 1 and alpha 0.5.
std::string key1_attributes(Writer& writer, const std::vector<scene::Vertex>& key1, bool normals) {
    const PackedVertices packed = pack_vertices(key1, normals);
    const std::size_t n = key1.size();
    std::vector<float> rgb;
    std::vector<float> alpha;
    for (const scene::Vertex& v : key1) {
        for (int c = 0; c < 3; ++c) {
            rgb.push_back(static_cast<float>((v.colour >> (8 * c)) & 0xFF) / 255.0f);
        }
        alpha.push_back(static_cast<float>(v.colour >> 24) / 255.0f);
    }
    std::string out =
        ",\"_KEY1_POSITION\":" +
        std::to_string(write_accessor(writer, packed.positions, kFloat, n, "VEC3", ""));
    if (normals) {
        out += ",\"_KEY1_NORMAL\":" +
               std::to_string(write_accessor(writer, packed.normals, kFloat, n, "VEC3", ""));
    }
    out += ",\"_KEY1_TEXCOORD_0\":" +
           std::to_string(write_accessor(writer, packed.uvs, kFloat, n, "VEC2", ""));
    out += ",\"_KEY1_RGB\":" + std::to_string(write_accessor(writer, rgb, kFloat, n, "VEC3", ""));
    out += ",\"_KEY1_ALPHA\":" +
           std::to_string(write_accessor(writer, alpha, kFloat, n, "SCALAR", ""));
    return out;
}

// glTF adds a target to the base in proportion to its weight, so differences are stored, not the
// moved vertices. A coordinate going from 1 to 4 is stored as 3, and weight 0.5 shows 2.5. Both
// lists must have the same length, which export_mesh checks beforehand.
std::string morph_target(Writer& writer, const std::vector<scene::Vertex>& vertices,
                         const std::vector<scene::Vertex>& key1, bool normals) {
    const PackedVertices base = pack_vertices(vertices, normals);
    const PackedVertices moved = pack_vertices(key1, normals);
    std::vector<float> positions(base.positions.size());
    float minimum[3] = {kFar, kFar, kFar};
    float maximum[3] = {-kFar, -kFar, -kFar};
    for (std::size_t i = 0; i < positions.size(); i += 3) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            positions[i + axis] = moved.positions[i + axis] - base.positions[i + axis];
        }
        // The bounds cover the differences, since those are the accessor's contents.
        widen(minimum, maximum, &positions[i]);
    }
    const std::size_t n = vertices.size();
    std::string out =
        "{\"POSITION\":" + std::to_string(write_accessor(writer, positions, kFloat, n, "VEC3",
                                                         bounds_text(minimum, maximum)));
    if (normals) {
        std::vector<float> difference(base.normals.size());
        for (std::size_t i = 0; i < difference.size(); ++i) {
            difference[i] = moved.normals[i] - base.normals[i];
        }
        out += ",\"NORMAL\":" +
               std::to_string(write_accessor(writer, difference, kFloat, n, "VEC3", ""));
    }
    return ",\"targets\":[" + out + "}]";
}

// Builds the cache key from the piece's raw bytes and its primitives' state. The name is not part
// of it, so equal pieces share the mesh named by the first. The leading letter keeps morphing and
// static versions apart.
std::string piece_key(const zvm1::MovingParts::Piece& piece, bool morph) {
    std::string key = morph ? "m" : "s";
    const auto raw = [&](const auto& list) {
        // The operand of sizeof is not evaluated, so front() does no harm on an empty list.
        key.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(list.front()));
    };
    raw(piece.vertices);
    raw(piece.morph_vertices);
    raw(piece.indices);
    for (const scene::Primitive& prim : piece.primitives) {
        key += std::to_string(prim.first) + ":" + std::to_string(prim.count) + ":" +
               std::to_string(prim.texture) + ":" + gltf_state::state_extras(prim, false) + ";";
    }
    return key;
}

}  // namespace

MeshRef export_mesh(ExportState& state, const scene::Mesh& mesh,
                    const std::vector<scene::Vertex>* key1, bool morph) {
    std::vector<const scene::Primitive*> chosen;
    for (const scene::Primitive& prim : mesh.primitives) {
        if (exported(state, prim, mesh.indices.size())) {
            chosen.push_back(&prim);
        }
    }
    // Returns before anything is written, so a mesh with nothing to draw leaves no accessors
    // behind.
    if (chosen.empty() || mesh.vertices.empty()) {
        return {};
    }
    // A second key is dropped if it cannot be paired vertex by vertex or changes nothing, so such
    // a piece gets no morph target.
    if (key1 && (key1->size() != mesh.vertices.size() || same_bytes(*key1, mesh.vertices))) {
        key1 = nullptr;
    }
    // One decision for both vertex sets: if either has normals, both write them, which keeps the
    // arrays that morph_target subtracts equally long.
    const bool normals = has_normals(mesh.vertices) || (key1 && has_normals(*key1));
    const std::size_t n = mesh.vertices.size();
    Writer& writer = state.writer;

    const PackedVertices packed = pack_vertices(mesh.vertices, normals);
    std::string attributes = "\"POSITION\":" + std::to_string(write_accessor(
                                                   writer, packed.positions, kFloat, n, "VEC3",
                                                   bounds_text(packed.minimum, packed.maximum)));
    if (normals) {
        attributes += ",\"NORMAL\":" +
                      std::to_string(write_accessor(writer, packed.normals, kFloat, n, "VEC3", ""));
    }
    attributes += ",\"TEXCOORD_0\":" +
                  std::to_string(write_accessor(writer, packed.uvs, kFloat, n, "VEC2", ""));
    // Each packed colour is read as four bytes, and "normalized" maps 0 to 255 onto 0 to 1.
    attributes +=
        ",\"COLOR_0\":" + std::to_string(write_accessor(writer, packed.colours, kUnsignedByte, n,
                                                        "VEC4", ",\"normalized\":true"));
    std::string target;
    if (key1) {
        attributes += key1_attributes(writer, *key1, normals);
        if (morph) {
            target = morph_target(writer, mesh.vertices, *key1, normals);
        }
    }

    std::string primitives;
    for (const scene::Primitive* prim : chosen) {
        // Indices are four bytes each, and exported() has already checked that the range lies
        // within the mesh. They count from the start of the shared vertex list, so they need no
        // rebasing.
        const int view = writer.view(mesh.indices.data() + prim->first,
                                     std::size_t{prim->count} * 4, kElementArrayBuffer);
        const int indices = writer.accessor(view, kUnsignedInt, prim->count, "SCALAR", "");
        const std::int32_t material = add_material(state, *prim);
        if (!primitives.empty()) {
            primitives += ',';
        }
        // The target is repeated in each primitive, because glTF wants the same number of targets
        // throughout a mesh.
        primitives += "{\"attributes\":{" + attributes +
                      "},\"indices\":" + std::to_string(indices) +
                      ",\"material\":" + std::to_string(material) + target + "}";
    }
    if (state.mesh_count != 0) {
        state.meshes += ',';
    }
    // One weight for the one target; 0 shows the base shape until something animates it.
    state.meshes += "{\"name\":" + quoted(mesh.name) + ",\"primitives\":[" + primitives + "]" +
                    (target.empty() ? "" : ",\"weights\":[0]") + "}";
    return {state.mesh_count++, !target.empty()};
}

MeshRef export_piece(ExportState& state, const zvm1::MovingParts::Piece& piece,
                     const std::string& name, bool morph) {
    std::string key = piece_key(piece, morph);
    if (const auto found = state.layer.piece_cache.find(key);
        found != state.layer.piece_cache.end()) {
        return found->second;
    }
    scene::Mesh mesh;
    mesh.name = name;
    mesh.vertices = piece.vertices;
    mesh.indices = piece.indices;
    mesh.primitives = piece.primitives;
    // The address is never null; a piece without morph vertices is handled by the size check in
    // export_mesh.
    const MeshRef ref = export_mesh(state, mesh, &piece.morph_vertices, morph);
    // Empty results are cached too. The cache lives in the layer because texture numbers in the
    // key mean something only within one model.
    state.layer.piece_cache.emplace(std::move(key), ref);
    return ref;
}

}  // namespace trov::gltf
