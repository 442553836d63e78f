/*
 * Builds a node's local matrix, either straight from its "matrix" or from translation, rotation
 * and scale.
 */
#include "model/gltf/import/node_matrix.h"

#include <array>

#include "model/gltf/json_reading.h"

namespace trov::gltf {
namespace {

// An array of the wrong size is replaced as a whole, never filled up entry by entry.
template <std::size_t N>
std::array<float, N> floats_of(const json::Value& value, std::array<float, N> fallback) {
    if (entry_count(value) != N) {
        return fallback;
    }
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = float_of(value[i]);
    }
    return out;
}

}  // namespace

scene::Matrix node_matrix(const json::Value& node) {
    if (entry_count(node["matrix"]) == 16) {
        return floats_of<16>(node["matrix"], {});
    }
    const auto t = floats_of<3>(node["translation"], {0, 0, 0});
    const auto q = floats_of<4>(node["rotation"], {0, 0, 0, 1});
    const auto s = floats_of<3>(node["scale"], {1, 1, 1});
    const float x = q[0];
    const float y = q[1];
    const float z = q[2];
    const float w = q[3];
    // Each group of four is a column, and scaling whole columns applies the scale before the
    // rotation. For a quarter turn about z, q is about (0, 0, 0.707, 0.707) and the first column
    // becomes (0, 1, 0), so x turns to y.
    return {
        (1 - 2 * (y * y + z * z)) * s[0],
        2 * (x * y + z * w) * s[0],
        2 * (x * z - y * w) * s[0],
        0,
        2 * (x * y - z * w) * s[1],
        (1 - 2 * (x * x + z * z)) * s[1],
        2 * (y * z + x * w) * s[1],
        0,
        2 * (x * z + y * w) * s[2],
        2 * (y * z - x * w) * s[2],
        (1 - 2 * (x * x + y * y)) * s[2],
        0,
        t[0],
        t[1],
        t[2],
        1,
    };
}

}  // namespace trov::gltf
