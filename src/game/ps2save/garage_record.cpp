/*
 * Turns one garage car into the console's 516-byte record and back. Both directions hand the
 * equipment part to the car_equipment coder and handle the paint, wheel, owned goods, wear and
 * serial here at fixed offsets. Writing expects zeroed bytes, since it sets owned bits without
 * clearing any. Reading takes the paint index as it stands, while writing first maps it to one
 * that the disc has.
 */
#include "game/ps2save/garage_record.h"

#include <cmath>

#include "data/database/car_database.h"
#include "disc/db/id_hash.h"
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

// Flags are packed lowest bit first: flag 10 is bit 2 of byte 465. The 87 flags end in byte 474,
// and any bits of the set past them stay clear.
std::bitset<kGoodsBits> owned_flags(ByteSpan record) {
    std::bitset<kGoodsBits> owned;
    for (std::size_t i = 0; i < kOwnedFlags; ++i) {
        owned[i] = (read_u8(record, kOwnedAt + i / 8) >> (i % 8) & 1) != 0;
    }
    return owned;
}

constexpr std::size_t kColorIdAt = 8;
constexpr std::size_t kConstantAt = 508;

// The console counts in units of two metres, so 1001 m is stored as 500 and reads back as 1000.
// The negated test also sends NaN to 0, and large values stop at the 32-bit maximum before the
// cast could overflow.
std::uint32_t half_odometer(double metres) {
    const double half = metres * 0.5;
    if (!(half > 0)) {
        return 0;
    }
    return half >= 4294967295.0 ? 0xFFFFFFFF : static_cast<std::uint32_t>(half);
}

/// The console knows only the disc's paints; a custom one goes as the disc paint it is drawn
/// like.
std::int32_t console_color(const GarageCar& car, const ConsoleCareerData& data) {
    // Without a colour count the count is 0, so no index passes either range test and the first
    // paint is written.
    const int count = data.color_count ? data.color_count(car.code) : 0;
    if (car.color >= 0 && car.color < count) {
        return car.color;
    }
    const bool known = data.database && data.database->car(car.code);
    const int finish =
        known && data.custom_paint_finish ? data.custom_paint_finish(car.code, car.color) : -1;
    return finish >= 0 && finish < count ? finish : 0;
}

}  // namespace

void write_garage_car(Bytes& bytes, std::size_t at, const GarageCar& car,
                      const ConsoleCareerData& data) {
    const std::int32_t color = console_color(car, data);
    CarEquipment equipment{car.code, car.parts, car.settings,
                           static_cast<std::uint32_t>(car.ref_final)};
    encode_eq(bytes, at, equipment, *data.database);
    // Paint and wheel lie inside the first 464 bytes, the equipment part, so they go in after
    // encode_eq has run.
    const int color_id = data.color_id ? data.color_id(car.code, color) : 0;
    wr32(bytes, at + kColorIdAt, static_cast<std::uint32_t>(color_id));
    wr32(bytes, at + kColorAt, static_cast<std::uint32_t>(color));
    wr64(bytes, at + kWheelAt, car.wheel.empty() ? 0 : db::id_hash(car.wheel));
    for (std::size_t i = 0; i < kOwnedFlags; ++i) {
        if (car.owned[i]) {
            bytes[at + kOwnedAt + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        }
    }
    wr32(bytes, at + kOdometerAt, half_odometer(car.condition.distance));
    wrf(bytes, at + kEngineAt, car.condition.engine);
    wrf(bytes, at + kOilAt, car.condition.oil);
    wrf(bytes, at + kDirtAt, car.condition.dirt);
    wr32(bytes, at + kConstantAt, 1);
    wr32(bytes, at + kSerialAt, car.serial);
}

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
    // The serial ends at byte 516, so a short record fails here at the latest.
    car.serial = read_u32(record, kSerialAt);
    return car;
}

}  // namespace trov::game::ps2save
