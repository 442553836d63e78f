/*
 * Translates the widget names of the parts-change pages into goods numbers, and tells whether a
 * fitted part matches an "attach_" widget. Every lookup by name ends in one table that lists front
 * tyres only; rear tyres are derived from it by a fixed step. The attached test goes on from the
 * goods to their table and level, and compares that level with the one in the fitted part's
 * record.
 */
#include "game/setup/change_goods.h"

#include <string>

#include "data/database/car_database.h"
#include "game/shop/goods.h"

namespace trov::game {
namespace {

// Two names may share one number, as "lsd_normal" and "ayc_off" do with 30, so a number does not
// lead back to a single widget.
constexpr ChangeGoods kChangeGoods[] = {
    {"brc_off", 2},          {"brc_on", 3},           {"brk_normal", 0},
    {"brk_racing", 1},       {"clt_normal", 4},       {"clt_big", 5},
    {"clt_twin", 6},         {"clt_triple", 7},       {"fly_normal", 15},
    {"fly_light", 16},       {"fly_crmo", 17},        {"fly_light_crmo", 18},
    {"lsd_normal", 30},      {"lsd_1way", 31},        {"lsd_15way", 33},
    {"lsd_2way", 32},        {"lsd_variable", 34},    {"msn_normal", 19},
    {"msn_close", 20},       {"msn_super_close", 21}, {"msn_variable", 22},
    {"shf_normal", 46},      {"shf_propeller", 47},   {"cpu_off", 8},
    {"cpu_on", 9},           {"muf_normal", 36},      {"muf_sports", 37},
    {"muf_semi_racing", 38}, {"muf_racing", 39},      {"nat_off", 40},
    {"nat_stage1", 41},      {"nat_stage2", 42},      {"nat_stage3", 43},
    {"asm_off", 83},         {"asm_on", 84},          {"ayc_off", 30},
    {"ayc_on", 35},          {"tcs_off", 54},         {"tcs_on", 55},
    {"vcd_off", 85},         {"vcd_on", 86},          {"sus_normal", 50},
    {"sus_sports", 51},      {"sus_semi_racing", 52}, {"sus_racing", 53},
    {"coo_normal", 23},      {"coo_1", 24},           {"coo_2", 25},
    {"tur_off", 78},         {"tur_stage1", 79},      {"tur_stage2", 80},
    {"tur_stage3", 81},      {"tur_stage4", 82},      {"tir_f_normal", 56},
    {"tir_f_sports", 57},    {"tir_f_racing_sh", 58}, {"tir_f_racing_h", 59},
    {"tir_f_racing_mh", 60}, {"tir_f_racing_m", 61},  {"tir_f_racing_ms", 62},
    {"tir_f_racing_s", 63},  {"tir_f_racing_ss", 64}, {"tir_f_control", 65},
};

constexpr std::size_t kLevelAt = 16;

std::int32_t row_goods(std::string_view name) {
    for (const ChangeGoods& row : kChangeGoods) {
        if (row.widget == name) {
            return row.goods;
        }
    }
    return -1;
}

/// The level of the part fitted in a table's slot: byte 16 of its record, 0 without one.
std::int32_t fitted_level(const data::CarDatabase& database, const GarageCar& car,
                          data::TableId table) {
    // `table` must have a part slot, since a negative slot would index outside the array;
    // `setting_attached` tests this first.
    const std::int32_t slot = part_slot(table);
    const ByteSpan* record = database.record(table, car.parts[static_cast<std::size_t>(slot)]);
    return record && record->size() > kLevelAt ? (*record)[kLevelAt] : 0;
}

}  // namespace

std::span<const ChangeGoods> change_goods() {
    return kChangeGoods;
}

std::int32_t setting_goods(std::string_view widget) {
    if (widget.starts_with("set_")) {
        widget.remove_prefix(4);
    }
    if (widget.starts_with("tir_r_")) {
        const std::int32_t front = row_goods("tir_f_" + std::string(widget.substr(6)));
        // A failed lookup must stay -1: with the step of 11 added it would become 10 and pass for
        // goods. For "set_tir_r_sports" the row is "tir_f_sports", 57, and the result 68.
        return front < 0 ? -1 : front + kRearTireStep;
    }
    return row_goods(widget);
}

std::int32_t setting_owned_goods(std::string_view widget) {
    const std::int32_t goods = setting_goods(widget);
    // The range is one shorter than the step, so it spans 10 goods, as many as there are front
    // tyre rows.
    const bool rear_tire = goods >= kRearTireGoods && goods < kRearTireGoods + kRearTireStep - 1;
    return rear_tire ? goods - kRearTireStep : goods;
}

bool setting_attached(const data::CarDatabase& database, const GarageCar& car,
                      std::string_view widget) {
    if (!widget.starts_with("attach_")) {
        return false;
    }
    std::string rest(widget.substr(7));
    // The table spells these names "asm_on" and "asm_off".
    if (rest == "sms_on" || rest == "sms_off") {
        rest.replace(0, 3, "asm");
    }
    const std::optional<GoodsInfo> info = goods_info(setting_goods(rest));
    if (!info || part_slot(info->table) < 0) {
        return false;
    }
    // A slot without a record counts as level 0 and so matches goods of level 0.
    return fitted_level(database, car, info->table) == info->level;
}

}  // namespace trov::game
