#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/scene/scene.h"

namespace trov::scene {

/// Meshes made anew every frame over the last frame's: a mesh taken back or left over stays as
/// a spare whose name, vertex, index and primitive lists keep their room, so that once the list
/// has grown, refilling it allocates nothing. A plain value.
class MeshList {
public:
    /// Empties the list; its meshes become spares.
    void clear() { used_ = 0; }
    /// The next mesh, as a default one but for the room of its lists.
    Mesh& add();
    /// Takes back the last mesh added.
    void drop_last();

    std::span<const Mesh> meshes() const { return {meshes_.data(), used_}; }
    std::size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }

private:
    std::vector<Mesh> meshes_;
    std::size_t used_ = 0;
};

}  // namespace trov::scene
