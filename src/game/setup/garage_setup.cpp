/*
 * Decides whether a car's parts and settings are ones the garage can produce, and words the first
 * problem it meets; an empty string means none. It lists the parts that fit each slot, refuses an
 * NA tune beside a turbo kit, then holds each setting against the stock value for the chosen parts
 * and the sliders that can move it. Gear ratios come last, because their limits are worked out
 * from the part lists and from an auto level that has by then passed its own check.
 */
#include "game/setup/garage_setup.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "data/database/car_database.h"
#include "game/setup/change_goods.h"
#include "game/shop/goods.h"
#include "game/shop/part_offers.h"
#include "game/shop/shop_items.h"
#include "game/sliders/slider_groups.h"
#include "game/sliders/slider_ranges.h"
#include "sim/spec/gear_generator.h"

namespace trov::game {
namespace {

using data::RawRecord;
using data::TableId;
using Member = std::int32_t sim::SetupValues<std::int32_t>::*;
using sim::CarSettings;
using Lists = std::array<std::vector<std::uint64_t>, data::kPartSlots>;

// Indexed by the numeric value of `TableId`, so the order here must follow that enum. `part_name`
// handles the tyres before it looks here, and gives "a part" for an index past the end.
constexpr std::string_view kPartNames[] = {
    "brakes",
    "brake controller",
    "steering",
    "chassis",
    "weight reduction",
    "racing modification",
    "engine",
    "port polishing",
    "engine balancing",
    "displacement",
    "computer",
    "NA tune",
    "turbo kit",
    "drivetrain",
    "flywheel",
    "clutch",
    "driveshaft",
    "transmission",
    "suspension",
    "intercooler",
    "muffler",
    "LSD",
    "TCS",
    "ASM",
    "wheels",
};

constexpr std::int32_t kDirtKind = 2;

// Ties one settings member to the sliders that may change it. An unused slider entry is an empty
// view, which `setting_problem` skips; with no slider named, only the stock value passes.
struct Check {
    std::string_view problem;
    Member member;
    std::array<std::string_view, 2> sliders;
};

// Rows are tried from the top and the first failure is reported, so their order decides the
// message. Members may share a wording, as the six turbo values do, and a damper member may be
// reached by the combined slider or by its own.
constexpr Check kChecks[] = {
    {"front spring rate", &CarSettings::rate_f, {"slider_rate_f"}},
    {"rear spring rate", &CarSettings::rate_r, {"slider_rate_r"}},
    {"front ride height", &CarSettings::height_f, {"slider_height_f"}},
    {"rear ride height", &CarSettings::height_r, {"slider_height_r"}},
    {"front dampers", &CarSettings::bound_f, {"slider_damper_f", "slider_bound_f"}},
    {"front dampers", &CarSettings::bound_f_2, {"slider_damper_f", "slider_bound_f"}},
    {"front dampers", &CarSettings::rebound_f, {"slider_damper_f", "slider_rebound_f"}},
    {"front dampers", &CarSettings::rebound_f_2, {"slider_damper_f", "slider_rebound_f"}},
    {"rear dampers", &CarSettings::bound_r, {"slider_damper_r", "slider_bound_r"}},
    {"rear dampers", &CarSettings::bound_r_2, {"slider_damper_r", "slider_bound_r"}},
    {"rear dampers", &CarSettings::rebound_r, {"slider_damper_r", "slider_rebound_r"}},
    {"rear dampers", &CarSettings::rebound_r_2, {"slider_damper_r", "slider_rebound_r"}},
    {"front camber", &CarSettings::camber_f, {"slider_camber_f"}},
    {"rear camber", &CarSettings::camber_r, {"slider_camber_r"}},
    {"front toe", &CarSettings::toe_f, {"slider_toe_f"}},
    {"rear toe", &CarSettings::toe_r, {"slider_toe_r"}},
    {"front stabilizer", &CarSettings::stabilizer_f, {"slider_stabilizer_f"}},
    {"rear stabilizer", &CarSettings::stabilizer_r, {"slider_stabilizer_r"}},
    {"front motion ratio", &CarSettings::susp_set_f, {}},
    {"rear motion ratio", &CarSettings::susp_set_r, {}},
    {"front brake balance", &CarSettings::brake_f, {"slider_brake_f"}},
    {"rear brake balance", &CarSettings::brake_r, {"slider_brake_r"}},
    {"front LSD initial torque", &CarSettings::lsd_init_f, {"slider_lsd_init_f"}},
    {"rear LSD initial torque",
     &CarSettings::lsd_init_r,
     {"slider_lsd_init_r", "slider_elec_aycc"}},
    {"front LSD acceleration", &CarSettings::lsd_accl_f, {"slider_lsd_accl_f"}},
    {"rear LSD acceleration", &CarSettings::lsd_accl_r, {"slider_lsd_accl_r"}},
    {"front LSD deceleration", &CarSettings::lsd_decl_f, {"slider_lsd_decl_f"}},
    {"rear LSD deceleration", &CarSettings::lsd_decl_r, {"slider_lsd_decl_r"}},
    {"final gear", &CarSettings::final_ratio, {"slider_gear_ratio_final"}},
    {"gear auto setting", &CarSettings::auto_level, {"slider_gear_auto_level"}},
    {"front downforce", &CarSettings::aero_f, {"slider_aero_f"}},
    {"rear downforce", &CarSettings::aero_r, {"slider_aero_r"}},
    {"turbo", &CarSettings::turbo_peak_0, {}},
    {"turbo", &CarSettings::turbo_knee_0, {}},
    {"turbo", &CarSettings::turbo_rate_0, {}},
    {"turbo", &CarSettings::turbo_peak_1, {}},
    {"turbo", &CarSettings::turbo_knee_1, {}},
    {"turbo", &CarSettings::turbo_rate_1, {}},
    {"ASM", &CarSettings::ascc, {"slider_elec_ascc"}},
    {"ASM", &CarSettings::ascc_2, {}},
    {"ASM", &CarSettings::ascc_3, {}},
    {"ASM", &CarSettings::ascc_4, {}},
    {"TCS", &CarSettings::tcsc, {"slider_elec_tcsc"}},
    {"VCD", &CarSettings::vcd, {"slider_elec_vcdc"}},
};

// A listed front tyre also answers for its rear counterpart: 57 names both 57 and 68.
bool names_goods(std::int32_t listed, std::int32_t goods) {
    return listed == goods || rear_tire_goods(listed) == goods;
}

/// Goods that a shop item (not the dirt tyres) or a change widget offers.
bool offered(std::int32_t goods) {
    for (const ShopItem& item : shop_items()) {
        if (item.kind != kDirtKind && names_goods(item.goods, goods)) {
            return true;
        }
    }
    for (const ChangeGoods& row : change_goods()) {
        if (names_goods(row.goods, goods)) {
            return true;
        }
    }
    return false;
}

// Narrows what `offered` lets through: goods that no shop item sells pass only if they are the
// car's stock goods for the slot, or the rear counterpart of its stock front tyre.
bool kept(const data::CarDatabase& database, const data::Car& car, std::size_t slot,
          std::int32_t goods) {
    for (const ShopItem& item : shop_items()) {
        if (names_goods(item.goods, goods)) {
            return true;
        }
    }
    if (goods == stock_goods(database, car, static_cast<std::int32_t>(slot))) {
        return true;
    }
    const std::int32_t front = goods - kRearTireStep;
    const auto front_slot = static_cast<std::int32_t>(data::slot_of(TableId::front_tire));
    return rear_tire_goods(front) == goods && front == stock_goods(database, car, front_slot);
}

std::string part_name(TableId table) {
    if (table == TableId::front_tire) {
        return "front tires";
    }
    if (table == TableId::rear_tire) {
        return "rear tires";
    }
    const auto index = static_cast<std::size_t>(table);
    return index < std::size(kPartNames) ? std::string(kPartNames[index]) : "a part";
}

std::string out_of_range(std::string_view problem) {
    return std::string(problem) + " out of range";
}

// Tells whether the slider can be set to the value with these parts. A disabled group or a missing
// range accepts nothing.
bool slider_accepts(const data::CarDatabase& database, const data::PartIds& parts,
                    const CarSettings& settings, std::string_view slider, std::int32_t value) {
    if (!group_enabled(database, parts, group_of_slider(slider))) {
        return false;
    }
    const std::optional<SliderRange> range = part_slider_range(database, parts, settings, slider);
    // `end` is exclusive, so a difference below 2 leaves at most one position, and such a slider
    // cannot move a setting.
    if (!range || range->end - range->min < 2) {
        return false;
    }
    // For the TCS slider, the value that `part_slider_range` reports is tested in place of the
    // settings member.
    const std::int32_t tested = slider == "slider_elec_tcsc" ? range->value : value;
    // A non-empty band replaces the full range; otherwise `min` to `end` applies. Both are
    // half-open: a band of 10 to 20 takes 19 but not 20.
    if (range->band_min < range->band_end) {
        return tested >= range->band_min && tested < range->band_end;
    }
    return tested >= range->min && tested < range->end;
}

std::string setting_problem(const data::CarDatabase& database, const data::PartIds& parts,
                            const CarSettings& settings, const CarSettings& stock) {
    for (const Check& check : kChecks) {
        const std::int32_t value = settings.*check.member;
        // A stock value passes before any slider is asked, so it holds even where the slider is
        // disabled or its range leaves that value out.
        if (value == stock.*check.member) {
            continue;
        }
        const bool accepted =
            std::any_of(check.sliders.begin(), check.sliders.end(), [&](std::string_view slider) {
                return !slider.empty() && slider_accepts(database, parts, settings, slider, value);
            });
        if (!accepted) {
            return out_of_range(check.problem);
        }
    }
    return {};
}

std::string gear_problem(std::int32_t gear) {
    return gear == 0 ? out_of_range("reverse gear") : out_of_range("gear " + std::to_string(gear));
}

/// The lowest and highest of a value over the generators that are valid.
struct Span {
    // Starts inverted, so that the first `widen` sets both ends. A span that was never widened has
    // `low` above `high` and, used as a bound, refuses every ratio.
    std::int32_t low = std::numeric_limits<std::int32_t>::max();
    std::int32_t high = std::numeric_limits<std::int32_t>::min();

    void widen(std::int32_t value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

/// Everything the gear test gathers over the parts a car could wear.
class GearTest {
public:
    // Keeps references to all of its arguments, so they must outlive the object.
    GearTest(const data::CarDatabase& database, const data::Car& car, const data::PartIds& parts,
             const CarSettings& settings, const Lists& lists)
        : database_(database), car_(car), parts_(parts), settings_(settings), lists_(lists) {}

    // Call once per object, since the gathered spans and variants are not cleared. The gather
    // steps must keep their order: the variants take their rev limits from `power_`, and the
    // bounds are computed from the variants. `gears` counts the forward gears and may be 7 at
    // most, because index 0 is reverse and `bounds_` has 8 entries.
    std::string problem(std::int32_t gears) {
        gears_ = gears;
        gear_on_ = group_enabled(database_, parts_, SliderGroup::gear);
        const sim::GearGenerator own = sim::gear_generator(database_, parts_);
        // Without a valid generator for the worn parts there are no limits to compute: ratios pass
        // as they are if the gear group is enabled, and must equal stock if it is not.
        if (!own.valid) {
            return gear_on_ ? std::string() : stock_gear_problem();
        }
        gather_power();
        gather_variants();
        gather_bounds();
        for (std::int32_t g = 0; g <= gears_; ++g) {
            const auto at = static_cast<std::size_t>(g);
            const std::int32_t ratio = settings_.gear_ratio[at];
            if (ratio < bounds_[at].low || ratio > bounds_[at].high) {
                return gear_problem(g);
            }
        }
        return {};
    }

private:
    std::string stock_gear_problem() const {
        const CarSettings stock = sim::stock_settings(database_, car_.label, parts_);
        for (std::int32_t g = 0; g <= gears_; ++g) {
            const auto at = static_cast<std::size_t>(g);
            if (settings_.gear_ratio[at] != stock.gear_ratio[at]) {
                return gear_problem(g);
            }
        }
        return {};
    }

    const std::vector<std::uint64_t>& list(TableId table) const {
        return lists_[data::slot_of(table)];
    }

    void add_power(data::PartIds parts) {
        const sim::GearGenerator generator = sim::gear_generator(database_, parts);
        if (generator.valid) {
            power_.widen(generator.rev_limit);
        }
    }

    // Finds the range of rev limits over the engine builds. Tunes are tried with the car's stock
    // kit and kits with its stock tune, so the pair that `garage_setup_problem` refuses adds
    // nothing. With 2 balances, 4 tunes and 5 kits that makes 2 * (4 + 5) = 18 generators, not 40.
    void gather_power() {
        for (const std::uint64_t balance : list(TableId::engine_balance)) {
            data::PartIds parts = parts_;
            parts[data::slot_of(TableId::engine_balance)] = balance;
            parts[data::slot_of(TableId::turbine_kit)] =
                car_.parts[data::slot_of(TableId::turbine_kit)];
            for (const std::uint64_t tune : list(TableId::na_tune)) {
                parts[data::slot_of(TableId::na_tune)] = tune;
                add_power(parts);
            }
            parts[data::slot_of(TableId::na_tune)] = car_.parts[data::slot_of(TableId::na_tune)];
            for (const std::uint64_t kit : list(TableId::turbine_kit)) {
                parts[data::slot_of(TableId::turbine_kit)] = kit;
                add_power(parts);
            }
        }
    }

    void add_variants(const data::PartIds& parts) {
        sim::GearGenerator generator = sim::gear_generator(database_, parts);
        if (!generator.valid || power_.low > power_.high) {
            return;
        }
        // Only the two extreme rev limits are used, so each choice of drivetrain and tyre gives
        // two variants instead of one per engine build.
        for (const std::int32_t power : {power_.low, power_.high}) {
            generator.rev_limit = power;
            variants_.push_back(generator);
        }
    }

    // Varies one axle at a time for each drivetrain: front tyres with the worn rear ones, then
    // rear tyres with the worn front ones. With 3 drivetrains, 5 fronts and 5 rears, that is at
    // most 3 * (5 + 5) * 2 = 60 variants.
    void gather_variants() {
        for (const std::uint64_t drive : list(TableId::drivetrain)) {
            data::PartIds parts = parts_;
            parts[data::slot_of(TableId::drivetrain)] = drive;
            for (const std::uint64_t front : list(TableId::front_tire)) {
                data::PartIds with = parts;
                with[data::slot_of(TableId::front_tire)] = front;
                add_variants(with);
            }
            for (const std::uint64_t rear : list(TableId::rear_tire)) {
                data::PartIds with = parts;
                with[data::slot_of(TableId::rear_tire)] = rear;
                add_variants(with);
            }
        }
    }

    // Spreads the generated ratios over the 8 entries that `gear_bands` and `bounds_` work with;
    // entries past the generated ones stay 0.
    std::array<std::int32_t, 8> ratios(const sim::GearGenerator& variant, std::int32_t final_ratio,
                                       std::int32_t level) const {
        sim::GearRatios out{};
        sim::generate_gear_ratios(variant, final_ratio, level, out);
        std::array<std::int32_t, 8> wide{};
        std::copy(out.begin(), out.end(), wide.begin());
        return wide;
    }

    // Starts at gear 1, because `gather_bounds` limits reverse by its stock ratios instead of a
    // band.
    void widen_bands(const std::array<std::int32_t, 8>& ratios) {
        const GearRanges bands = gear_bands(ratios, gears_);
        for (std::int32_t g = 1; g <= gears_; ++g) {
            const auto at = static_cast<std::size_t>(g);
            bounds_[at].widen(bands.low[at]);
            bounds_[at].widen(bands.high[at]);
        }
    }

    void gather_bounds() {
        const RawRecord gear = database_.fitted(parts_, TableId::gear);
        // The size tests cover the bytes read: two from offset 34 need 36 bytes, and one at 41
        // needs 42. A shorter record gives 0.
        const std::int32_t stock_final = gear.size() >= 36 ? gear.u16(34) : 0;
        const std::int32_t stock_level = gear.size() > 41 ? gear.u8(41) : 0;
        std::int32_t final_low = stock_final;
        std::int32_t final_high = stock_final;
        if (const auto range =
                part_slider_range(database_, parts_, settings_, "slider_gear_ratio_final")) {
            // The stock final is taken in even when it lies outside the slider's range, since
            // `setting_problem` accepts it. `end` is exclusive, hence the -1: a range of 2500 to
            // 5501 with a stock of 5600 gives 2500 to 5600.
            final_low = std::min(range->min, stock_final);
            final_high = std::max(stock_final, range->end - 1);
        }
        for (const sim::GearGenerator& variant : variants_) {
            const auto stock = ratios(variant, stock_final, stock_level);
            // Reverse follows the stock final and level of each variant, whatever the settings
            // hold.
            bounds_[0].widen(stock[0]);
            // With the gear group disabled, the forward gears are limited by the spread of stock
            // ratios over the variants, so a ratio generated for another listed tyre or drivetrain
            // still passes.
            if (!gear_on_) {
                for (std::int32_t g = 1; g <= gears_; ++g) {
                    bounds_[static_cast<std::size_t>(g)].widen(stock[static_cast<std::size_t>(g)]);
                }
                continue;
            }
            // The two ends of the final gear's range are tried, not the final gear that is set,
            // while the auto level is the one in the settings.
            widen_bands(ratios(variant, final_low, settings_.auto_level));
            widen_bands(ratios(variant, final_high, settings_.auto_level));
        }
    }

    const data::CarDatabase& database_;
    const data::Car& car_;
    const data::PartIds& parts_;
    const CarSettings& settings_;
    const Lists& lists_;
    std::int32_t gears_ = 0;
    bool gear_on_ = false;
    Span power_;
    std::vector<sim::GearGenerator> variants_;
    // Indexed by gear, with 0 for reverse; entries above `gears_` are neither widened nor read.
    std::array<Span, 8> bounds_;
};

}  // namespace

// The stock part comes first and is listed even if no goods offer it. An unknown car or a slot
// past the end gives an empty list.
std::vector<std::uint64_t> fittable_parts(const data::CarDatabase& database,
                                          const std::string& code, std::size_t slot) {
    const data::Car* car = database.car(code);
    if (slot >= data::kPartSlots || !car) {
        return {};
    }
    const TableId table = data::kCarPartTables[slot];
    std::vector<std::uint64_t> parts = {car->parts[slot]};
    // Only the wheel slot may be emptied. The test for 0 keeps that id from being listed twice
    // when the stock wheel is already 0.
    if (table == TableId::wheel && car->parts[slot] != 0) {
        parts.push_back(0);
    }
    for (std::int32_t goods = 0; goods <= kLastGoods; ++goods) {
        const std::optional<GoodsInfo> info = goods_info(goods);
        if (!info || info->table != table || !offered(goods) ||
            !kept(database, *car, slot, goods)) {
            continue;
        }
        const std::optional<PartOffer> part = find_part(database, code, goods);
        // Goods that resolve to a part already listed, such as the stock one, are skipped, so each
        // id appears once.
        if (part && std::find(parts.begin(), parts.end(), part->id) == parts.end()) {
            parts.push_back(part->id);
        }
    }
    return parts;
}

std::string garage_setup_problem(const data::CarDatabase& database, const std::string& code,
                                 const data::PartIds& parts, const sim::CarSettings& settings) {
    const data::Car* car = database.car(code);
    if (!car) {
        return "the car is not on this disc";
    }
    Lists lists;
    // The first part outside its slot's list ends the check. If all pass, the lists are complete,
    // which `GearTest` relies on when it tries other parts.
    for (std::size_t slot = 0; slot < data::kPartSlots; ++slot) {
        lists[slot] = fittable_parts(database, code, slot);
        if (std::find(lists[slot].begin(), lists[slot].end(), parts[slot]) == lists[slot].end()) {
            return "a part VI Vedu does not fit on this car (" +
                   part_name(data::kCarPartTables[slot]) + ")";
        }
    }
    const std::size_t tune = data::slot_of(TableId::na_tune);
    const std::size_t kit = data::slot_of(TableId::turbine_kit);
    // Only the pair is refused: a changed tune with the stock kit passes, and so does a changed
    // kit with the stock tune.
    if (parts[tune] != car->parts[tune] && parts[kit] != car->parts[kit]) {
        return "an NA tune and a turbo kit together";
    }
    // Taken for the chosen parts, not for the car as delivered, so the values that belong to a
    // newly fitted part count as unchanged.
    const CarSettings stock = sim::stock_settings(database, code, parts);
    if (std::string problem = setting_problem(database, parts, settings, stock); !problem.empty()) {
        return problem;
    }
    return GearTest(database, *car, parts, settings, lists).problem(gear_count(database, parts));
}

}  // namespace trov::game
