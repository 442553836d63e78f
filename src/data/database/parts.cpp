/*
 * Turns raw part records into typed views, read afresh from the database's tables on each call and
 * never cached. A lookup finds the record by table and id, yields nothing if there is none, and
 * otherwise copies the fields out by their offsets. Views that derive from `PartInfo` get their
 * common head from one helper, the others read it themselves. On top of these views sit the
 * answers about whole cars: the body model, the engine sound, the driver's side and the catalogue
 * summary.
 */
#include "data/database/parts.h"

#include <algorithm>

#include "data/database/car_database.h"
#include "data/tables/part_layout.h"

namespace trov::data {
namespace {

constexpr std::uint8_t kTurboSoundVariant = 4;

// Label, car and stage sit at the same offsets in each part table; only the price moves, which is
// why the table and the record's size are needed.
PartInfo read_head(const CarDatabase& db, TableId table, ByteSpan record) {
    return {db.label_at(record, part_field::kId), db.label_at(record, part_field::kCar),
            read_u8(record, part_field::kStage),
            read_u32(record, price_offset(table, record.size()))};
}

/// A view with its `PartInfo` filled in.
template <typename View>
View with_head(const CarDatabase& db, TableId table, ByteSpan record) {
    // `View` must derive from `PartInfo`: the assignment through the base reference fills just
    // that part and leaves the view's own fields at their defaults.
    View view;
    static_cast<PartInfo&>(view) = read_head(db, table, record);
    return view;
}

// Ratios are stored as signed thousandths, so 3250 reads as 3.25 and a negative value keeps its
// sign.
float read_ratio(ByteSpan record, std::size_t offset) {
    return static_cast<float>(read_s16(record, offset)) / 1000.0f;
}

// Torque is stored as unsigned hundredths, so 2850 reads as 28.5 kgf m.
float read_torque(ByteSpan record, std::size_t offset) {
    return static_cast<float>(read_u16(record, offset)) / 100.0f;
}

std::string tire_text(const std::optional<Tire>& tire) {
    return tire ? tire->t32 + ' ' + tire->t24 : std::string();
}

}  // namespace

std::size_t price_offset(TableId table, std::size_t record_size) {
    switch (table) {
    case TableId::front_tire:
    case TableId::rear_tire:
        return tire_field::kPrice;
    case TableId::gear:
        return gear_field::kPrice;
    default:
        // Elsewhere the price is the last four bytes, so a 64-byte record has it at 60. The size
        // must be at least 4, or the unsigned subtraction wraps round.
        return record_size - 4;
    }
}

// Power at a point is torque times rpm over 716.2: 20 kgf m at 7162 rpm makes 200 PS. Only the
// stored points count, with nothing interpolated between them, and an empty curve gives 0.
float Engine::curve_peak_ps() const {
    float peak = 0;
    for (std::size_t i = 0; i < std::min(curve_rpm.size(), curve_torque.size()); ++i) {
        peak = std::max(peak, curve_torque[i] * static_cast<float>(curve_rpm[i]) / kKgfmRpmPerPs);
    }
    return peak;
}

// The names follow the order of `DriveType`, whose values index them; a new type needs its name at
// the same position.
const char* drive_type_name(std::uint8_t type) {
    static constexpr const char* kNames[] = {"FR", "FF", "4WD", "MR", "RR"};
    return type < std::size(kNames) ? kNames[type] : "?";
}

bool country_drives_on_left(std::string_view country) {
    return country == "jp" || country == "uk" || country == "aus";
}

// The driver sits on the side away from the road's edge, so "jp" gives right and an unlisted code
// such as "us" gives left. An empty country means unknown, not left.
DriverSide country_driver_side(std::string_view country) {
    if (country.empty()) {
        return DriverSide::unset;
    }
    return country_drives_on_left(country) ? DriverSide::right : DriverSide::left;
}

std::optional<PartInfo> CarDatabase::part(TableId table, std::uint64_t id) const {
    // The table is checked first because a record of another kind has no part head to read.
    const ByteSpan* bytes = is_part_table(table) ? record(table, id) : nullptr;
    if (!bytes) {
        return std::nullopt;
    }
    return read_head(*this, table, *bytes);
}

std::vector<PartInfo> CarDatabase::parts_for(TableId id, std::string_view car_label) const {
    if (!is_part_table(id)) {
        return {};
    }
    // Hashing the label once lets the loop compare raw ids, so labels are looked up only for the
    // records that match.
    const std::uint64_t car_id = db::id_hash(car_label);
    std::vector<PartInfo> parts;
    for (const ByteSpan bytes : table(id).records) {
        if (read_u64(bytes, part_field::kCar) == car_id) {
            parts.push_back(read_head(*this, id, bytes));
        }
    }
    // Stable, so parts of equal stage keep the order they have in the table.
    std::ranges::stable_sort(parts, {}, &PartInfo::stage);
    return parts;
}

std::optional<Body> CarDatabase::body(std::uint64_t id) const {
    using namespace body_field;
    const ByteSpan* bytes = record(TableId::racing_modify, id);
    if (!bytes) {
        return std::nullopt;
    }
    // `Body` does not derive from `PartInfo` and carries no price; callers who need one go through
    // `part`. Designated initialisers must stay in the order in which the struct declares its
    // members.
    return Body{
        .label = label_at(*bytes, part_field::kId),
        .car = label_at(*bytes, part_field::kCar),
        .stage = read_u8(*bytes, part_field::kStage),
        .model = label_at(*bytes, kModel),
        .body_front = read_f32(*bytes, kFront),
        .body_rear = read_f32(*bytes, kRear),
        .body_width = read_f32(*bytes, kBodyWidth),
        .body_height = read_f32(*bytes, kBodyHeight),
        .weight_permille = read_u16(*bytes, kWeight),
        .tread_front_mm = read_u16(*bytes, kTreadFront),
        .tread_rear_mm = read_u16(*bytes, kTreadRear),
        .width_mm = read_u16(*bytes, kWidth),
        .chassis_scale_pct = read_u8(*bytes, kInertia),
        .frontal_area = read_f32(*bytes, kFrontalArea),
    };
}

std::optional<Engine> CarDatabase::engine(std::uint64_t id) const {
    using namespace engine_field;
    const ByteSpan* found = record(TableId::engine, id);
    if (!found) {
        return std::nullopt;
    }
    // All reads below go through this cut, so whatever a longer record holds after `kSize` stays
    // out of the view.
    const ByteSpan bytes = slice(*found, 0, kSize);
    Engine view;
    view.label = label_at(bytes, part_field::kId);
    view.car = label_at(bytes, part_field::kCar);
    view.layout = unistring_at(bytes, kLayout);
    view.valvetrain = unistring_at(bytes, kValvetrain);
    view.aspiration = unistring_at(bytes, kAspiration);
    view.displacement = string_at(bytes, kDisplacement);
    view.power_ps = read_u16(bytes, kPower);
    view.power_rpm = unistring_at(bytes, kPowerRpm);
    view.torque_kgfm = read_torque(bytes, kTorque);
    view.torque_rpm = unistring_at(bytes, kTorqueRpm);
    view.b42_scale = bytes[kScale];
    view.b43 = bytes[kLaunch];
    view.b44 = bytes[kIdle];
    view.b45 = bytes[kRevLimit];
    view.b46 = bytes[kUpshift];
    // The record's own point count is capped at `kMaxCurvePoints`, which keeps a larger count from
    // reading past the curve. Speeds take one byte in hundreds of rpm, so 65 means 6500 and the
    // largest, 25500, still fits 16 bits; torques take two bytes each, hence the doubled index.
    for (std::size_t i = 0; i < bytes[kCurvePoints] && i < kMaxCurvePoints; ++i) {
        view.curve_rpm.push_back(bytes[kCurveRpm + i] * 100);
        view.curve_torque.push_back(read_torque(bytes, kCurveTorque + 2 * i));
    }
    view.sound_id = read_u16(bytes, kSound);
    return view;
}

std::optional<Chassis> CarDatabase::chassis(std::uint64_t id) const {
    using namespace chassis_field;
    const ByteSpan* bytes = record(TableId::chassis, id);
    if (!bytes) {
        return std::nullopt;
    }
    return Chassis{
        .label = label_at(*bytes, part_field::kId),
        .car = label_at(*bytes, part_field::kCar),
        .front_weight_pct = read_u8(*bytes, kFrontWeight),
        .length_mm = read_u16(*bytes, kLength),
        .height_mm = read_u16(*bytes, kHeight),
        .wheelbase_mm = read_u16(*bytes, kWheelbase),
        .weight_kg = read_u16(*bytes, kWeight),
        .yaw_inertia = read_u8(*bytes, kYawInertia),
        .cg_height = read_u8(*bytes, kCgHeight),
    };
}

std::optional<Drivetrain> CarDatabase::drivetrain(std::uint64_t id) const {
    using namespace drivetrain_field;
    const ByteSpan* bytes = record(TableId::drivetrain, id);
    if (!bytes) {
        return std::nullopt;
    }
    auto view = with_head<Drivetrain>(*this, TableId::drivetrain, *bytes);
    // Keeps both bytes: the low one is the drive type, the high one the four-wheel-drive system.
    // 0x0302 therefore reads as type 2, "4WD", with system 3.
    view.drive = read_u16(*bytes, kDriveType);
    view.vcd_min = read_u8(*bytes, kVcd.low);
    view.vcd_max = read_u8(*bytes, kVcd.high);
    view.vcd_default = read_u8(*bytes, kVcd.stock);
    view.engine_friction = read_u16(*bytes, kEngineFriction);
    view.wheel_inertia_f = read_u16(*bytes, kWheelInertiaFront);
    view.wheel_inertia_r = read_u16(*bytes, kWheelInertiaRear);
    view.axle_inertia_f = read_u16(*bytes, kAxleInertiaFront);
    view.axle_inertia_r = read_u16(*bytes, kAxleInertiaRear);
    view.engine_inertia = read_u16(*bytes, kEngineInertia);
    return view;
}

std::optional<Gearbox> CarDatabase::gearbox(std::uint64_t id) const {
    using namespace gear_field;
    const ByteSpan* bytes = record(TableId::gear, id);
    if (!bytes) {
        return std::nullopt;
    }
    auto view = with_head<Gearbox>(*this, TableId::gear, *bytes);
    view.gears = read_u8(*bytes, kGears);
    // The first ratio slot belongs to reverse, so forward gear n lies 2 * n bytes further on:
    // third gear at `kRatios` + 6.
    view.reverse = read_ratio(*bytes, kRatios);
    // The cap limits the ratios but not `gears`, which keeps the record's count; code that walks
    // the ratios should go by the size of the list.
    for (std::size_t gear = 1; gear <= view.gears && gear <= kMaxGears; ++gear) {
        view.ratios.push_back(read_ratio(*bytes, kRatios + 2 * gear));
    }
    view.final_drive = read_ratio(*bytes, kFinal.stock);
    view.final_max = read_ratio(*bytes, kFinal.high);
    view.final_min = read_ratio(*bytes, kFinal.low);
    view.gear_slider = read_u8(*bytes, kSlider) != 0;
    view.auto_level_default = read_u8(*bytes, kAutoLevel.stock);
    view.auto_level_min = read_u8(*bytes, kAutoLevel.low);
    view.auto_level_max = read_u8(*bytes, kAutoLevel.high);
    return view;
}

std::optional<Turbo> CarDatabase::turbo(std::uint64_t id) const {
    const ByteSpan* bytes = record(TableId::turbine_kit, id);
    if (!bytes) {
        return std::nullopt;
    }
    auto view = with_head<Turbo>(*this, TableId::turbine_kit, *bytes);
    // Copies as many bytes as `raw` holds, starting at the boost limit; `boost_max` relies on that
    // start, as it returns the first byte.
    view.raw = read_le<decltype(view.raw)>(*bytes, turbo_field::kBoostMax);
    view.low_end_pct = read_u8(*bytes, turbo_field::kLowEnd);
    view.top_end_pct = read_u16(*bytes, turbo_field::kTopEnd);
    return view;
}

std::optional<Tire> CarDatabase::tire(TableId table, std::uint64_t id) const {
    const ByteSpan* bytes = record(table, id);
    if (!bytes) {
        return std::nullopt;
    }
    auto view = with_head<Tire>(*this, table, *bytes);
    std::size_t offset = tire_field::kTireSize;
    // The labels are consecutive 8-byte ids, and the order of this list alone decides which one
    // lands in which member. The ninth is read 64 bytes after the first.
    for (std::string* label : {&view.t24, &view.t32, &view.t40, &view.t48, &view.t56, &view.t64,
                               &view.t72, &view.t80, &view.t88}) {
        *label = label_at(*bytes, offset);
        offset += sizeof(std::uint64_t);
    }
    return view;
}

// Empty if the car has no known body. `decode` calls this while it builds the model index, so it
// must rest on the raw tables and not on that index.
std::string CarDatabase::model_of(const Car& car) const {
    const std::optional<Body> view = body(part_id(car.parts, TableId::racing_modify));
    return view ? view->model : std::string();
}

// The three parts are looked up independently, and one that is not found leaves its share at the
// default. Fields are read straight from the records, which avoids decoding a whole engine with
// its curve for one number.
EngineSoundPick CarDatabase::engine_sound(std::uint64_t engine_id, std::uint64_t muffler_id,
                                          std::uint64_t turbo_id) const {
    EngineSoundPick pick;
    if (const ByteSpan* bytes = record(TableId::engine, engine_id)) {
        pick.sound_id = read_u16(*bytes, engine_field::kSound);
        const ModCar* mod =
            mod_cars.empty() ? nullptr : mod_car(label_at(*bytes, part_field::kCar));
        if (mod) {
            pick.bank = mod->sound_bank;
        }
    }
    if (const ByteSpan* bytes = record(TableId::muffler, muffler_id)) {
        pick.variant = read_u8(*bytes, part_field::kStage);
    }
    const ByteSpan* kit = record(TableId::turbine_kit, turbo_id);
    // A kit whose boost limit is 0 counts as no turbo. This step adds to the muffler's stage, so
    // it has to follow it: stage 2 gives variant 6 with a turbo, and no muffler gives 4.
    if (kit && read_u8(*kit, turbo_field::kBoostMax) != 0) {
        pick.variant += kTurboSoundVariant;
    }
    return pick;
}

// A mod car's own setting wins, then the side passed in, then the maker's country. The result can
// still be `unset` when that country is unknown.
DriverSide CarDatabase::driver_side(const Car& car, DriverSide side) const {
    if (const ModCar* mod = mod_car(car.label); mod && mod->driver_side != DriverSide::unset) {
        return mod->driver_side;
    }
    return side != DriverSide::unset ? side : country_driver_side(maker_country(car));
}

std::string CarDatabase::maker_country(const Car& car) const {
    const auto found = maker_countries.find(car.maker);
    return found == maker_countries.end() ? std::string() : found->second;
}

// Each block fills in what one fitted part knows. A part that cannot be found leaves its figures
// at zero or empty, so a summary always comes back, if perhaps with gaps.
CarDatabase::Summary CarDatabase::summarize(const Car& car) const {
    const auto fitted = [&](TableId table) { return part_id(car.parts, table); };
    Summary summary;
    summary.name = car.name;
    summary.maker = car.maker_name;
    summary.year = car.year;
    summary.price = car.price;
    if (const auto view = engine(fitted(TableId::engine))) {
        summary.aspiration = view->aspiration;
        summary.layout = view->layout + ' ' + view->valvetrain;
        summary.displacement = view->displacement;
        summary.power_ps = view->power_ps;
        summary.torque_kgfm = view->torque_kgfm;
        summary.power_rpm = view->power_rpm;
        summary.torque_rpm = view->torque_rpm;
    }
    if (const auto view = chassis(fitted(TableId::chassis))) {
        summary.weight_kg = view->weight_kg;
        summary.length_mm = view->length_mm;
        summary.height_mm = view->height_mm;
        summary.wheelbase_mm = view->wheelbase_mm;
        summary.front_weight_pct = view->front_weight_pct;
    }
    if (const auto view = body(fitted(TableId::racing_modify))) {
        summary.model = view->model;
        summary.width_mm = view->width_mm;
    }
    if (const auto view = drivetrain(fitted(TableId::drivetrain))) {
        summary.drive = drive_type_name(view->drive_type());
    }
    if (const auto view = gearbox(fitted(TableId::gear))) {
        summary.gears = view->gears;
        summary.final_drive = view->final_drive;
        summary.ratios = view->ratios;
    }
    summary.front_tire = tire_text(tire(TableId::front_tire, fitted(TableId::front_tire)));
    summary.rear_tire = tire_text(tire(TableId::rear_tire, fitted(TableId::rear_tire)));
    return summary;
}

}  // namespace trov::data
