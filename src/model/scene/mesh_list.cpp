#include "model/scene/mesh_list.h"

#include <utility>

namespace trov::scene {
namespace {

/// Makes a mesh a default one again but for the room of its name and lists.
void start_afresh(Mesh& mesh) {
    Mesh emptied;
    emptied.name = std::move(mesh.name);
    emptied.vertices = std::move(mesh.vertices);
    emptied.indices = std::move(mesh.indices);
    emptied.primitives = std::move(mesh.primitives);
    emptied.name.clear();
    emptied.vertices.clear();
    emptied.indices.clear();
    emptied.primitives.clear();
    mesh = std::move(emptied);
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
