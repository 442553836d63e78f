/*
 * Builds a primitive's render state for one packet in steps that follow one another.
 * basic_primitive fills in fog, blending, environment colours and lighting, choose_texture adds to
 * that same environment, and finish_flags rewrites the flags for the options and the pass. The
 * primitive carries the state from step to step, while `last_named` in the ModelTextures carries a
 * texture from one packet to later ones, so the order of packets matters. takes_paint stands apart
 * and only looks at a material.
 */
#include "model/builder/packet_primitive.h"

#include "core/color/rgba.h"
#include "model/texture/decode/paint.h"

namespace trov::zvm1 {
namespace {

using namespace scene;

// Brings 128 up to 255, a factor of about 1.99.
constexpr float kBrightScale = 255.0f / 128;

Float3 rgb_of(const Float4& colour) {
    return {colour[0], colour[1], colour[2]};
}

// Material numbers count from 1: number 1 is list[0], and a list of 4 takes 1 to 4. Zero,
// kNoMaterial and numbers past the end give null. The pointer leads into the list and is good only
// as long as the list is unchanged.
const zvm1::Material* material_in(const std::vector<zvm1::Material>& list, const Packet& packet) {
    const std::uint32_t bits = packet.material_bits();
    return bits != 0 && bits != Packet::kNoMaterial && bits <= list.size() ? &list[bits - 1]
                                                                           : nullptr;
}

// A computed paint's variant goes before the plain paint number. With 3 paint sets, paints 0 to 2
// choose a set, while -1 or 3 fall back to the model's own materials.
const std::vector<zvm1::Material>& materials_of_paint(const BuildContext& context) {
    const Options& options = context.options;
    const int paint = options.computed_paint ? options.computed_paint->variant : options.paint;
    const auto& sets = context.model.paint_sets;
    return paint >= 0 && paint < std::ssize(sets) ? sets[paint] : context.model.materials;
}

scene::Material lighting_of(const PacketDraw& source, const BuildContext& context) {
    scene::Material lit;
    lit.enabled = true;
    lit.scale = (source.chunk.flags & Chunk::kBrightLighting) != 0 ? kBrightScale : 1;
    lit.local_viewer = source.chunk.kind() == Chunk::kSheen;
    if (const zvm1::Material* stored = material_in(materials_of_paint(context), source.packet)) {
        lit.ambient = rgb_of(stored->ambient);
        lit.diffuse = rgb_of(stored->diffuse);
        lit.specular = rgb_of(stored->specular);
        lit.shininess = stored->shininess;
        // Emission goes to one field only: lamp_emission for a kPaint material, emission for the
        // others. The field not chosen keeps its default.
        const bool lamp = (stored->flags & zvm1::Material::kPaint) != 0;
        (lamp ? lit.lamp_emission : lit.emission) = rgb_of(stored->emission);
    }
    return lit;
}

/// The first texture of the set that the options' slot names, else of the draw's own set.
std::int32_t inherited_texture(const Draw& draw, const BuildContext& context,
                               ModelTextures& textures) {
    const std::int32_t slot = context.options.texture_slot;
    const auto& table = context.model.texture_table(context.options.params.texture_lod);
    const bool named = slot >= 0 && slot < std::ssize(table);
    // A slot outside the table and a set that yields no texture both end as -1, and so lead to the
    // draw's own set.
    const std::int32_t texture = named ? textures.find(table[slot], 0) : -1;
    return texture >= 0 ? texture : textures.find(draw.texture_set, 0);
}

// Must run after basic_primitive, which assigns the whole environment and would reset the fields
// set here. The alphas are the fourth components of the two environment colours, which rgb_of
// leaves out.
void set_environment_texture(Primitive& primitive, const PacketDraw& source,
                             ModelTextures& textures) {
    const Draw& draw = source.draw;
    primitive.texture = source.packet.names_texture()
                            ? textures.named_by(draw, source.packet, source.decoded)
                            : textures.last_named;
    primitive.environment.kind = static_cast<std::uint8_t>(source.chunk.kind());
    primitive.environment.alpha = {draw.env_c0[3], draw.env_c1[3]};
    primitive.environment.point_set = draw.env_point_set;
    primitive.environment.point = draw.env_point;
}

// Clears kAlphaBlend as it sets kAdd, so that a primitive does not ask for both blends.
std::uint32_t additive(std::uint32_t flags) {
    return (flags & ~kAlphaBlend) | kAdd;
}

std::uint32_t with_frame_blends(std::uint32_t flags, const PacketDraw& source,
                                const Options& options) {
    if (source.uses_destination_alpha(options)) {
        flags = additive(flags) | kNoDepthWrite | kAddByFrameAlpha;
    }
    // Takes back the kUnlit that basic_primitive gives to packets with colours but no normals.
    if (options.destination_alpha && source.chunk.kind() == Chunk::kSheen) {
        flags &= ~kUnlit;
    }
    if (source.uses_recorded_alpha(options)) {
        flags = additive(flags) | kNoDepthWrite;
    }
    if (options.resolve_passes && !source.is_environment() && source.blends(kBlendAdd)) {
        flags = additive(flags);
    }
    return flags;
}

}  // namespace

Primitive basic_primitive(const PacketDraw& source, const BuildContext& context) {
    const Draw& draw = source.draw;
    const DecodedPacket& decoded = source.decoded;
    Primitive primitive;
    if (context.options.fog && draw.fog == 1) {
        const auto channel = [&](int c) { return rgba_channel(draw.fog_colour, c) / 255.0f; };
        primitive.fog = {true, {channel(0), channel(1), channel(2)}};
    }
    if (decoded.prim.abe) {
        primitive.flags =
            draw.alpha == kBlendMultiplyBehind ? kMultiplyBehind | kNoDepthWrite : kAlphaBlend;
    }
    // Normals without colours mean lighting, and colours without normals mean kUnlit. A packet
    // with both or neither gets neither of them here.
    if (source.is_environment()) {
        primitive.flags |= kEnvironmentMap;
        primitive.environment = {
            .rows = true, .c0 = rgb_of(draw.env_c0), .c1 = rgb_of(draw.env_c1)};
    } else if (decoded.has_normals && !decoded.has_colours) {
        primitive.material = lighting_of(source, context);
    } else if (decoded.has_colours && !decoded.has_normals) {
        primitive.flags |= kUnlit;
    }
    return primitive;
}

bool choose_texture(Primitive& primitive, const PacketDraw& source, const BuildContext& context,
                    ModelTextures& textures) {
    const auto& [draw, chunk, packet, decoded, pass] = source;
    const Options& options = context.options;
    if (!decoded.prim.tme || packet.texture_bits() == 0) {
        return true;
    }
    // An environment packet gets a texture only through the options below, even when it has
    // texture coordinates.
    if (!source.is_environment() && decoded.has_uvs) {
        if (textures.is_foreign(draw.texture_set)) {
            return false;
        }
        primitive.texture = packet.names_texture() ? textures.named_by(draw, packet, decoded)
                                                   : inherited_texture(draw, context, textures);
    } else if (source.is_environment() && options.environment_textures &&
               (chunk.kind() == Chunk::kEnvironment2 || chunk.kind() == Chunk::kEnvironment3)) {
        set_environment_texture(primitive, source, textures);
    }
    // Remembered for later environment packets that name no texture. A packet that inherited its
    // texture does not count, nor does a failed lookup, so an earlier name stays in force.
    if (packet.names_texture() && primitive.texture >= 0) {
        textures.last_named = primitive.texture;
    }
    // Comes after the step above, which therefore does not record a texture that is given only
    // here.
    if (options.alpha_masks && source.is_environment() && packet.names_texture()) {
        primitive.texture = textures.named_by(draw, packet, decoded);
    }
    return true;
}

// Looks in the model's own materials and not in those of the chosen paint, so the answer is the
// same for every paint.
bool takes_paint(const PacketDraw& source, const Zvm1& model) {
    const zvm1::Material* material = material_in(model.materials, source.packet);
    return material && (material->flags & zvm1::Material::kPaint) != 0;
}

// Expects the flags of basic_primitive and a settled `alpha_ref`, which decides whether a
// frame-alpha pass keeps its alpha test. The pass comes after the blends because it throws their
// flags away.
void finish_flags(Primitive& primitive, const PacketDraw& source, const Options& options) {
    const Draw& draw = source.draw;
    std::uint32_t flags = primitive.flags;
    if (options.alpha_masks &&
        (source.blends(kBlendAdd) || source.blends(kBlendAddByDestination))) {
        flags = additive(flags) | kNoDepthWrite;
    }
    if ((options.resolve_passes || options.gs_state) && !draw.depth_write) {
        flags |= kNoDepthWrite;
    }
    if ((options.cull_state || options.gs_state) && !draw.cull) {
        flags |= kDoubleSided;
    }
    flags = with_frame_blends(flags, source, options);
    // Only culling and the alpha test survive in the two special passes. A depth-only draw that
    // was kAlphaBlend and kDoubleSided ends as kDoubleSided, kDepthOnly and kUnlit.
    if (source.pass == Pass::frame_alpha) {
        const std::uint32_t kept = kDoubleSided | (primitive.alpha_ref >= 0 ? kAlphaTest : 0);
        flags = (flags & kept) | kFrameAlphaOnly | kNoDepthWrite | kUnlit;
    } else if (source.pass == Pass::depth_only) {
        flags = (flags & (kAlphaTest | kDoubleSided)) | kDepthOnly | kUnlit;
    } else if (options.frame_alpha_draws && (draw.fb_mask & kAlphaMask) == kAlphaMask) {
        flags |= kKeepFrameAlpha;
    }
    // Added last, since the masks of the special passes would remove it.
    primitive.flags = flags | (source.decoded.full_range_colours ? kVertexColor2x : 0);
}

}  // namespace trov::zvm1
