#include "data/database/car_database.h"
#include "game/shop/goods.h"
#include "game/shop/part_offers.h"
#include "game/shop/shop_items.h"
#include "mods/events/mod_events.h"

namespace trov::data {
namespace {

/// Fits the car's part of that goods number in its slot; false when the car has none or the
/// goods fit no slot.
bool fit_goods(const CarDatabase& database, const std::string& car, std::int32_t goods,
               PartIds& parts) {
    const std::optional<game::GoodsInfo> info = game::goods_info(goods);
    const std::int32_t slot = info ? game::part_slot(info->table) : -1;
    const std::optional<game::PartOffer> part = game::find_part(database, car, goods);
    if (!part || slot < 0) {
        return false;
    }
    parts[static_cast<std::size_t>(slot)] = part->id;
    return true;
}

bool fit_item(const CarDatabase& database, const std::string& car, std::string_view name,
              PartIds& parts) {
    const std::optional<game::ShopItem> item = game::shop_item(name);
    if (!item || !fit_goods(database, car, item->goods, parts)) {
        return false;
    }
    // A set of tyres is fitted front and rear.
    if (const std::int32_t rear = game::rear_tire_goods(item->goods); rear >= 0) {
        fit_goods(database, car, rear, parts);
    }
    return true;
}

}  // namespace

std::optional<PartIds> mod_event_tune_parts(const CarDatabase& database, const ModEventTune& tune,
                                            std::vector<std::string>* missing) {
    const Car* car = database.car(tune.car);
    if (!car) {
        return std::nullopt;
    }
    PartIds parts = car->parts;
    for (const std::string& name : tune.parts) {
        if (!fit_item(database, car->label, name, parts) && missing) {
            missing->push_back(name);
        }
    }
    return parts;
}

}  // namespace trov::data
