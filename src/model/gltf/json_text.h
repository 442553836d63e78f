#pragma once

// Pieces of the JSON text our exporter writes: no whitespace, floats as "%.9g" with 0 in place
// of anything not finite.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace trov::gltf {

/// The export turns the scene half a turn about the vertical axis: X and Z change sign.
inline constexpr std::array<float, 4> kTurn = {-1, 1, -1, 1};

/// A float in the export's number format.
std::string number(float value);
/// A JSON string: quotes and backslashes escaped, control bytes as \u00xx, all else as is.
std::string quoted(std::string_view text);
/// [v0,v1,...]
std::string list(const float* values, int n);
/// Integers separated by commas, no brackets.
std::string join(const std::vector<int>& values);
/// Empty for the exact identity, else the node member ,"matrix":[...] turned as above.
std::string turned_matrix(const std::array<float, 16>& m);

}  // namespace trov::gltf
