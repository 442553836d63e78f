#include "game/ps2save/garage_record.h"

#include <cmath>

#include "data/car_database.h"
#include "game/ps2save/car_equipment.h"
#include "game/ps2save/fields.h"
#include "game/ps2save/ranking_block.h"

namespace trov::game::ps2save {
namespace {

constexpr std::size_t kColorAt = 12;
constexpr std::size_t kWheelAt = 232;
constexpr std::size_t kOwnedAt = 464;
constexpr std::size_t kOwnedFlags = 87;
constexpr std::size_t kOdometerAt = 476;
constexpr std::size_t kEngineAt = 480;
constexpr std::size_t kOilAt = 484;
constexpr std::size_t kDirtAt = 488;
constexpr std::size_t kSerialAt = 512;

/// The console keeps plain floats; one that is no number would stop every later save.
float finite_or(float value, float fresh) {
    return std::isfinite(value) ? value : fresh;
}

std::bitset<kGoodsBits> owned_flags(ByteSpan record) {
    std::bitset<kGoodsBits> owned;
    for (std::size_t i = 0; i < kOwnedFlags; ++i) {
        owned[i] = (read_u8(record, kOwnedAt + i / 8) >> (i % 8) & 1) != 0;
    }
    return owned;
}

}  // namespace

GarageCar read_garage_car(ByteSpan record, const data::CarDatabase& database) {
    GarageCar car;
    CarEquipment equipment;
    car.code = label_of(database, data::TableId::car, read_u64(record, 0));
    car.color = static_cast<std::int32_t>(read_u32(record, kColorAt));
    decode_car_equipments(record, database, equipment);
    car.parts = equipment.parts;
    car.wheel = label_of(database, data::TableId::wheel, read_u64(record, kWheelAt));
    car.settings = equipment.settings;
    car.ref_final = static_cast<std::int32_t>(equipment.ref_final);
    car.owned = owned_flags(record);
    const CarCondition fresh;
    car.condition.distance = static_cast<double>(read_u32(record, kOdometerAt)) * 2.0;
    car.condition.engine = finite_or(rdf(record, kEngineAt), fresh.engine);
    car.condition.oil = finite_or(rdf(record, kOilAt), fresh.oil);
    car.condition.dirt = finite_or(rdf(record, kDirtAt), fresh.dirt);
    car.serial = read_u32(record, kSerialAt);
    return car;
}

}  // namespace trov::game::ps2save
