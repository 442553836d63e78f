#pragma once

#include <string>

namespace trov::game {
class ZvMode;
}

namespace trov::game::zv_menu {

/// The car's name in the career's database; the label itself for a car it lacks or has no name for.
std::string car_name(const ZvMode& mode, const std::string& label);

}  // namespace trov::game::zv_menu
