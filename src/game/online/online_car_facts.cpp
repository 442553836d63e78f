/*
 * Gathers what a lobby's rules need to know about an online car: class, mod status, category,
 * tires, drive, turbo, tuning and power to weight. online_car_facts fills one CarFacts step by
 * step and returns early when the base car is missing or the setup has a problem, so later fields
 * then keep their defaults. The part list is worked out once and shared by the steps after it. The
 * spec is built last, after the setup check has passed.
 */
#include <algorithm>
#include <array>

#include "data/database/car_database.h"
#include "data/tables/class_by_weight.h"
#include "game/career/zv_mode.h"
#include "game/figures/power_figures.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_parts.h"
#include "game/online/car/online_car_spec.h"
#include "game/online/car_facts.h"
#include "game/online/classes/arcade_entries.h"
#include "game/online/classes/car_classes.h"

namespace trov::game {
namespace {

using data::TableId;

// Offset within the base car's record; a record of 241 bytes or fewer has no such byte and gives
// category 0.
constexpr std::size_t kCategoryByte = 241;
constexpr std::size_t kTurboByte = 17;
// The front tire type reported for an arcade car when the peer chose none.
constexpr std::int32_t kArcadeTireType = 10;
/// A car's rated mass carries the driver and fuel on top of its listed weight.
constexpr float kLoadKg = 120.0f;
/// The database's drive types (FR, FF, 4WD, MR, RR) as the rules number them.
constexpr std::array<std::int32_t, 5> kRuleDrive = {2, 1, 3, 4, 5};

std::uint64_t part_in(const data::PartIds& parts, TableId table) {
    return parts[data::slot_of(table)];
}

// An arcade car is looked up in the disc's class lists, which needs zv; a mod car names its class
// by tag in its own definition. Other kinds keep the default class.
void find_classes(const data::CarDatabase& database, const ZvData* zv, const OnlineCar& car,
                  CarFacts& facts) {
    if (zv != nullptr && car.kind == OnlineCar::kArcade) {
        facts.arcade_class = arcade_class_of(*zv, car.arcade_label);
    }
    if (car.kind == OnlineCar::kMod) {
        if (const data::ModCar* mod = database.mod_car(car.label)) {
            facts.arcade_class = arcade_class_index(mod->arcade_class);
        }
    }
}

// Besides the kind and the package hash, a label that the local database knows as a mod also
// counts, so a garage car sent without a hash is still recognised.
bool counts_as_mod(const data::CarDatabase& database, const OnlineCar& car) {
    const bool shared_garage_mod = car.kind == OnlineCar::kGarage && !car.package_hash.empty();
    return car.kind == OnlineCar::kMod || shared_garage_mod ||
           database.mod_car(car.label) != nullptr;
}

std::int32_t category_of(const data::Car& base) {
    return base.record.size() > kCategoryByte ? base.record[kCategoryByte] : 0;
}

/// An arcade car is its base car's stock build with the parts of every entry of its name.
data::PartIds arcade_parts(const data::CarDatabase& database, const data::Car& base,
                           const std::string& arcade_label) {
    data::PartIds parts = base.parts;
    for (const data::CarVariant& entry : database.arcade_cars) {
        if (entry.label != arcade_label) {
            continue;
        }
        for (std::size_t slot = 0; slot < parts.size(); ++slot) {
            // Zero means the entry leaves this slot alone. Entries of one name add up in database
            // order and the later one wins: base part 7, then entries 0 and 9, gives 9.
            if (entry.parts[slot] != 0) {
                parts[slot] = entry.parts[slot];
            }
        }
    }
    return parts;
}

data::PartIds parts_looked_at(const data::CarDatabase& database, const data::Car& base,
                              const OnlineCar& car) {
    if (car.kind == OnlineCar::kArcade) {
        return arcade_parts(database, base, car.arcade_label);
    }
    // When no part list can be made from the peer's data, the base car's stock parts stand in.
    return online_car_parts(database, car).value_or(base.parts);
}

void find_settings_change(const data::CarDatabase& database, const OnlineCar& car,
                          const data::PartIds& parts, CarFacts& facts) {
    if (car.kind == OnlineCar::kArcade) {
        return;
    }
    if (const std::optional<sim::CarSettings> settings = online_car_settings(database, car)) {
        // The comparison is with the stock settings for these same parts, so settings that merely
        // follow from a fitted part do not count as changed.
        facts.changed_settings = *settings != sim::stock_settings(database, car.label, parts);
    }
}

void find_tires(const data::CarDatabase& database, const OnlineCar& car, const data::PartIds& parts,
                CarFacts& facts) {
    // A tire choice sent with the car (zero or more) goes before the fitted part and the defaults
    // by kind.
    if (car.tires >= 0) {
        facts.front_tire = car.tires;
    } else if (car.kind == OnlineCar::kGarage) {
        facts.front_tire =
            tire_type_of_part(database, TableId::front_tire, part_in(parts, TableId::front_tire));
    } else if (car.kind == OnlineCar::kArcade) {
        facts.front_tire = kArcadeTireType;
    } else {
        // Type 0 stands for a car that is here, -1 for one that is not.
        facts.front_tire = database.car(car.label) != nullptr ? 0 : -1;
    }
    // Only a garage car has its rear type read, from its own rear tire part.
    if (car.kind == OnlineCar::kGarage) {
        facts.rear_tire =
            tire_type_of_part(database, TableId::rear_tire, part_in(parts, TableId::rear_tire));
    }
}

std::int32_t drive_of(const data::CarDatabase& database, const data::PartIds& parts) {
    std::optional<data::Drivetrain> drivetrain;
    try {
        drivetrain = database.drivetrain(part_in(parts, TableId::drivetrain));
    } catch (const FormatError&) {
        return 0;
    }
    if (!drivetrain || drivetrain->drive >= kRuleDrive.size()) {
        return 0;
    }
    // Translates the database's numbering into the rules' own: drive 0 (FR) becomes 2, and drive 2
    // (4WD) becomes 3.
    return kRuleDrive[drivetrain->drive];
}

bool turbo_of(const data::CarDatabase& database, const data::PartIds& parts) {
    const ByteSpan* kit =
        database.record(TableId::turbine_kit, part_in(parts, TableId::turbine_kit));
    // A missing kit or a record too short to hold the byte means no turbo.
    return kit != nullptr && kit->size() > kTurboByte && (*kit)[kTurboByte] != 0;
}

void rate(const sim::CarSpec& spec, CarFacts& facts) {
    facts.rated = true;
    facts.power = spec_power_peak(spec, 1.0f).power_ps;
    // Both sides are held to at least 1, which rules out a division by zero. A mass of 1320 kg
    // with 300 PS gives (1320 - 120) / 300 = 4 kg per PS.
    facts.kg_per_ps = std::max(spec.mass - kLoadKg, 1.0f) / std::max(facts.power, 1.0f);
    facts.weight_class = data::class_by_weight(facts.kg_per_ps);
}

}  // namespace

CarFacts online_car_facts(const data::CarDatabase& database, const ZvData* zv,
                          const OnlineCar& car) {
    CarFacts facts;
    find_classes(database, zv, car, facts);
    facts.mod = counts_as_mod(database, car);
    const data::Car* base = database.car(online_car_base(database, car));
    // Class and mod status are already set here, so they are reported even for a car this machine
    // does not know.
    if (base == nullptr) {
        return facts;
    }
    facts.known = true;
    facts.category = category_of(*base);
    const data::PartIds parts = parts_looked_at(database, *base, car);
    if (car.kind == OnlineCar::kGarage) {
        facts.tuned = game::tuned_build(database, car.label, parts).first;
    }
    find_settings_change(database, car, parts, facts);
    // Has to be set before the early return below, which reads it to keep an illegal setup from
    // being built.
    facts.problem = lobby_setup_problem(database, car);
    find_tires(database, car, parts, facts);
    facts.drive = drive_of(database, parts);
    facts.turbo = turbo_of(database, parts);
    // A setup the disc could not give is never built: its values are a peer's, unchecked.
    if (!facts.problem.empty()) {
        return facts;
    }
    // Without a spec the power figures stay at their defaults and rated is not set.
    if (const std::optional<sim::CarSpec> spec = online_car_spec(database, car, nullptr, {})) {
        rate(*spec, facts);
    }
    return facts;
}

}  // namespace trov::game
