#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/state/game_state.h"

namespace trov::data {
class CarDatabase;
}

// The widgets of the parts-change pages and the shop goods they stand for.

namespace trov::game {

/// The goods that a change widget fits ("set_" in front is ignored; a rear tyre's widget is its
/// front one's, 11 goods on); -1 for any other name.
std::int32_t setting_goods(std::string_view widget);

/// The goods the car must own for the widget: the front tyre goods for a rear tyre; else as
/// `setting_goods`.
std::int32_t setting_owned_goods(std::string_view widget);

/// Whether an "attach_" widget names the part of that level that the car has fitted.
bool setting_attached(const data::CarDatabase& database, const GarageCar& car,
                      std::string_view widget);

/// One row of the change goods: a widget's name without "set_", and its goods.
struct ChangeGoods {
    std::string_view widget;
    std::int32_t goods;
};

/// The 63 rows, front tyres only.
std::span<const ChangeGoods> change_goods();

}  // namespace trov::game
