/*
 * Works out the parts, settings and tyres an online car races with. online_car_parts copies the
 * disc car's parts and puts the chosen tyres on the copy, and online_car_settings derives stock
 * settings from that result when the car has no tuning. Garage cars skip both steps and return
 * what they carry. Arcade cars get neither parts nor settings here; has_tire_records checks their
 * tyres instead.
 */
#include "game/online/car/online_car_parts.h"

#include <algorithm>
#include <vector>

#include "data/database/car_database.h"
#include "game/setup/garage_setup.h"
#include "game/shop/goods.h"
#include "game/shop/part_offers.h"
#include "sim/field/source/arcade_car.h"

namespace trov::game {
namespace {

using data::TableId;

constexpr std::int32_t kLastShopTireType = 9;
constexpr std::int32_t kLastArcadeTireType = 11;
constexpr std::size_t kTireTypeByte = 16;

bool fittable(const data::CarDatabase& database, const std::string& label, TableId table,
              std::uint64_t part) {
    const std::vector<std::uint64_t> parts = fittable_parts(database, label, data::slot_of(table));
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// Type -1 and type 0 both leave the car's own tyres in place. When fitted_tires gives nothing, the
// parts also stay as they were, so front and rear are never changed singly.
void fit_tires(const data::CarDatabase& database, const std::string& label, std::int32_t type,
               data::PartIds& parts) {
    if (type < 1) {
        return;
    }
    if (const auto tires = fitted_tires(database, label, type)) {
        parts[data::slot_of(TableId::front_tire)] = tires->first;
        parts[data::slot_of(TableId::rear_tire)] = tires->second;
    }
}

}  // namespace

std::optional<std::pair<std::uint64_t, std::uint64_t>> fitted_tires(
    const data::CarDatabase& database, const std::string& label, std::int32_t type) {
    const data::Car* car = database.car(label);
    if (car == nullptr || type < 0 || type > kLastShopTireType) {
        return std::nullopt;
    }
    // The car's own tyres come straight from its record, without a lookup among the offers or a
    // check that they fit.
    if (type == 0) {
        return std::pair(car->parts[data::slot_of(TableId::front_tire)],
                         car->parts[data::slot_of(TableId::rear_tire)]);
    }
    // The type is an offset into the front tyre goods: type 3 looks up kFrontTireGoods + 3, and
    // rear_tire_goods gives the matching rear number.
    const std::int32_t goods = kFrontTireGoods + type;
    const std::optional<PartOffer> front = find_part(database, label, goods);
    const std::optional<PartOffer> rear = find_part(database, label, rear_tire_goods(goods));
    // One missing or unfittable end rejects the whole pair, so a caller never gets a front tyre
    // without its rear.
    if (!front || !rear || !fittable(database, label, TableId::front_tire, front->id) ||
        !fittable(database, label, TableId::rear_tire, rear->id)) {
        return std::nullopt;
    }
    return std::pair(front->id, rear->id);
}

std::int32_t tire_type_of_part(const data::CarDatabase& database, TableId table,
                               std::uint64_t part) {
    const ByteSpan* record = database.record(table, part);
    // The type is the byte at index 16, so a record needs at least 17 bytes; one of exactly 16
    // gives -1.
    if (record == nullptr || record->size() <= kTireTypeByte) {
        return -1;
    }
    return (*record)[kTireTypeByte];
}

std::optional<data::PartIds> online_car_parts(const data::CarDatabase& database,
                                              const OnlineCar& car) {
    if (car.kind == OnlineCar::kArcade) {
        return std::nullopt;
    }
    if (car.kind == OnlineCar::kGarage) {
        return car.parts;
    }
    const data::Car* record = database.car(car.label);
    if (record == nullptr) {
        return std::nullopt;
    }
    // A copy, so that fitting tyres leaves the database's record unchanged.
    data::PartIds parts = record->parts;
    fit_tires(database, car.label, car.tires, parts);
    return parts;
}

std::optional<sim::CarSettings> online_car_settings(const data::CarDatabase& database,
                                                    const OnlineCar& car) {
    if (car.kind == OnlineCar::kArcade) {
        return std::nullopt;
    }
    if (car.kind == OnlineCar::kGarage) {
        return car.settings;
    }
    // Lobby tuning replaces the stock settings as a whole; the two are not merged.
    if (car.tuned) {
        return car.tuned;
    }
    // Stock settings are taken for the parts with the chosen tyres already on, not for the bare
    // disc record.
    const std::optional<data::PartIds> parts = online_car_parts(database, car);
    if (!parts) {
        return std::nullopt;
    }
    return sim::stock_settings(database, car.label, *parts);
}

bool has_tire_records(const data::CarDatabase& database, const std::string& base,
                      std::int32_t type) {
    // The range ends at 11 here but at 9 in fitted_tires, so types 10 and 11 can pass for arcade
    // cars alone.
    if (type < 0 || type > kLastArcadeTireType) {
        return false;
    }
    return race::arcade_tyre(database, TableId::front_tire, base, type) &&
           race::arcade_tyre(database, TableId::rear_tire, base, type);
}

}  // namespace trov::game
