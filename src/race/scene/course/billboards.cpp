/*
 * Loads a course's sprites to the GPU and turns them about their feet to face the camera. The
 * model is shared by all views, and its vertices are rewritten from a copy in memory only when the
 * level camera direction has changed noticeably.
 */
#include "race/scene/course/billboards.h"

#include <cmath>

#include "core/log/log.h"

namespace trov::race {

bool Billboards::load(render::GpuContext& context, ByteSpan block, const std::string& course_name) {
    *this = {};
    BillboardFile file;
    try {
        file = BillboardFile::parse(block, course_name);
    } catch (const std::exception& error) {
        // The file stays empty after a failure, so the check below returns false.
        log_message(LogLevel::warning, "Billboards %s: %s", course_name.c_str(), error.what());
    }
    if (file.sprites.empty()) {
        return false;
    }
    sprites = std::move(file.sprites);
    for (const scene::Mesh& mesh : file.model.meshes) {
        // Joined in mesh order, which is also the order of the sprites.
        vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
    }
    model = std::make_unique<render::GpuModel>(context, file.model);
    animations.add(model.get(), std::move(file.palettes));
    log_message(LogLevel::info, "Billboards %s: %zu sprites, %zu textures", course_name.c_str(),
                sprites.size(), file.model.textures.size());
    return true;
}

void Billboards::add_items(std::vector<render::DrawItem>& items, Vec3 right,
                           const std::vector<std::uint16_t>* groups, float fade) const {
    if (!model) {
        return;
    }
    right.y = 0;
    // A direction with almost no level part cannot be normalized, so the x axis stands in.
    right = length(right) < 0.0001f ? Vec3{1, 0, 0} : normalize(right);
    if (std::fabs(right.x - facing_.x) + std::fabs(right.z - facing_.z) > 0.001f) {
        turn_to(right);
    }
    items.push_back({.model = model.get(), .nodes = groups, .fade = fade});
}

void Billboards::turn_to(Vec3 right) const {
    facing_ = right;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        // Vertex 6 is corner 2 of sprite 1.
        vertices_[i].position = scene::to_array(sprites[i / 4].corner(i % 4, right));
        // Level and at right angles to `right`: (1, 0, 0) gives (0, 0, 1).
        vertices_[i].normal = {-right.z, 0, right.x};
    }
    model->update_vertices(vertices_);
}

}  // namespace trov::race
