#pragma once

#include <optional>
#include <string>

// The texts the career puts into the disc's text widgets while it plays in the disc's menus:
// credits and days, car names, prices, power, colours, licence times, the event being entered,
// the status page and a car's specifications. A widget that no rule answers keeps the disc's own
// text. Main thread only.

namespace trov::menu {
struct Element;
}

namespace trov::game::zv_menu {

/// The text of the element's widget on `page`, or none to keep the disc's. Asking on a setting
/// page makes the setting pages' working copy of the ridden car when there is none yet.
std::optional<std::string> widget_text(const std::string& page, const menu::Element& element);

}  // namespace trov::game::zv_menu
