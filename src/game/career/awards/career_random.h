#pragma once

#include <cstdint>
#include <vector>

// The career's draws, in the console's float arithmetic so that a career draws as the console
// did. Each advances the given generator state.

namespace trov::game {

/// A paint index below `n`, or 0.
std::int32_t prize_paint_index(int n, std::uint32_t& rng);
/// An index drawn by weight; a weight below 1 counts as 1. 0 for an empty list.
std::int32_t pick_weighted(const std::vector<int>& weights, std::uint32_t& rng);
/// The trophy model (0..9) of a championship win; the rarer models grow likelier with the
/// career's completion `x`.
std::int32_t pick_trophy_index(float x, std::uint32_t& rng);

}  // namespace trov::game
