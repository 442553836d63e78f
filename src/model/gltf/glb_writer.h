#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trov::gltf {

/// The binary buffer of a file being exported and the JSON texts of its bufferViews and
/// accessors, each without the brackets. Indices it returns are final at once.
struct Writer {
    std::vector<std::uint8_t> bin;  ///< A multiple of 4 bytes after each view.
    std::string views;
    std::string accessors;
    std::int32_t view_count = 0;
    std::int32_t accessor_count = 0;

    /// Appends tightly packed bytes as a new view; `target` 0 writes no target.
    int view(const void* data, std::size_t size, int target);
    /// An accessor over the whole of `view`. `extra` is appended inside the object as it stands.
    int accessor(int view, int component_type, std::size_t count, const char* type,
                 const std::string& extra);
};

/// The "nodes" array being written, without its brackets.
struct NodeList {
    std::string nodes;
    std::int32_t node_count = 0;

    /// Appends {body} and returns the new node's index.
    int add_node(const std::string& body);
};

/// Packs the finished JSON text and the writer's buffer into a GLB 2.0 file.
std::vector<std::uint8_t> write_glb(const std::string& json, const Writer& writer);

}  // namespace trov::gltf
