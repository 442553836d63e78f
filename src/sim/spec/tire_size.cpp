/*
 * Follows a fitted tyre to its size record by hashing the tyre's size label, and returns zeros if
 * either record is missing or too short.
 */
#include "sim/spec/tire_size.h"

#include "data/database/car_database.h"
#include "data/tables/part_layout.h"

namespace trov::sim {

TireSize fitted_tire_size(const data::CarDatabase& db, const data::PartIds& parts,
                          data::TableId table) {
    using namespace data::tire_size_field;
    const std::optional<data::Tire> tire = db.tire(table, data::part_id(parts, table));
    if (!tire) {
        return {};
    }
    const data::RawRecord size = db.raw(data::TableId::tire_size, db::id_hash(tire->t24));
    if (size.size() < kSize) {
        return {};
    }
    // The order is that of TireSize, with aspect before width.
    return {size.u8(kRim), size.u8(kAspect), size.u8(kWidth)};
}

}  // namespace trov::sim
