/*
 * Reads and moves setting sliders, and names the parts fitted to a car. The two tyre sliders go to
 * the Vexlin functions and the others to the common range and write functions, after which
 * slider_set may take the change back if the event refuses the car. For a part name, the fitted
 * record gives a level, the level a goods number, the goods number a text key, and the key the
 * words in the program's texts. Some rows replace that name because of the stock turbo, the drive
 * layout or the dirt tyres.
 */
#include "game/setup/slider_edit.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/career/zv_mode.h"
#include "game/shop/goods.h"
#include "game/shop/part_offers.h"
#include "game/sliders/slider_ranges.h"
#include "game/sliders/slider_write.h"
#include "game/vexlin/vexlin_cars.h"
#include "sim/spec/car_settings.h"

namespace trov::game {
namespace {

using data::TableId;
constexpr std::string_view kNoValue = "----";

struct PartsRow {
    std::string_view widget;
    TableId table;
};

// Two widgets use the lsd table: "parts_drv_lsd" names the part, while "parts_oth_ayc_s" only
// tells whether its highest level is fitted.
constexpr PartsRow kPartsRows[] = {
    {"parts_sus_s_kit", TableId::suspension},
    {"parts_sus_b_kit", TableId::brake},
    {"parts_sus_b_balance", TableId::brake_controller},
    {"parts_eng_muffler", TableId::muffler},
    {"parts_eng_computer", TableId::computer},
    {"parts_eng_na_tune", TableId::na_tune},
    {"parts_eng_port_polish", TableId::port_polish},
    {"parts_eng_engine_balance", TableId::engine_balance},
    {"parts_eng_displacement", TableId::displacement},
    {"parts_eng_turbine", TableId::turbine_kit},
    {"parts_eng_inter_cooler", TableId::intercooler},
    {"parts_drv_mission", TableId::gear},
    {"parts_drv_clutch", TableId::clutch},
    {"parts_drv_fly", TableId::flywheel},
    {"parts_drv_lsd", TableId::lsd},
    {"parts_drv_shaft", TableId::propeller_shaft},
    {"parts_tir_f", TableId::front_tire},
    {"parts_tir_r", TableId::rear_tire},
    {"parts_oth_asm_s", TableId::ascc},
    {"parts_oth_tcs_s", TableId::tcsc},
    {"parts_oth_vcd_s", TableId::drivetrain},
    {"parts_oth_weight_r", TableId::lightweight},
    {"parts_oth_ayc_s", TableId::lsd},
};

// In the order of the tyre goods, 11 to a run, with dirt last at index 10.
constexpr std::string_view kTireKeys[] = {
    "TIRE_NORMAL",      "TIRE_SPORTS",  "TIRE_SUPER_HARD",  "TIRE_HARD",
    "TIRE_MEDIUM_HARD", "TIRE_MEDIUM",  "TIRE_MEDIUM_SOFT", "TIRE_SOFT",
    "TIRE_SUPER_SOFT",  "TIRE_CONTROL", "TIRE_DIRT",
};

/// The text key of each goods number 0 to 86.
std::string_view goods_text(std::int32_t goods) {
    constexpr std::string_view kBefore[] = {
        "NORMAL",          "BRAKE_SP",        "NOTHING",    "EQUIP",
        "NORMAL",          "CLUTCH_1",        "CLUTCH_2",   "CLUTCH_3",
        "COMPUTER_NORMAL", "COMPUTER_SPORTS", "NO_MODIFY",  "MODIFY",
        "MODIFY",          "NO_MODIFY",       "EQUIP",      "NORMAL",
        "FLYWHEEL_1",      "FLYWHEEL_2",      "FLYWHEEL_3", "NORMAL",
        "GEAR_1",          "GEAR_2",          "GEAR_3",     "NORMAL",
        "INTERCOOLER_1",   "INTERCOOLER_2",   "NO_MODIFY",  "STAGE_1",
        "STAGE_2",         "STAGE_3",         "NORMAL",     "LSD_1",
        "LSD_2",           "LSD_3",           "LSD_4",      "LSD_5",
        "NORMAL",          "MUFFLER_1",       "MUFFLER_2",  "MUFFLER_3",
        "NOTHING",         "STAGE_1",         "STAGE_2",    "STAGE_3",
        "NO_MODIFY",       "MODIFY",          "NORMAL",     "PROPELLERSHAFT_1",
        "NO_MODIFY",       "MODIFY",          "NORMAL",     "SUSPENSION_1",
        "SUSPENSION_2",    "SUSPENSION_3",    "NO_EQUIP",   "EQUIP",
    };
    constexpr std::string_view kAfter[] = {"NORMAL",  "STAGE_1", "STAGE_2", "STAGE_3", "STAGE_4",
                                           "NOTHING", "EQUIP",   "NORMAL",  "CONTROL"};
    // The sizes tie the tables to the goods numbers: 56 keys for 0 to 55 and nine for 78 to 86.
    // Adding goods means changing these tables, the bounds below and kLastGoods together.
    static_assert(std::size(kBefore) == 56 && std::size(kAfter) == 9);
    constexpr std::int32_t kTires = 56;
    constexpr std::int32_t kTiresEnd = 78;
    if (goods < 0 || goods > kLastGoods) {
        return {};
    }
    if (goods < kTires) {
        return kBefore[goods];
    }
    if (goods < kTiresEnd) {
        // Front and rear runs share one set of keys: 66 and 77 both give index 10, "TIRE_DIRT".
        return kTireKeys[(goods - kTires) % 11];
    }
    return kAfter[goods - kTiresEnd];
}

std::string program_text(const ZvData& data, std::string_view key) {
    // A key without an entry gives an empty text, so a missing name shows as blank.
    const auto found = data.part_texts.find("PTEXT_" + std::string(key));
    return found == data.part_texts.end() ? std::string() : found->second;
}

std::int32_t fitted_level(const ZvData& data, const GarageCar& car, TableId table) {
    const data::RawRecord record = data.fitted(car.parts, table);
    // Byte 16 holds the level. A record too short to have it counts as level 0, the normal part.
    return record.size() > 16 ? record.u8(16) : 0;
}

std::int32_t fitted_goods(const ZvData& data, const GarageCar& car, TableId table) {
    const std::int32_t goods = goods_id(table, fitted_level(data, car, table));
    // A level the shop has no number for is named like the table's normal part.
    return goods < 0 ? goods_id(table, 0) : goods;
}

/// "slider_tire_f" and "slider_tire_r": whether the name is one, and which end it sets.
bool tire_slider(std::string_view name, bool& rear) {
    if (name != "slider_tire_f" && name != "slider_tire_r") {
        return false;
    }
    rear = name.back() == 'r';
    return true;
}

bool entry_accepts(const EntryCheck& check) {
    // Each set member of the check is a reason to refuse, so the car is accepted only when none of
    // these six is set.
    return !check.dirt_tires && !check.license && !check.drivetrain && !check.car_list &&
           !check.aspiration && !check.tuning;
}

}  // namespace

std::optional<SliderRange> slider_range(const ZvMode& mode, const GarageCar& car,
                                        const GarageCar& work, std::string_view name) {
    bool rear = false;
    if (tire_slider(name, rear)) {
        // The end is exclusive, so the positions are 0, 1 and 2.
        return SliderRange{0, 3, vexlin_tire_position(mode, work, rear)};
    }
    return gear_or_part_range(*mode.data, car, work, name);
}

bool slider_set(const ZvMode& mode, const GarageCar& car, GarageCar& work, std::string_view name,
                std::int32_t value, const std::string& entry) {
    bool rear = false;
    if (tire_slider(name, rear)) {
        // Tyre changes return here, before the copy and the entry check below.
        return vexlin_set_tire(mode, work, rear, value);
    }
    // The settings are copied whole, since one slider can write several members and all of them
    // must go back on a refusal.
    const sim::CarSettings before = work.settings;
    if (!write_slider(*mode.data, car, work, name, value)) {
        return false;
    }
    // Gear sliders are kept without asking the event, as is any change made without an entry code.
    if (name.starts_with("slider_gear_") || entry.empty()) {
        return true;
    }
    if (!entry_accepts(mode.entry.check_entry(entry, work))) {
        work.settings = before;
        return false;
    }
    return true;
}

// An unknown widget is sorted out before the missing car, so it gives none even when `car` is
// null.
std::optional<std::string> setting_parts_text(const ZvMode& mode, const GarageCar* car,
                                              std::string_view widget, bool dirt) {
    const auto row = std::find_if(std::begin(kPartsRows), std::end(kPartsRows),
                                  [widget](const PartsRow& each) { return each.widget == widget; });
    if (row == std::end(kPartsRows)) {
        return std::nullopt;
    }
    if (!car) {
        return std::string(kNoValue);
    }
    const ZvData& data = *mode.data;
    const std::int32_t goods = fitted_goods(data, *car, row->table);
    const data::Car* stock = data.car(car->code);
    // Judged by the car's stock parts, not by the turbine kit now fitted. An unknown car code
    // counts as not turbo.
    const bool turbo = stock && stock_turbo(data, *stock);
    // 35 is level 5 of the lsd run, which starts at 30. This has to come before the switch, where
    // the lsd table would give the part's own name.
    if (widget == "parts_oth_ayc_s") {
        return program_text(data, goods == 35 ? "EQUIP" : "NOTHING");
    }
    switch (row->table) {
    case TableId::intercooler:
        return program_text(data, turbo ? goods_text(goods) : "NO_EQUIP");
    case TableId::propeller_shaft: {
        const data::RawRecord drive = data.fitted(car->parts, TableId::drivetrain);
        const std::uint8_t layout = drive.size() > 20 ? drive.u8(20) : 0;
        // Layouts 1, 3 and 4 are FF, MR and RR, which have no propeller shaft. A record too short
        // for the layout byte reads as 0 and keeps the shaft's name.
        const bool none = layout == 1 || layout == 3 || layout == 4;
        return program_text(data, none ? "NO_EQUIP" : goods_text(goods));
    }
    case TableId::turbine_kit:
        // The normal part, goods 78, would read "NORMAL", which fits only a car that has a turbo
        // from stock.
        if (!turbo && goods == goods_id(TableId::turbine_kit, 0)) {
            return program_text(data, "NOTHING");
        }
        return program_text(data, goods_text(goods));
    case TableId::front_tire:
    case TableId::rear_tire:
        if (dirt) {
            // Both tyre rows look at the same front tyre number, 66, and show whether the dirt
            // tyres are owned, whatever is fitted.
            return car->owned[kDirtFrontTires] ? program_text(data, "TIRE_DIRT")
                                               : std::string(kNoValue);
        }
        return program_text(data, goods_text(goods));
    default:
        return program_text(data, goods_text(goods));
    }
}

}  // namespace trov::game
