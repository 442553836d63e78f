/*
 * Works out what the race sounds need to know about a car: which engine sound to load, its drag
 * and gearbox whine, and the values of each frame. The functions used for loading look a label up
 * in the car database and read the parts fitted to the car they find. `extra_frame` joins that
 * result with the car's current state and telemetry, taking gear ratio and wheel spin from the two
 * helpers before it. No state is kept here, and an unknown car ends with defaults or the caller's
 * fallback.
 */
#include "race/screen/sounds/sound_facts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/database/car_database.h"
#include "data/tables/part_layout.h"
#include "data/tables/table_id.h"

namespace trov::race_screen {
namespace {

using data::TableId;

/// A gearbox whines when it is not the stock one: its part stage is above 0.
constexpr std::size_t kWhineByte = data::part_field::kStage;

// Returns null both when no part of that kind is fitted (id 0) and when the lookup finds no
// record, so callers need a single null test.
const ByteSpan* fitted_record(const data::CarDatabase& database, const data::Car& car,
                              TableId table) {
    const std::uint64_t id = data::part_id(car.parts, table);
    return id == 0 ? nullptr : database.record(table, id);
}

data::EngineSoundPick stock_engine_sound(const data::CarDatabase& database, const data::Car& car) {
    return database.engine_sound(data::part_id(car.parts, TableId::engine),
                                 data::part_id(car.parts, TableId::muffler),
                                 data::part_id(car.parts, TableId::turbine_kit));
}

// Magnitudes are averaged so that wheels turning opposite ways don't cancel: rates of -10 and 14
// give 12. The wheel after `first` is read too, so `first` is 0 or 2, the start of an axle.
float mean_spin(const sim::VehicleState& state, std::size_t first) {
    return (std::fabs(state.wheels[first].rate) + std::fabs(state.wheels[first + 1].rate)) / 2;
}

}  // namespace

std::optional<std::string> base_car_label(const data::CarDatabase& database,
                                          const std::string& label) {
    if (database.car(label) != nullptr) {
        return label;
    }
    if (const data::CarVariant* variant = database.variant(label)) {
        return variant->car;
    }
    return std::nullopt;
}

SoundCar car_sound_facts(const data::CarDatabase& database, const std::string& label) {
    SoundCar result;
    const std::optional<std::string> base = base_car_label(database, label);
    const data::Car* car = base ? database.car(*base) : nullptr;
    if (car == nullptr) {
        return result;
    }
    // The byte holds hundredths, so 32 becomes 0.32. A missing or short record, or a zero byte,
    // keeps the default drag of `SoundCar`.
    if (const ByteSpan* aero = fitted_record(database, *car, TableId::racing_modify);
        aero != nullptr && aero->size() > data::body_field::kDrag &&
        (*aero)[data::body_field::kDrag] != 0) {
        result.drag = static_cast<float>((*aero)[data::body_field::kDrag]) / 100;
    }
    if (const ByteSpan* gear = fitted_record(database, *car, TableId::gear);
        gear != nullptr && gear->size() > kWhineByte) {
        result.gearbox_whine = (*gear)[kWhineByte] != 0;
    }
    return result;
}

EnginePick pick_engine_sound(const data::CarDatabase& database,
                             const std::optional<race::CarFacts>& facts, const std::string& label,
                             const data::EngineSoundPick& fallback,
                             const std::string& fallback_label) {
    // The pick starts as the fallback's sound under the requested label. The label takes part in
    // `EnginePick` equality, so two cars that share a sound still compare as different picks.
    EnginePick pick{fallback.sound_id, fallback.variant, fallback.bank, label};
    if (facts && facts->sound_id != 0) {
        pick.sound_id = facts->sound_id;
        pick.variant = facts->sound_byte;
        pick.sound_name = facts->sound_name;
        return pick;
    }
    if (label == fallback_label) {
        return pick;
    }
    // A label that the database has no car for keeps the fallback's sound.
    if (const data::Car* car = database.car(label)) {
        const data::EngineSoundPick stock = stock_engine_sound(database, *car);
        pick.sound_id = stock.sound_id;
        pick.variant = stock.variant;
        pick.sound_name = stock.bank;
    }
    return pick;
}

race::OpponentEngines::Car opponent_engine(const data::CarDatabase& database,
                                           const race::CarFacts& facts, const std::string& label,
                                           float drag) {
    race::OpponentEngines::Car entry{.drag = drag};
    if (facts.sound_id != 0) {
        entry.sound_id = facts.sound_id;
        entry.variant = facts.sound_byte;
        entry.host_dir = facts.sound_name;
        return entry;
    }
    std::optional<std::string> base = base_car_label(database, label);
    if (!base) {
        // An arcade car names its variant or car in the arcade list.
        const auto arcade =
            std::find_if(database.arcade_cars.begin(), database.arcade_cars.end(),
                         [&](const data::CarVariant& variant) { return variant.label == label; });
        if (arcade != database.arcade_cars.end()) {
            // The arcade entry may itself name a variant, so its car goes through the same
            // resolution.
            base = base_car_label(database, arcade->car);
        }
    }
    if (const data::Car* car = base ? database.car(*base) : nullptr) {
        const data::EngineSoundPick stock = stock_engine_sound(database, *car);
        entry.sound_id = stock.sound_id;
        entry.variant = stock.variant;
        entry.host_dir = stock.bank;
    }
    return entry;
}

float engaged_gear_ratio(const race::CarFacts& facts, std::int32_t gear) {
    if (facts.gear_ratios.empty()) {
        return 1.0f;
    }
    if (gear < 0) {
        return facts.reverse_ratio;
    }
    // Gear 1 is index 0: with five ratios, gear 5 reads index 4 and gear 6 gives 0.
    // `std::cmp_greater` compares the signed gear with the unsigned size by value, without a sign
    // conversion.
    if (gear == 0 || std::cmp_greater(gear, facts.gear_ratios.size())) {
        return 0.0f;
    }
    return facts.gear_ratios[static_cast<std::size_t>(gear - 1)];
}

float driven_wheel_spin(const race::CarFacts& facts, const sim::VehicleState& state) {
    // Any drive value other than front or all-wheel reads the second axle, wheels 2 and 3.
    switch (facts.drive) {
    case race::CarFacts::kFrontDrive:
        return mean_spin(state, 0);
    case race::CarFacts::kAllWheelDrive:
        return (mean_spin(state, 0) + mean_spin(state, 2)) / 2;
    default:
        return mean_spin(state, 2);
    }
}

race::CarExtraSounds::Frame extra_frame(const race::CarFacts& facts,
                                        const sim::VehicleTelemetry& telemetry,
                                        const sim::VehicleState& state, const SoundCar& car,
                                        race::SoundView view) {
    race::CarExtraSounds::Frame frame;
    // Kilometres an hour become metres a second: 90 gives 25.
    frame.speed = state.speed_kmh / 3.6f;
    frame.shelter = telemetry.slip_filter;
    frame.drag = car.drag;
    frame.whine_on = car.gearbox_whine;
    frame.running = telemetry.clutch_closed > 0.01f;
    frame.torque = telemetry.clutch_torque;
    frame.gear_ratio = engaged_gear_ratio(facts, state.gear);
    // `front()` needs a non-empty list, so a car without ratios keeps the frame's default first
    // ratio, while its `gear_ratio` is 1.
    if (!facts.gear_ratios.empty()) {
        frame.first_ratio = facts.gear_ratios.front();
    }
    frame.drive_spin = driven_wheel_spin(facts, state);
    frame.view = view;
    return frame;
}

}  // namespace trov::race_screen
