/*
 * Turns list entries into online cars and answers questions about them, keeping each answer for
 * reuse. car_at builds a car from the garage, an arcade label or the database, and lobby_car,
 * facts_at and allowed_tires start from it. The chosen car and its facts are held singly with the
 * key they were made for, per-entry answers lie in vectors parallel to `cars`, and answers on
 * other players' records in a map by their bytes. CarChoice::build() resets all of these.
 */
#include "net/screens/online/cars/car_choice.h"

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_paint.h"
#include "game/online/car/online_car_record.h"
#include "game/online/car/online_car_tires.h"
#include "game/online/digest/online_car_here.h"

namespace trov {
namespace {

const game::ZvData* career_data(const CarChoice::Sources& sources) {
    return sources.career ? sources.career->data.get() : nullptr;
}

}  // namespace

game::OnlineCar CarChoice::car_at(const Sources& sources, int index, int with_paint) const {
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        return {};
    }
    const PickerCar& entry = cars[static_cast<std::size_t>(index)];
    // A garage car is built from the career's own record and ignores `with_paint`. An entry whose
    // garage index lies past the garage's end falls through to the database by its id.
    if (entry.garage_index >= 0 && sources.career) {
        const std::vector<game::GarageCar>& garage = sources.career->state.garage;
        if (entry.garage_index < static_cast<int>(garage.size())) {
            return game::online_car_from_garage(
                sources.db, garage[static_cast<std::size_t>(entry.garage_index)]);
        }
    }
    const auto shown = static_cast<std::uint8_t>(with_paint);
    game::OnlineCar built =
        entry.arcade_label.empty()
            ? game::online_car_from_db(sources.db, entry.id, shown)
            : game::online_car_from_arcade(sources.db, entry.arcade_label, shown);
    // The full paint number is passed again because the byte above keeps only its low eight bits:
    // 300 would become 44.
    game::set_online_car_paint(sources.db, built, with_paint);
    return built;
}

// With car 3, paint 1, the car's own tyres and no tune the key is "3/1/-1/". It is never empty, so
// the empty key left by build() always forces a rebuild.
std::string CarChoice::lobby_key() const {
    std::string key =
        std::to_string(car) + "/" + std::to_string(paint) + "/" + std::to_string(tires) + "/";
    if (tune) {
        key += game::settings_text(*tune);
    }
    return key;
}

// The key covers the player's choices but not the sources, so after the database or career is
// replaced build() must run first. The reference is to the one cached car, which the next changed
// choice overwrites.
const game::OnlineCar& CarChoice::lobby_car(const Sources& sources) {
    std::string key = lobby_key();
    if (key == car_cache_key_) {
        return car_cache_;
    }
    game::OnlineCar built = car_at(sources, car, paint);
    if (tires >= 0) {
        game::set_online_car_tires(sources.db, built, tires);
    }
    if (tune) {
        game::set_online_car_settings(sources.db, built, *tune);
    }
    car_cache_ = std::move(built);
    car_cache_key_ = std::move(key);
    return car_cache_;
}

// The raw record bytes are the key, so two players with identical records share one answer, which
// stays until build() clears the map.
const Here& CarChoice::car_here(const Sources& sources, const sim::exact::ProgramData* program,
                                ByteSpan record) {
    Bytes key(record.begin(), record.end());
    const auto cached = here_.find(key);
    if (cached != here_.end()) {
        return cached->second;
    }
    Here answer;
    if (const std::optional<game::OnlineCar> decoded = game::decode_online_car(record)) {
        const Vfs* vfs = sources.vfs;
        const auto model_shown = [vfs](const std::string& model) {
            return vfs != nullptr && vfs->exists("cars/day/" + model);
        };
        answer.value =
            game::online_car_here(sources.db, program, *decoded, model_shown, &answer.text);
    } else {
        // A record nobody here can read names no car that could be checked against the rules.
        answer.value = game::CarHere::bad_setup;
        answer.text = "its record cannot be read";
    }
    return here_.emplace(std::move(key), std::move(answer)).first->second;
}

const game::CarFacts& CarChoice::facts_at(const Sources& sources, int index) {
    // `cars` is public, so a changed count starts the cache again; a list altered at the same
    // length goes unnoticed without build().
    if (facts_.size() != cars.size()) {
        facts_.assign(cars.size(), std::nullopt);
    }
    static const game::CarFacts kNone{};
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        return kNone;
    }
    std::optional<game::CarFacts>& cached = facts_[static_cast<std::size_t>(index)];
    if (!cached) {
        cached =
            game::online_car_facts(sources.db, career_data(sources), car_at(sources, index, 0));
    }
    return *cached;
}

// Tyres and settings text are appended to the encoded record, so a change in either misses the
// single cached slot.
const game::CarFacts& CarChoice::lobby_facts(const Sources& sources, const game::OnlineCar& of) {
    Bytes key = game::encode_online_car(of);
    key.push_back(static_cast<std::uint8_t>(of.tires));
    if (of.tuned) {
        const std::string text = game::settings_text(*of.tuned);
        key.insert(key.end(), text.begin(), text.end());
    }
    if (!lobby_facts_ || lobby_facts_->first != key) {
        lobby_facts_.emplace(std::move(key),
                             game::online_car_facts(sources.db, career_data(sources), of));
    }
    return lobby_facts_->second;
}

std::vector<int> CarChoice::allowed_tires(const Sources& sources, int index, std::uint16_t mask) {
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        return {};
    }
    if (tire_choices_.size() != cars.size()) {
        tire_choices_.assign(cars.size(), std::nullopt);
    }
    std::optional<std::vector<int>>& cached = tire_choices_[static_cast<std::size_t>(index)];
    if (!cached) {
        cached = game::online_tire_choices(sources.db, car_at(sources, index, 0));
    }
    std::vector<int> allowed;
    for (const int type : *cached) {
        // The cache holds all the entry's choices and the mask is applied at each call: choices 1,
        // 2, 3 with mask 10 (bits 1 and 3) give 1, 3. The range check keeps the shift within the
        // mask's 16 bits.
        if (type >= 0 && type < 16 && (mask & (1u << type)) != 0) {
            allowed.push_back(type);
        }
    }
    return allowed;
}

}  // namespace trov
