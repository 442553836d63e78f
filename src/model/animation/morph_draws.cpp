/*
 * Builds one mesh from the entries whose branches fit a callback, blending parts where an entry
 * has a morph channel. add_meshes does the selecting and appending, and meshes wraps it for
 * callers that want a vector. The texture methods share one walk over the primitives, so that
 * untextured ones, with a negative index, are passed over in all of them.
 */
#include "model/animation/morph_draws.h"

#include <set>

namespace trov::zvm1 {
namespace {

bool is_selected(const MorphDraws::Entry& entry, const CarCallback& callback) {
    for (std::size_t kind = 0; kind < kSwitchKinds; ++kind) {
        // A negative branch accepts any value, while the others must all match: with two kinds,
        // {-1, 2} fits a callback with {0, 2} but not {0, 1}.
        if (entry.branches[kind] >= 0 && entry.branches[kind] != callback.branches[kind]) {
            return false;
        }
    }
    return true;
}

template <typename Entries, typename Visit>
void for_each_texture_index(Entries& entries, Visit visit) {
    for (auto& entry : entries) {
        for (auto& part : entry.parts) {
            for (auto& primitive : part.primitives) {
                if (primitive.texture >= 0) {
                    visit(primitive.texture);
                }
            }
        }
    }
}

}  // namespace

std::vector<int> MorphDraws::ids() const {
    std::set<int> channels;
    for (const Entry& entry : entries) {
        channels.insert(entry.morph);
    }
    // Channel 0 means none and is cut off; channels 0, 5, 2, 5 give {2, 5}.
    return {channels.upper_bound(0), channels.end()};
}

std::vector<int> MorphDraws::branch_ids() const {
    std::vector<int> kinds;
    for (std::size_t kind = 0; kind < kSwitchKinds; ++kind) {
        if (std::ranges::any_of(entries, [&](const Entry& e) { return e.branches[kind] >= 0; })) {
            kinds.push_back(static_cast<int>(kind));
        }
    }
    return kinds;
}

std::vector<int> MorphDraws::textures() const {
    std::set<int> used;
    for_each_texture_index(entries, [&](int texture) { used.insert(texture); });
    return {used.begin(), used.end()};
}

void MorphDraws::rebase_textures(int offset) {
    for_each_texture_index(entries, [&](std::int32_t& texture) { texture += offset; });
}

void MorphDraws::map_textures(const std::vector<int>& map) {
    for_each_texture_index(entries, [&](std::int32_t& texture) {
        // Indices past the map's end stay: with the map {3, 0}, texture 1 becomes 0 and texture 2
        // is kept.
        texture = texture < std::ssize(map) ? map[texture] : texture;
    });
}

std::vector<scene::Mesh> MorphDraws::meshes(const CarCallback& callback) const {
    scene::MeshList list;
    add_meshes(callback, list);
    return {list.meshes().begin(), list.meshes().end()};
}

void MorphDraws::add_meshes(const CarCallback& callback, scene::MeshList& out) const {
    scene::Mesh& mesh = out.add();
    mesh.name = "morph";
    mesh.lod = static_cast<std::int32_t>(lod);
    for (const Entry& entry : entries) {
        // An entry without parts has to be skipped before parts[0] is read.
        if (entry.parts.empty() || !is_selected(entry, callback)) {
            continue;
        }
        if (entry.morph == 0) {
            append_part(mesh, entry.parts[0], entry.weight, entry.transform, entry.placed);
        } else {
            append_morph(mesh, entry.parts, callback.morphs.at(entry.morph), entry.transform,
                         entry.placed);
        }
    }
    keep_last_if_drawn(out);
}

}  // namespace trov::zvm1
