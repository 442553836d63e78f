/*
 * Turns a glTF primitive into vertices, indices and a draw record at the end of the body mesh. The
 * data and the room left are checked first, then the material is resolved into a Surface, its
 * texture found or decoded, the vertices placed and the triangles added. One MeshImport serves a
 * whole load, so its meshes, textures and picture cache carry over from primitive to primitive.
 * Reflection copies come last because they read the finished vertices and indices back from the
 * body. An exception leaves earlier primitives in place, so the caller has to discard the meshes.
 */
#include "model/gltf/import/plain/primitive_import.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/bytes/format_error.h"
#include "core/color/rgba.h"
#include "model/gltf/glb_extensions.h"
#include "model/gltf/import/plain/part_kind.h"
#include "model/gltf/import/texture_reading.h"
#include "model/gltf/json_reading.h"
#include "model/gltf/render_state.h"
#include "model/scene/transform.h"
#include "video/png.h"

namespace trov::gltf {
namespace {

using Kind = json::Value::Kind;

// The glTF mode number of a plain triangle list. Strips, fans, lines and points are skipped
// without an error.
constexpr std::int32_t kTriangles = 4;
constexpr std::uint8_t kPaintedReflection = 82;
constexpr std::uint8_t kChromeReflection = 115;
constexpr std::uint8_t kGlassReflection = 140;
constexpr scene::Float3 kReflectionRowScale = {0.8f, 0.8f, 0.8f};
/// Glass whose alpha is below this is drawn blended.
constexpr float kOpaqueGlass = 0.999f;
constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();
/// Two triangles a vertex: the most an ordinary mesh has.
constexpr std::size_t kIndicesPerVertex = 6;

struct Attributes {
    Glb::Accessor position;
    std::optional<Glb::Accessor> normal;
    std::optional<Glb::Accessor> uv;
    std::optional<Glb::Accessor> colour;
};

// An attribute that is not listed gives nullopt, which later code answers with a default: computed
// normals, zero UVs or white.
std::optional<Glb::Accessor> optional_accessor(const Glb& glb, const json::Value& attributes,
                                               std::string_view name) {
    if (!attributes.has(name)) {
        return std::nullopt;
    }
    return glb.accessor(integer_of(attributes[name]));
}

Attributes attributes_of(const Glb& glb, const json::Value& attributes) {
    return {glb.accessor(integer_of(attributes["POSITION"])),
            optional_accessor(glb, attributes, "NORMAL"),
            optional_accessor(glb, attributes, "TEXCOORD_0"),
            optional_accessor(glb, attributes, "COLOR_0")};
}

// The indices count from the primitive's own first vertex; add_triangles shifts them to their
// place in the body. Without an index list the vertices are taken in order, 0, 1, 2 and so on.
std::vector<std::uint32_t> local_indices(const Glb& glb, const json::Value& primitive,
                                         std::size_t vertex_count) {
    std::vector<std::uint32_t> indices;
    if (!primitive.has("indices")) {
        for (std::size_t i = 0; i < vertex_count; ++i) {
            indices.push_back(static_cast<std::uint32_t>(i));
        }
        return indices;
    }
    const Glb::Accessor accessor = glb.accessor(integer_of(primitive["indices"]));
    indices.reserve(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const std::uint32_t index = read_index(accessor, i);
        // Later steps use base + index on the body without another check, so an index equal to the
        // vertex count would already reach past this primitive's vertices.
        if (index >= vertex_count) {
            throw FormatError("glTF: index out of range");
        }
        indices.push_back(index);
    }
    return indices;
}

/// Four numbers (anything else in an entry reads 0), or white when there are not four.
scene::Float4 base_factor(const json::Value& material) {
    const json::Value& factor = material["pbrMetallicRoughness"]["baseColorFactor"];
    if (entry_count(factor) != 4) {
        return {1, 1, 1, 1};
    }
    scene::Float4 out{};
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = float_of(factor[i], 0);
    }
    return out;
}

// Anything but exactly three entries means no glow.
scene::Float3 emissive_of(const json::Value& material) {
    const json::Value& factor = material["emissiveFactor"];
    if (entry_count(factor) != 3) {
        return {};
    }
    return {float_of(factor[0], 0), float_of(factor[1], 0), float_of(factor[2], 0)};
}

// Clamping comes before scaling, so a factor of 1.5 packs as 255 and a negative one as 0.
std::uint8_t colour_byte(float value) {
    return round_channel(std::clamp(value, 0.0f, 1.0f) * 255.0);
}

std::uint32_t pack_colour(const scene::Float4& c) {
    return pack_rgba(colour_byte(c[0]), colour_byte(c[1]), colour_byte(c[2]), colour_byte(c[3]));
}

/// Normals where the file gave none: each triangle adds its area-weighted face normal.
void fill_normals(std::vector<scene::Vertex>& vertices, std::size_t base,
                  const std::vector<std::uint32_t>& local, const std::vector<bool>& missing) {
    // Expects the vertices to be placed already, with a zero normal wherever one is missing, since
    // the faces are added onto what is there.
    for (std::size_t t = 0; t + 2 < local.size(); t += 3) {
        const std::size_t corners[3] = {base + local[t], base + local[t + 1], base + local[t + 2]};
        const Vec3 a = scene::to_vec(vertices[corners[0]].position);
        // The cross product is as long as twice the triangle's area. It is left unnormalised so
        // that large triangles weigh more in the sum.
        const Vec3 face = cross(scene::to_vec(vertices[corners[1]].position) - a,
                                scene::to_vec(vertices[corners[2]].position) - a);
        for (const std::size_t corner : corners) {
            if (missing[corner - base]) {
                vertices[corner].normal =
                    scene::to_array(scene::to_vec(vertices[corner].normal) + face);
            }
        }
    }
    for (std::size_t k = 0; k < missing.size(); ++k) {
        scene::Float3& n = vertices[base + k].normal;
        const Vec3 v = scene::to_vec(n);
        // A vertex used by no triangle, or only by triangles without area, has a zero sum. It
        // keeps the zero normal, as dividing by its length would give NaN.
        if (missing[k] && dot(v, v) > 0) {
            n = scene::to_array(v / length(v));
        }
    }
}

// Covers the upper 3 x 3 part of a column-major matrix, so translation plays no role. A scale of
// -1, 1, 1 gives -1: a negative result means that the placement mirrors.
float determinant3(const scene::Matrix& m) {
    return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
           m[8] * (m[1] * m[6] - m[5] * m[2]);
}

/// Everything the primitive's material decides.
struct Surface {
    // Borrowed from the parsed JSON, so a Surface must not outlive the Glb it came from.
    const json::Value* material = nullptr;
    PartKind kind = PartKind::other;
    std::string name;
    // What is multiplied into the vertex colours. It can hold the caller's body colour, while
    // own_colour keeps what the file said.
    scene::Float4 factor{1, 1, 1, 1};
    Rgb own_colour{};
    // True when the material brought its own render state; apply_plain_state is then skipped.
    bool trov = false;
    float texel_scale = 1;
    bool blend = false;
    bool alpha_test = false;
};

// Besides returning the surface, this lets read_state fill in prim, so prim must be fresh and must
// not be reset afterwards.
Surface surface_of(const json::Value& material, const GlbOptions& options, scene::Primitive& prim) {
    Surface s;
    s.material = &material;
    s.name = text_of(material["name"]);
    s.kind = part_kind(s.name);
    s.factor = base_factor(material);
    s.own_colour = {s.factor[0], s.factor[1], s.factor[2]};
    if (s.kind == PartKind::painted && options.body_colour) {
        const Rgb& paint = *options.body_colour;
        // Only red, green and blue are replaced. The material's alpha stays, so a half transparent
        // painted part remains so.
        s.factor = {paint[0], paint[1], paint[2], s.factor[3]};
    }
    s.trov = gltf_state::read_state(material, prim, &s.texel_scale);
    const std::string mode = text_of(material["alphaMode"]);
    // Plain glass with an alpha of 0.5 is blended even if the file calls it opaque. A material
    // with its own state is blended here only when its mode says so.
    s.blend =
        mode == "BLEND" || (!s.trov && s.kind == PartKind::glass && s.factor[3] < kOpaqueGlass);
    // Has to follow read_state, which sets the flag read here. For plain materials blending wins:
    // masked glass with an alpha of 0.5 is blended and not alpha tested.
    s.alpha_test = s.trov ? prim.has(scene::kAlphaTest) : mode == "MASK" && !s.blend;
    return s;
}

// For materials without their own state only, as it replaces the whole lighting material. Flags
// are added one by one and none is cleared.
void apply_plain_state(const Surface& s, scene::Primitive& prim) {
    const json::Value& material = *s.material;
    if (s.blend) {
        // Blended surfaces leave the depth buffer alone, so they do not hide what is drawn behind
        // them later.
        prim.flags |= scene::kAlphaBlend | scene::kNoDepthWrite;
    }
    if (s.alpha_test) {
        prim.flags |= scene::kAlphaTest;
        prim.alpha_ref = std::clamp(float_of(material["alphaCutoff"], 0.5f), 0.0f, 1.0f);
    }
    if (flag_of(material["doubleSided"])) {
        prim.flags |= scene::kDoubleSided;
    }
    const json::Value& pbr = material["pbrMetallicRoughness"];
    // Missing factors read as 1, the defaults of glTF, which lead to the dullest highlight in
    // plain_lighting.
    const PlainSurface plain{emissive_of(material), float_of(pbr["metallicFactor"], 1),
                             float_of(pbr["roughnessFactor"], 1)};
    prim.material = plain_lighting(s.kind, plain);
    prim.flags |= kind_flags(s.kind);
    if (material["extensions"].has("KHR_materials_unlit")) {
        prim.flags |= scene::kUnlit;
    }
}

bool reflects(PartKind kind) {
    return kind == PartKind::painted || kind == PartKind::glass || kind == PartKind::chrome;
}

// The default stands for glass: add_primitive asks reflects first, so no other kind gets this far.
std::uint8_t reflection_grey(PartKind kind) {
    switch (kind) {
    case PartKind::painted:
        return kPaintedReflection;
    case PartKind::chrome:
        return kChromeReflection;
    default:
        return kGlassReflection;
    }
}

/// The colour of vertex k: COLOR_0 times the factor, or the factor alone.
struct VertexColours {
    std::uint32_t shown = 0;
    std::uint32_t own = 0;  ///< COLOR_0 alone, with the shown alpha.
};

// A colour of 0.5 with a factor of 0.5 gives 0.25 shown and 0.5 own. With three components the
// alpha of COLOR_0 counts as 1, so the shown alpha is the factor's.
VertexColours colours_at(const std::optional<Glb::Accessor>& colour, std::size_t k,
                         const scene::Float4& factor) {
    scene::Float4 shown = factor;
    scene::Float4 own = {1, 1, 1, 1};
    if (colour && read_float(*colour, k, 0)) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (c < colour->components) {
                own[c] = *read_float(*colour, k, c);
                shown[c] = own[c] * factor[c];
            }
        }
    }
    const std::uint32_t packed = pack_colour(shown);
    // The livery code moves only red, green and blue into the texture. The material's alpha must
    // therefore stay in the vertex, or a repainted part would lose its transparency.
    return {packed, with_alpha(pack_colour(own), rgba_alpha(packed))};
}

// A component that cannot be read counts as 0.
Vec3 vector_at(const Glb::Accessor& accessor, std::size_t k) {
    return {read_float(accessor, k, 0).value_or(0), read_float(accessor, k, 1).value_or(0),
            read_float(accessor, k, 2).value_or(0)};
}

// Half a turn about the y axis. As a pure rotation it keeps the winding, so only the world matrix
// decides whether triangles must be flipped.
scene::Float3 turned(Vec3 v) {
    return {-v.x, v.y, -v.z};
}

/// Vertex k placed by `world` and turned into the game's axes, with its normal and texture
/// coordinates; `has_normal` tells whether the file gave it a normal. Its colour is left to the
/// caller.
scene::Vertex placed_vertex(const Attributes& attributes, std::size_t k, const scene::Matrix& world,
                            bool& has_normal) {
    scene::Vertex vertex;
    vertex.position = turned(scene::transform_point(world, vector_at(attributes.position, k)));
    vertex.normal = {};
    if (attributes.normal && read_float(*attributes.normal, k, 0)) {
        const Vec3 n = scene::transform_direction(world, vector_at(*attributes.normal, k));
        // Set before the length is tested, so a zero normal given by the file stays zero and
        // fill_normals leaves it alone.
        has_normal = true;
        // The world matrix may scale, so the normal is brought back to unit length; the test
        // avoids dividing by zero.
        if (dot(n, n) > 0) {
            vertex.normal = turned(n / length(n));
        }
    }
    if (attributes.uv && read_float(*attributes.uv, k, 0)) {
        vertex.uv = {*read_float(*attributes.uv, k, 0), *read_float(*attributes.uv, k, 1)};
    } else {
        vertex.uv = {0, 0};
    }
    return vertex;
}

/// The primitive's triangles after the vertices from `base`, wound the other way round where
/// the placement mirrors them.
void add_triangles(scene::Mesh& body, std::uint32_t base, const std::vector<std::uint32_t>& local,
                   bool mirrored) {
    // One or two indices left over at the end are dropped: 7 indices make two triangles. A
    // mirrored triangle 0, 1, 2 is stored as 0, 2, 1, since mirroring would otherwise turn its
    // front into its back.
    for (std::size_t t = 0; t + 2 < local.size(); t += 3) {
        body.indices.push_back(base + local[t]);
        body.indices.push_back(base + local[t + (mirrored ? 2 : 1)]);
        body.indices.push_back(base + local[t + (mirrored ? 1 : 2)]);
    }
}

/// The livery record of the primitive: where it lies and what its material was.
LiveryPart livery_part(LiveryPart record, std::size_t primitive, std::uint32_t base,
                       std::size_t vertex_count, const Surface& surface,
                       const Attributes& attributes) {
    // The record arrives with its vertex colours already collected, and the rest is filled in
    // around them. The two colours differ when a body colour replaced the material's own; the
    // livery code needs the applied one to know what the vertices contain.
    record.primitive = primitive;
    record.first_vertex = base;
    record.vertex_count = static_cast<std::uint32_t>(vertex_count);
    record.kind = surface.kind;
    record.material_name = surface.name;
    record.colour = surface.own_colour;
    record.applied_colour = {surface.factor[0], surface.factor[1], surface.factor[2]};
    record.has_uv = attributes.uv.has_value();
    return record;
}

}  // namespace

// Counts what both meshes hold already. With a limit of 1000 and 900 vertices held, 100 more pass
// and 101 throw.
void MeshImport::check_room(std::size_t vertices, std::size_t indices) const {
    const std::size_t limit = options.max_vertices;
    const std::size_t held = body.vertices.size() + env.vertices.size();
    // The product is capped at the largest size, because the default limit would overflow when
    // multiplied by 6.
    const std::size_t index_limit =
        limit > kUnbounded / kIndicesPerVertex ? kUnbounded : limit * kIndicesPerVertex;
    const std::size_t indices_held = body.indices.size() + env.indices.size();
    // Comparing with the room left avoids a sum that could wrap around, and the min keeps the
    // subtraction from going below zero when more than the limit is held.
    if (vertices > limit - std::min(held, limit) ||
        indices > index_limit - std::min(indices_held, index_limit)) {
        throw GlbTooLarge("glTF: more than " + std::to_string(limit) + " vertices");
    }
}

void MeshImport::add_primitive(const json::Value& primitive, const scene::Matrix& world) {
    if (primitive.has("mode") && integer_of(primitive["mode"]) != kTriangles) {
        return;
    }
    const json::Value& attribute_list = primitive["attributes"];
    if (attribute_list.kind != Kind::object || !attribute_list.has("POSITION")) {
        return;
    }
    check_primitive_data(glb, primitive);
    const Attributes attributes = attributes_of(glb, attribute_list);
    const std::size_t vertex_count = attributes.position.count;
    // Checked once before the indices are read, so that a huge vertex count is refused before a
    // list of that length is built, and again below once the number of indices is known.
    check_room(vertex_count, 0);
    const std::vector<std::uint32_t> local = local_indices(glb, primitive, vertex_count);
    check_room(vertex_count, local.size());

    const json::Value& material =
        entry(glb.json["materials"], integer_of(primitive["material"], -1));
    scene::Primitive prim;
    const Surface surface = surface_of(material, options, prim);
    const std::int32_t texture = texture_for(material, surface.trov, surface.texel_scale);
    if (!surface.trov) {
        apply_plain_state(surface, prim);
    }

    // Taken before any vertex is added. The indices, the computed normals, the livery record and
    // the reflection copy all count from here.
    const auto base = static_cast<std::uint32_t>(body.vertices.size());
    LiveryPart record;
    std::vector<bool> missing_normal(vertex_count, true);
    for (std::size_t k = 0; k < vertex_count; ++k) {
        bool has_normal = false;
        scene::Vertex vertex = placed_vertex(attributes, k, world, has_normal);
        missing_normal[k] = !has_normal;
        const VertexColours colours = colours_at(attributes.colour, k, surface.factor);
        vertex.colour = colours.shown;
        // The second set of colours is kept only for a caller that wants livery records; otherwise
        // it would be memory spent for nothing.
        if (parts) {
            record.vertex_colours.push_back(colours.own);
        }
        body.vertices.push_back(vertex);
    }
    // Runs after the loop because a triangle may use any of the primitive's vertices, and all of
    // them must be in place.
    fill_normals(body.vertices, base, local, missing_normal);

    prim.first = static_cast<std::uint32_t>(body.indices.size());
    add_triangles(body, base, local, determinant3(world) < 0);
    prim.count = static_cast<std::uint32_t>(body.indices.size()) - prim.first;
    prim.texture = texture;
    // With fewer than three indices there is no triangle, so neither a draw record nor a livery
    // record is made.
    if (prim.count == 0) {
        return;
    }
    body.primitives.push_back(prim);

    if (parts) {
        parts->push_back(livery_part(std::move(record), body.primitives.size() - 1, base,
                                     vertex_count, surface, attributes));
    }
    // Alpha-tested parts are left out: the reflection copy has no texture, so it would also cover
    // the holes that the test cuts.
    if (options.environment_layer && !file_has_reflections && reflects(surface.kind) &&
        !surface.alpha_test) {
        add_reflection(body.primitives.back(), base, surface.kind);
    }
}

// Returns an index into model.textures, with 0, the white texture, wherever there is no picture to
// use. Only PNG pictures stored in a buffer view are decoded.
std::int32_t MeshImport::texture_for(const json::Value& material, bool trov, float texel_scale) {
    const json::Value& slot = material["pbrMetallicRoughness"]["baseColorTexture"];
    if (slot.kind != Kind::object) {
        return 0;
    }
    const std::int32_t t = integer_of(slot["index"]);
    const json::Value& gltf_texture = entry(glb.json["textures"], t);
    const json::Value& source = gltf_texture["source"];
    if (integer_of(source, -1) < 0) {
        return 0;
    }
    const std::int32_t image_index = integer_of(source);
    // Plain materials share a texture per image. Those with their own state also take the sampler,
    // which belongs to the glTF texture, so that index joins the key: textures 3 and 5 over image
    // 2 give (2, 3) and (2, 5), but (2, -1) for plain use.
    const auto key = std::make_pair(image_index, trov ? t : -1);
    if (const auto found = textures.find(key); found != textures.end()) {
        return found->second;
    }
    const json::Value& image = entry(glb.json["images"], image_index);
    const std::string mime = text_of(image["mimeType"]);
    // Stays 0 for a picture of another type or one outside the buffer views, and that answer is
    // cached like a decoded one.
    std::int32_t index = 0;
    if (image.kind == Kind::object && image.has("bufferView") &&
        (mime.empty() || mime == "image/png")) {
        const auto picture =
            video::decode_png(glb.view(integer_of(image["bufferView"])), options.max_side);
        scene::Texture texture;
        texture.name = text_of(image["name"]);
        texture.width = picture.width;
        texture.height = picture.height;
        texture.texels = scene::Texels(picture.pixels);
        if (trov) {
            read_sampler(entry(glb.json["samplers"], integer_of(gltf_texture["sampler"], -1)),
                         texture);
            unscale(texture, texel_scale);
        }
        // The size before the push is the index the new texture will have.
        index = static_cast<std::int32_t>(model.textures.size());
        model.textures.push_back(std::move(texture));
    }
    textures.emplace(key, index);
    return index;
}

// Must run directly after the primitive was added, because it takes everything from base to the
// end of the body's vertices as belonging to it. Only env grows here, so the reference to the
// body's primitive stays valid.
void MeshImport::add_reflection(const scene::Primitive& source, std::uint32_t base, PartKind kind) {
    const auto first_copy = static_cast<std::uint32_t>(env.vertices.size());
    const std::uint8_t grey = reflection_grey(kind);
    const auto end = static_cast<std::uint32_t>(body.vertices.size());
    for (std::uint32_t v = base; v < end; ++v) {
        scene::Vertex copy = body.vertices[v];
        // Position, normal and UV are kept; the grey replaces paint and vertex colour and sets how
        // strong the reflection is.
        copy.colour = pack_rgba(grey, grey, grey, 255);
        env.vertices.push_back(copy);
    }
    scene::Primitive prim;
    prim.first = static_cast<std::uint32_t>(env.indices.size());
    for (std::uint32_t i = 0; i < source.count; ++i) {
        // Moves the index from the body's numbering to the copy's: with base 100 and first_copy
        // 40, 105 becomes 45. Body indices of this primitive are never below base, so the
        // subtraction cannot wrap.
        env.indices.push_back(body.indices[source.first + i] - base + first_copy);
    }
    prim.count = source.count;
    prim.texture = -1;
    // Set from scratch instead of inherited from the source. The copy is added onto the body
    // already drawn in the same place, so it needs no lighting and must not write depth.
    prim.flags = scene::kAdd | scene::kEnvironmentMap | scene::kUnlit | scene::kNoDepthWrite;
    if (kind == PartKind::glass) {
        prim.flags |= scene::kGlass;
    }
    prim.environment.rows = true;
    prim.environment.c0 = {1, 1, 1};
    prim.environment.c1 = kReflectionRowScale;
    prim.material.enabled = false;
    env.primitives.push_back(prim);
}

}  // namespace trov::gltf
