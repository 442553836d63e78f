#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace trov::game {

/// One item of the disc's shop pages, by its menu item name.
struct ShopItem {
    std::string name;
    std::int32_t goods = -1;
    /// 0 and 1 are ordinary parts; 2, the dirt tyres, is never offered among a slot's parts.
    std::uint8_t kind = 0;
};

/// The 52 items in shop order. Built once on first use; main thread or any thread after that.
std::span<const ShopItem> shop_items();
/// The item of exactly that name, or none.
std::optional<ShopItem> shop_item(std::string_view name);

}  // namespace trov::game
