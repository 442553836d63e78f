/*
 * Turns arcade entries into garage cars and changes the parts they run. A label is resolved to a
 * database variant, the variant becomes a GarageCar, and the garage finds that car again by the
 * variant's label kept in its origin. Goods are fitted through the workshop and the matching
 * settings are then refreshed from stock equipment, while tyres chosen by position go straight
 * into the part slot. Locks and keys address a car by its class and its position in that class's
 * full list.
 */
#include "game/vexlin/vexlin_cars.h"

#include <algorithm>
#include <array>
#include <bit>

#include "game/shop/goods.h"
#include "game/shop/part_offers.h"
#include "game/state/settings_refresh.h"
#include "game/vexlin/vexlin_progress.h"
#include "sim/spec/equipment.h"

namespace trov::game {
namespace {

using data::TableId;

// The position in this array is the category number, so its order also sets the order of
// vexlin_garage_entries.
constexpr std::array<const char*, 5> kClasses = {"CLASS_C", "CLASS_B", "CLASS_A", "CLASS_S",
                                                 "CLASS_DIRT"};
constexpr std::string_view kBritish = "_UK";
constexpr std::size_t kMostEntries = 200;
// Goods are fitted in this order. The two sets differ in their first three goods and share 56 and
// 67.
constexpr std::array<std::int32_t, 5> kNormalSet = {2, 50, 19, 56, 67};
constexpr std::array<std::int32_t, 5> kCustomSet = {3, 51, 22, 56, 67};
constexpr std::size_t kLevelAt = 16;
constexpr std::size_t kGearKindAt = 17;
constexpr std::uint8_t kCvt = 2;
constexpr std::size_t kWheelSlot = 26;

using Setup = sim::SetupValues<std::int32_t>;

sim::CarSettings settings_of(const sim::exact::Equipment& equipment) {
    sim::CarSettings settings;
    // The cast keeps every bit and changes only the sign, so a stored 0xFFFFFFFF reads as -1. It
    // compiles only while both instantiations have the same size. Fields that CarSettings adds to
    // Setup keep their defaults.
    static_cast<Setup&>(settings) =
        std::bit_cast<Setup>(static_cast<const sim::SetupValues<std::uint32_t>&>(equipment));
    return settings;
}

/// One goods item, with its settings group refreshed from the simulation's stock equipment.
bool fit(const ZvMode& mode, GarageCar& car, std::int32_t goods) {
    // Fitting comes first because the stock equipment below is worked out from car.parts, which
    // must already hold the new part. A refusal returns before the settings are touched.
    if (!mode.workshop.fit(car, goods)) {
        return false;
    }
    const std::optional<GoodsInfo> info = goods_info(goods);
    const sim::CarSettings stock =
        settings_of(sim::exact::stock_equipment(*mode.data, car.code, car.parts));
    refresh_settings(car.settings, stock, static_cast<int>(info->table));
    // A new gear brings its own final ratio, so the reference follows it; other goods leave
    // ref_final alone.
    if (info->table == TableId::gear) {
        car.ref_final = car.settings.final_ratio;
    }
    return true;
}

// The compound byte of the tyre on one axle. A missing record, or one of 16 bytes or fewer, gives
// 0, which callers cannot tell from a stored 0.
std::uint8_t tyre_compound(const ZvMode& mode, const GarageCar& car, bool rear) {
    const TableId table = rear ? TableId::rear_tire : TableId::front_tire;
    const ByteSpan* record = mode.data->record(table, data::part_id(car.parts, table));
    return record && record->size() > kLevelAt ? (*record)[kLevelAt] : 0;
}

GarageCar* garage_car_of(GameState& state, const std::string& variant) {
    const auto found = std::ranges::find(state.garage, variant, &GarageCar::origin);
    return found != state.garage.end() ? &*found : nullptr;
}

}  // namespace

// The British name needs both the BR language and a class of that name in the data: category 1
// then gives "CLASS_B_UK", otherwise "CLASS_B". The plain name is returned without a lookup, so
// callers still have to check that the class exists.
std::string vexlin_category_class(const ZvData& data, int category) {
    if (category < 0 || category >= static_cast<int>(kClasses.size())) {
        return {};
    }
    const std::string name = kClasses[static_cast<std::size_t>(category)];
    const std::string british = name + std::string(kBritish);
    if (data.language == text::Language::BR && data.arcade_cars.contains(british)) {
        return british;
    }
    return name;
}

// "CLASS_A_UK" becomes "CLASS_A". The length test leaves a bare "_UK" as it is instead of
// returning an empty name.
std::string vexlin_base_class(const std::string& name) {
    if (name.size() >= 4 && name.ends_with(kBritish)) {
        return name.substr(0, name.size() - kBritish.size());
    }
    return name;
}

// Cuts at the first underscore, so "zvcmd_ab_c" gives "ab_c". A label without the "zvc" start, or
// without an underscore, comes back whole.
std::string vexlin_car_image(const std::string& label) {
    const std::size_t cut = label.find('_');
    if (label.size() >= 3 && label.starts_with("zvc") && cut != std::string::npos) {
        return label.substr(cut + 1);
    }
    return label;
}

bool vexlin_dirt_entry(const std::string& label) {
    return label.size() >= 6 && label.starts_with("zvcmd_");
}

// For "abc" both "abc" and "_abc" match, and whichever stands first in the database wins. Garage
// code therefore keeps the variant's own label, not the one asked for.
const data::CarVariant* vexlin_variant(const data::CarDatabase& database,
                                       const std::string& label) {
    const auto found = std::ranges::find_if(database.variants, [&](const data::CarVariant& each) {
        return each.label == label || each.label == "_" + label;
    });
    return found != database.variants.end() ? &*found : nullptr;
}

std::vector<VexlinEntry> vexlin_open_cars(const ZvData& data, const VexlinRules& rules,
                                          const VexlinState& state, const std::string& car_class,
                                          bool dirt) {
    std::vector<VexlinEntry> open;
    const auto found = data.arcade_cars.find(car_class);
    if (found == data.arcade_cars.end()) {
        return open;
    }
    // Locks are looked up under the plain class name, so a key for "CLASS_A" also governs the same
    // position in "CLASS_A_UK".
    const std::string base = vexlin_base_class(car_class);
    for (std::size_t i = 0; i < found->second.size(); ++i) {
        const ZvData::ArcadeCar& car = found->second[i];
        const auto index = static_cast<std::int32_t>(i);
        if (car.flag && vexlin_dirt_entry(car.label) == dirt &&
            !vexlin_slot_locked(rules, state, base, index)) {
            // The index is the position in the full class list, not in this result: with the
            // second of three cars locked, the indexes are 0 and 2. The pointer refers into data
            // and is good only while that list stands.
            open.emplace_back(&car, index);
        }
    }
    return open;
}

// Uses the key's class name exactly, with no British variant tried. An index equal to the class
// size is already out of range and gives null.
const ZvData::ArcadeCar* vexlin_key_car(const ZvData& data, const VexlinRules::Key& key) {
    const auto found = data.arcade_cars.find(key.car_class);
    if (found == data.arcade_cars.end() || key.car_index < 0 ||
        static_cast<std::size_t>(key.car_index) >= found->second.size()) {
        return nullptr;
    }
    return &found->second[static_cast<std::size_t>(key.car_index)];
}

// Builds a car without adding it to the garage. Parts must be copied first, since ownership and
// the final fitting both work from them.
std::optional<GarageCar> vexlin_new_car(const ZvMode& mode, const std::string& label) {
    const data::CarVariant* variant = vexlin_variant(*mode.data, label);
    const data::Car* base = variant ? mode.data->car(variant->car) : nullptr;
    if (!base) {
        return std::nullopt;
    }
    GarageCar car;
    car.code = variant->car;
    car.origin = variant->label;
    // Copies slots 0 to 25; slot 26 and later ones keep what a new GarageCar starts with.
    std::copy_n(variant->parts.begin(), kWheelSlot, car.parts.begin());
    car.settings = settings_of(sim::exact::variant_equipment(*mode.data, *variant));
    car.ref_final = car.settings.final_ratio;
    // The ownership call takes a database car, so a copy of the base car carries the variant's
    // parts into it.
    data::Car fitted = *base;
    fitted.parts = car.parts;
    car.owned = mode.dealer.fitted_ownership(fitted);
    for (std::int32_t goods = 0; goods <= kLastGoods; ++goods) {
        if (!find_part(*mode.data, car.code, goods)) {
            continue;
        }
        car.owned.set(static_cast<std::size_t>(goods));
        // Rear tyres are owned along with their front counterpart; a negative number means the
        // goods item has none.
        if (const std::int32_t rear = rear_tire_goods(goods); rear >= 0) {
            car.owned.set(static_cast<std::size_t>(rear));
        }
    }
    vexlin_fit_normal(mode, car);
    return car;
}

GarageCar* vexlin_garage_car(ZvMode& mode, const std::string& label, bool ride) {
    const data::CarVariant* variant = vexlin_variant(*mode.data, label);
    if (!variant) {
        return nullptr;
    }
    GarageCar* car = garage_car_of(mode.state, variant->label);
    if (!car) {
        std::optional<GarageCar> made = vexlin_new_car(mode, label);
        if (!made) {
            return nullptr;
        }
        // Aids are applied only when the car is made, so later calls leave an existing car's aids
        // as they are.
        mode.dealer.apply_new_car_aids(*made);
        if (mode.garage.add_garage_car(std::move(*made)) < 0) {
            return nullptr;
        }
        // The new car was moved into the garage, so the stored one has to be looked up to get a
        // pointer to it.
        car = garage_car_of(mode.state, variant->label);
    }
    // This also runs for a car that was already in the garage; with ride false the current ride
    // stays.
    if (ride && car) {
        mode.state.ride = mode.garage.garage_index(*car);
    }
    return car;
}

std::vector<std::string> vexlin_garage_entries(const ZvMode& mode) {
    std::vector<std::string> labels;
    for (int category = 0; category < static_cast<int>(kClasses.size()); ++category) {
        const auto found = mode.data->arcade_cars.find(vexlin_category_class(*mode.data, category));
        if (found == mode.data->arcade_cars.end()) {
            continue;
        }
        for (const ZvData::ArcadeCar& entry : found->second) {
            const data::CarVariant* variant = vexlin_variant(*mode.data, entry.label);
            // Asks for the same variant and base car as vexlin_new_car, so labels that it could
            // not build are left out. Two entries that name one variant give its label twice.
            if (variant && mode.data->car(variant->car)) {
                labels.push_back(variant->label);
            }
            if (labels.size() >= kMostEntries) {
                return labels;
            }
        }
    }
    return labels;
}

// Every item is tried even after a refusal, and the result is that of the last one, goods 67.
bool vexlin_fit_normal(const ZvMode& mode, GarageCar& car) {
    bool fitted = false;
    for (const std::int32_t goods : kNormalSet) {
        fitted = fit(mode, car, goods);
    }
    return fitted;
}

bool vexlin_fit_custom(const ZvMode& mode, GarageCar& car) {
    bool fitted = false;
    for (const std::int32_t goods : kCustomSet) {
        // Items the car has no part for are skipped and do not affect the result, which is that of
        // the last item tried, or false when none was.
        if (find_part(*mode.data, car.code, goods)) {
            fitted = fit(mode, car, goods);
        }
    }
    return fitted;
}

bool vexlin_reset_custom(const ZvMode& mode, GarageCar& car) {
    // Settings restart from the stock values of the parts now on the car, and the custom set is
    // then fitted over them. Ownership is untouched.
    car.settings = settings_of(sim::exact::stock_equipment(*mode.data, car.code, car.parts));
    car.ref_final = car.settings.final_ratio;
    return vexlin_fit_custom(mode, car);
}

// The brake controller alone decides: level 0, no record or a record too short to hold the level
// all count as normal.
bool vexlin_car_normal(const ZvMode& mode, const GarageCar& car) {
    const ByteSpan* record = mode.data->record(TableId::brake_controller,
                                               data::part_id(car.parts, TableId::brake_controller));
    return !record || record->size() <= kLevelAt || (*record)[kLevelAt] == 0;
}

bool vexlin_cvt(const ZvMode& mode, const GarageCar& car) {
    const ByteSpan* record =
        mode.data->record(TableId::gear, data::part_id(car.parts, TableId::gear));
    return record && record->size() > kGearKindAt && (*record)[kGearKindAt] == kCvt;
}

// Compounds 7, 0 and 3 become positions 0, 1 and 2, and vexlin_set_tire uses the same numbers as
// goods offsets. A tyre without a usable record reads as compound 0 and so shows as position 1.
int vexlin_tire_position(const ZvMode& mode, const GarageCar& car, bool rear) {
    switch (tyre_compound(mode, car, rear)) {
    case 7:
        return 0;
    case 0:
        return 1;
    case 3:
        return 2;
    default:
        return -1;
    }
}

// Accepts -1 to 2 and refuses other positions before touching the car. Position 2, for example,
// asks for the axle's first tyre goods plus 3.
bool vexlin_set_tire(const ZvMode& mode, GarageCar& car, bool rear, int position) {
    int offset = 0;
    switch (position) {
    case 1:
        offset = 0;
        break;
    case -1:
        offset = 1;
        break;
    case 0:
        offset = 7;
        break;
    case 2:
        offset = 3;
        break;
    default:
        return false;
    }
    const TableId table = rear ? TableId::rear_tire : TableId::front_tire;
    const auto slot = static_cast<std::size_t>(part_slot(table));
    const std::int32_t goods = (rear ? kRearTireGoods : kFrontTireGoods) + offset;
    if (const std::optional<PartOffer> offer = find_part(*mode.data, car.code, goods)) {
        // The slot is written directly, not through fit, so the car's settings are not refreshed.
        car.parts[slot] = offer->id;
        return true;
    }
    const data::Car* base = mode.data->car(car.code);
    // Position 1 can fall back on the base car's own tyre when no such goods exist for it; the
    // other positions fail and leave the slot unchanged.
    if (position == 1 && base) {
        car.parts[slot] = base->parts[slot];
        return true;
    }
    return false;
}

}  // namespace trov::game
