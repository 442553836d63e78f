#pragma once

#include <cstdint>
#include <vector>

#include "model/animation/part.h"
#include "model/mesh/draw.h"
#include "model/scene/mesh_list.h"

namespace trov::zvm1 {

/// The draws of a car body that its state switches or morphs: wings, lamps, steering. `build_model`
/// fills it. A plain value.
struct MorphDraws {
    using Part = zvm1::Part;

    struct Entry {
        std::uint8_t morph = 0;  ///< The channel that selects and blends the parts; 0 for none.
        Branches branches = kNoBranches;  ///< The values under which it is drawn.
        float weight = 0;                 ///< Its morph weight when it has no channel.
        scene::Matrix transform = scene::kIdentity;
        std::uint8_t placed = 0;
        std::vector<Part> parts;
    };

    std::vector<Entry> entries;
    std::uint32_t lod = 0;

    /// The morph channels, switch kinds and textures in use, each ascending.
    std::vector<int> ids() const;
    std::vector<int> branch_ids() const;
    std::vector<int> textures() const;

    void rebase_textures(int offset);
    /// Renumbers the textures that the map covers.
    void map_textures(const std::vector<int>& map);

    /// The draws that fit the callback, as one mesh or none.
    std::vector<scene::Mesh> meshes(const CarCallback& callback) const;
    /// The same, appended to `out`.
    void add_meshes(const CarCallback& callback, scene::MeshList& out) const;
};

}  // namespace trov::zvm1
