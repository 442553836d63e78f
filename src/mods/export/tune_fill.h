#pragma once

#include <cstdint>
#include <optional>

#include "core/bytes/bytes.h"

namespace trov::data {

class CarDatabase;
struct Car;

/// What makes two cars of one disc alike, for lending tuning parts.
struct AlikeFacts {
    int drive = -1;
    int gear_kind = 0;
    bool turbo = false;
    std::uint8_t category = 0;
    float power = 0;  ///< PS at the engine's output.
    float weight = 0;
    std::optional<ByteSpan> engine;
    std::optional<ByteSpan> chassis;
};

AlikeFacts facts_of(const CarDatabase& db, const Car& car);

/// How far `other` is from `car`: the lower, the more alike. The power and weight gaps are
/// measured in single precision; the bonuses for a shared gearbox kind, engine and chassis are
/// added in double precision, so that a gap smaller than a float's step at the total still counts.
double alike_score(const AlikeFacts& car, const AlikeFacts& other);

}  // namespace trov::data
