/*
 * Applies a definition's body, suspension, tyre, grip and brake figures to the records cloned from
 * the donor. `change_body` has to run first, as it notes the stock and new figures that the
 * suspension and brake steps scale by. Most edits go to the clones in memory, upgrades included
 * where a step walks `clones_`. New tyre sizes and compounds are the exception: they are put into
 * the database at once, and the tyre clones are then pointed at their ids.
 */
#include <algorithm>
#include <cmath>

#include "core/bytes/format_error.h"
#include "core/maths/numeric.h"
#include "data/tables/axle_load.h"
#include "data/tables/part_layout.h"
#include "mods/cars/car_builder.h"

namespace trov::data {
namespace {

constexpr std::size_t kBrakeForces[] = {brake_field::kFront, brake_field::kRear,
                                        brake_field::kHandbrake};
constexpr const char* kCompoundNames[] = {"normal", "arc_normal", "arc_d_normal"};
/// A tyre record's compound ids, one for each surface.
constexpr std::size_t kCompoundCount = 4;
// The ids are u64, so four of them take 32 bytes from `kCompounds`.
constexpr std::size_t kCompoundsEnd = tire_field::kCompounds + 8 * kCompoundCount;
/// The grip of a tyre compound's record.
constexpr std::size_t kCompoundGrip = 8;
/// A suspension record that holds the six ride heights.
constexpr std::size_t kHeightsEnd = suspension_field::kRear.height.stock + 2;
constexpr std::size_t kHeights[] = {
    suspension_field::kFront.height.low,   suspension_field::kFront.height.high,
    suspension_field::kFront.height.stock, suspension_field::kRear.height.low,
    suspension_field::kRear.height.high,   suspension_field::kRear.height.stock,
};

// A stock figure of 0 gives no basis for scaling, so the ratio is 1 and the scaled fields keep
// their size.
double ratio(std::uint16_t made, std::uint16_t stock) {
    return stock == 0 ? 1.0 : static_cast<double>(made) / stock;
}

void scale_float(MadeRecord& record, std::size_t at, double factor) {
    const float value = record.f32(at);
    // Zero and negative values are left as they are; the others are rounded to a whole number
    // after scaling.
    if (value > 0) {
        record.put<float>(at, static_cast<float>(std::round(value * factor)));
    }
}

void scale_bytes(MadeRecord& record, std::span<const std::size_t> offsets, double factor) {
    for (const std::size_t at : offsets) {
        record.put<std::uint8_t>(at, saturate_round<std::uint8_t>(record.u8(at) * factor));
    }
}

}  // namespace

// Both records are dereferenced unchecked because `require_stock_records` has already thrown if
// either has no clone. The clones still hold the donor's figures here, so the stock values must be
// read before the first `put`. A figure that the definition leaves out keeps its stock value.
void CarBuilder::change_body() {
    MadeRecord& chassis = *slot_clone(TableId::chassis);
    MadeRecord& body = *slot_clone(TableId::racing_modify);
    stock_front_ = chassis.u8(chassis_field::kFrontWeight);
    stock_length_ = chassis.u16(chassis_field::kLength);
    stock_height_ = chassis.u16(chassis_field::kHeight);
    stock_wheelbase_ = chassis.u16(chassis_field::kWheelbase);
    stock_weight_ = chassis.u16(chassis_field::kWeight);
    stock_width_ = body.u16(body_field::kWidth);
    front_ = def_.front_weight_pct.value_or(stock_front_);
    length_ = def_.length_mm.value_or(stock_length_);
    height_ = def_.height_mm.value_or(stock_height_);
    wheelbase_ = def_.wheelbase_mm.value_or(stock_wheelbase_);
    weight_ = def_.weight_kg.value_or(stock_weight_);
    width_ = def_.width_mm.value_or(stock_width_);

    // The squares are summed as doubles, since the product of two large u16 lengths can overflow
    // an int.
    const double stock_span = static_cast<double>(stock_length_) * stock_length_ +
                              static_cast<double>(stock_width_) * stock_width_;
    const double span =
        static_cast<double>(length_) * length_ + static_cast<double>(width_) * width_;
    // Yaw inertia is taken to grow with mass times length squared plus width squared, as for a
    // flat rectangle. A stock byte of 100 with weight going from 1000 to 1200 kg and the same size
    // becomes 120. The floors of 1 avoid division by zero.
    const double inertia = chassis.u8(chassis_field::kYawInertia) * static_cast<double>(weight_) /
                           std::max<double>(stock_weight_, 1) * span / std::max(stock_span, 1.0);
    // `put` answers false for a field that does not fit, which ends the chain, so the fields after
    // it are not written either.
    chassis.put<std::uint8_t>(chassis_field::kFrontWeight, front_) &&
        chassis.put<std::uint16_t>(chassis_field::kLength, length_) &&
        chassis.put<std::uint16_t>(chassis_field::kHeight, height_) &&
        chassis.put<std::uint16_t>(chassis_field::kWheelbase, wheelbase_) &&
        chassis.put<std::uint16_t>(chassis_field::kWeight, weight_) &&
        chassis.put<std::uint8_t>(chassis_field::kYawInertia,
                                  saturate_round<std::uint8_t>(inertia));

    const double length_ratio = ratio(length_, stock_length_);
    const double width_ratio = ratio(width_, stock_width_);
    const double height_ratio = ratio(height_, stock_height_);
    for (const std::size_t at : {body_field::kFront, body_field::kRear}) {
        scale_float(body, at, length_ratio);
    }
    scale_float(body, body_field::kBodyWidth, width_ratio);
    scale_float(body, body_field::kBodyHeight, height_ratio);
    if (def_.front_track_mm) {
        body.put<std::uint16_t>(body_field::kTreadFront, *def_.front_track_mm);
    }
    if (def_.rear_track_mm) {
        body.put<std::uint16_t>(body_field::kTreadRear, *def_.rear_track_mm);
    }
    body.put<std::uint16_t>(body_field::kWidth, width_);
    if (def_.cd) {
        // The drag coefficient is stored in hundredths: 0.31 becomes 31.
        body.put<std::uint8_t>(body_field::kDrag, saturate_round<std::uint8_t>(*def_.cd * 100.0));
    }
    if (def_.frontal_area_m2) {
        body.put<float>(body_field::kFrontalArea, *def_.frontal_area_m2);
    } else if (const float area = body.f32(body_field::kFrontalArea); area > 0) {
        // With no area given, the stock one follows width and height: 2.0 with a width ratio of
        // 1.1 and the same height becomes 2.2.
        body.put<float>(body_field::kFrontalArea,
                        static_cast<float>(area * width_ratio * height_ratio));
    }
    if (!def_.model.empty()) {
        body.put<std::uint64_t>(body_field::kModel, db_.names.add(def_.model));
    }
}

void CarBuilder::change_suspension() {
    std::optional<int> shift;
    const MadeRecord* stock = slot_clone(TableId::suspension);
    // The suspension is not among the records that `require_stock_records` demands, so the clone
    // may be null here. Without it, or with a record too short for the heights, no shift is made.
    if (def_.ride_height_mm && stock && stock->bytes.size() >= kHeightsEnd) {
        shift = int{*def_.ride_height_mm} - stock->u16(suspension_field::kFront.height.stock);
    }
    const AxleLoad stock_load{static_cast<double>(stock_weight_),
                              static_cast<double>(stock_front_)};
    const AxleLoad load{static_cast<double>(weight_), static_cast<double>(front_)};
    for (MadeRecord& made : clones_) {
        if (made.table != TableId::suspension || made.bytes.size() < suspension_field::kSize) {
            continue;
        }
        // The load scaling compares stock and new weight and front share, and a stock weight of 0
        // would give it nothing to scale from.
        if (def_.scale_suspension && stock_weight_ != 0) {
            scale_suspension_for_load(made.bytes, stock_load, load);
        }
        if (shift) {
            // One shift, measured at the stock front height, moves all six heights of every
            // suspension clone, so upgrades keep their distance from stock. A target of 100 with
            // 120 stock gives -20, and an upgrade at 110 goes to 90.
            for (const std::size_t at : kHeights) {
                const double height = static_cast<double>(made.u16(at)) + *shift;
                made.put<std::uint16_t>(at, saturate_round<std::uint16_t>(height));
            }
        }
    }
}

namespace {

/// The id of the tyre-size record of that size, made when the disc has none.
std::uint64_t tire_size_id(CarDatabase& db, const ModCarDef::TireSize& size) {
    for (const ByteSpan record : db.table(TableId::tire_size).records) {
        if (record.size() >= tire_size_field::kSize && record[tire_size_field::kRim] == size.rim &&
            record[tire_size_field::kAspect] == size.aspect &&
            record[tire_size_field::kWidth] == size.width) {
            return read_u64(record, 0);
        }
    }
    // Width and aspect are held in steps of five, the rim as it is: width 41, aspect 9 and rim 17
    // give "szm205_45r17".
    const std::string label = "szm" + std::to_string(size.width * 5) + "_" +
                              std::to_string(size.aspect * 5) + "r" + std::to_string(size.rim);
    const std::vector<ByteSpan>& sizes = db.table(TableId::tire_size).records;
    // The first record of the table serves as a template, so the bytes not set below hold its
    // values. An empty table gives zeros instead, and the resize makes sure that the three size
    // fields can be indexed.
    Bytes bytes = sizes.empty() ? Bytes(16, 0) : to_bytes(sizes.front());
    bytes.resize(std::max(bytes.size(), tire_size_field::kSize));
    const std::uint64_t id = db.names.add(label);
    store_le<std::uint64_t>(bytes, part_field::kId, id);
    bytes[tire_size_field::kRim] = size.rim;
    bytes[tire_size_field::kAspect] = size.aspect;
    bytes[tire_size_field::kWidth] = size.width;
    db.put_record(TableId::tire_size, std::move(bytes));
    return id;
}

}  // namespace

void CarBuilder::change_tires() {
    const std::pair<TableId, const std::optional<ModCarDef::TireSize>*> ends[] = {
        {TableId::front_tire, &def_.front_tire}, {TableId::rear_tire, &def_.rear_tire}};
    for (const auto& [table, size] : ends) {
        if (!*size) {
            continue;
        }
        const std::uint64_t id = tire_size_id(db_, **size);
        // Every clone of that axle's table gets the size, so fitting an upgrade tyre does not
        // bring the donor's size back.
        for (MadeRecord& made : clones_) {
            if (made.table == table && made.bytes.size() >= tire_field::kCompounds) {
                made.put<std::uint64_t>(tire_field::kTireSize, id);
            }
        }
    }
}

void CarBuilder::change_grip() {
    // Grip within 0.01 of 100 percent counts as unchanged, which avoids making copies of the
    // compounds for nothing.
    if (!def_.grip_pct || std::abs(*def_.grip_pct - 100.0f) <= 0.01f) {
        return;
    }
    // Old compound id to the new one. It is filled first and then used to redirect the tyre
    // clones.
    std::map<std::uint64_t, std::uint64_t> renamed;
    for (const char* compound : kCompoundNames) {
        const std::uint64_t old_id = db::id_hash(compound);
        const ByteSpan* record = db_.record(TableId::tire_compound, old_id);
        if (!record) {
            continue;
        }
        Bytes bytes = to_bytes(*record);
        if (bytes.size() <= kCompoundGrip) {
            throw FormatError("read past end of buffer");
        }
        // The changed compound is a copy named after the car, so other cars that use the original
        // keep their grip. For a car labelled "abc" the first is "abc_normal".
        const std::uint64_t id = db_.names.add(def_.label + "_" + compound);
        store_le<std::uint64_t>(bytes, 0, id);
        // A grip byte of 100 at 110 percent becomes 110.
        bytes[kCompoundGrip] = saturate_round<std::uint8_t>(
            bytes[kCompoundGrip] * static_cast<double>(*def_.grip_pct) / 100);
        db_.put_record(TableId::tire_compound, std::move(bytes));
        renamed[old_id] = id;
    }
    for (MadeRecord& made : clones_) {
        if (made.table != TableId::front_tire && made.table != TableId::rear_tire) {
            continue;
        }
        if (made.bytes.size() < kCompoundsEnd) {
            throw FormatError("read past end of buffer");
        }
        for (std::size_t compound = 0; compound < kCompoundCount; ++compound) {
            const std::size_t at = tire_field::kCompounds + 8 * compound;
            // Ids that were not copied above, because they are other compounds or have no record,
            // are not in the map and stay as they are.
            const auto found = renamed.find(read_u64(made.bytes, at));
            if (found != renamed.end()) {
                made.put<std::uint64_t>(at, found->second);
            }
        }
    }
}

void CarBuilder::change_brakes() {
    if (!def_.scale_brakes || stock_weight_ == 0) {
        return;
    }
    // Brake forces follow the weight: from 1000 to 1200 kg the factor is 1.2, and a force byte of
    // 100 becomes 120 in stock and upgrade brakes alike.
    const double factor = static_cast<double>(weight_) / stock_weight_;
    for (MadeRecord& made : clones_) {
        if (made.table == TableId::brake && made.bytes.size() > brake_field::kHandbrake) {
            scale_bytes(made, kBrakeForces, factor);
        }
    }
}

}  // namespace trov::data
