#pragma once

#include <cstdint>
#include <string>

#include "core/bytes/bytes.h"
#include "data/tables/table_id.h"
#include "sim/spec/car_settings.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::game {

/// What the console's car record holds of a car's equipment: which car, its fitted parts, its
/// settings and the reference final ratio. The same record serves the garage, the stored setups
/// and the car of the disc's demonstrations.
struct CarEquipment {
    std::string car;        ///< Its label; empty when the database has no name for the id.
    data::PartIds parts{};  ///< By slot; the wheel's slot is left as it was.
    sim::CarSettings settings;
    std::uint32_t ref_final = 0;
};

/// The console's record needs this much for its equipment alone.
inline constexpr std::size_t kEquipmentRecordSize = 460;

/// Decodes the equipment of a console car record into `out`. Gears past the car's gear count read
/// as -999. Throws FormatError "read past end of buffer" for a record that is too short, after
/// which `out` may be partly written.
void decode_car_equipments(ByteSpan record, const data::CarDatabase& database, CarEquipment& out);

/// Writes the equipment into a record at `at` of a zeroed buffer that holds it: the car's id, a
/// byte of its database record, the part ids, the settings (gears as 16 bits) and the reference
/// final ratio.
void encode_eq(Bytes& bytes, std::size_t at, const CarEquipment& equipment,
               const data::CarDatabase& database);

}  // namespace trov::game
