/*
 * Copies the stock figures of a car's fitted parts out of raw records into a CarSettings.
 * stock_settings fetches the records and hands them to helpers, most of which check the record's
 * size first and leave the defaults when it is too short. The gears take two passes: the stock
 * ratios are copied, then apply_gear_slider may replace them, working from the final ratio and
 * slider position that the copy has just set. The same struct can also be read and rebuilt as a
 * flat array of words.
 */
#include "sim/spec/car_settings.h"

#include <algorithm>
#include <bit>

#include "data/database/car_database.h"
#include "data/tables/part_layout.h"
#include "sim/spec/gear_generator.h"

namespace trov::sim {
namespace {

using namespace data;

void stock_gears(CarSettings& settings, RawRecord gear) {
    // A record that ends before the price field counts as absent, and the ratios stay 0.
    if (gear.size() < gear_field::kPrice) {
        return;
    }
    // Ratios are signed and two bytes apart. Index 0 is reverse, so a forward gear's number is its
    // index: third is read at kRatios + 6.
    for (std::size_t i = 0; i < settings.gear_ratio.size(); ++i) {
        settings.gear_ratio[i] = gear.s16(gear_field::kRatios + 2 * i);
    }
    settings.final_ratio = gear.u16(gear_field::kFinal.stock);
    settings.auto_level = gear.u8(gear_field::kAutoLevel.stock);
}

void stock_turbo(CarSettings& settings, RawRecord kit) {
    if (kit.size() < turbo_field::kRevLimit) {
        return;
    }
    std::size_t offset = turbo_field::kStages;
    // This list must follow the byte order of the record, since the offset simply advances by one
    // per entry.
    for (std::int32_t* value :
         {&settings.turbo_peak_0, &settings.turbo_knee_0, &settings.turbo_rate_0,
          &settings.turbo_peak_1, &settings.turbo_knee_1, &settings.turbo_rate_1}) {
        *value = kit.u8(offset++);
    }
}

void stock_suspension(CarSettings& settings, RawRecord record) {
    using suspension_field::kFront;
    using suspension_field::kRear;
    // All or nothing: a short record must not leave a mixture of stock and default values.
    if (record.size() < suspension_field::kSize) {
        return;
    }
    settings.camber_f = record.u8(kFront.camber.stock);
    settings.camber_r = record.u8(kRear.camber.stock);
    settings.height_f = record.u16(kFront.height.stock);
    settings.height_r = record.u16(kRear.height.stock);
    settings.toe_f = record.u8(kFront.toe.stock);
    settings.toe_r = record.u8(kRear.toe.stock);
    settings.rate_f = record.u8(kFront.rate.stock);
    settings.rate_r = record.u8(kRear.rate.stock);
    settings.susp_set_f = record.u8(kFront.set);
    settings.susp_set_r = record.u8(kRear.set);
    settings.bound_f = record.u8(kFront.bound.stock);
    settings.bound_f_2 = record.u8(kFront.bound_2.stock);
    settings.rebound_f = record.u8(kFront.rebound.stock);
    settings.rebound_f_2 = record.u8(kFront.rebound_2.stock);
    settings.bound_r = record.u8(kRear.bound.stock);
    settings.bound_r_2 = record.u8(kRear.bound_2.stock);
    settings.rebound_r = record.u8(kRear.rebound.stock);
    settings.rebound_r_2 = record.u8(kRear.rebound_2.stock);
    settings.stabilizer_f = record.u8(kFront.stabilizer.stock);
    settings.stabilizer_r = record.u8(kRear.stabilizer.stock);
}

void stock_differentials(CarSettings& settings, RawRecord record) {
    using lsd_field::kFront;
    using lsd_field::kRear;
    // An offset has to be below the size to be readable, so a record that ends just before the
    // rear decel byte is refused whole.
    if (record.size() <= kRear.decel.stock) {
        return;
    }
    settings.lsd_init_f = record.u8(kFront.initial.stock);
    settings.lsd_init_r = record.u8(kRear.initial.stock);
    settings.lsd_accl_f = record.u8(kFront.accel.stock);
    settings.lsd_accl_r = record.u8(kRear.accel.stock);
    settings.lsd_decl_f = record.u8(kFront.decel.stock);
    settings.lsd_decl_r = record.u8(kRear.decel.stock);
}

void stock_aids(CarSettings& settings, RawRecord tcsc, RawRecord ascc) {
    settings.tcsc = tcsc.u8(tcsc_field::kLevel.stock);
    if (ascc.size() > ascc_field::kLevel4.stock) {
        settings.ascc = ascc.u8(ascc_field::kLevel.stock);
        settings.ascc_2 = ascc.u8(ascc_field::kLevel2.stock);
        settings.ascc_3 = ascc.u8(ascc_field::kLevel3.stock);
        settings.ascc_4 = ascc.u8(ascc_field::kLevel4.stock);
    }
}

}  // namespace

CarSettings::Words CarSettings::words() const {
    // The cast compiles only while the struct is exactly kSettingWords words long, so a new
    // setting must raise that constant too. Positions follow the declaration order: words 0 to 7
    // are the gear ratios and word 8 is final_ratio.
    return std::bit_cast<Words>(*this);
}

CarSettings CarSettings::from_words(const Words& words) {
    return std::bit_cast<CarSettings>(words);
}

// The label is unused; the result depends on the parts alone.
CarSettings stock_settings(const CarDatabase& db, std::string_view, const PartIds& parts) {
    const auto fitted = [&](TableId table) { return db.fitted(parts, table); };
    CarSettings settings;
    stock_gears(settings, fitted(TableId::gear));
    // Same test as in stock_gears: without a copied final ratio and slider position there is
    // nothing to generate from. A gearbox without a slider keeps its stock ratios.
    if (fitted(TableId::gear).size() >= gear_field::kPrice) {
        apply_gear_slider(db, parts, settings);
    }
    settings.vcd = fitted(TableId::drivetrain).u8(drivetrain_field::kVcd.stock);
    const std::size_t balance = brake_controller_field::kFront.stock;
    if (const RawRecord brakes = fitted(TableId::brake_controller); brakes.size() > balance) {
        // One stock figure serves both ends. Without it they keep the 1 set by the constructor.
        settings.brake_f = settings.brake_r = brakes.u8(balance);
    }
    if (const RawRecord body = fitted(TableId::racing_modify);
        body.size() > body_field::kAeroRear.stock) {
        settings.aero_f = body.u8(body_field::kAeroFront.stock);
        settings.aero_r = body.u8(body_field::kAeroRear.stock);
    }
    stock_turbo(settings, fitted(TableId::turbine_kit));
    stock_suspension(settings, fitted(TableId::suspension));
    stock_differentials(settings, fitted(TableId::lsd));
    // The aids are looked up even under id 0.
    stock_aids(settings, db.raw(TableId::tcsc, part_id(parts, TableId::tcsc)),
               db.raw(TableId::ascc, part_id(parts, TableId::ascc)));
    return settings;
}

bool apply_gear_slider(const CarDatabase& db, const PartIds& parts, CarSettings& settings) {
    const GearGenerator generator = gear_generator(db, parts);
    if (!generator.valid) {
        return false;
    }
    GearRatios ratios{};
    generate_gear_ratios(generator, settings.final_ratio, settings.auto_level, ratios);
    const std::size_t gears = std::min<std::size_t>(generator.gears, gear_field::kMaxGears);
    // One more than the gear count, because entry 0 is reverse's. With 5 gears, entries 0 to 5 are
    // replaced and 6 and 7 keep their values.
    std::copy_n(ratios.begin(), gears + 1, settings.gear_ratio.begin());
    return true;
}

}  // namespace trov::sim
