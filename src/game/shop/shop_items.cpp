/*
 * Keeps the fixed table of shop goods and finds entries by menu name. The table sits in a
 * function-local static, so C++ builds it once even when first calls race, and after that it is
 * only read. The span handed out points into that table, while a lookup returns its own copy of
 * the item.
 */
#include "game/shop/shop_items.h"

#include <vector>

namespace trov::game {
namespace {

// Row order is the order callers see through the span. It does not follow the goods numbers:
// "lsd_15" (33) stands before "lsd_2" (32), so sorting the rows would change the shop.
std::vector<ShopItem> make_items() {
    return {
        {"bkt_racing", 1, 0},       {"bbl_on", 3, 0},           {"sus_sports", 51, 0},
        {"sus_semi_racing", 52, 0}, {"sus_racing", 53, 0},      {"muf_sports", 37, 0},
        {"muf_semi_racing", 38, 0}, {"muf_racing", 39, 0},      {"nat_1", 41, 0},
        {"nat_2", 42, 0},           {"nat_3", 43, 0},           {"ptp_on", 45, 1},
        {"egb_on", 14, 1},          {"dsp_on", 11, 1},          {"cpu_on", 9, 0},
        {"clt_high", 5, 0},         {"clt_twin", 6, 0},         {"clt_triple", 7, 0},
        {"fly_light", 16, 0},       {"fly_cr_mo", 17, 0},       {"fly_light_cr_mo", 18, 0},
        {"prp_on", 47, 0},          {"tms_close", 20, 0},       {"tms_super_close", 21, 0},
        {"tms_variable", 22, 0},    {"lsd_1", 31, 0},           {"lsd_15", 33, 0},
        {"lsd_2", 32, 0},           {"lsd_variable", 34, 0},    {"ayc_on", 35, 0},
        {"vcd_on", 86, 0},          {"wtr_1", 27, 1},           {"wtr_2", 28, 1},
        {"wtr_3", 29, 1},           {"tbk_1", 79, 0},           {"tbk_2", 80, 0},
        {"tbk_3", 81, 0},           {"tbk_4", 82, 0},           {"icl_sports", 24, 0},
        {"icl_racing_big", 25, 0},  {"tir_sports", 57, 0},      {"tir_super_hard", 58, 0},
        {"tir_hard", 59, 0},        {"tir_medium_hard", 60, 0}, {"tir_medium", 61, 0},
        {"tir_medium_soft", 62, 0}, {"tir_soft", 63, 0},        {"tir_super_soft", 64, 0},
        {"tir_control", 65, 0},     {"tir_dirt", 66, 2},        {"tcs_on", 55, 0},
        {"sms_on", 84, 0},
    };
}

}  // namespace

std::span<const ShopItem> shop_items() {
    static const std::vector<ShopItem> items = make_items();
    return items;
}

// The comparison is exact and case-sensitive, so an empty name finds nothing.
std::optional<ShopItem> shop_item(std::string_view name) {
    for (const ShopItem& item : shop_items()) {
        if (item.name == name) {
            return item;
        }
    }
    return std::nullopt;
}

}  // namespace trov::game
