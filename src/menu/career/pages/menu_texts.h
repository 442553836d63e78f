#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The small texts and name rules that every career page shares: credits, places, shop
// items and the setting pages. Pure functions; any thread.

namespace trov::game::zv_menu {

/// The amount with its unit after it: "12,500 Cr.".
std::string cr(std::int64_t amount);
/// The amount with the currency in front.
std::string cr_pre(std::int64_t amount);
/// The amount alone.
std::string cr_num(std::int64_t amount);

/// The goods category of a shop item, or -1 when no shop item has that name.
std::int32_t goods_of_item(std::string_view item);
/// A wheel item's wheel: the name up to its last "_", or the whole name without one.
std::string wheel_of_item(std::string_view item);

/// The English ordinal of a place counted from 0: 0 gives "1st", 10 "11th", 21 "22nd".
std::string ordinal(std::int32_t place);

/// The small prize presentations: arcade, career race and consolation prizes.
bool is_mini_prize(std::string_view name);
/// The car's setting and change pages.
bool is_setting_page(std::string_view page);

}  // namespace trov::game::zv_menu
