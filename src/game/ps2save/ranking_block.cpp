/*
 * Reads and writes a ranking whose fields are stored as columns, twelve values, then twelve names
 * and so on, so one row is gathered from five places. The speed flag must match the ranking's
 * kind, as it picks both the unit of the value and what marks an empty row. Times convert through
 * milliseconds and speeds through units of 0.00001 m/s.
 */
#include "game/ps2save/ranking_block.h"

#include <cmath>

#include "data/database/car_database.h"
#include "disc/db/id_hash.h"
#include "game/ps2save/fields.h"

namespace trov::game::ps2save {
namespace {

constexpr std::size_t kValuesAt = 0;
constexpr std::size_t kNamesAt = 48;
constexpr std::size_t kNameSize = 16;
constexpr std::size_t kCarsAt = 240;
constexpr std::size_t kStampsAt = 336;
constexpr std::size_t kCodesAt = 384;

constexpr double kSpeedUnit = 0.00001;
constexpr double kKmhPerMs = 3.6;

double kmh_of(std::uint32_t value) {
    return value * kSpeedUnit * kKmhPerMs;
}

// Stored speeds survive a round trip: 5000000 reads as 180 km/h, and 180 / 3.6 * 100000 gives
// 5000000 again. The small term added before the floor keeps a product just short of a whole
// number from losing a unit.
std::uint32_t speed_value_of(double kmh) {
    const double value = std::floor(std::fma(kmh / kKmhPerMs, 100000.0, 0.000001));
    if (!(value >= 0)) {
        return 0;
    }
    return value >= 4294967295.0 ? 0xFFFFFFFF : static_cast<std::uint32_t>(value);
}

}  // namespace

std::uint32_t milliseconds_of(double seconds) {
    // 0.0625 s is 62.5 ms and is stored as 63. NaN and negative times become 0.
    const double value = std::round(seconds * 1000);
    if (!(value >= 0)) {
        return 0;
    }
    return value >= 4294967295.0 ? 0xFFFFFFFF : static_cast<std::uint32_t>(value);
}

std::string label_of(const data::CarDatabase& database, data::TableId table, std::uint64_t id) {
    if (id == 0) {
        return {};
    }
    // The walk does not choose the result, which comes from the name list whether or not the id
    // was met.
    for (const ByteSpan record : database.table(table).records) {
        if (read_u64(record, 0) == id) {
            break;
        }
    }
    return database.names.name(id);
}

std::vector<RankEntry> read_ranking(ByteSpan bytes, std::size_t at, bool speed,
                                    const data::CarDatabase& database) {
    std::vector<RankEntry> rows;
    for (std::size_t i = 0; i < kRankingRows; ++i) {
        const std::uint32_t value = read_u32(bytes, at + kValuesAt + 4 * i);
        // The first empty row ends the list, so anything stored after a gap is not read.
        if (value == 0 || (!speed && value == kNoTime)) {
            break;
        }
        RankEntry row;
        row.time = speed ? kmh_of(value) : value / 1000.0;
        row.name = fixed_str(bytes, at + kNamesAt + kNameSize * i, kNameSize);
        const std::uint64_t car = read_u64(bytes, at + kCarsAt + 8 * i);
        row.car = label_of(database, data::TableId::car, car);
        row.stamp = read_u32(bytes, at + kStampsAt + 4 * i);
        row.car_label = read_code(bytes, at + kCodesAt + kCodeFieldSize * i);
        rows.push_back(std::move(row));
    }
    return rows;
}

void write_ranking(Bytes& bytes, std::size_t at, const std::vector<RankEntry>* rows, bool speed) {
    for (std::size_t i = 0; i < kRankingRows; ++i) {
        const std::size_t code_at = at + kCodesAt + kCodeFieldSize * i;
        if (!rows || i >= rows->size()) {
            if (!speed) {
                wr32(bytes, at + kValuesAt + 4 * i, kNoTime);
                put_dashes(bytes, code_at);
            }
            continue;
        }
        const RankEntry& row = (*rows)[i];
        const std::uint32_t value = speed ? speed_value_of(row.time) : milliseconds_of(row.time);
        wr32(bytes, at + kValuesAt + 4 * i, value);
        put_fixed_str(bytes, at + kNamesAt + kNameSize * i, kNameSize, row.name);
        // The id stays 0 for a row with no car, which label_of turns back into an empty name.
        if (!row.car.empty()) {
            wr64(bytes, at + kCarsAt + 8 * i, db::id_hash(row.car));
        }
        wr32(bytes, at + kStampsAt + 4 * i, row.stamp);
        put_code(bytes, code_at, row.car_label);
    }
}

}  // namespace trov::game::ps2save
