#pragma once

#include <cstddef>

#include "race/menus/results/results_overlay.h"

namespace trov::race_screen {

/// The slots of the car icons (`CarIcons`), each a view of its own: the result panel's shown rows
/// from slot 0, the two event displays' icons, the pole line's, then player two's result rows.
constexpr std::size_t kEventIconSlot = 12;
constexpr std::size_t kPoleIconSlot = 14;
constexpr std::size_t kSecondPlayerIconSlots = 15;
/// Every slot of a race with one player, and of a split screen.
constexpr std::size_t kOnePlayerIconSlots = kSecondPlayerIconSlots;
constexpr std::size_t kTwoPlayerIconSlots =
    kSecondPlayerIconSlots + race::ResultsOverlay::kVisibleRows;

static_assert(race::ResultsOverlay::kVisibleRows <= kEventIconSlot);

}  // namespace trov::race_screen
