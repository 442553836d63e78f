#pragma once

#include "core/bytes/bytes.h"
#include "game/ps2save/console_career.h"
#include "game/state/game_state.h"

namespace trov::data {
class CarDatabase;
}

// The console's 516-byte garage record: the car's equipment (see car_equipment.h), its paint,
// wheel, owned goods, odometer, wear and serial.

namespace trov::game::ps2save {

inline constexpr std::size_t kGarageRecordSize = 516;

/// Throws FormatError "read past end of buffer" for a record shorter than 516 bytes. Wear, oil and
/// dirt that are not numbers read as a new car's.
GarageCar read_garage_car(ByteSpan record, const data::CarDatabase& database);

/// Writes a whole record at `at` of a zeroed buffer. A paint the car does not have is written as
/// the disc paint a custom paint is drawn like, else as the first.
void write_garage_car(Bytes& bytes, std::size_t at, const GarageCar& car,
                      const ConsoleCareerData& data);

}  // namespace trov::game::ps2save
