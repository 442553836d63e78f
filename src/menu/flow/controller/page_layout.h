#pragma once

#include <span>

#include "menu/files/pmb_file.h"

namespace trov::menu::flow {

/// Lays items out along one axis with small gaps. `offsets` gets each one's start and `total` the
/// whole length; the result is the shift that brings the item at `position`, which may lie between
/// two, into a window of length `span`. A row that fits is centred; a column that fits is not.
float row_layout(std::span<const float> sizes, float position, float span,
                 std::vector<float>& offsets, float& total);
float column_layout(std::span<const float> sizes, float position, float span,
                    std::vector<float>& offsets, float& total);

/// One tick of a list gliding towards its place.
constexpr float ease_scroll(float current, float target) {
    return current + (target - current) * 0.3f;
}

/// The first widget with this name in the page's default layers, or null.
const Element* find_widget(const Page& page, std::string_view name);

/// The widget within which the page's items scroll, or null when they stay where they are. A layout
/// asks for scrolling by parking all its items off the canvas, or on top of each other.
const Element* scroller_window(const Page& page);

}  // namespace trov::menu::flow
