#include <cmath>

#include "core/format_error.h"
#include "mods/cars/car_builder.h"

namespace trov::data {
namespace {

namespace chassis_at {
constexpr std::size_t kFrontShare = 16;
constexpr std::size_t kLength = 20;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kWheelbase = 24;
constexpr std::size_t kWeight = 26;
constexpr std::size_t kInertia = 28;
}  // namespace chassis_at

namespace body_at {
constexpr std::size_t kModel = 24;
constexpr std::size_t kLengths[] = {32, 36};
constexpr std::size_t kWidth = 40;
constexpr std::size_t kHeight = 44;
constexpr std::size_t kFrontTrack = 50;
constexpr std::size_t kRearTrack = 52;
constexpr std::size_t kWidthMm = 54;
constexpr std::size_t kDrag = 57;
constexpr std::size_t kFrontalArea = 68;
}  // namespace body_at

namespace suspension_at {
constexpr std::size_t kLongest = 91;
constexpr std::size_t kShortestScaled = 124;
constexpr std::size_t kRideHeight = 84;
constexpr std::size_t kFront[] = {33, 34, 35, 44, 45, 47, 48, 51, 52, 54, 55, 72, 73};
constexpr std::size_t kRear[] = {36, 37, 38, 58, 59, 61, 62, 65, 66, 68, 69, 76, 77};
constexpr std::size_t kHeights[] = {80, 82, 84, 86, 88, 90};
}  // namespace suspension_at

constexpr std::size_t kBrakeForces[] = {17, 18, 19};
constexpr std::size_t kCompoundIds[] = {32, 40, 48, 56};
constexpr std::size_t kTireSizeId = 24;
constexpr const char* kCompounds[] = {"normal", "arc_normal", "arc_d_normal"};

std::uint8_t byte_of(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
}

std::uint16_t u16_of(double value) {
    return static_cast<std::uint16_t>(std::clamp(std::round(value), 0.0, 65535.0));
}

double ratio(std::uint16_t made, std::uint16_t stock) {
    return stock == 0 ? 1.0 : static_cast<double>(made) / stock;
}

void scale_float(MadeRecord& record, std::size_t at, double factor) {
    const float value = record.f32(at);
    if (value > 0) {
        record.put<float>(at, static_cast<float>(std::round(value * factor)));
    }
}

void scale_bytes(MadeRecord& record, std::span<const std::size_t> offsets, double factor) {
    for (const std::size_t at : offsets) {
        record.put<std::uint8_t>(at, byte_of(record.u8(at) * factor));
    }
}

}  // namespace

void CarBuilder::change_body() {
    MadeRecord& chassis = *slot_clone(TableId::chassis);
    MadeRecord& body = *slot_clone(TableId::racing_modify);
    stock_front_ = chassis.u8(chassis_at::kFrontShare);
    stock_length_ = chassis.u16(chassis_at::kLength);
    stock_height_ = chassis.u16(chassis_at::kHeight);
    stock_wheelbase_ = chassis.u16(chassis_at::kWheelbase);
    stock_weight_ = chassis.u16(chassis_at::kWeight);
    stock_width_ = body.u16(body_at::kWidthMm);
    front_ = def_.front_weight_pct.value_or(stock_front_);
    length_ = def_.length_mm.value_or(stock_length_);
    height_ = def_.height_mm.value_or(stock_height_);
    wheelbase_ = def_.wheelbase_mm.value_or(stock_wheelbase_);
    weight_ = def_.weight_kg.value_or(stock_weight_);
    width_ = def_.width_mm.value_or(stock_width_);

    const double stock_span = static_cast<double>(stock_length_) * stock_length_ +
                              static_cast<double>(stock_width_) * stock_width_;
    const double span =
        static_cast<double>(length_) * length_ + static_cast<double>(width_) * width_;
    const double inertia = chassis.u8(chassis_at::kInertia) * static_cast<double>(weight_) /
                           std::max<double>(stock_weight_, 1) * span / std::max(stock_span, 1.0);
    chassis.put<std::uint8_t>(chassis_at::kFrontShare, front_) &&
        chassis.put<std::uint16_t>(chassis_at::kLength, length_) &&
        chassis.put<std::uint16_t>(chassis_at::kHeight, height_) &&
        chassis.put<std::uint16_t>(chassis_at::kWheelbase, wheelbase_) &&
        chassis.put<std::uint16_t>(chassis_at::kWeight, weight_) &&
        chassis.put<std::uint8_t>(chassis_at::kInertia, byte_of(inertia));

    const double length_ratio = ratio(length_, stock_length_);
    const double width_ratio = ratio(width_, stock_width_);
    const double height_ratio = ratio(height_, stock_height_);
    for (const std::size_t at : body_at::kLengths) {
        scale_float(body, at, length_ratio);
    }
    scale_float(body, body_at::kWidth, width_ratio);
    scale_float(body, body_at::kHeight, height_ratio);
    if (def_.front_track_mm) {
        body.put<std::uint16_t>(body_at::kFrontTrack, *def_.front_track_mm);
    }
    if (def_.rear_track_mm) {
        body.put<std::uint16_t>(body_at::kRearTrack, *def_.rear_track_mm);
    }
    body.put<std::uint16_t>(body_at::kWidthMm, width_);
    if (def_.cd) {
        body.put<std::uint8_t>(body_at::kDrag, byte_of(*def_.cd * 100.0));
    }
    if (def_.frontal_area_m2) {
        body.put<float>(body_at::kFrontalArea, *def_.frontal_area_m2);
    } else if (const float area = body.f32(body_at::kFrontalArea); area > 0) {
        body.put<float>(body_at::kFrontalArea,
                        static_cast<float>(area * width_ratio * height_ratio));
    }
    if (!def_.model.empty()) {
        body.put<std::uint64_t>(body_at::kModel, db_.names.add(def_.model));
    }
}

void CarBuilder::change_suspension() {
    std::optional<int> shift;
    const MadeRecord* stock = slot_clone(TableId::suspension);
    if (def_.ride_height_mm && stock && stock->bytes.size() > suspension_at::kLongest) {
        shift = int{*def_.ride_height_mm} - stock->u16(suspension_at::kRideHeight);
    }
    for (MadeRecord& made : clones_) {
        if (made.table != TableId::suspension ||
            made.bytes.size() < suspension_at::kShortestScaled) {
            continue;
        }
        if (def_.scale_suspension && stock_weight_ != 0) {
            const double front = static_cast<double>(weight_) * front_ /
                                 std::max(static_cast<double>(stock_weight_) * stock_front_, 1.0);
            const double rear =
                static_cast<double>(weight_) * (100 - front_) /
                std::max(static_cast<double>(stock_weight_) * (100 - stock_front_), 1.0);
            scale_bytes(made, suspension_at::kFront, front);
            scale_bytes(made, suspension_at::kRear, rear);
        }
        if (shift) {
            for (const std::size_t at : suspension_at::kHeights) {
                made.put<std::uint16_t>(at, u16_of(static_cast<double>(made.u16(at)) + *shift));
            }
        }
    }
}

namespace {

/// The id of the tyre-size record of that size, made when the disc has none.
std::uint64_t tire_size_id(CarDatabase& db, const ModCarDef::TireSize& size) {
    for (const ByteSpan record : db.table(TableId::tire_size).records) {
        if (record.size() > 10 && record[8] == size.rim && record[9] == size.aspect &&
            record[10] == size.width) {
            return read_u64(record, 0);
        }
    }
    const std::string label = "szm" + std::to_string(size.width * 5) + "_" +
                              std::to_string(size.aspect * 5) + "r" + std::to_string(size.rim);
    const std::vector<ByteSpan>& sizes = db.table(TableId::tire_size).records;
    Bytes bytes = sizes.empty() ? Bytes(16, 0) : to_bytes(sizes.front());
    bytes.resize(std::max<std::size_t>(bytes.size(), 11));
    const std::uint64_t id = db.names.add(label);
    store_le<std::uint64_t>(bytes, 0, id);
    bytes[8] = size.rim;
    bytes[9] = size.aspect;
    bytes[10] = size.width;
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
        for (MadeRecord& made : clones_) {
            if (made.table == table && made.bytes.size() >= 32) {
                made.put<std::uint64_t>(kTireSizeId, id);
            }
        }
    }
}

void CarBuilder::change_grip() {
    if (!def_.grip_pct || std::abs(*def_.grip_pct - 100.0f) <= 0.01f) {
        return;
    }
    std::map<std::uint64_t, std::uint64_t> renamed;
    for (const char* compound : kCompounds) {
        const std::uint64_t old_id = db::id_hash(compound);
        const ByteSpan* record = db_.record(TableId::tire_compound, old_id);
        if (!record) {
            continue;
        }
        Bytes bytes = to_bytes(*record);
        if (bytes.size() < 9) {
            throw FormatError("read past end of buffer");
        }
        const std::uint64_t id = db_.names.add(def_.label + "_" + compound);
        store_le<std::uint64_t>(bytes, 0, id);
        bytes[8] = byte_of(bytes[8] * static_cast<double>(*def_.grip_pct) / 100);
        db_.put_record(TableId::tire_compound, std::move(bytes));
        renamed[old_id] = id;
    }
    for (MadeRecord& made : clones_) {
        if (made.table != TableId::front_tire && made.table != TableId::rear_tire) {
            continue;
        }
        if (made.bytes.size() < 64) {
            throw FormatError("read past end of buffer");
        }
        for (const std::size_t at : kCompoundIds) {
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
    const double factor = static_cast<double>(weight_) / stock_weight_;
    for (MadeRecord& made : clones_) {
        if (made.table == TableId::brake && made.bytes.size() > 19) {
            scale_bytes(made, kBrakeForces, factor);
        }
    }
}

}  // namespace trov::data
