/*
 * Recognises and loads rims from a wheel container or a binary glTF, either of which may be
 * wrapped in headers that ask for a new shape. Loading peels the wrappers off one by one, loads
 * the plain rim inside, and applies the shapes on the way back, innermost first. Reshaping moves
 * vertices by their distance from the axle and leaves the outermost radius as it is. Malformed
 * containers and wrappers end in a FormatError.
 */
#include "model/car/wheel/wheel_file.h"

#include <algorithm>
#include <cmath>

#include "model/builder/build_cache.h"
#include "model/builder/build_model.h"
#include "model/gltf/import/plain/glb_import.h"
#include "model/scene/transform.h"

namespace trov {
namespace {

// Byte offsets of words in the wheel container's header.
constexpr std::size_t kEndField = 12;
constexpr std::size_t kValueField = 16;
constexpr std::size_t kModelField = 28;
constexpr std::size_t kHeaderSize = 32;

constexpr std::size_t kGlbHeaderSize = 12;
/// The largest picture side of a glTF rim.
constexpr std::uint32_t kGltfRimSide = 8192;
constexpr std::size_t kShapedHeaderSize = 20;
// Wrappers that change the shape may be nested this deep; one more is refused, which bounds the
// recursion.
constexpr int kMostShapes = 4;
constexpr const char* kBadShape = "rim shape out of range";

/// Where the lip begins, as a share of the radius.
constexpr float kLipStart = 0.85f;

float radius_of(const scene::Vertex& vertex) {
    return length(Vec2{vertex.position[1], vertex.position[2]});
}

// Maps the radius in two straight pieces that meet at the lip, so axle and rim edge stay put. With
// outer 1 and lip 2 the lip moves from 0.85 to 0.7: radius 0.425 becomes 0.35, and 0.925 becomes
// 0.85.
void reshape(scene::Vertex& vertex, const RimShape& shape, float outer) {
    const float old_lip = kLipStart * outer;
    const float wanted_lip = outer - shape.lip * (outer - old_lip);
    // A very wide lip would begin beyond the axle, at a negative radius, so it stops at 0.
    const float lip = std::max(wanted_lip, 0.0f);
    const float from = radius_of(vertex);
    const float to = from <= old_lip ? lip / old_lip * from
                                     : lip + (outer - lip) * (from - old_lip) / (outer - old_lip);
    auto& [x, y, z] = vertex.position;
    // A vertex on the axle has no direction to move in, and dividing by its radius would fail.
    if (from > 0) {
        y *= to / from;
        z *= to / from;
    }
    // 1 at the axle, falling to 0 at the lip, so the dish moves the centre most and the lip not at
    // all. A positive dish pushes toward +x, away from the outer face.
    const float sunk = wanted_lip > 0 ? std::max(1 - to / wanted_lip, 0.0f) : 0;
    x = x * shape.depth + sunk * shape.dish;
    // Stretching along x tilts normals the opposite way, hence the division, after which the
    // length must be restored.
    vertex.normal[0] /= shape.depth;
    vertex.normal = scene::to_array(normalize(scene::to_vec(vertex.normal)));
}

/// A mod's rim made in a 3D tool, lit like the disc's wheels.
scene::Model load_gltf_rim(ByteSpan bytes, const zvm1::Options& options, const std::string& name) {
    GlbOptions glb;
    glb.max_side = kGltfRimSide;
    glb.environment_layer = options.environment_maps;
    scene::Model model = load_glb(bytes, glb, name);
    for (scene::Mesh& mesh : model.meshes) {
        mesh.name = name;
    }
    return model;
}

scene::Model load_plain_rim(ByteSpan bytes, const zvm1::Options& options, const std::string& name) {
    // Tested first, because the container parser throws on a glTF.
    if (is_glb_rim(bytes)) {
        return load_gltf_rim(bytes, options, name);
    }
    const ByteSpan stored = WheelFile::parse(bytes).model;
    if (!options.cache) {
        return zvm1::decode_zvm1(stored, options, name);
    }
    // Wrapped in a function so that the cache can call it when it needs the model built.
    const auto build = [&] { return build_model(options.cache->model(stored), options, name); };
    scene::Model model =
        options.cache->wheel(stored, options.params.lod, options.environment_maps, build);
    // The cache is not told the name in its lookup, so the result gets this caller's name here.
    model.name = name;
    return model;
}

scene::Model load_rim(ByteSpan bytes, const zvm1::Options& options, const std::string& name,
                      int shapes_left) {
    RimShape shape;
    const ByteSpan inner = unwrap_rim(bytes, &shape);
    // Bytes without a wrapper also give the default shape. It ends the unwrapping, so what remains
    // must be a plain rim.
    if (shape == RimShape{}) {
        return load_plain_rim(inner, options, name);
    }
    if (shapes_left == 0) {
        throw FormatError(kBadShape);
    }
    scene::Model model = load_rim(inner, options, name, shapes_left - 1);
    apply_rim_shape(model, shape);
    return model;
}

}  // namespace

bool WheelFile::is_wheel(ByteSpan bytes) {
    // The size test covers the whole header, so parse can read its fields without further checks.
    return bytes.size() >= kHeaderSize && has_magic(bytes, "ZVTW");
}

WheelFile WheelFile::parse(ByteSpan bytes) {
    if (!is_wheel(bytes)) {
        throw FormatError("not a ZVTW wheel model");
    }
    // The stored end may exceed the bytes at hand and is then cut: end 500 in 400 bytes with
    // offset 32 gives a model of 368. The test below also refuses an empty model and keeps the
    // subtraction from wrapping around.
    const std::size_t end = std::min<std::size_t>(bytes.size(), read_u32(bytes, kEndField));
    const std::size_t offset = read_u32(bytes, kModelField);
    if (end <= offset) {
        throw FormatError("ZVTW model offset out of range");
    }
    return {read_u32(bytes, kValueField), slice(bytes, offset, end - offset)};
}

bool is_glb_rim(ByteSpan bytes) {
    return bytes.size() >= kGlbHeaderSize && has_magic(bytes, "glTF");
}

bool is_shaped_rim(ByteSpan bytes) {
    return bytes.size() >= kShapedHeaderSize && has_magic(bytes, kShapedRimMagic);
}

bool is_rim(ByteSpan bytes) {
    // Looks at sizes and magic only, so loading can still throw for bytes accepted here.
    const ByteSpan inner = rim_inside(bytes);
    return WheelFile::is_wheel(inner) || is_glb_rim(inner);
}

ByteSpan rim_inside(ByteSpan bytes) {
    return is_shaped_rim(bytes) ? slice(bytes, kShapedHeaderSize) : bytes;
}

ByteSpan unwrap_rim(ByteSpan bytes, RimShape* shape) {
    const std::size_t magic_size = kShapedRimMagic.size();
    RimShape stored;
    if (is_shaped_rim(bytes)) {
        stored = read_le<RimShape>(bytes, magic_size);
    } else if (bytes.size() >= magic_size &&
               has_magic(bytes, kShapedRimMagic.substr(0, magic_size - 1))) {
        // The magic's last character is left out of the comparison. A header that is cut short, or
        // that differs only there, is thus refused instead of passing for a bare rim.
        throw FormatError("reshaped rim too short");
    }
    if (!valid_rim_shape(stored)) {
        throw FormatError(kBadShape);
    }
    // Written only after the checks, so a throw leaves the caller's shape untouched.
    if (shape) {
        *shape = stored;
    }
    return rim_inside(bytes);
}

void apply_rim_shape(scene::Model& model, const RimShape& shape) {
    // Taken over all meshes, so that they share one lip and still fit together afterwards.
    float outer = 0;
    for (const scene::Mesh& mesh : model.meshes) {
        for (const scene::Vertex& vertex : mesh.vertices) {
            outer = std::max(outer, radius_of(vertex));
        }
    }
    // An outer radius of 0 means no vertices, or none off the axle, and reshape would divide by
    // it.
    if (shape == RimShape{} || outer <= 0) {
        return;
    }
    for (scene::Mesh& mesh : model.meshes) {
        for (scene::Vertex& vertex : mesh.vertices) {
            reshape(vertex, shape, outer);
        }
    }
    // The vertices have moved, so bounds computed before no longer hold.
    model.compute_bounds();
}

scene::Model load_wheel_model(ByteSpan bytes, const zvm1::Options& options,
                              const std::string& name) {
    return load_rim(bytes, options, name, kMostShapes);
}

}  // namespace trov
