#pragma once

#include <cstdint>

#include "data/tables/table_id.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::sim {

/// A tyre's size in the database's units.
struct TireSize {
    std::int32_t rim = 0;     ///< inches
    std::int32_t aspect = 0;  ///< steps of 5 %
    std::int32_t width = 0;   ///< steps of 5 mm
};

/// The size of the tyres fitted in `table`, front_tire or rear_tire; zeros when it is unknown. The
/// size record is found through its label, so a database without id names has no sizes.
TireSize fitted_tire_size(const data::CarDatabase& db, const data::PartIds& parts,
                          data::TableId table);

}  // namespace trov::sim
