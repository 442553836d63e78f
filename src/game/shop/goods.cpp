/*
 * Converts between shop goods numbers and pairs of part table and level. One table of runs serves
 * both directions: goods_info finds the run a number lies in, and goods_id adds the level to the
 * run's start. Dirt tyres are the exception, because their level differs from their place in the
 * run, so both directions translate it.
 */
#include "game/shop/goods.h"

#include <array>

namespace trov::game {
namespace {

using data::TableId;

// Both ends belong to the run, so {lsd, 30, 35} covers levels 0 to 5.
struct GoodsRun {
    TableId table;
    std::int32_t first;
    std::int32_t last;
};

/// In goods order.
constexpr std::array<GoodsRun, 23> kRuns = {{
    {TableId::brake, 0, 1},
    {TableId::brake_controller, 2, 3},
    {TableId::clutch, 4, 7},
    {TableId::computer, 8, 9},
    {TableId::displacement, 10, 12},
    {TableId::engine_balance, 13, 14},
    {TableId::flywheel, 15, 18},
    {TableId::gear, 19, 22},
    {TableId::intercooler, 23, 25},
    {TableId::lightweight, 26, 29},
    {TableId::lsd, 30, 35},
    {TableId::muffler, 36, 39},
    {TableId::na_tune, 40, 43},
    {TableId::port_polish, 44, 45},
    {TableId::propeller_shaft, 46, 47},
    {TableId::racing_modify, 48, 49},
    {TableId::suspension, 50, 53},
    {TableId::tcsc, 54, 55},
    {TableId::front_tire, 56, 66},
    {TableId::rear_tire, 67, 77},
    {TableId::turbine_kit, 78, 82},
    {TableId::ascc, 83, 84},
    {TableId::drivetrain, 85, 86},
}};

bool tire_table(TableId table) {
    return table == TableId::front_tire || table == TableId::rear_tire;
}

const GoodsRun* run_of(TableId table) {
    for (const GoodsRun& run : kRuns) {
        if (run.table == table) {
            return &run;
        }
    }
    return nullptr;
}

}  // namespace

std::int32_t part_slot(TableId table) {
    const std::size_t slot = data::slot_of(table);
    // Slots past the part list are reported as -1, so callers must test the result before using it
    // as an index.
    return slot < data::kPartSlots ? static_cast<std::int32_t>(slot) : -1;
}

std::optional<GoodsInfo> goods_info(std::int32_t goods) {
    for (const GoodsRun& run : kRuns) {
        if (goods >= run.first && goods <= run.last) {
            const std::int32_t index = goods - run.first;
            // Goods 66 is index 10 of the front run but comes back as level 12.
            const bool dirt = tire_table(run.table) && index == kDirtTireIndex;
            return GoodsInfo{run.table, dirt ? kDirtTireLevel : index};
        }
    }
    return std::nullopt;
}

std::int32_t goods_id(TableId table, std::int32_t level) {
    const GoodsRun* run = run_of(table);
    if (!run || level < 0) {
        return -1;
    }
    // The reverse step: level 12 becomes index 10 and gives 66 for front tyres. Without it 56 + 12
    // would be 68, past the run, and give -1.
    if (tire_table(table) && level == kDirtTireLevel) {
        level = kDirtTireIndex;
    }
    const std::int32_t goods = run->first + level;
    return goods <= run->last ? goods : -1;
}

std::int32_t rear_tire_goods(std::int32_t goods) {
    // Dirt tyres, 66, are left out. 56 gives 67 and 65 gives 76.
    const bool front = goods >= kFrontTireGoods && goods < kDirtFrontTires;
    return front ? goods + kRearTireStep : -1;
}

std::int32_t first_goods(TableId table) {
    const GoodsRun* run = run_of(table);
    return run ? run->first : -1;
}

}  // namespace trov::game
