#include "model/scene/mesh_list.h"

#include <utility>

namespace trov::scene {
namespace {

/// Makes a mesh a default one again but for the room of its name and lists.
void start_afresh(Mesh& mesh) {
    Mesh kept;
    kept.name = std::move(mesh.name);
    kept.vertices = std::move(mesh.vertices);
    kept.indices = std::move(mesh.indices);
    kept.primitives = std::move(mesh.primitives);
    kept.name.clear();
    kept.vertices.clear();
    kept.indices.clear();
    kept.primitives.clear();
    mesh = std::move(kept);
}

}  // namespace

Mesh& MeshList::add() {
    if (used_ == meshes_.size()) {
        meshes_.emplace_back();
    } else {
        start_afresh(meshes_[used_]);
    }
    return meshes_[used_++];
}

void MeshList::drop_last() {
    if (used_ > 0) {
        --used_;
    }
}

}  // namespace trov::scene
