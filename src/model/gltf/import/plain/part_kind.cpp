/*
 * Derives the kind of a part from words in its material's name, then supplies the lighting values
 * and flags for that kind. The importer calls part_kind for each material, but takes the lighting
 * and flags from here only when the material carries no render state of its own.
 */
#include "model/gltf/import/plain/part_kind.h"

#include <array>
#include <string>
#include <utility>

#include "core/text/strings.h"

namespace trov::gltf {
namespace {

// The order decides when several words match: "Headlight Glass" is glass because "glass" comes
// before "head", and "taillight" is a tail lamp because "tail" comes before "light".
constexpr std::array<std::pair<std::string_view, PartKind>, 11> kNameParts = {{
    {"paint", PartKind::painted},
    {"body", PartKind::painted},
    {"glass", PartKind::glass},
    {"window", PartKind::glass},
    {"chrome", PartKind::chrome},
    {"metal", PartKind::chrome},
    {"brake", PartKind::tail_lamp},
    {"tail", PartKind::tail_lamp},
    {"head", PartKind::head_lamp},
    {"lamp", PartKind::head_lamp},
    {"light", PartKind::head_lamp},
}};

constexpr float kPlainAmbient = 0.42f;
constexpr float kPlainDiffuse = 0.72f;
constexpr scene::Float3 kTailLampGlow = {1.2f, 0.25f, 0};
constexpr scene::Float3 kHeadLampGlow = {0.6f, 0.6f, 0.6f};

scene::Float3 grey(float value) {
    return {value, value, value};
}

}  // namespace

PartKind part_kind(std::string_view material_name) {
    const std::string lower = to_lower(material_name);
    for (const auto& [text, kind] : kNameParts) {
        if (contains(lower, text)) {
            return kind;
        }
    }
    return PartKind::other;
}

scene::Material plain_lighting(PartKind kind, const PlainSurface& surface) {
    scene::Material m;
    m.enabled = true;
    m.ambient = grey(kPlainAmbient);
    m.diffuse = grey(kPlainDiffuse);
    m.emission = surface.emissive;
    switch (kind) {
    case PartKind::painted:
        m.specular = grey(0.55f);
        m.shininess = 24;
        return m;
    case PartKind::glass:
        m.specular = grey(0.8f);
        m.shininess = 48;
        return m;
    case PartKind::chrome:
        m.specular = grey(0.7f);
        m.shininess = 48;
        return m;
    default:
        break;
    }
    // Only kinds without fixed values get here. Metallic 1 and roughness 0 give a specular of 0.55
    // and a shininess of 48; with both at 1 they are 0.15 and 8.
    const float gloss = 1 - surface.roughness;
    m.specular = grey(0.15f + 0.4f * surface.metallic * gloss);
    m.shininess = 8 + 40 * gloss;
    if (kind == PartKind::tail_lamp) {
        // The tail lamp's glow goes into its own field and leaves the file's emission alone,
        // whereas the head lamp's glow replaces it.
        m.lamp_emission = kTailLampGlow;
    } else if (kind == PartKind::head_lamp) {
        m.emission = kHeadLampGlow;
    }
    return m;
}

// Chrome and lamps have no flag; they differ from other parts only in their lighting values.
std::uint32_t kind_flags(PartKind kind) {
    switch (kind) {
    case PartKind::painted:
        return scene::kPaint;
    case PartKind::glass:
        return scene::kGlass;
    default:
        return 0;
    }
}

}  // namespace trov::gltf
