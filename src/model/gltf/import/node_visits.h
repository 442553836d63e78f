#pragma once

#include <cstdint>
#include <vector>

namespace trov::gltf {

/// Guards a walk down a file's node tree. glTF gives a node one parent at most and lists a root
/// once; a file that breaks this could make the walk endless, or far longer than the file is big
/// (a node listed many times over, each time with its whole tree), so such files are refused.
class NodeVisits {
public:
    explicit NodeVisits(std::size_t node_count);

    /// A walk from `node` begins; a node that began a walk before is refused.
    void start(std::int32_t node);

    /// `node` is reached below `parent` (-1 for the node that began the walk).
    void reach(std::int32_t node, std::int32_t parent);

private:
    bool known(std::int32_t node) const;

    std::vector<std::int32_t> walk_of_;  ///< The walk during which each node was last reached.
    std::vector<std::int32_t> parent_;   ///< Each node's parent, -1 until it has one.
    std::vector<bool> started_;
    std::int32_t walk_ = -1;
};

}  // namespace trov::gltf
