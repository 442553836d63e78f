/*
 * Finds the car and paint of a licence test from fixed offsets in the event's record. The label
 * comes from the record's first car id or, failing that, from the event's first entry. For British
 * English a second step may then replace the label, the paint or both, so it has to run after the
 * normal values are set.
 */
#include "game/demos/license_car.h"

#include "core/bytes/bytes.h"
#include "data/database/car_database.h"
#include "data/database/records.h"

namespace trov::game {
namespace {

// Where a licence test's record keeps its two cars and their paints.
constexpr std::size_t kFirstCarAt = 16;
constexpr std::size_t kSecondCarAt = 24;
constexpr std::size_t kFirstPaintAt = 272;
constexpr std::size_t kSecondPaintAt = 276;
// The variant record's own car.
constexpr std::size_t kVariantCarAt = 8;
constexpr std::size_t kVariantCarEnd = 16;

// A record too short for the whole field gives `none`, so nothing is read past its end: a value at
// 16 needs at least 24 bytes.
std::uint64_t u64_or(ByteSpan record, std::size_t at, std::uint64_t none) {
    return record.size() >= at + 8 ? read_le<std::uint64_t>(record, at) : none;
}

std::int32_t s32_or(ByteSpan record, std::size_t at, std::int32_t none) {
    return record.size() >= at + 4 ? read_le<std::int32_t>(record, at) : none;
}

/// The car that a variant id stands for, or the id itself when it is no variant.
std::uint64_t car_of_variant(const data::CarDatabase& database, std::uint64_t id) {
    const ByteSpan* variant = database.record(data::TableId::car_variant, id);
    if (variant == nullptr || variant->size() < kVariantCarEnd) {
        return id;
    }
    return read_le<std::uint64_t>(*variant, kVariantCarAt);
}

bool sold_in(const data::CarDatabase& database, std::uint64_t car, text::Language language) {
    const ByteSpan* record = database.record(data::TableId::car, car);
    if (record == nullptr || record->size() <= data::car_field::kRegion) {
        return true;
    }
    return data::car_region_offered((*record)[data::car_field::kRegion], language);
}

void take_british_stand_in(const data::CarDatabase& database, ByteSpan record, std::uint64_t id,
                           LicenseCar& car) {
    // The test may name a variant, and the region is kept with the car, so the id is resolved to
    // its car first.
    if (sold_in(database, car_of_variant(database, id), text::Language::BR)) {
        return;
    }
    const std::uint64_t second = u64_or(record, kSecondCarAt, 0);
    const std::int32_t second_paint = s32_or(record, kSecondPaintAt, -1);
    // Only a variant replaces the label, and its paint comes along even when that is -1. Otherwise
    // the first car stays, `substituted` stays false, and the second paint is used only if there
    // is one.
    if (database.record(data::TableId::car_variant, second) != nullptr) {
        car.label = database.names.name(second);
        car.paint = second_paint;
        car.substituted = true;
    } else if (second_paint != -1) {
        car.paint = second_paint;
    }
}

}  // namespace

LicenseCar license_car(const data::CarDatabase& database, const data::Event& event,
                       text::Language language) {
    const ByteSpan record = event.record;
    LicenseCar car;
    const std::uint64_t id = u64_or(record, kFirstCarAt, 0);
    if (id != data::kNoneId) {
        car.label = database.names.name(id);
    }
    if (car.label.empty() && !event.entries.empty()) {
        car.label = event.entries.front();
    }
    car.paint = s32_or(record, kFirstPaintAt, -1);
    if (language == text::Language::BR) {
        take_british_stand_in(database, record, id, car);
    }
    return car;
}

}  // namespace trov::game
