#pragma once

// One glTF primitive turned into vertices, triangles and a render state of the "body" mesh, and
// its reflection copy in "body_env". A part of the plain import; one instance per call.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/documents/json.h"
#include "model/gltf/glb.h"
#include "model/gltf/import/plain/glb_import.h"
#include "model/scene/scene.h"

namespace trov::gltf {

struct MeshImport {
    const Glb& glb;
    const GlbOptions& options;
    scene::Model& model;
    scene::Mesh& body;
    scene::Mesh& env;
    bool file_has_reflections = false;  ///< Some material already asks for an environment map.
    std::vector<LiveryPart>* parts = nullptr;
    /// (image, texture or -1) to model texture, so each picture is decoded once.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> textures;

    /// Throws FormatError for an index out of range and for bad accessors or pictures.
    void add_primitive(const json::Value& primitive, const scene::Matrix& world);

private:
    /// Throws GlbTooLarge when `vertices` more vertices and `indices` more indices would pass
    /// the options' bound.
    void check_room(std::size_t vertices, std::size_t indices) const;
    /// The model texture of the material's base colour picture; 0 (white) when there is none
    /// or it is not an embedded PNG.
    std::int32_t texture_for(const json::Value& material, bool trov, float texel_scale);
    /// Copies the primitive just added, whose vertices start at `base`, into "body_env".
    void add_reflection(const scene::Primitive& source, std::uint32_t base, PartKind kind);
};

}  // namespace trov::gltf
