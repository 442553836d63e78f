/*
 * Turns a label, or a car with given parts and setup, into a CarSpec. The overloads form a chain:
 * the first resolves the label and its parts, the second adds the stock setup, and the third
 * checks the chassis and engine records and then fills the sheet. The order of filling matters:
 * the engine sheet looks the car up by spec.label, and the aerodynamics use the width and height
 * set by the dimensions. Values that the records lack mostly fall back to the defaults in CarSpec
 * or to estimates made here.
 */
#include "sim/spec/car_spec.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "data/database/car_database.h"
#include "data/tables/part_layout.h"
#include "sim/spec/engine_sheet.h"
#include "sim/spec/tire_size.h"

namespace trov::sim {
namespace {

using namespace data;

constexpr std::uint32_t kDriverAndFuelKg = 120;
constexpr float kUsualDrag = 0.33f;

// Lets callers write the failure as a single return statement. A null `error` drops the message.
std::nullopt_t fail(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
    return std::nullopt;
}

float thousandths(std::int32_t value) {
    return static_cast<float>(value) * 0.001f;
}

/// A figure of 0 is one that the record does not give.
void set_if_given(float& field, std::int32_t value_in_thousandths) {
    if (value_in_thousandths != 0) {
        field = thousandths(value_in_thousandths);
    }
}

void fill_weight(CarSpec& spec, const Chassis& chassis, RawRecord lightweight,
                 const std::optional<Body>& body) {
    // The weight field is two bytes long, so both must be present. Otherwise the factor is 0,
    // which the loop skips.
    const bool lightened = lightweight.size() >= lightweight_field::kWeight + 2;
    const std::uint32_t factors[] = {lightened ? lightweight.u16(lightweight_field::kWeight) : 0u,
                                     body ? body->weight_permille : 0u};
    spec.weight = chassis.weight_kg;
    for (const std::uint32_t permille : factors) {
        if (permille != 0) {
            // Integer division rounds down after each factor: 1234 kg at 900 and then 950 permille
            // gives 1110 and then 1054 kg.
            spec.weight = spec.weight * permille / 1000;
        }
    }
    // Only the mass includes driver and fuel; spec.weight stays the bare figure. 1054 kg becomes a
    // mass of 1174.
    spec.mass = std::max(static_cast<float>(spec.weight + kDriverAndFuelKg), 300.0f);
    if (chassis.front_weight_pct != 0) {
        spec.front_share = std::clamp(chassis.front_weight_pct * 0.01f, 0.3f, 0.7f);
    }
}

void fill_body(CarSpec& spec, const Chassis& chassis, const Body& body, RawRecord record) {
    set_if_given(spec.width, body.width_mm);
    // The offset counts once per side, hence the doubling: a tread of 1500 mm with an offset of
    // -10 gives a track of 1.52 m.
    if (body.tread_front_mm != 0) {
        spec.track_f =
            thousandths(body.tread_front_mm - 2 * record.s8(body_field::kTrackOffsetFront));
    }
    if (body.tread_rear_mm != 0) {
        spec.track_r =
            thousandths(body.tread_rear_mm - 2 * record.s8(body_field::kTrackOffsetRear));
    }
    // Half the length at each end is the starting value, which the body's own figures replace
    // where they are not 0.
    spec.front_reach = spec.rear_reach = thousandths(chassis.length_mm / 2);
    set_if_given(spec.front_reach, saturate_cast(body.body_front));
    set_if_given(spec.rear_reach, saturate_cast(body.body_rear));
    // This comes after width_mm and so wins over it. A negative figure becomes 0, which leaves the
    // earlier width in place.
    set_if_given(spec.width, std::max(saturate_cast(body.body_width), 0));
    set_if_given(spec.height, std::max(saturate_cast(body.body_height), 0));
}

void fill_dimensions(CarSpec& spec, const Chassis& chassis, const std::optional<Body>& body,
                     RawRecord body_record) {
    spec.wheelbase = thousandths(chassis.wheelbase_mm);
    set_if_given(spec.length, chassis.length_mm);
    set_if_given(spec.height, chassis.height_mm);
    if (body) {
        fill_body(spec, chassis, *body, body_record);
    }
    // Runs last, to catch a reach that is still 0 because there is no body as well as one too
    // short to be plausible. A car 4.5 m long then gets 2.25 m.
    for (float* reach : {&spec.front_reach, &spec.rear_reach}) {
        if (*reach <= 0.3f) {
            *reach = spec.length * 0.5f;
        }
    }
}

void fill_tire(float& radius, float& width, TireSize size) {
    // An incomplete size leaves the default radius and width together, so the two always match.
    if (size.rim == 0 || size.width == 0) {
        return;
    }
    width = thousandths(size.width * 5);
    // Half the rim, given in inches, plus the sidewall; width and aspect are in steps of 5. Width
    // 45, aspect 9 and rim 16 mean 225 mm, 45 % and 16 inches: 0.2032 + 0.10125 m, or about 0.304
    // m.
    radius = std::fma(size.rim * 0.0254f, 0.5f, (width * (size.aspect * 5)) * 0.01f);
}

void fill_gears(CarSpec& spec, const std::optional<Gearbox>& gearbox, const CarSettings& settings) {
    if (!gearbox) {
        // Without a gearbox record the setup is ignored, and the final drive and reverse keep
        // their defaults.
        spec.ratios = {3.2f, 2.0f, 1.4f, 1.05f, 0.82f};
        return;
    }
    std::vector<float> ratios;
    // Starts at 1 to leave out reverse. Unused entries of 0 are passed on as unknown, and
    // fill_ratios cuts the list to the gear count.
    for (std::size_t gear = 1; gear < settings.gear_ratio.size(); ++gear) {
        ratios.push_back(thousandths(settings.gear_ratio[gear]));
    }
    spec.ratios = fill_ratios(std::move(ratios), gearbox->gears != 0 ? gearbox->gears : 5);
    set_if_given(spec.final_drive, std::max(settings.final_ratio, 0));
    set_if_given(spec.reverse_ratio, settings.gear_ratio[0]);
    // Reverse may be stored as a negative ratio; -3300 ends up as 3.3.
    spec.reverse_ratio = std::abs(spec.reverse_ratio);
}

void fill_aerodynamics(CarSpec& spec, const std::optional<Body>& body, RawRecord record,
                       const CarSettings& settings) {
    if (body) {
        const int square_cm = saturate_cast(body->frontal_area * 10000.0f);
        // A frontal area of 0.1 m² or less is not believed, and width times height stands in for
        // it.
        const float area = square_cm > 1000 ? square_cm / 10000.0f : spec.width * spec.height;
        const float pressure = area * 0.6f;
        const int drag_percent = record.u8(body_field::kDrag);
        const float drag = drag_percent != 0 ? drag_percent * 0.01f : kUsualDrag;
        spec.downforce_f = settings.aero_f * pressure * 0.01f;
        spec.downforce_r = settings.aero_r * pressure * 0.01f;
        // A tenth of the downforce is added as drag. With 2 m², 30 % drag and aero of 20 at both
        // ends, pressure is 1.2, each downforce is 0.24 and drag is 0.36 + 0.048 = 0.408.
        spec.drag = std::fma(pressure, drag, (spec.downforce_f + spec.downforce_r) * 0.1f);
    }
    // Covers a car without a body, whose drag is still 0. Written as a negation so that NaN is
    // replaced as well.
    if (!(spec.drag > 0)) {
        spec.drag = kUsualDrag * spec.width * spec.height * 0.85f * 0.6125f;
    }
}

const CarVariant* find_variant(const CarDatabase& db, const std::string& label) {
    if (const CarVariant* variant = db.variant(label)) {
        return variant;
    }
    // Searches from the back, so the last of several arcade cars with the same label is the one
    // found.
    const auto found = std::ranges::find(db.arcade_cars.rbegin(), db.arcade_cars.rend(), label,
                                         &CarVariant::label);
    return found == db.arcade_cars.rend() ? nullptr : &*found;
}

}  // namespace

std::vector<float> fill_ratios(std::vector<float> ratios, int gears) {
    // A single known ratio is kept as it is; otherwise the result has 3 to 7 gears.
    if (gears == 1 && !ratios.empty() && ratios[0] > 0) {
        return {ratios[0]};
    }
    const int count = std::clamp(gears, 3, 7);
    // Drops surplus gears and marks missing ones with -1, which counts as unknown below.
    ratios.resize(count, -1.0f);
    const float first = ratios[0] > 0 ? ratios[0] : 3.2f;
    float top = 0.8f;
    for (int gear = 1; gear < count; ++gear) {
        if (ratios[gear] > 0) {
            // The highest known gear decides, since later passes overwrite earlier ones. It is
            // extended by a factor of 0.85 per gear still to come: 1.4 in third of five gives a
            // top of 1.4 * 0.7225, about 1.01.
            top = ratios[gear] * std::pow(0.85f, static_cast<float>(count - 1 - gear));
        }
    }
    for (int gear = 0; gear < count; ++gear) {
        if (!(ratios[gear] > 0)) {
            // Known ratios are kept. With none known, five gears run from 3.2 to 0.8 and third is
            // 3.2 * 0.25^0.5 = 1.6.
            ratios[gear] = first * std::pow(top / first, static_cast<float>(gear) / (count - 1));
        }
    }
    return ratios;
}

std::optional<CarSpec> build_car_spec(const CarDatabase& db, const std::string& label,
                                      std::string* error) {
    if (const Car* car = db.car(label)) {
        return build_car_spec(db, car->label, car->parts, error);
    }
    const CarVariant* variant = find_variant(db, label);
    if (!variant) {
        return fail(error, "unknown car label " + label);
    }
    const Car* base = db.car(variant->car);
    if (!base) {
        return fail(error, "variant " + label + ": base car " + variant->car + " not found");
    }
    PartIds parts = variant->parts;
    for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
        // A variant lists only the parts that differ; id 0 means the base car's part.
        if (parts[slot] == 0) {
            parts[slot] = base->parts[slot];
        }
    }
    // Built under the base car's label, because the overload looks it up in the car table. The
    // variant's label is put back afterwards.
    std::optional<CarSpec> spec = build_car_spec(db, base->label, parts, error);
    if (spec) {
        spec->label = label;
    }
    return spec;
}

std::optional<CarSpec> build_car_spec(const CarDatabase& db, const std::string& car_label,
                                      const PartIds& parts, std::string* error) {
    return build_car_spec(db, car_label, parts, stock_settings(db, car_label, parts), error);
}

std::optional<CarSpec> build_car_spec(const CarDatabase& db, const std::string& car_label,
                                      const PartIds& parts, const CarSettings& settings,
                                      std::string* error) {
    const Car* car = db.car(car_label);
    if (!car) {
        return fail(error, car_label + ": not in the car table");
    }
    const std::optional<Chassis> chassis = db.chassis(part_id(parts, TableId::chassis));
    if (!chassis || chassis->weight_kg == 0 || chassis->wheelbase_mm == 0) {
        return fail(error, car_label + ": missing chassis record");
    }
    const RawRecord engine = db.fitted(parts, TableId::engine);
    if (engine && engine.size() < engine_field::kSize) {
        return fail(error, car_label + ": short engine record");
    }
    // A record without curve points is reported as missing even if it has its full size.
    if (engine.u8(engine_field::kCurvePoints) == 0) {
        return fail(error, car_label + ": missing engine record");
    }
    const std::optional<Body> body = db.body(part_id(parts, TableId::racing_modify));
    const RawRecord body_record = db.fitted(parts, TableId::racing_modify);

    CarSpec spec;
    spec.label = car_label;
    spec.name = car->latin_name;
    fill_weight(spec, *chassis, db.fitted(parts, TableId::lightweight), body);
    fill_dimensions(spec, *chassis, body, body_record);
    const bool has_suspension =
        db.fitted(parts, TableId::suspension).size() >= suspension_field::kSize;
    // Without a whole suspension record and a spring rate and set, the ride heights stay 0.
    if (has_suspension && settings.rate_f != 0 && settings.susp_set_f != 0) {
        spec.ride_height_f = spec.ride_height_r = thousandths(settings.height_f);
    }
    fill_tire(spec.tire_radius_f, spec.tire_width_f,
              fitted_tire_size(db, parts, TableId::front_tire));
    fill_tire(spec.tire_radius_r, spec.tire_width_r,
              fitted_tire_size(db, parts, TableId::rear_tire));
    spec.power_ps = engine.u16(engine_field::kPower);
    fill_engine_sheet(spec, engine, db, parts, settings);
    fill_gears(spec, db.gearbox(part_id(parts, TableId::gear)), settings);
    const std::optional<Drivetrain> drivetrain = db.drivetrain(part_id(parts, TableId::drivetrain));
    // A type beyond the known range leaves the default of 0.
    if (drivetrain && drivetrain->drive_type() <= kDriveRR) {
        spec.drive_type = drivetrain->drive_type();
    }
    fill_aerodynamics(spec, body, body_record, settings);
    return spec;
}

}  // namespace trov::sim
