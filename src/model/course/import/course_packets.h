#pragma once

// The triangles of one edited primitive turned back into ZVM1 packets: strips joined greedily,
// packed into packets of bounded size, with the vertex arrays that the packet's record names.

#include <cstdint>
#include <vector>

#include "core/documents/json.h"
#include "model/mesh/zvm1_source.h"
#include "model/scene/scene.h"

namespace trov::course {

/// Widened by every position written; starts empty (minimum above maximum).
struct Box {
    scene::Float3 min{1e30f, 1e30f, 1e30f};
    scene::Float3 max{-1e30f, -1e30f, -1e30f};

    bool empty() const { return min[0] > max[0]; }
    void widen(const scene::Float3& p);
};

/// `key_vertices` is the second key frame, parallel to `vertices`, or null. Throws FormatError
/// "course primitive: a second key frame without one", and std::out_of_range for an index
/// beyond its list.
std::vector<zvm1::SourcePacket> packets_of(const std::vector<scene::Vertex>& vertices,
                                           const std::vector<scene::Vertex>* key_vertices,
                                           const std::vector<std::uint32_t>& indices,
                                           const scene::Primitive& primitive,
                                           const json::Value& record, std::uint16_t material,
                                           Box& box);

/// The smallest channel n of 0..128 whose expansion (n x 255 + 64) >> 7 reaches `c`.
std::uint8_t console_channel(std::uint8_t c);

}  // namespace trov::course
