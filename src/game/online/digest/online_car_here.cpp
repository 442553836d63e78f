/*
 * Decides whether a peer's car can be raced on this machine with the same physics. online_car_here
 * asks its questions in a fixed order: is the car or its package obtainable, is the setup legal,
 * does a spec come out of it, do the digests agree, can a model be drawn. The first question that
 * fails gives the answer. The digest is taken over the parameter block that online_car_params
 * builds.
 */
#include "game/online/digest/online_car_here.h"

#include "core/bytes/sha256.h"
#include "data/database/car_database.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_spec.h"
#include "sim/build/convert/car_build.h"
#include "sim/field/program/program_choice.h"
#include "sim/field/source/arcade_car.h"
#include "sim/field/source/online/online_source.h"
#include "sim/field/views/car_views.h"
#include "sim/spec/engine_condition.h"

namespace trov::game {
namespace {

/// Where the block's curves are linked; the same on every machine, so that digests compare.
constexpr std::uint32_t kDigestAddress = 16;

// A garage car that carries a package hash is a mod car too, although its kind does not say so.
bool counts_as_mod(const OnlineCar& car) {
    return car.kind == OnlineCar::kMod ||
           (car.kind == OnlineCar::kGarage && !car.package_hash.empty());
}

// The label must be a car of the database that is not itself a mod, since a donor has to come from
// the disc.
bool disc_car_here(const data::CarDatabase& database, const std::string& label) {
    return !label.empty() && database.car(label) != nullptr && database.mod_car(label) == nullptr;
}

// Arcade cars are found by their arcade label, all others by their car label.
bool buildable_here(const data::CarDatabase& database, const OnlineCar& car) {
    if (car.kind == OnlineCar::kArcade) {
        return race::arcade_car(database, car.arcade_label, 0, "").has_value();
    }
    return database.car(car.label) != nullptr;
}

CarHere model_here(const data::CarDatabase& database, const OnlineCar& car,
                   const std::function<bool(const std::string&)>& model_shown) {
    // The model belongs to the base car, so an arcade entry is drawn with the model of the car it
    // stands on.
    const data::Car* base = database.car(online_car_base(database, car));
    if (base == nullptr) {
        return CarHere::no_model;
    }
    const std::string model = database.model_of(*base);
    // An empty model_shown function counts as a model that cannot be drawn; calling it would
    // throw.
    if (model.empty() || !model_shown || !model_shown(model)) {
        return CarHere::no_model;
    }
    return CarHere::same;
}

}  // namespace

std::optional<sim::exact::ParamBlock> online_car_params(const data::CarDatabase& database,
                                                        const sim::exact::ProgramData& program,
                                                        const OnlineCar& car) {
    if (!buildable_here(database, car)) {
        return std::nullopt;
    }
    // A standard exception from the build steps becomes "cannot be built", so a peer's car data
    // does not end the caller.
    try {
        sim::EngineCondition condition;
        // The engine condition is handed over by pointer here and turned into words further down,
        // so this call must stay ahead of that.
        const race::ExactCarSource source =
            race::exact_online_source(database, car, "", &condition);
        const auto equipment = race::exact_equipment(database, source, nullptr);
        if (!equipment) {
            return std::nullopt;
        }
        const sim::exact::ProgramData rules = race::online_program_data(program);
        sim::exact::ConvertInputs inputs;
        inputs.address = kDigestAddress;
        inputs.condition = race::exact_condition_words(condition, 0.0f);
        return sim::exact::race_params(database, rules, *equipment, 0, true, true, inputs);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::array<std::uint8_t, 32>> online_car_digest(
    const data::CarDatabase& database, const sim::exact::ProgramData& program,
    const OnlineCar& car) {
    const auto block = online_car_params(database, program, car);
    if (!block) {
        return std::nullopt;
    }
    return sha256(*block);
}

bool mod_download_offered(const data::CarDatabase& database, const OnlineCar& car) {
    // A package is worth asking for when the car is absent here, the peer gave a hash to ask by,
    // and the donor is a disc car on this machine.
    return counts_as_mod(car) && !car.package_hash.empty() && database.car(car.label) == nullptr &&
           disc_car_here(database, car.donor);
}

CarHere online_car_here(const data::CarDatabase& database, const sim::exact::ProgramData* program,
                        const OnlineCar& car,
                        const std::function<bool(const std::string&)>& model_shown,
                        std::string* problem) {
    // A mod car that is not here races only once its package is: one that cannot be asked for
    // (no package, or no disc car under it here) is no car this machine could race.
    if (counts_as_mod(car) && database.car(car.label) == nullptr) {
        return mod_download_offered(database, car) ? CarHere::mod_download : CarHere::not_on_disc;
    }
    // A peer's parts and settings reach the build only once this disc could give them.
    if (car.kind == OnlineCar::kArcade || database.car(car.label) != nullptr) {
        const std::string why = lobby_setup_problem(database, car);
        if (!why.empty()) {
            // The caller may pass null when it does not want the reason.
            if (problem != nullptr) {
                *problem = why;
            }
            return CarHere::bad_setup;
        }
    }
    if (!online_car_spec(database, car, nullptr, "")) {
        // An arcade entry that exists here but yields no spec is different; one that is not found
        // at all is not on the disc.
        if (car.kind == OnlineCar::kArcade) {
            return race::arcade_car(database, car.arcade_label, 0, "") ? CarHere::different
                                                                       : CarHere::not_on_disc;
        }
        return CarHere::not_on_disc;
    }
    // Without a program or a peer's digest there is nothing to compare, and the car goes on to the
    // model check.
    if (program != nullptr && car.digest) {
        const auto digest = online_car_digest(database, *program, car);
        // A block that cannot be built here counts as a mismatch, the same as an unequal digest.
        if (!digest || *digest != *car.digest) {
            return CarHere::different;
        }
    }
    return model_here(database, car, model_shown);
}

const char* car_here_text(CarHere here) {
    switch (here) {
    case CarHere::not_on_disc:
        return "is not on this disc";
    case CarHere::different:
        return "is different on this disc";
    case CarHere::no_model:
        return "has no model on this disc";
    case CarHere::bad_setup:
        return "is not a legal setup";
    // Covers a car that is the same and one whose mod can be downloaded.
    default:
        return "";
    }
}

}  // namespace trov::game
