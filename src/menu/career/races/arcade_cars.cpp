/*
 * Turns a carousel entry into a garage car or a car code by trying one reading after another until
 * one gives an answer. Garage entries lead to a pointer into the session's own garage; the rest go
 * through the arcade class tables, where a label may stand for a differently named car in the base
 * database. The session is looked up again on each call, so an entry's meaning follows the garage
 * as it stands. The class band at the end is plain arithmetic and needs no session.
 */
#include "menu/career/races/arcade_cars.h"

#include <algorithm>
#include <charconv>

#include "data/tables/class_by_weight.h"
#include "game/career/zv_mode.h"
#include "game/vexlin/vexlin_races.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/vexlin/vexlin_session.h"
#include "menu/career/zv_mode_session.h"

namespace trov::game {
namespace {

constexpr const char* kCompulsoryClass = "CLASS_COMPULSORY";
constexpr float kDriverKg = 120;

/// The number after the entry's prefix, read as the start of a decimal: 0 without digits.
std::int64_t garage_index(const std::string& entry) {
    std::int64_t index = 0;
    const char* first = entry.data() + 2;
    const char* last = entry.data() + entry.size();
    // std::from_chars takes a minus sign but no plus, so "hg+3" reads as 3 only once the sign is
    // skipped; "hg-1" gives -1, which car_at answers with null.
    if (first < last && *first == '+') {
        ++first;
    }
    std::from_chars(first, last, index);
    return index;
}

GarageCar* car_at(std::vector<GarageCar>& garage, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= garage.size()) {
        return nullptr;
    }
    return &garage[static_cast<std::size_t>(index)];
}

/// The car that the database's arcade variant of that label names, or empty.
std::string arcade_variant_car(const ZvData& data, const std::string& label) {
    // The qualified name is needed because ZvData has an arcade_cars of its own, a table by class,
    // which hides the base's list of variants.
    for (const data::CarVariant& variant : data.data::CarDatabase::arcade_cars) {
        if (variant.label == label) {
            return variant.car;
        }
    }
    return {};
}

std::string compulsory_car(const ZvData& data, std::int32_t index) {
    const auto found = data.arcade_cars.find(kCompulsoryClass);
    if (found == data.arcade_cars.end() ||
        static_cast<std::size_t>(index) >= found->second.size()) {
        return {};
    }
    const std::string& label = found->second[static_cast<std::size_t>(index)].label;
    if (std::string car = arcade_variant_car(data, label); !car.empty()) {
        return car;
    }
    // Without a variant, the label counts only if it is itself a car code.
    return data.car(label) ? label : std::string();
}

std::string pictured_car(const ZvData& data, const std::string& image) {
    for (const auto& [car_class, cars] : data.arcade_cars) {
        for (const ZvData::ArcadeCar& car : cars) {
            if (car.image() != image) {
                continue;
            }
            if (std::string variant = arcade_variant_car(data, car.label); !variant.empty()) {
                return variant;
            }
        }
    }
    return {};
}

}  // namespace

// The pointer goes into the garage vector, so it must not be kept across anything that adds or
// removes cars.
GarageCar* arcade_garage_car(const std::string& entry) {
    ZvModeSession* session = zv_mode_session();
    if (!session || entry.size() < 3) {
        return nullptr;
    }
    if (entry.starts_with("hg")) {
        return car_at(session->mode.state.garage, garage_index(entry));
    }
    if (entry.starts_with("gg") && session->guest) {
        return car_at(session->guest->state.garage, garage_index(entry));
    }
    return nullptr;
}

std::string arcade_entry_car(const std::string& entry) {
    ZvModeSession* session = zv_mode_session();
    if (!session || !session->mode.data) {
        return {};
    }
    const ZvData& data = *session->mode.data;
    if (vexlin_active()) {
        return vexlin_entry_car(data, entry);
    }
    if (const GarageCar* car = arcade_garage_car(entry)) {
        return car->code;
    }
    if (const std::int32_t index = game::time_trial_index(entry); index >= 0) {
        if (std::string car = compulsory_car(data, index); !car.empty()) {
            return car;
        }
    }
    if (std::string car = pictured_car(data, entry); !car.empty()) {
        return car;
    }
    return data.car(entry) ? entry : std::string();
}

}  // namespace trov::game

namespace trov::game::zv_menu {

ArcadeBand arcade_band(float mass_kg, float power_ps) {
    static constexpr char kLetters[] = {'C', 'B', 'A', 'S'};
    // The floors of 1 keep the ratio positive and finite. A mass of 1320 kg and 200 PS give 1200 /
    // 200 = 6 kg per PS.
    const float mass = std::max(mass_kg - kDriverKg, 1.0f);
    const data::WeightBand band = data::weight_band(mass / std::max(power_ps, 1.0f));
    // The class counts from 1 for C to 4 for S, hence the minus one.
    return {kLetters[band.car_class - 1], band.half ? 2 : 1};
}

}  // namespace trov::game::zv_menu
