/*
 * Formats credits and places for the career pages and sorts item and page names by simple rules,
 * keeping no state between calls.
 */
#include "menu/career/pages/menu_texts.h"
#include "core/text/strings.h"

#include "game/shop/shop_items.h"
#include "game/state/career_texts.h"
#include "menu/files/career_page_names.h"

namespace trov::game::zv_menu {
std::string cr(std::int64_t amount) {
    return format_credits(amount) + " Cr.";
}

std::string cr_pre(std::int64_t amount) {
    return credits_text(amount);
}

std::string cr_num(std::int64_t amount) {
    return format_credits(amount);
}

std::int32_t goods_of_item(std::string_view item) {
    const std::optional<ShopItem> found = shop_item(item);
    return found ? found->goods : -1;
}

std::string wheel_of_item(std::string_view item) {
    // Cuts at the last underscore only, so earlier ones stay in the name: "a_b_3" gives "a_b".
    const std::size_t last = item.rfind('_');
    return std::string(last == std::string_view::npos ? item : item.substr(0, last));
}

std::string ordinal(std::int32_t place) {
    // Widened before adding 1, so the largest 32-bit place cannot overflow.
    return trov::ordinal(static_cast<std::int64_t>(place) + 1);
}

bool is_mini_prize(std::string_view name) {
    return name == menu::page::kArcadePrize || name == menu::page::kCareerPrize ||
           name == menu::page::kConsolationPrize;
}

bool is_setting_page(std::string_view page) {
    // Matches by prefix, so pages whose names continue after either one count too.
    return page.starts_with(menu::page::kSettings) || page.starts_with(menu::page::kPartChanges);
}

}  // namespace trov::game::zv_menu
