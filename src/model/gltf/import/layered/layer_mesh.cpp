/*
 * Turns glTF triangle primitives into the vertices, indices and draw ranges of a scene mesh.
 * read_mesh hands each primitive to read_primitive, which appends vertices, then indices offset to
 * match them, and last a scene::Primitive covering the new index range with its state, texture and
 * native material. Vertex reuse is tracked in a map that lives for one read_mesh call. The texture
 * and native material maps are members, so what one mesh has entered is found again by the next.
 */
#include <algorithm>
#include <memory>

#include "core/bytes/format_error.h"
#include "core/color/rgba.h"
#include "model/gltf/glb_extensions.h"
#include "model/gltf/import/layered/layer_import.h"
#include "model/gltf/json_reading.h"
#include "model/gltf/render_state.h"

namespace trov::gltf {
namespace {

using Kind = json::Value::Kind;

// glTF's mode number for a plain triangle list, which is also the mode of a primitive that names
// none.
constexpr std::int32_t kTriangles = 4;

// Only the upper end is limited here: 1.5 becomes 1 and so 255, while 0.5 reaches round_channel as
// 127.5.
std::uint8_t colour_byte(float value) {
    return round_channel(std::min(value, 1.0f) * 255.0);
}

std::uint32_t pack(const scene::Float4& c) {
    return pack_rgba(colour_byte(c[0]), colour_byte(c[1]), colour_byte(c[2]), colour_byte(c[3]));
}

// An absent attribute is not an error: the empty result lets each caller fall back to its own
// default.
std::optional<Glb::Accessor> attribute(const Glb& glb, const json::Value& attributes,
                                       std::string_view name) {
    if (!attributes.has(name)) {
        return std::nullopt;
    }
    return glb.accessor(integer_of(attributes[name]));
}

/// Element i as a turned vector, when the accessor has it.
std::optional<scene::Float3> turned_at(const std::optional<Glb::Accessor>& a, std::size_t i) {
    if (!a || i >= a->count) {
        return std::nullopt;
    }
    // Negating x and z is a half turn about the y axis, so (1, 2, 3) becomes (-1, 2, -3). As a
    // rotation about the origin it suits positions, normals and morph offsets alike, and it keeps
    // the triangles' winding.
    return scene::Float3{-*read_float(*a, i, 0), *read_float(*a, i, 1), -*read_float(*a, i, 2)};
}

std::optional<scene::Float2> uv_at(const std::optional<Glb::Accessor>& a, std::size_t i) {
    if (!a || i >= a->count) {
        return std::nullopt;
    }
    return scene::Float2{*read_float(*a, i, 0), *read_float(*a, i, 1)};
}

// Anything but exactly four entries counts as no factor and gives opaque white, which leaves
// vertex colours unchanged.
scene::Float4 factor_of(const json::Value& pbr) {
    const json::Value& factor = pbr["baseColorFactor"];
    if (entry_count(factor) != 4) {
        return {1, 1, 1, 1};
    }
    return {float_of(factor[0]), float_of(factor[1]), float_of(factor[2]), float_of(factor[3])};
}

// The comparison is exact on purpose of sharing: a factor of 0.999 already changes the colours, so
// such a primitive needs vertices of its own.
bool is_white(const scene::Float4& f) {
    return f[0] == 1 && f[1] == 1 && f[2] == 1 && f[3] == 1;
}

// Multiplies the vertex colour by the material's factor, channel by channel, before packing.
// Without a colour for vertex i the factor alone is the colour.
std::uint32_t colour_at(const std::optional<Glb::Accessor>& colour, std::size_t i,
                        const scene::Float4& factor) {
    scene::Float4 c = factor;
    if (colour && i < colour->count) {
        for (std::size_t k = 0; k < 4; ++k) {
            // A colour accessor with three components has no alpha, so 1 stands in and the
            // factor's alpha decides: with a factor alpha of 0.5 the result is 0.5.
            const float component = k < colour->components ? *read_float(*colour, i, k) : 1;
            c[k] = component * factor[k];
        }
    }
    return pack(c);
}

/// The second shape of vertex i: the _KEY1_ attributes, or the first morph target.
struct KeyShape {
    std::optional<Glb::Accessor> position, normal, uv, rgb, alpha;
    std::optional<Glb::Accessor> target_position, target_normal;

    KeyShape(const Glb& glb, const json::Value& primitive) {
        const json::Value& attributes = primitive["attributes"];
        position = attribute(glb, attributes, "_KEY1_POSITION");
        normal = attribute(glb, attributes, "_KEY1_NORMAL");
        uv = attribute(glb, attributes, "_KEY1_TEXCOORD_0");
        rgb = attribute(glb, attributes, "_KEY1_RGB");
        alpha = attribute(glb, attributes, "_KEY1_ALPHA");
        const json::Value& target = primitive["targets"][0];
        // The morph target is consulted only when there is no _KEY1_POSITION. A file that carries
        // both would otherwise have its finished second position displaced once more.
        if (!position && target.kind == Kind::object) {
            target_position = attribute(glb, target, "POSITION");
            target_normal = attribute(glb, target, "NORMAL");
        }
    }

    // Morph targets hold offsets, not finished values, so they are added to the first shape. An
    // empty offset leaves the value as it is.
    static void displace(scene::Float3& v, const std::optional<scene::Float3>& turned) {
        if (turned) {
            v = {v[0] + (*turned)[0], v[1] + (*turned)[1], v[2] + (*turned)[2]};
        }
    }

    // Takes the finished first-shape vertex by value and overwrites what the key provides, so
    // whatever the key lacks stays equal in both shapes. For a position (1, 0, 0) and a target
    // offset of (0, 1, 0) the result is (1, 1, 0).
    scene::Vertex at(scene::Vertex v, std::size_t i) const {
        v.position = turned_at(position, i).value_or(v.position);
        v.normal = turned_at(normal, i).value_or(v.normal);
        v.uv = uv_at(uv, i).value_or(v.uv);
        // Alpha counts only together with rgb and is 1 where it is missing. The key's colour
        // replaces the tinted one as it stands, without the material's factor.
        if (rgb && i < rgb->count) {
            const float a = alpha && i < alpha->count ? *read_float(*alpha, i, 0) : 1;
            v.colour = pack(
                {*read_float(*rgb, i, 0), *read_float(*rgb, i, 1), *read_float(*rgb, i, 2), a});
        }
        displace(v.position, turned_at(target_position, i));
        displace(v.normal, turned_at(target_normal, i));
        return v;
    }
};

// Derives the state from standard glTF material fields, as the fallback when
// gltf_state::read_state returns false. Flags are added to those already set, and an alphaMode
// other than BLEND or MASK adds none.
void plain_state(const json::Value& material, scene::Primitive& prim) {
    const std::string mode = text_of(material["alphaMode"]);
    if (mode == "BLEND") {
        prim.flags |= scene::kAlphaBlend | scene::kNoDepthWrite;
    } else if (mode == "MASK") {
        prim.flags |= scene::kAlphaTest;
        // 0.5 is the cutoff glTF prescribes for a MASK material that gives none.
        prim.alpha_ref = float_of(material["alphaCutoff"], 0.5f);
    }
    if (flag_of(material["doubleSided"])) {
        prim.flags |= scene::kDoubleSided;
    }
    if (material["extensions"].kind == Kind::object &&
        material["extensions"].has("KHR_materials_unlit")) {
        prim.flags |= scene::kUnlit;
    }
}

/// The primitive's vertices, tinted by the material's factor, and its second shape into `key1`
/// where one is asked for.
void add_vertices(const Glb& glb, const json::Value& primitive, const Glb::Accessor& position,
                  const scene::Float4& factor, scene::Mesh& out, std::vector<scene::Vertex>* key1) {
    const json::Value& attributes = primitive["attributes"];
    const auto normal = attribute(glb, attributes, "NORMAL");
    const auto uv = attribute(glb, attributes, "TEXCOORD_0");
    const auto colour = attribute(glb, attributes, "COLOR_0");
    std::optional<KeyShape> key;
    // The key's accessors are looked up once per primitive here, not once per vertex in the loop.
    if (key1) {
        key.emplace(glb, primitive);
    }
    for (std::size_t i = 0; i < position.count; ++i) {
        scene::Vertex v;
        v.position = *turned_at(position, i);
        v.normal = turned_at(normal, i).value_or(scene::Float3{});
        v.uv = uv_at(uv, i).value_or(scene::Float2{});
        v.colour = colour_at(colour, i, factor);
        out.vertices.push_back(v);
        // The key vertex starts from the finished v and is pushed in the same pass, so key1 grows
        // in step with out.vertices and one index fits both.
        if (key) {
            key1->push_back(key->at(v, i));
        }
    }
}

/// The primitive's indices after `base`, or its `count` vertices in their order where it has
/// none. Throws FormatError for an index past its vertices.
void add_indices(const Glb& glb, const json::Value& primitive, std::size_t count,
                 std::uint32_t base, scene::Mesh& out) {
    if (!primitive.has("indices")) {
        for (std::size_t i = 0; i < count; ++i) {
            out.indices.push_back(base + static_cast<std::uint32_t>(i));
        }
        return;
    }
    const Glb::Accessor indices = glb.accessor(integer_of(primitive["indices"]));
    for (std::size_t i = 0; i < indices.count; ++i) {
        const std::uint32_t index = read_index(indices, i);
        // The check uses the primitive's own count, before base is added. With base 100 and count
        // 4, index 3 becomes 103 and index 4 throws; unchecked, it would point at 104, which may
        // belong to another primitive.
        if (index >= count) {
            throw FormatError("glTF: index out of range");
        }
        out.indices.push_back(base + index);
    }
}

}  // namespace

// Finds the place in model.textures for a material's texture slot, or -1 when there is no slot. A
// layer texture with the image's name comes first, then the index stored in the extras, and only
// then is a new texture appended. The answer is remembered per glTF texture, so materials that
// share one do not append it twice.
std::int32_t LayerImport::texture_index(const json::Value& slot, scene::Model& model) {
    if (slot.kind != Kind::object) {
        return -1;
    }
    const std::int32_t k = integer_of(slot["index"]);
    if (const auto found = texture_by_gltf_index_.find(k); found != texture_by_gltf_index_.end()) {
        return found->second;
    }
    const json::Value& texture = entry(document()["textures"], k);
    const std::string image =
        text_of(entry(document()["images"], integer_of(texture["source"], -1))["name"]);
    std::int32_t index = -1;
    const json::Value& copied = texture["extras"]["trov"]["texture"];
    const std::int32_t copied_index = integer_of(copied, -1);
    if (const auto layer = layer_texture_by_image_.find(image);
        !layer_texture_by_image_.empty() && layer != layer_texture_by_image_.end()) {
        index = layer->second;
    } else if (copied_index >= 0 &&
               static_cast<std::size_t>(copied_index) < model.textures.size()) {
        index = copied_index;
    } else {
        // The size before the push is the index the new texture will get.
        index = static_cast<std::int32_t>(model.textures.size());
        model.textures.push_back(gltf_texture(k));
    }
    texture_by_gltf_index_[k] = index;
    return index;
}

// Copies the material's "native" object into native_ at its first use and returns its place there.
// Later primitives with the same material get the same index; -1 means there is nowhere to copy to
// or nothing to copy.
std::int32_t LayerImport::native_index(const json::Value& material, std::int32_t material_index) {
    const json::Value& object = material["extras"]["trov"]["native"];
    if (!native_ || object.kind != Kind::object) {
        return -1;
    }
    const auto found = native_by_material_.find(material_index);
    if (found != native_by_material_.end()) {
        return found->second;
    }
    const auto index = static_cast<std::int32_t>(native_->materials.size());
    native_->materials.push_back(object);
    native_by_material_.emplace(material_index, index);
    return index;
}

// Appends one primitive to out. One that is not a triangle list or has no POSITION is skipped
// before anything is pushed, so surfaces keeps one entry for each primitive added.
void LayerImport::read_primitive(const json::Value& primitive, scene::Mesh& out,
                                 scene::Model& model, std::vector<scene::Vertex>* key1,
                                 std::map<Shared, std::uint32_t>& shared,
                                 std::vector<GlbSurface>* surfaces) {
    const json::Value& mode = primitive["mode"];
    if (primitive.has("mode") && (mode.kind != Kind::number || integer_of(mode) != kTriangles)) {
        return;
    }
    const json::Value& attributes = primitive["attributes"];
    if (!attributes.has("POSITION")) {
        return;
    }
    check_primitive_data(glb_, primitive);
    // -1 marks an absent attribute, so a primitive without normals never shares vertices with one
    // that has them.
    const Shared ids{integer_of(attributes["POSITION"]), integer_of(attributes["NORMAL"], -1),
                     integer_of(attributes["TEXCOORD_0"], -1),
                     integer_of(attributes["COLOR_0"], -1)};
    const std::int32_t material_index = integer_of(primitive["material"], -1);
    const json::Value& material = entry(document()["materials"], material_index);
    const json::Value& pbr = material["pbrMetallicRoughness"];
    const scene::Float4 factor = factor_of(pbr);

    const Glb::Accessor position = glb_.accessor(ids.position);
    const std::size_t count = position.count;
    const bool white = is_white(factor);
    // Taken before add_vertices appends, so that the primitive's index 0 lands on its first new
    // vertex.
    std::uint32_t base = static_cast<std::uint32_t>(out.vertices.size());
    // Untinted primitives over the same accessors share their vertices.
    const auto reused = white ? shared.find(ids) : shared.end();
    if (reused != shared.end()) {
        base = reused->second;
    } else {
        add_vertices(glb_, primitive, position, factor, out, key1);
        // A tint is baked into the vertex colours, so only untinted vertices may be offered for
        // reuse.
        if (white) {
            shared.emplace(ids, base);
        }
    }

    scene::Primitive prim;
    prim.first = static_cast<std::uint32_t>(out.indices.size());
    add_indices(glb_, primitive, count, base, out);
    // The count is what add_indices appended: if the list grew from 36 to 42, first is 36 and
    // count is 6.
    prim.count = static_cast<std::uint32_t>(out.indices.size()) - prim.first;
    if (!gltf_state::read_state(material, prim, nullptr)) {
        plain_state(material, prim);
    }
    prim.native_index = native_index(material, material_index);
    prim.texture = texture_index(pbr["baseColorTexture"], model);
    out.primitives.push_back(prim);
    if (surfaces) {
        surfaces->push_back(surface_of(pbr));
    }
}

GlbSurface LayerImport::surface_of(const json::Value& pbr) const {
    GlbSurface surface;
    surface.roughness = float_of(pbr["roughnessFactor"], 1);
    const json::Value& rough = pbr["metallicRoughnessTexture"];
    const json::Value& set = rough["texCoord"];
    // The vertices carry only TEXCOORD_0, so a roughness texture that asks for another set is left
    // out.
    if (rough.kind == Kind::object && integer_of(set, 0) == 0) {
        auto texture =
            std::make_shared<scene::Texture>(gltf_texture(integer_of(rough["index"], -1)));
        // A texture without pixels is dropped, which leaves the roughness factor alone to describe
        // the surface.
        if (texture->width != 0 && texture->height != 0) {
            surface.roughness_texture = std::move(texture);
        }
    }
    return surface;
}

void LayerImport::read_mesh(const json::Value& mesh, scene::Mesh& out, scene::Model& model,
                            std::vector<scene::Vertex>* key1, std::vector<GlbSurface>* surfaces) {
    // The stored bases are positions in out.vertices, so the map must start empty for each mesh.
    std::map<Shared, std::uint32_t> shared;
    for (const json::Value& primitive : mesh["primitives"].items) {
        read_primitive(primitive, out, model, key1, shared, surfaces);
    }
}

}  // namespace trov::gltf
