/*
 * Finds the part a goods number stands for on a given car, and the goods number of a car's stock
 * part in a slot. Both work on raw part records, where the part id comes first, then the car's
 * hash and the level. find_part scans a whole table for car and level, while stock_goods goes from
 * slot to table to stock record and turns the level into a number. Some slots are decided earlier
 * by the drive type or the lack of a stock turbo.
 */
#include "game/shop/part_offers.h"

#include "core/bytes/format_error.h"
#include "data/database/car_database.h"
#include "disc/db/id_hash.h"
#include "game/shop/goods.h"

namespace trov::game {
namespace {

using data::TableId;

constexpr std::size_t kOfferRecord = 24;
constexpr std::size_t kCarAt = 8;
constexpr std::size_t kLevelAt = 16;
constexpr std::size_t kDriveTypeAt = 20;
constexpr std::size_t kTurboAt = 17;
// Just long enough to hold the level at byte 16.
constexpr std::size_t kShortestStockRecord = 17;
/// FF, MR and RR cars have no propeller shaft to buy.
constexpr std::uint8_t kFf = 1, kMr = 3, kRr = 4;

std::int32_t price_of(const data::CarDatabase& database, TableId table, std::uint64_t id) {
    if (table == TableId::rear_tire) {
        // Rear tyres come with the front ones, so they carry no price of their own.
        return 0;
    }
    try {
        const std::optional<data::PartInfo> part = database.part(table, id);
        return part ? static_cast<std::int32_t>(part->price) : 0;
    } catch (const FormatError&) {
        // A record that cannot be parsed gives price 0, so the offer itself is still returned.
        return 0;
    }
}

std::uint64_t stock_id(const data::Car& car, TableId table) {
    return data::part_id(car.parts, table);
}

std::uint8_t drive_type(const data::CarDatabase& database, const data::Car& car) {
    return database.raw(TableId::drivetrain, stock_id(car, TableId::drivetrain)).u8(kDriveTypeAt);
}

/// The goods of a stock part's record; none when the record cannot tell.
std::optional<std::int32_t> goods_of_record(const data::CarDatabase& database, TableId table,
                                            std::uint64_t id) {
    const ByteSpan* record = id != 0 ? database.record(table, id) : nullptr;
    if (!record || record->size() < kShortestStockRecord) {
        return std::nullopt;
    }
    const std::int32_t first = first_goods(table);
    if (first < 0) {
        // Not the same as none: -1 is a final answer, while none makes stock_goods fall back to
        // the normal part.
        return -1;
    }
    return goods_id(table, (*record)[kLevelAt]);
}

/// Without a usable record a slot holds its table's normal part, except the body kits.
std::int32_t normal_goods(TableId table) {
    return table == TableId::racing_modify ? -1 : first_goods(table);
}

}  // namespace

std::optional<PartOffer> find_part(const data::CarDatabase& database, const std::string& car,
                                   std::int32_t goods) {
    const std::optional<GoodsInfo> info = goods_info(goods);
    if (!info) {
        return std::nullopt;
    }
    const std::uint64_t hash = db::id_hash(car);
    for (const ByteSpan record : database.table(info->table).records) {
        // The size test must come first, as it guards the reads after it. The first record with
        // this car and level wins.
        if (record.size() < kOfferRecord || read_u64(record, kCarAt) != hash ||
            record[kLevelAt] != info->level) {
            continue;
        }
        const std::uint64_t id = read_u64(record, 0);
        return PartOffer{id, database.names.name(id), price_of(database, info->table, id)};
    }
    return std::nullopt;
}

bool stock_turbo(const data::CarDatabase& database, const data::Car& car) {
    const std::uint64_t id = stock_id(car, TableId::turbine_kit);
    const ByteSpan* record = id != 0 ? database.record(TableId::turbine_kit, id) : nullptr;
    // An id of 0, an absent record or one of 17 bytes or fewer all count as no turbo.
    return record && record->size() > kTurboAt && (*record)[kTurboAt] != 0;
}

std::int32_t stock_goods(const data::CarDatabase& database, const data::Car& car,
                         std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= data::kPartSlots) {
        return -1;
    }
    const TableId table = data::kCarPartTables[static_cast<std::size_t>(slot)];
    if (table == TableId::propeller_shaft) {
        const std::uint8_t drive = drive_type(database, car);
        // These layouts give -1 whatever the shaft slot holds.
        if (drive == kFf || drive == kMr || drive == kRr) {
            return -1;
        }
        // On the other layouts an empty slot means the normal shaft, goods 46.
        if (stock_id(car, table) == 0) {
            return first_goods(table);
        }
    }
    // Without a stock turbo the slot has no goods, even if the car lists an intercooler part.
    if (table == TableId::intercooler && !stock_turbo(database, car)) {
        return -1;
    }
    const std::optional<std::int32_t> goods =
        goods_of_record(database, table, stock_id(car, table));
    // A -1 from the record is passed on; only none is replaced by the normal part.
    return goods ? *goods : normal_goods(table);
}

}  // namespace trov::game
