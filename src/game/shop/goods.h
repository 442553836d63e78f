#pragma once

#include <cstdint>
#include <optional>

#include "data/tables/table_id.h"

// The shop's goods numbers (0..86), the part tables they belong to and the part slots of a
// garage car. Each table the shop sells owns a run of numbers whose first is its normal part
// (level 0). Pure lookups; any thread.

namespace trov::game {

constexpr std::int32_t kLastGoods = 86;

constexpr std::int32_t kFrontTireGoods = 56;
constexpr std::int32_t kRearTireGoods = 67;
/// Front and rear tyres of one compound are 11 numbers apart.
constexpr std::int32_t kRearTireStep = 11;
constexpr std::int32_t kDirtFrontTires = 66;
constexpr std::int32_t kDirtRearTires = 77;
/// The dirt tyres' level in the tyre records; their goods index in the tyre runs is 10.
constexpr std::int32_t kDirtTireLevel = 12;
constexpr std::int32_t kDirtTireIndex = 10;

struct GoodsInfo {
    data::TableId table;
    std::int32_t level;

    bool operator==(const GoodsInfo&) const = default;
};

/// The slot of a table in a garage car's part list; -1 for a table without one.
std::int32_t part_slot(data::TableId table);
/// The table and level of a goods number; none outside 0..86.
std::optional<GoodsInfo> goods_info(std::int32_t goods);
/// The goods number of a table's level; -1 for a table without goods or a level past its run.
std::int32_t goods_id(data::TableId table, std::int32_t level);
/// The rear tyres that come with front tyres 56..65; -1 for any other number.
std::int32_t rear_tire_goods(std::int32_t goods);
/// The first goods number of a table's run; -1 for a table without goods.
std::int32_t first_goods(data::TableId table);

}  // namespace trov::game
