#pragma once

// The render state that a plain glTF material gets from what its name says it is.

#include <string_view>

#include "model/gltf/import/plain/glb_import.h"
#include "model/scene/primitive.h"

namespace trov::gltf {

/// From the first of paint, body, glass, window, chrome, metal, brake, tail, head, lamp and
/// light found anywhere in the name, in any case.
PartKind part_kind(std::string_view material_name);

/// What the material's plain glTF values give the lighting model of that kind of part.
struct PlainSurface {
    scene::Float3 emissive{};
    float metallic = 1;
    float roughness = 1;
};

/// The lit material and the flags that go with the kind.
scene::Material plain_lighting(PartKind kind, const PlainSurface& surface);
std::uint32_t kind_flags(PartKind kind);

}  // namespace trov::gltf
