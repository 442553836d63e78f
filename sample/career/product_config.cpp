#include "sample/career/product_config.h"

#include <cstdint>
#include <string>
#include <vector>

#include "sample/career/gcf_writer.h"
#include "sample/cars/events.h"

namespace trov::sample {
namespace {

constexpr std::uint32_t kIdleSeconds = 30;
constexpr std::uint32_t kDemoSeconds = 60;
constexpr std::uint32_t kAnyColour = 0xFFFFFFFF;

std::uint32_t level_word(std::int16_t level) {
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(level)) << 16;
}

/// Every career race and championship, and what it takes to enter its series.
std::vector<Bytes> result_codes() {
    std::vector<Bytes> entries;
    for (const char* code :
         {"G_e_sun_0001", "G_e_sun_0002", "G_e_sun_0003", "G_e_spr_0501", "G_e_spr_0502",
          "G_e_spr_0503", "G_e_spr_0500", "G_n_cup_0001", "G_n_cup_0002", "D_isl_0001"}) {
        entries.push_back(gcf_value_entry(code, 0));
    }
    // The professional series opens with licence S.
    entries.push_back(gcf_value_entry("G_h_pro_0001", 1));
    // An open race of ten cars that no series lists.
    entries.push_back(gcf_value_entry("G_x_opn_0001", 0));
    return entries;
}

GcfRecord course(const std::string& code, std::int16_t level, std::uint32_t length_m) {
    return {{0, level_word(level), length_m, 0}, {{0, code}}};
}

std::vector<Bytes> arcade_courses() {
    return {
        gcf_table_entry("SINGLE_RACE", {course("crestpark", 0, 2900), course("harbour", 0, 3400),
                                        course("islanddirt", 1, 2600)}),
        gcf_table_entry("TIME_ATTACK", {course("crestpark", 0, 2900), course("harbour", 0, 3400)}),
        gcf_table_entry("TWO_PLAYER", {course("crestpark", 0, 2900)}),
    };
}

std::vector<Bytes> prices() {
    return {gcf_value_entry("initial", 20000), gcf_value_entry("car_wash", 50),
            gcf_value_entry("oil_change", 250), gcf_value_entry("wheel", 1500)};
}

std::vector<Bytes> demos() {
    return {gcf_words_entry("ANST0001", {0, 0, 0, 0},
                            {{0, "crestpark"}, {1, arcade_label("arden_coupe_99")}})};
}

/// `event` is the race that the entry is driven in, for the time trials' list.
GcfRecord arcade_car(const std::string& car, std::int16_t level, const std::string& event = "") {
    const std::uint32_t value = 0x3F800000;  // 1.0
    return {{0, 0, static_cast<std::uint32_t>(static_cast<std::uint16_t>(level)) << 16, value},
            {{0, arcade_label(car)}, {1, event}}};
}

std::vector<Bytes> arcade_classes() {
    return {
        gcf_table_entry("CLASS_C",
                        {arcade_car("arden_lark_00", 0), arcade_car("arden_wren_01", 1)}),
        gcf_table_entry("CLASS_B",
                        {arcade_car("arden_coupe_99", 0), arcade_car("halvik_fjell_00", 2)}),
        gcf_table_entry("CLASS_A", {arcade_car("halvik_jarl_98", 3)}),
        gcf_table_entry("CLASS_S", {arcade_car("halvik_stilett_01", 7)}),
        gcf_table_entry("CLASS_DIRT", {arcade_car("arden_lark_00", 4)}),
        gcf_table_entry("CLASS_COMPULSORY", {arcade_car("arden_coupe_99", 5, "AT030001"),
                                             arcade_car("halvik_fjell_00", 6, "AT020001")}),
    };
}

GcfRecord prize(std::uint32_t id, const std::string& label, std::uint32_t colour,
                std::uint32_t weight) {
    return {{id, 0, colour, weight}, {{1, label}}};
}

/// Prizes for races, a championship, a series, a licence, a league, completion and the
/// arcade's time trials.
std::vector<Bytes> prize_sets() {
    return {
        // Won again at every win: one of two cars, drawn by the roulette.
        gcf_table_entry("G_e_sun_0002", {prize(1, "arden_wren_01", kAnyColour, 3),
                                         prize(2, "arden_lark_00", 0x105, 1)}),
        gcf_table_entry("G_e_spr_0500", {prize(3, "halvik_fjell_00", 0x104, 1)}),
        gcf_table_entry("G_e_sun_0000", {prize(4, "arden_lark_00", kAnyColour, 1)}),
        gcf_table_entry("L0B0000", {prize(5, "arden_wren_01", kAnyColour, 1)}),
        gcf_table_entry("zvmode_beginner_complete", {prize(6, "arden_coupe_99", 0x104, 1)}),
        gcf_table_entry("achieve_half", {prize(7, "halvik_jarl_98", kAnyColour, 1)}),
        gcf_table_entry("achieve_complete", {prize(8, "halvik_stilett_01", kAnyColour, 1)}),
        gcf_table_entry("zvmode_complete", {prize(9, "halvik_fjell_00", kAnyColour, 1)}),
        gcf_table_entry("arcade_compulsory_complete", {prize(10, "arden_coupe_99", kAnyColour, 1)}),
        // An arcade car, named by its class and place.
        gcf_table_entry("ANST0001", {prize(11, "CLASS_B#1", kAnyColour, 1)}),
    };
}

}  // namespace

Bytes product_config() {
    return write_gcf({
        {0, gcf_raw_words({kIdleSeconds, kDemoSeconds}), {}},
        {4, {}, result_codes()},
        {8, {}, arcade_courses()},
        {10, {}, prices()},
        {12, {}, demos()},
        {14, {}, arcade_classes()},
        {15, {}, prize_sets()},
    });
}

}  // namespace trov::sample
