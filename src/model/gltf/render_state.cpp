/*
 * Writes a primitive's draw state as JSON text and reads it back from a parsed material. The
 * writer always starts with the flag list, and the groups after it each bring their own leading
 * comma. The reader first collects flags by name, lets the standard glTF members correct them,
 * then fills in the other groups. Both directions share the flag name table and must agree on
 * member names, on defaults and on the sign change of the environment point, so a change to one
 * side needs its counterpart in the other.
 */
#include "model/gltf/render_state.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/gltf/json_reading.h"
#include "model/gltf/json_text.h"

namespace trov::gltf_state {
namespace {

using Kind = json::Value::Kind;

std::string floats(const float* values, int n) {
    return gltf::list(values, n);
}

std::string boolean(bool value) {
    return value ? "true" : "false";
}

std::string flag_list(std::uint32_t flags) {
    std::string out;
    // A name's position in the table is its bit number: flags of 5 give names 0 and 2. The table
    // must keep the order of the flag constants and stay within 32 entries, or the shift breaks.
    for (std::size_t bit = 0; bit < scene::kFlagNames.size(); ++bit) {
        if ((flags & (1u << bit)) == 0) {
            continue;
        }
        if (!out.empty()) {
            out += ',';
        }
        out += gltf::quoted(scene::kFlagNames[bit]);
    }
    return "\"flags\":[" + out + "]";
}

std::string lighting_text(const scene::Material& m) {
    return ",\"lighting\":{\"ambient\":" + floats(m.ambient.data(), 3) +
           ",\"diffuse\":" + floats(m.diffuse.data(), 3) +
           ",\"specular\":" + floats(m.specular.data(), 3) +
           ",\"emission\":" + floats(m.emission.data(), 3) +
           ",\"lampEmission\":" + floats(m.lamp_emission.data(), 3) +
           ",\"shininess\":" + gltf::number(m.shininess) + ",\"scale\":" + gltf::number(m.scale) +
           ",\"localViewer\":" + boolean(m.local_viewer) + "}";
}

bool same_bits(float a, float b) {
    // Unlike ==, this tells -0 from 0 and finds a NaN equal to itself.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool all_zero(const float* values, int n) {
    for (int i = 0; i < n; ++i) {
        // An ordinary comparison, so -0 counts as zero and NaN does not.
        if (values[i] != 0) {
            return false;
        }
    }
    return true;
}

bool environment_is_default(const scene::Environment& e) {
    // Leaving the group out loses nothing only if the reader's primitive already holds these
    // values, because read_environment does not touch the environment when the group is missing.
    return e.kind == 0 && !e.rows && same_bits(e.c0[0], 1) && same_bits(e.c0[1], 1) &&
           same_bits(e.c0[2], 1) && all_zero(e.c1.data(), 3) && same_bits(e.alpha[0], 1) &&
           same_bits(e.alpha[1], 0) && !e.point_set && all_zero(e.point.data(), 3);
}

std::string environment_text(const scene::Environment& e) {
    std::string out = ",\"environment\":{\"kind\":" + std::to_string(e.kind) +
                      ",\"rows\":" + boolean(e.rows) + ",\"c0\":" + floats(e.c0.data(), 3) +
                      ",\"c1\":" + floats(e.c1.data(), 3) +
                      ",\"alpha\":" + floats(e.alpha.data(), 2);
    // A point of zero that is marked as set must still be written, or it would come back as not
    // set.
    if (e.point_set || !all_zero(e.point.data(), 3)) {
        // X and Z change sign as in the exported geometry; read_environment flips them back.
        const float turned[3] = {-e.point[0], e.point[1], -e.point[2]};
        out += ",\"point\":" + floats(turned, 3) + ",\"pointSet\":" + boolean(e.point_set);
    }
    return out + "}";
}

/// Each numeric element of a list of exactly `n` entries replaces its component.
template <std::size_t N>
bool read_components(const json::Value& list, std::array<float, N>& out) {
    // The result only says whether the length matched. A list such as [1,"x",3] still returns true
    // and keeps the old second component, and a list of another length changes nothing.
    if (gltf::entry_count(list) != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = gltf::float_of(list[i], out[i]);
    }
    return true;
}

std::uint32_t flags_of(const json::Value& names) {
    std::uint32_t flags = 0;
    for (std::size_t i = 0; i < (names.kind == Kind::array ? names.items.size() : 0); ++i) {
        const json::Value& name = names.items[i];
        for (std::size_t bit = 0; bit < scene::kFlagNames.size(); ++bit) {
            // Names not in the table are ignored, and a repeated name sets the same bit again.
            if (name.kind == Kind::string && name.text == scene::kFlagNames[bit]) {
                flags |= 1u << bit;
            }
        }
    }
    return flags;
}

/// The standard members override what the list said of blending, sides and lighting.
std::uint32_t standard_flags(const json::Value& material, std::uint32_t flags) {
    const std::string mode = gltf::text_of(material["alphaMode"]);
    if (mode == "BLEND") {
        // glTF has no additive mode, so BLEND keeps an additive flag from the list and adds plain
        // blending only when neither flag is there. An alpha test flag from the list also
        // survives.
        if ((flags & (scene::kAlphaBlend | scene::kAdd)) == 0) {
            flags |= scene::kAlphaBlend;
        }
    } else if (mode == "MASK") {
        flags = (flags & ~(scene::kAlphaBlend | scene::kAdd)) | scene::kAlphaTest;
    } else {
        // Reached for OPAQUE, for a missing alphaMode, which glTF defines as opaque, and for
        // unknown text.
        flags &= ~(scene::kAlphaBlend | scene::kAdd | scene::kAlphaTest);
    }
    // Cleared first so that the standard members alone decide: switching off doubleSided in an
    // editor takes effect even if the list still names it.
    flags &= ~(scene::kDoubleSided | scene::kUnlit);
    if (gltf::flag_of(material["doubleSided"])) {
        flags |= scene::kDoubleSided;
    }
    if (material["extensions"].has("KHR_materials_unlit")) {
        flags |= scene::kUnlit;
    }
    return flags;
}

float alpha_ref_of(const json::Value& material, const json::Value& trov) {
    float ref = gltf::float_of(trov["alphaRef"], -1);
    // For MASK, alphaCutoff wins, then alphaRef from the extras, then 0.5, the glTF default. With
    // a cutoff of 0.3 and an alphaRef of 0.7 the result is 0.3; in other modes it would be 0.7.
    if (gltf::text_of(material["alphaMode"]) == "MASK") {
        if (material.has("alphaCutoff")) {
            ref = gltf::float_of(material["alphaCutoff"], 0.5f);
        } else if (!trov.has("alphaRef")) {
            ref = 0.5f;
        }
    }
    return ref;
}

scene::Material lighting_of(const json::Value& lighting) {
    scene::Material m;
    if (lighting.kind != Kind::object) {
        return m;
    }
    // The group's presence is the switch, since the writer emits it only for enabled lighting.
    m.enabled = true;
    read_components(lighting["ambient"], m.ambient);
    read_components(lighting["diffuse"], m.diffuse);
    read_components(lighting["specular"], m.specular);
    read_components(lighting["emission"], m.emission);
    read_components(lighting["lampEmission"], m.lamp_emission);
    m.shininess = gltf::float_of(lighting["shininess"], 0);
    m.scale = gltf::float_of(lighting["scale"], 1);
    m.local_viewer = gltf::flag_of(lighting["localViewer"]);
    return m;
}

std::uint8_t environment_kind(const json::Value& kind) {
    const std::int32_t value = gltf::integer_of(kind, 0);
    // Clamped before narrowing, so 300 becomes 255 instead of wrapping to 44.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void read_environment(const json::Value& group, scene::Environment& e) {
    if (group.kind != Kind::object) {
        return;
    }
    e.kind = environment_kind(group["kind"]);
    e.rows = gltf::flag_of(group["rows"]);
    read_components(group["c0"], e.c0);
    read_components(group["c1"], e.c1);
    read_components(group["alpha"], e.alpha);
    // The signs change only after a point was really read; otherwise the value already in `e`
    // would be flipped.
    if (read_components(group["point"], e.point)) {
        e.point[0] = -e.point[0];
        e.point[2] = -e.point[2];
    }
    e.point_set = gltf::flag_of(group["pointSet"]);
}

void read_under(const json::Value& group, scene::Under& under) {
    if (group.kind != Kind::object) {
        return;
    }
    // The same defaults the writer tests before it leaves this group out.
    under.ref = gltf::float_of(group["ref"], -1);
    under.alpha = gltf::float_of(group["alpha"], 0);
}

void read_fog(const json::Value& list, scene::Fog& fog) {
    // The colour list doubles as the enable switch; without a list of the right length the fog
    // stays as it was.
    if (read_components(list, fog.colour)) {
        fog.enabled = true;
    }
}

}  // namespace

std::string state_extras(const scene::Primitive& prim, bool texel_scale) {
    std::string out = "{\"trov\":{" + flag_list(prim.flags);
    // Written for alpha tested primitives even at -1, because a MASK material with neither
    // alphaRef nor alphaCutoff reads back as 0.5.
    if (prim.has(scene::kAlphaTest) || prim.alpha_ref != -1) {
        out += ",\"alphaRef\":" + gltf::number(prim.alpha_ref);
    }
    if (prim.material.enabled) {
        out += lighting_text(prim.material);
    }
    if (!environment_is_default(prim.environment)) {
        out += environment_text(prim.environment);
    }
    if (prim.under.ref != -1 || prim.under.alpha != 0) {
        out += ",\"under\":{\"ref\":" + gltf::number(prim.under.ref) +
               ",\"alpha\":" + gltf::number(prim.under.alpha) + "}";
    }
    if (!all_zero(prim.uv_region.data(), 4)) {
        out += ",\"uvRegion\":" + floats(prim.uv_region.data(), 4);
    }
    if (prim.fog.enabled) {
        out += ",\"fog\":" + floats(prim.fog.colour.data(), 3);
    }
    if (texel_scale) {
        out += ",\"texelScale\":" + gltf::number(kTexelScale);
    }
    return out + "}}";
}

bool read_state(const json::Value& material, scene::Primitive& prim, float* texel_scale) {
    const json::Value& trov = material["extras"]["trov"];
    if (trov.kind != Kind::object) {
        return false;
    }
    prim.flags = standard_flags(material, flags_of(trov["flags"]));
    prim.alpha_ref = alpha_ref_of(material, trov);
    // Flags, alpha reference and lighting are replaced outright, but the groups below keep what
    // `prim` held when they are missing. A `prim` that does not start out with default values
    // would carry old state over.
    prim.material = lighting_of(trov["lighting"]);
    read_environment(trov["environment"], prim.environment);
    read_under(trov["under"], prim.under);
    read_components(trov["uvRegion"], prim.uv_region);
    read_fog(trov["fog"], prim.fog);
    if (texel_scale) {
        *texel_scale = gltf::float_of(trov["texelScale"], 1);
    }
    return true;
}

}  // namespace trov::gltf_state
