#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "menu/files/element.h"

// What the Vexlin edition's car presentation shows in the career's general widgets: the car of
// its 3D view and the name beside it. Asked before the career's own rules. Main thread only.

namespace trov::game {

/// The car of the "render_model" widget while a Vexlin car presentation is on screen.
bool vexlin_car_for_widget(const std::string& page, const std::string& widget, std::string& label,
                           std::int32_t& paint);
/// A "car_name_" element's own text followed by the presented car's name; none otherwise.
std::optional<std::string> vexlin_widget_text(const std::string& page,
                                              const menu::Element& element);

}  // namespace trov::game
