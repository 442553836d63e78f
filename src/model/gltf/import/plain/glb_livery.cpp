/*
 * Groups imported parts by the key of their texture's content, looks each key up in a livery pack
 * and paints the picture found into new copies of the texture. The paint colour moves from the
 * vertices into the texels first, so the picture lies over the paint instead of being tinted by
 * it. Groups hold pointers into the caller's list of parts, which must outlive them and stay
 * unresized. The same grouping serves the listing of replaceable textures, which imports without a
 * pack, so both work from the same keys.
 */
#include "model/gltf/import/plain/glb_livery.h"

#include <cmath>
#include <map>

#include "core/color/rgba.h"
#include "core/maths/vec.h"
#include "model/scene/transform.h"
#include "model/texture/decode/livery.h"
#include "model/texture/pack/pack.h"

namespace trov {
namespace gltf {
namespace {

/// Below this much UV area an untextured part has nothing a livery could be painted on.
constexpr double kNoUvArea = 0.0001;

bool painted(const LiveryPart& part) {
    return part.kind == PartKind::painted;
}

// The first painted part speaks for the group, or the first part when none is painted. The list
// must not be empty; livery_groups adds a part to each group as soon as it creates it.
const LiveryPart& representative(const std::vector<const LiveryPart*>& list) {
    for (const LiveryPart* part : list) {
        if (painted(*part)) {
            return *part;
        }
    }
    return *list.front();
}

// Alpha passes through untouched. A red of 200 with a tint of 0.5 becomes 100.
std::vector<std::uint32_t> tinted(const std::vector<std::uint32_t>& pixels, const Rgb& tint) {
    std::vector<std::uint32_t> out;
    out.reserve(pixels.size());
    for (const std::uint32_t pixel : pixels) {
        const auto channel = [&](int c) {
            return round_channel(static_cast<double>(rgba_channel(pixel, c)) * tint[c]);
        };
        out.push_back(pack_rgba(channel(0), channel(1), channel(2), rgba_alpha(pixel)));
    }
    return out;
}

/// The texture of one part with its paint colour multiplied in and the picture over it; -1 when
/// the picture covers nothing of it.
std::int32_t painted_texture(scene::Model& model, const scene::Texture& base,
                             const std::vector<std::uint32_t>& template_pixels,
                             const texture_pack::Image& picture, const Rgb& colour) {
    scene::Texture texture = base;
    texture.texels = scene::Texels(tinted(base.texels.pixels(), colour));
    zvm1::overlay_livery(texture, picture, {template_pixels.data(), base.width, base.height});
    if (!texture.livery_mask) {
        return -1;
    }
    model.textures.push_back(std::move(texture));
    return static_cast<std::int32_t>(model.textures.size() - 1);
}

void paint_group(scene::Model& model, scene::Mesh& body, const LiveryGroup& group,
                 const texture_pack::Image& picture, const GlbOptions& options) {
    const LiveryPart& lead = representative(group.second);
    // This tint is for the template only. The livery colour counts just when the lead part is
    // painted; otherwise the material's own colour is used, even if another one was applied to the
    // vertices.
    const Rgb tint = painted(lead) && options.livery_colour ? *options.livery_colour : lead.colour;
    // This must be a copy: painted_texture appends to model.textures, which can move the elements
    // and leave a reference dangling.
    const scene::Texture base = model.textures[body.primitives[lead.primitive].texture];
    const std::vector<std::uint32_t> template_pixels = tinted(base.texels.pixels(), tint);
    // Parts with exactly the same applied colour share one new texture. A result of -1 is
    // remembered too, so a picture that covers nothing is not tried again for that colour.
    std::map<Rgb, std::int32_t> by_colour;
    for (const LiveryPart* part : group.second) {
        auto found = by_colour.find(part->applied_colour);
        if (found == by_colour.end()) {
            const std::int32_t index =
                painted_texture(model, base, template_pixels, picture, part->applied_colour);
            found = by_colour.emplace(part->applied_colour, index).first;
        }
        // The part keeps its old texture, and its vertices keep the paint colour that goes with
        // it.
        if (found->second < 0) {
            continue;
        }
        body.primitives[part->primitive].texture = found->second;
        // The new texture already contains the applied colour, so the vertices must give it up.
        // Otherwise a paint value of 0.5 would count twice and show as 0.25.
        for (std::uint32_t v = 0; v < part->vertex_count; ++v) {
            body.vertices[part->first_vertex + v].colour = part->vertex_colours[v];
        }
    }
}

// The normals are summed without being normalised, so the result gives a direction but not a unit
// vector.
GlbLiveryTexture::Triangle triangle_of(const scene::Mesh& mesh, std::uint32_t a, std::uint32_t b,
                                       std::uint32_t c) {
    const scene::Vertex& va = mesh.vertices[a];
    const scene::Vertex& vb = mesh.vertices[b];
    const scene::Vertex& vc = mesh.vertices[c];
    return {va.uv[0],
            va.uv[1],
            vb.uv[0],
            vb.uv[1],
            vc.uv[0],
            vc.uv[1],
            va.normal[0] + vb.normal[0] + vc.normal[0],
            va.normal[1] + vb.normal[1] + vc.normal[1],
            va.normal[2] + vb.normal[2] + vc.normal[2]};
}

/// Twice the triangle's area in UV space.
double uv_area(const GlbLiveryTexture::Triangle& t) {
    // Corners (0,0), (1,0) and (0,1) give 1. The absolute value makes mirrored UVs count like any
    // others instead of cancelling them out.
    return std::abs((static_cast<double>(t.ub) - t.ua) * (static_cast<double>(t.vc) - t.va) -
                    (static_cast<double>(t.uc) - t.ua) * (static_cast<double>(t.vb) - t.va));
}

// Name, size and texels come from the representative part, the triangles from all parts of the
// group. The area is added to, never reset, so the caller must start it at zero.
GlbLiveryTexture entry_of(const scene::Model& model, const scene::Mesh& body,
                          const LiveryGroup& group, double& area) {
    const LiveryPart& lead = representative(group.second);
    const std::int32_t t = body.primitives[lead.primitive].texture;
    const scene::Texture& texture = model.textures[t];
    GlbLiveryTexture out;
    out.key = group.first;
    out.painted = painted(lead);
    out.untextured = t == 0;
    out.name = t != 0 && !texture.name.empty() ? texture.name : lead.material_name;
    out.width = texture.width;
    out.height = texture.height;
    out.texels = tinted(texture.texels.pixels(), lead.applied_colour);
    for (const LiveryPart* part : group.second) {
        const scene::Primitive& prim = body.primitives[part->primitive];
        for (std::uint32_t i = 0; i + 2 < prim.count; i += 3) {
            const std::uint32_t* at = &body.indices[prim.first + i];
            out.triangles.push_back(triangle_of(body, at[0], at[1], at[2]));
            area += uv_area(out.triangles.back());
        }
    }
    return out;
}

}  // namespace

// Two texture indices with the same size and pixels get the same key and end up in one group. The
// search through the groups is linear because their order of first appearance has to be kept.
std::vector<LiveryGroup> livery_groups(const scene::Model& model, const scene::Mesh& mesh,
                                       const std::vector<LiveryPart>& parts) {
    std::vector<LiveryGroup> groups;
    std::map<std::int32_t, std::uint64_t> keys;
    for (const LiveryPart& part : parts) {
        if (!part.has_uv) {
            continue;
        }
        const std::int32_t t = mesh.primitives[part.primitive].texture;
        if (t < 0 || (t == 0 && !painted(part))) {
            continue;
        }
        auto key = keys.find(t);
        // The key is computed from all the pixels, so it is worked out once per texture and not
        // once per part.
        if (key == keys.end()) {
            const scene::Texture& texture = model.textures[t];
            const auto& pixels = texture.texels.pixels();
            key =
                keys.emplace(t, texture_pack::key_of(texture.width, texture.height, pixels.data()))
                    .first;
        }
        auto group = std::ranges::find_if(
            groups, [&](const LiveryGroup& g) { return g.first == key->second; });
        if (group == groups.end()) {
            group = groups.insert(groups.end(), {key->second, {}});
        }
        group->second.push_back(&part);
    }
    return groups;
}

void apply_livery_pack(scene::Model& model, scene::Mesh& body, const std::vector<LiveryPart>& parts,
                       const GlbOptions& options) {
    // All groups are built before the first one is painted, so the keys come from the imported
    // textures and never from painted copies.
    for (const LiveryGroup& group : livery_groups(model, body, parts)) {
        const texture_pack::Pack::Picture picture = options.livery_pack->find(group.first);
        if (picture) {
            paint_group(model, body, group, *picture, options);
        }
    }
}

}  // namespace gltf

std::vector<GlbLiveryTexture> glb_livery_textures(ByteSpan bytes, const std::optional<Rgb>& colour,
                                                  std::uint32_t max_side) {
    GlbOptions options;
    options.body_colour = colour;
    options.max_side = max_side;
    std::vector<LiveryPart> parts;
    // With no pack in the options but a list to fill, load records the parts and paints nothing.
    const scene::Model model = gltf::load(bytes, options, "", &parts);
    const scene::Mesh& body = model.meshes.front();
    std::vector<GlbLiveryTexture> out;
    for (const gltf::LiveryGroup& group : gltf::livery_groups(model, body, parts)) {
        double area = 0;
        GlbLiveryTexture entry = gltf::entry_of(model, body, group, area);
        // A textured entry is kept whatever its UV area. An untextured one whose UVs all sit on
        // one point sums to 0 and is dropped.
        if (!entry.untextured || area > gltf::kNoUvArea) {
            out.push_back(std::move(entry));
        }
    }
    return out;
}

}  // namespace trov
