/*
 * Turns a car label and its fitted parts, a variant record or a console image into one flat
 * Equipment of ids and 32-bit setting words. The stock path takes stock_settings, overwrites them
 * with each fitted part's own bounded stock values, and hands the result to make_equipment. A
 * variant starts from that stock result and lays its record's settings over it, while
 * variant_record writes the same fields back through the same two offset tables. The console image
 * skips the stock path and fills the words directly; course_tires works on a finished Equipment.
 */
#include "sim/spec/equipment.h"

#include <algorithm>
#include <bit>

#include "core/bytes/byte_writer.h"
#include "data/database/car_database.h"
#include "data/tables/part_layout.h"

namespace trov::sim::exact {
namespace {

using namespace data;
using Setup = SetupValues<std::uint32_t>;
using SetupWords = std::array<std::uint32_t, kSettingWords>;

/// The settings before the aids are in the same order everywhere.
constexpr std::size_t kWordsBeforeAids = 47;
// The position in this list is the word's position after the first 47, so words() and set_words()
// stay inverses only while both walk it. It weaves the members that Setup lacks in among the aids.
constexpr std::uint32_t Equipment::*kAidWords[] = {
    &Equipment::spare_1, &Equipment::tcsc,   &Equipment::spare_2, &Equipment::power_override,
    &Equipment::ascc,    &Equipment::ascc_2, &Equipment::ascc_3,  &Equipment::ascc_4,
};

// Part ids take eight bytes each from here, which leaves room for 27 of them before the settings
// at 240.
constexpr std::size_t kImagePartsAt = 24;
constexpr std::size_t kImageSettingsAt = 240;
struct VariantSetting {
    std::size_t offset;
    std::uint32_t Equipment::*member;
};

// Settings held in one byte of a variant record. Reading widens them without a sign, and writing
// keeps the low eight bits. Settings in neither this table nor the next, such as the gear ratios,
// the brakes and ascc_2 to ascc_4, keep their stock values in a variant.
constexpr VariantSetting kVariantBytes[] = {
    {232, &Equipment::lsd_init_f},   {233, &Equipment::lsd_accl_f},
    {234, &Equipment::lsd_decl_f},   {235, &Equipment::lsd_init_r},
    {236, &Equipment::lsd_accl_r},   {237, &Equipment::lsd_decl_r},
    {238, &Equipment::auto_level},   {240, &Equipment::bound_f},
    {241, &Equipment::bound_f_2},    {242, &Equipment::rebound_f},
    {243, &Equipment::rebound_f_2},  {244, &Equipment::bound_r},
    {245, &Equipment::bound_r_2},    {246, &Equipment::rebound_r},
    {247, &Equipment::rebound_r_2},  {248, &Equipment::aero_f},
    {249, &Equipment::aero_r},       {250, &Equipment::camber_f},
    {251, &Equipment::camber_r},     {252, &Equipment::toe_f},
    {253, &Equipment::toe_r},        {254, &Equipment::stabilizer_f},
    {255, &Equipment::stabilizer_r}, {264, &Equipment::tcsc},
    {265, &Equipment::ascc},
};

// Settings that take two bytes in the same record. None of these offsets may overlap those of the
// byte table, since variant_record patches both into one buffer.
constexpr VariantSetting kVariantHalfWords[] = {
    {256, &Equipment::height_f}, {258, &Equipment::height_r},       {260, &Equipment::rate_f},
    {262, &Equipment::rate_r},   {266, &Equipment::power_override}, {268, &Equipment::final_ratio},
};

using course_field::kDirtCategory;
using course_field::kTwinCategory;
using tire_field::kTwinClassOffset;

/// The upper bound wins over a lower bound that lies above it.
std::int32_t bounded(std::int32_t value, std::int32_t low, std::int32_t high) {
    // With value 5, low 8 and high 3 the inner step gives 8 and the outer one 3. std::clamp would
    // be undefined for such crossed bounds.
    return std::min(high, std::max(low, value));
}

std::int32_t stock_byte(RawRecord record, RangeField field) {
    return bounded(record.u8(field.stock), record.u8(field.low), record.u8(field.high));
}

std::int32_t stock_half_word(RawRecord record, RangeField field) {
    return bounded(record.u16(field.stock), record.u16(field.low), record.u16(field.high));
}

// Slider positions count from 1, so a stock value of 0 becomes 1. A part with 0 steps gives 0,
// because the upper bound wins.
std::int32_t stock_step(RawRecord record, SliderField field) {
    return bounded(record.u8(field.stock), 1, record.u8(field.steps));
}

void bound_gears(const CarDatabase& db, const PartIds& parts, CarSettings& settings) {
    const RawRecord gear = db.fitted(parts, TableId::gear);
    const std::int32_t final_ratio = stock_half_word(gear, gear_field::kFinal);
    const std::int32_t auto_level = stock_byte(gear, gear_field::kAutoLevel);
    // The slider runs again only when bounding moved one of the two values; otherwise the settings
    // pass through as stock_settings left them. Both values are stored first because
    // apply_gear_slider receives them only through the settings.
    if (gear && (final_ratio != settings.final_ratio || auto_level != settings.auto_level)) {
        settings.final_ratio = final_ratio;
        settings.auto_level = auto_level;
        apply_gear_slider(db, parts, settings);
    }
}

// Camber, height and spring rate have a lower bound of their own in the record, while dampers and
// stabilizers are steps from 1. Toe is not set here and keeps its value from stock_settings, as
// does everything else when there is no suspension record.
void bound_suspension(RawRecord record, CarSettings& settings) {
    using suspension_field::kFront;
    using suspension_field::kRear;
    if (!record) {
        return;
    }
    settings.camber_f = stock_byte(record, kFront.camber);
    settings.camber_r = stock_byte(record, kRear.camber);
    settings.height_f = stock_half_word(record, kFront.height);
    settings.height_r = stock_half_word(record, kRear.height);
    settings.rate_f = stock_byte(record, kFront.rate);
    settings.rate_r = stock_byte(record, kRear.rate);
    settings.bound_f = stock_step(record, kFront.bound);
    settings.bound_f_2 = stock_step(record, kFront.bound_2);
    settings.rebound_f = stock_step(record, kFront.rebound);
    settings.rebound_f_2 = stock_step(record, kFront.rebound_2);
    settings.bound_r = stock_step(record, kRear.bound);
    settings.bound_r_2 = stock_step(record, kRear.bound_2);
    settings.rebound_r = stock_step(record, kRear.rebound);
    settings.rebound_r_2 = stock_step(record, kRear.rebound_2);
    settings.stabilizer_f = stock_step(record, kFront.stabilizer);
    settings.stabilizer_r = stock_step(record, kRear.stabilizer);
}

void bound_differentials(RawRecord record, CarSettings& settings) {
    using lsd_field::kFront;
    using lsd_field::kRear;
    if (!record) {
        return;
    }
    settings.lsd_init_f = stock_byte(record, kFront.initial);
    settings.lsd_accl_f = stock_byte(record, kFront.accel);
    settings.lsd_decl_f = stock_byte(record, kFront.decel);
    settings.lsd_init_r = stock_byte(record, kRear.initial);
    settings.lsd_accl_r = stock_byte(record, kRear.accel);
    settings.lsd_decl_r = stock_byte(record, kRear.decel);
}

// The two aids are separate parts, so either may be missing and its settings then stay as they
// were.
void bound_aids(RawRecord ascc, RawRecord tcsc, CarSettings& settings) {
    if (ascc) {
        settings.ascc = stock_step(ascc, ascc_field::kLevel);
        settings.ascc_2 = stock_step(ascc, ascc_field::kLevel2);
        settings.ascc_3 = stock_step(ascc, ascc_field::kLevel3);
        settings.ascc_4 = stock_step(ascc, ascc_field::kLevel4);
    }
    if (tcsc) {
        settings.tcsc = stock_step(tcsc, tcsc_field::kLevel);
    }
}

/// The id of the car's first tyre of a class; 0 when it has none.
std::uint64_t tire_of_class(const db::Table& table, std::uint64_t car, unsigned tire_class) {
    // The table is scanned in order, so when a car has several tyres of one class the earliest
    // record decides.
    for (const ByteSpan record : table.records) {
        if (read_u8(record, part_field::kStage) == tire_class &&
            read_u64(record, part_field::kCar) == car) {
            return read_u64(record, part_field::kId);
        }
    }
    return 0;
}

}  // namespace

Equipment::Words Equipment::words() const {
    // Only the Setup base is cast, so the car id, the parts and the three extra words stay out of
    // the array. The cast compiles only while Setup is exactly kSettingWords words long.
    const auto setup = std::bit_cast<SetupWords>(static_cast<const Setup&>(*this));
    Words all;
    auto out = std::copy_n(setup.begin(), kWordsBeforeAids, all.begin());
    for (const auto member : kAidWords) {
        *out++ = this->*member;
    }
    return all;
}

void Equipment::set_words(const Words& all) {
    SetupWords setup{};
    std::copy_n(all.begin(), kWordsBeforeAids, setup.begin());
    // This assignment must come before the loop: it replaces the whole base, including tcsc and
    // the ascc members, with zeros past word 47, and the loop then fills them from the input.
    static_cast<Setup&>(*this) = std::bit_cast<Setup>(setup);
    auto in = all.begin() + kWordsBeforeAids;
    for (const auto member : kAidWords) {
        this->*member = *in++;
    }
}

Equipment make_equipment(const CarDatabase&, std::string_view car_label, const PartIds& parts,
                         const CarSettings& settings) {
    Equipment equipment;
    static_cast<Setup&>(equipment) = std::bit_cast<Setup>(settings);
    for (std::uint32_t& ratio : equipment.gear_ratio) {
        // Keeps the low 16 bits, so a negative ratio that was widened to 0xFFFFFFFF becomes
        // 0xFFFF.
        ratio &= 0xFFFF;
    }
    equipment.car = db::id_hash(car_label);
    // PartIds is ordered by slot and Equipment by table, so each id moves through kCarPartTables.
    // Tables outside that list keep 0, as do the three extra words.
    for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
        equipment.fitted(kCarPartTables[slot]) = parts[slot];
    }
    return equipment;
}

// Each step replaces only the settings of its own part, and a part without a record leaves the
// values of stock_settings standing. The drivetrain, brake and body values are bounded in place,
// the rest in the helpers above.
Equipment stock_equipment(const CarDatabase& db, std::string_view car_label, const PartIds& parts) {
    const auto fitted = [&](TableId table) { return db.raw(table, part_id(parts, table)); };
    CarSettings settings = stock_settings(db, car_label, parts);
    bound_gears(db, parts, settings);
    if (const RawRecord drivetrain = fitted(TableId::drivetrain)) {
        settings.vcd = stock_byte(drivetrain, drivetrain_field::kVcd);
    }
    if (const RawRecord brakes = fitted(TableId::brake_controller)) {
        settings.brake_f = stock_step(brakes, brake_controller_field::kFront);
        settings.brake_r = stock_step(brakes, brake_controller_field::kRear);
    }
    if (const RawRecord body = fitted(TableId::racing_modify)) {
        settings.aero_f = stock_byte(body, body_field::kAeroFront);
        settings.aero_r = stock_byte(body, body_field::kAeroRear);
    }
    bound_suspension(fitted(TableId::suspension), settings);
    bound_differentials(fitted(TableId::lsd), settings);
    bound_aids(fitted(TableId::ascc), fitted(TableId::tcsc), settings);
    return make_equipment(db, car_label, parts, settings);
}

Equipment variant_equipment(const CarDatabase& db, const CarVariant& variant) {
    const RawRecord record(variant.record);
    // The stock car supplies what the record does not hold, so it has to be built before the
    // record's values are written over it. Those values are taken as they stand, without bounding.
    Equipment equipment = stock_equipment(db, variant.car, variant.parts);
    // The id stored in the record replaces the hash of the variant's car label.
    equipment.car = record.u64(variant_field::kCar);
    for (const auto& [offset, member] : kVariantBytes) {
        equipment.*member = record.u8(offset);
    }
    for (const auto& [offset, member] : kVariantHalfWords) {
        equipment.*member = record.u16(offset);
    }
    return equipment;
}

Bytes variant_record(const CarDatabase& db, std::string_view variant_label,
                     std::string_view car_label, const PartIds& parts) {
    const Equipment equipment = stock_equipment(db, car_label, parts);
    ByteWriter out;
    out.u64(db::id_hash(variant_label));
    out.u64(equipment.car);
    out.write<PartIds>(parts);
    // The record is padded to its full size first, because the settings are then patched in place
    // at fixed offsets rather than appended.
    out.pad_to(variant_field::kSize);
    for (const auto& [offset, member] : kVariantBytes) {
        out.patch<std::uint8_t>(offset, equipment.*member);
    }
    // The stock car has a power_override of 0, so the record stores 0 there and a car read back
    // from it keeps its engine's torque scale.
    for (const auto& [offset, member] : kVariantHalfWords) {
        out.patch_u16(offset, equipment.*member);
    }
    return out.take();
}

Equipment equipment_image(ByteSpan image) {
    // One check covers all the reads below. A longer image is accepted and its tail ignored.
    if (image.size() < kEquipmentImageSize) {
        throw FormatError("car equipment record too short");
    }
    Equipment equipment;
    equipment.car = read_u64(image, 0);
    for (std::size_t i = 0; i < std::size(data::kConsoleRecordParts); ++i) {
        // The fourth id, with i = 3, is read at 24 + 24 = 48. The list gives the console's order
        // of parts, which need not be that of TableId.
        equipment.fitted(data::kConsoleRecordParts[i]) = read_u64(image, kImagePartsAt + 8 * i);
    }
    equipment.set_words(read_le<Equipment::Words>(image, kImageSettingsAt));
    return equipment;
}

bool course_tires(const CarDatabase& db, Equipment& equipment, std::uint8_t kind) {
    const auto class_of = [&](TableId table) -> unsigned {
        return db.raw(table, equipment.fitted(table)).u8(part_field::kStage);
    };
    // The front tyre alone sets the class looked for on both axles; the rear one only helps to
    // decide whether the car is already on dirt tyres.
    const unsigned front_class = class_of(TableId::front_tire);
    const bool on_dirt_tires =
        front_class == tire_field::kDirtClass && class_of(TableId::rear_tire) == front_class;
    unsigned wanted = tire_field::kDirtClass;
    // In the twin category a front class below dirt moves up by kTwinClassOffset, and other
    // classes are left alone. On dirt, a car with dirt tyres on just one axle still goes on to the
    // swap.
    if (kind == kTwinCategory && front_class < tire_field::kDirtClass) {
        wanted = front_class + kTwinClassOffset;
    } else if (kind != kDirtCategory || on_dirt_tires) {
        return false;
    }
    const std::uint64_t front = tire_of_class(db.table(TableId::front_tire), equipment.car, wanted);
    // Both ids are found before either is written, so a car that has the class on one axle only
    // keeps its old pair.
    const std::uint64_t rear =
        front == 0 ? 0 : tire_of_class(db.table(TableId::rear_tire), equipment.car, wanted);
    if (rear == 0) {
        return false;
    }
    equipment.fitted(TableId::front_tire) = front;
    equipment.fitted(TableId::rear_tire) = rear;
    return true;
}

}  // namespace trov::sim::exact
