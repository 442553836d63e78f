#pragma once

#include <string>
#include <vector>

#include "data/tables/table_id.h"
#include "game/shop/shop_items.h"

namespace trov::event_creator {

/// A category of the tune shop and its items in shop order, as the entry page steps them.
struct TuneCategory {
    std::string code;  ///< the items' key prefix, such as "sus"
    std::string name;
    std::vector<const game::ShopItem*> items;
};

/// Built once for the process from the shop table.
const std::vector<TuneCategory>& tune_categories();
/// "Semi-racing", "Stage 2", "1.5-way" of a shop item's key.
std::string stage_name(const std::string& key);

}  // namespace trov::event_creator
