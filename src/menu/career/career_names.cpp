/*
 * Looks up a car's display name by label, falling back to the label when no data is loaded.
 */
#include "menu/career/career_names.h"

#include "game/career/zv_mode.h"

namespace trov::game::zv_menu {

std::string car_name(const ZvMode& mode, const std::string& label) {
    const data::Car* car = mode.data ? mode.data->car(label) : nullptr;
    return car && !car->name.empty() ? car->name : label;
}

}  // namespace trov::game::zv_menu
