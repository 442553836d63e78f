/*
 * Numbers the walks and marks nodes with the walk and parent that reached them, refusing any
 * repeat. Each walk needs start before its first reach.
 */
#include "model/gltf/import/node_visits.h"

#include "core/bytes/format_error.h"

namespace trov::gltf {
namespace {

[[noreturn]] void refuse() {
    throw FormatError("glTF: node hierarchy too deep");
}

}  // namespace

NodeVisits::NodeVisits(std::size_t node_count)
    : walk_of_(node_count, -1), parent_(node_count, -1), started_(node_count, false) {}

// Indices outside the file's nodes are ignored, not refused.
bool NodeVisits::known(std::int32_t node) const {
    return node >= 0 && static_cast<std::size_t>(node) < walk_of_.size();
}

void NodeVisits::start(std::int32_t node) {
    ++walk_;
    if (!known(node)) {
        return;
    }
    if (started_[static_cast<std::size_t>(node)]) {
        refuse();
    }
    started_[static_cast<std::size_t>(node)] = true;
}

void NodeVisits::reach(std::int32_t node, std::int32_t parent) {
    if (!known(node)) {
        return;
    }
    const auto at = static_cast<std::size_t>(node);
    // The same number means a second visit within this walk, as in a cycle.
    if (walk_of_[at] == walk_) {
        refuse();
    }
    walk_of_[at] = walk_;
    if (parent < 0) {
        return;
    }
    // Parents outlast a walk, so a different parent in a later walk is refused too.
    if (parent_[at] >= 0 && parent_[at] != parent) {
        refuse();
    }
    parent_[at] = parent;
}

}  // namespace trov::gltf
