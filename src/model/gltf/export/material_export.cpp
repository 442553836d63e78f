/*
 * Turns a primitive's render state into a glTF material and returns its index. add_material picks
 * the texture, builds the material's JSON without a name, and looks that text up so that equal
 * materials are shared across the whole file; only a new one is named and appended. Brightened
 * texture copies are remembered per layer, whereas used textures, name counts and extension flags
 * belong to the file. The layer's own textures must already have been added.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/color/rgba.h"
#include "model/gltf/export/export_state.h"
#include "model/gltf/json_text.h"
#include "model/gltf/render_state.h"

namespace trov::gltf {
namespace {

/// A vertexColor2x texture is drawn at double brightness; its copy for other tools is too.
constexpr std::uint8_t kHalfBright = 128;

bool any_nonzero(const scene::Float3& v) {
    return v[0] != 0 || v[1] != 0 || v[2] != 0;
}

bool env_mapped(const scene::Primitive& prim) {
    return prim.has(scene::kEnvironmentMap) || prim.environment.kind != 0;
}

// A copy is made only if no colour channel of any pixel exceeds 128, since brightening would clip
// it. One pixel with a channel at 129 rules out the whole texture; alpha is not looked at.
bool qualifies_for_copy(const scene::Texture& texture) {
    if (is_empty_texture(texture)) {
        return false;
    }
    return std::ranges::all_of(texture.texels.pixels(), [](std::uint32_t pixel) {
        return rgba_channel(pixel, 0) <= kHalfBright && rgba_channel(pixel, 1) <= kHalfBright &&
               rgba_channel(pixel, 2) <= kHalfBright;
    });
}

// Alpha passes through unscaled, so cut-outs and blending look the same with the copy.
std::uint32_t brightened(std::uint32_t pixel) {
    const auto channel = [&](int c) {
        return round_channel(static_cast<float>(rgba_channel(pixel, c)) * gltf_state::kTexelScale);
    };
    return pack_rgba(channel(0), channel(1), channel(2), rgba_alpha(pixel));
}

/// The glTF texture of a brightened copy of model texture t, or -1 when it cannot have one.
std::int32_t seen_copy(ExportState& state, std::int32_t t) {
    // Refusals are stored as -1 too, so the pixels of each texture are scanned at most once per
    // layer.
    if (const auto found = state.layer.seen_copies.find(t);
        found != state.layer.seen_copies.end()) {
        return found->second;
    }
    const scene::Texture& texture = state.model().textures[t];
    std::int32_t copy = -1;
    if (qualifies_for_copy(texture)) {
        std::vector<std::uint32_t> pixels = texture.texels.pixels();
        for (std::uint32_t& pixel : pixels) {
            pixel = brightened(pixel);
        }
        // Records t as the model's own texture index, not the glTF one, which ties the copy to its
        // source.
        const std::string extra = ",\"extras\":{\"trov\":{\"texture\":" + std::to_string(t) +
                                  ",\"texelScale\":" + number(gltf_state::kTexelScale) + "}}";
        copy = add_texture(state, texture, &pixels, extra);
        // Has to be read straight after add_texture, because the next texture added replaces it.
        state.layer.seen_names[t] = state.current_image_name;
    }
    state.layer.seen_copies.emplace(t, copy);
    return copy;
}

// Converts a specular power into glTF roughness. Shininess 30 gives 2 / 32 = 0.0625, whose fourth
// root is 0.5. The negated comparison also sends NaN to fully rough.
float roughness_of(const scene::Material& m) {
    if (!m.enabled || !(m.shininess > 0)) {
        return 1;
    }
    return static_cast<float>(std::pow(2.0 / (static_cast<double>(m.shininess) + 2), 0.25));
}

// glTF allows one alpha mode per material, so blending wins over the alpha test. It has no
// additive mode either, so kAdd becomes BLEND as well.
std::string blend_text(const scene::Primitive& prim) {
    if (prim.has(scene::kAlphaBlend) || prim.has(scene::kAdd)) {
        return ",\"alphaMode\":\"BLEND\"";
    }
    if (!prim.has(scene::kAlphaTest)) {
        return "";
    }
    std::string out = ",\"alphaMode\":\"MASK\"";
    // Without a cutoff, readers use the glTF default of 0.5.
    if (prim.alpha_ref >= 0) {
        out += ",\"alphaCutoff\":" + number(prim.alpha_ref);
    }
    return out;
}

std::string extensions_text(ExportState& state, const scene::Primitive& prim) {
    std::string out;
    if (prim.has(scene::kUnlit)) {
        out = "\"KHR_materials_unlit\":{}";
        state.unlit_used = true;
    }
    const scene::Material& m = prim.material;
    if (m.enabled && any_nonzero(m.specular)) {
        // Negative values are raised to 0, the lowest the extension accepts; values above 1 are
        // allowed and stay.
        const float colour[3] = {std::max(m.specular[0], 0.0f), std::max(m.specular[1], 0.0f),
                                 std::max(m.specular[2], 0.0f)};
        out += std::string(out.empty() ? "" : ",") +
               "\"KHR_materials_specular\":{\"specularColorFactor\":" + list(colour, 3) + "}";
        state.specular_used = true;
    }
    return out.empty() ? "" : ",\"extensions\":{" + out + "}";
}

std::string extras_text(const ExportState& state, const scene::Primitive& prim, bool texel_scale) {
    std::string extras = gltf_state::state_extras(prim, texel_scale);
    const course::NativeJson* native = state.layer.layer->native_json;
    if (native && prim.native_index >= 0 &&
        static_cast<std::size_t>(prim.native_index) < native->packets.size()) {
        // Slips the native text in before the last two characters. This relies on state_extras
        // ending in the two braces that close "trov" and "extras", with at least one key before
        // them for the comma to follow.
        extras.insert(extras.size() - 2, ",\"native\":" + native->packets[prim.native_index]);
    }
    return ",\"extras\":" + extras;
}

// The first matching test decides, so the order is the rule: special passes come before sheen and
// environment, and those before the wheel names. A wheel's depth pass is still called "depthpass".
std::string base_word(const ExportState& state, const scene::Primitive& prim) {
    const scene::Material& m = prim.material;
    if (prim.has(scene::kFrameAlphaOnly)) {
        return "framealpha";
    }
    if (prim.has(scene::kDepthOnly)) {
        return "depthpass";
    }
    if (prim.has(scene::kMultiplyBehind)) {
        return "multiply";
    }
    if (m.enabled && m.local_viewer) {
        return "sheen";
    }
    if (env_mapped(prim)) {
        return "env";
    }
    // Alpha-tested primitives count as blended here, so on a wheel they are "mat" and not
    // "chrome".
    const bool blended = prim.flags & (scene::kAlphaBlend | scene::kAdd | scene::kAlphaTest);
    if (state.options.wheel) {
        return state.layer.wheel_environment && !blended ? "chrome" : "mat";
    }
    if (prim.has(scene::kPaint)) {
        return "paint";
    }
    if (m.enabled) {
        if (std::ranges::max(m.lamp_emission) > 0) {
            return "brake";
        }
        if (std::ranges::max(m.emission) > 0.5f) {
            return "lamp";
        }
        if (prim.has(scene::kAlphaBlend) && !prim.has(scene::kUnlit)) {
            return "glass";
        }
    }
    return "mat";
}

std::string material_name(ExportState& state, const scene::Primitive& prim, std::int32_t texture) {
    std::string name = base_word(state, prim);
    name += texture >= 0 ? "_tex" + std::to_string(texture) : "_plain";
    if (prim.has(scene::kAlphaBlend) || prim.has(scene::kAdd)) {
        name += "_blend";
    } else if (prim.has(scene::kAlphaTest)) {
        name += "_cutout";
    }
    if (prim.has(scene::kDoubleSided)) {
        name += "_2s";
    }
    // The counter runs over the whole file. The first "glass_tex4_blend" keeps its name and the
    // next becomes "glass_tex4_blend_2".
    const std::int32_t uses = state.material_name_uses[name]++;
    return uses == 0 ? name : name + "_" + std::to_string(uses + 1);
}

}  // namespace

std::int32_t add_material(ExportState& state, const scene::Primitive& prim) {
    const std::int32_t t = prim.texture;
    std::int32_t texture = -1;
    bool texel_scale = false;
    // A negative or out-of-range texture index leaves the material untextured.
    if (t >= 0 && static_cast<std::size_t>(t) < state.model().textures.size()) {
        const std::int32_t copy = prim.has(scene::kVertexColor2x) ? seen_copy(state, t) : -1;
        texel_scale = copy >= 0;
        texture = copy >= 0 ? copy : t + state.layer.first_texture_index;
        // close_layer consults this set to decide which textures need their pixels embedded in the
        // layer record.
        state.used_textures.insert(texture);
    }

    // The name is kept out of this text because the text is the lookup key; a number added to the
    // name would stop equal materials from matching. A shared material keeps the name its first
    // primitive gave it.
    std::string body = ",\"pbrMetallicRoughness\":{";
    if (texture >= 0) {
        body += "\"baseColorTexture\":{\"index\":" + std::to_string(texture) + "},";
    }
    // Metallic has to be written out, since glTF assumes 1 when it is missing.
    body += "\"metallicFactor\":0,\"roughnessFactor\":" + number(roughness_of(prim.material)) + "}";
    body += blend_text(prim);
    if (prim.has(scene::kDoubleSided)) {
        body += ",\"doubleSided\":true";
    }
    const scene::Material& m = prim.material;
    if (m.enabled && any_nonzero(m.emission)) {
        // glTF limits emissive factors to the range 0 to 1.
        const float emissive[3] = {std::clamp(m.emission[0], 0.0f, 1.0f),
                                   std::clamp(m.emission[1], 0.0f, 1.0f),
                                   std::clamp(m.emission[2], 0.0f, 1.0f)};
        body += ",\"emissiveFactor\":" + list(emissive, 3);
    }
    body += extensions_text(state, prim);
    body += extras_text(state, prim, texel_scale);

    if (const auto found = state.material_indices.find(body);
        found != state.material_indices.end()) {
        return found->second;
    }
    // The map's size before insertion is also the material's position in material_list, so the two
    // must grow together.
    const auto index = static_cast<std::int32_t>(state.material_indices.size());
    if (index != 0) {
        state.material_list += ',';
    }
    state.material_list += "{\"name\":" + quoted(material_name(state, prim, texture)) + body + "}";
    state.material_indices.emplace(std::move(body), index);
    return index;
}

}  // namespace trov::gltf
