/*
 * Works out a car's wheel positions and tyre sizes, in metres, from its database records. The
 * car's part ids lead to the chassis, body and tyre records, and each tyre leads on to a size
 * record. If one of these is absent or too short, or the result is implausible, there is no spec
 * at all, never a partly filled one. A finished spec then answers by axle or by wheel.
 */
#include "model/car/wheel/wheel_spec.h"

#include "data/database/car_database.h"
#include "data/tables/part_layout.h"

namespace trov {
namespace {

using namespace data;

// The least values, in metres, that still pass for a real car.
constexpr float kShortestWheelbase = 1;
constexpr float kNarrowestTrack = 0.8f;
constexpr float kSmallestRadius = 0.15f;

/// Null unless the record has at least `size` bytes.
const ByteSpan* record_of(const CarDatabase& database, TableId table, std::uint64_t id,
                          std::size_t size) {
    // Checking the length once here lets callers read fields at fixed offsets up to `size`.
    const ByteSpan* record = database.record(table, id);
    return record && record->size() >= size ? record : nullptr;
}

// Finds the record of the part that this car has from the given table.
const ByteSpan* fitted(const CarDatabase& database, const Car& car, TableId table,
                       std::size_t size) {
    return record_of(database, table, part_id(car.parts, table), size);
}

/// Without its track.
std::optional<WheelSpec::Axle> tyres_of(const CarDatabase& database, const Car& car,
                                        TableId table) {
    using namespace tire_size_field;
    // The 8 bytes are the id of the size record, which is looked up in a second step.
    const ByteSpan* tyre = fitted(database, car, table, tire_field::kTireSize + 8);
    const ByteSpan* size = tyre ? record_of(database, TableId::tire_size,
                                            read_u64(*tyre, tire_field::kTireSize), kSize)
                                : nullptr;
    if (!size) {
        return std::nullopt;
    }
    // Width is stored in steps of 5 mm, the aspect in steps of 5 percent of the width, and the
    // rim's diameter in inches. Bytes 41, 11 and 16 mean 205 mm, 55 percent and 16 inches: a
    // sidewall of 0.11275 and a radius of 0.2032 + 0.11275 = 0.31595.
    const float width = (*size)[kWidth] * 5 * 0.001f;
    const float sidewall = (*size)[kAspect] * 5 * width * 0.01f;
    return WheelSpec::Axle{0, width, (*size)[kRim] * 0.0254f * 0.5f + sidewall, sidewall};
}

float track_of(ByteSpan body, std::size_t tread, std::size_t offset) {
    // The signed offset counts once for each side, so it is doubled, and a positive one narrows
    // the track: 1480 with -5 gives 1.49. A record too short to hold it counts as no offset.
    const int correction = offset < body.size() ? 2 * read_s8(body, offset) : 0;
    return (read_u16(body, tread) - correction) * 0.001f;
}

std::optional<WheelSpec> wheel_spec_of(const CarDatabase& database, const Car* car) {
    using namespace body_field;
    // Accepting null lets both public lookups pass on their result unchecked.
    if (!car) {
        return std::nullopt;
    }
    const auto* chassis = fitted(database, *car, TableId::chassis, chassis_field::kWheelbase + 2);
    // The size covers the rear tread's two bytes. The track offsets need no cover, as track_of
    // checks for them itself.
    const auto* body = fitted(database, *car, TableId::racing_modify, kTreadRear + 2);
    const auto front = tyres_of(database, *car, TableId::front_tire);
    const auto rear = tyres_of(database, *car, TableId::rear_tire);
    if (!chassis || !body || !front || !rear) {
        return std::nullopt;
    }
    const WheelSpec spec{
        .wheelbase = read_u16(*chassis, chassis_field::kWheelbase) * 0.001f,
        .front_track = track_of(*body, kTreadFront, kTrackOffsetFront),
        .rear_track = track_of(*body, kTreadRear, kTrackOffsetRear),
        .front_width = front->width,
        .rear_width = rear->width,
        .front_radius = front->radius,
        .rear_radius = rear->radius,
        .front_sidewall = front->sidewall,
        .rear_sidewall = rear->sidewall,
    };
    // Zeroed records fail here, so the caller can fall back on other sizes as for an unknown car.
    const bool plausible = spec.wheelbase >= kShortestWheelbase &&
                           spec.front_track >= kNarrowestTrack &&
                           spec.front_radius >= kSmallestRadius;
    return plausible ? std::optional(spec) : std::nullopt;
}

}  // namespace

WheelSpec::Axle WheelSpec::axle(int index) const {
    // Any index but 0 gives the rear axle.
    return index == 0 ? Axle{front_track, front_width, front_radius, front_sidewall}
                      : Axle{rear_track, rear_width, rear_radius, rear_sidewall};
}

Vec3 WheelSpec::centre(int wheel) const {
    // Wheels 0 to 3 are front left, front right, rear left and rear right; left is -x and front is
    // -z. The hub's height is the tyre's radius, which sets the tyre on the ground. Track 1.5,
    // wheelbase 2.5 and radius 0.3 put wheel 3 at (0.75, 0.3, 1.25).
    const Axle own = axle(wheel / 2);
    return {(wheel % 2 ? 0.5f : -0.5f) * own.track, own.radius,
            (wheel / 2 ? 0.5f : -0.5f) * wheelbase};
}

std::optional<WheelSpec> wheel_spec_from_database(const CarDatabase& database,
                                                  std::string_view model) {
    return wheel_spec_of(database, database.car_by_model(model));
}

std::optional<WheelSpec> wheel_spec_for_car(const CarDatabase& database, std::string_view label) {
    return wheel_spec_of(database, database.car(label));
}

}  // namespace trov
