/*
 * Lists, reads and sets the tyres of an online car, stores its tuning, and turns settings into one
 * line of text and back. Where a choice is kept depends on the kind of car: a garage car changes
 * its fitted tyre parts and its own settings, while the other kinds hold an override, with -1 or
 * no tuned settings standing for the default. Choosing the default clears the override, so a car
 * put back to stock looks like one that was never changed.
 */
#include "game/online/car/online_car_tires.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "game/online/car/online_car_parts.h"
#include "game/online/classes/arcade_entries.h"

namespace trov::game {
namespace {

using data::TableId;

// Types 0 to 9 are offered to cars of every kind that have them; 10 and 11 are offered to arcade
// cars alone.
constexpr int kLastShopTireType = 9;
constexpr int kLastTireType = 11;
constexpr int kArcadeTireType = 10;
constexpr std::size_t kFlagByte = 16;

// Indexed by tyre type, so the order is fixed and the table needs kLastTireType + 1 names.
constexpr const char* kTireNames[] = {
    "Stock tires",
    "Sports tires",
    "Racing Super-slick tires",
    "Racing Slick tires",
    "Racing Medium-slick tires",
    "Racing Medium tires",
    "Racing Medium-soft tires",
    "Racing Soft tires",
    "Racing Super-soft tires",
    "Simulation tires",
    "Arcade Racing tires",
    "Arcade Drift tires",
};

// The type that a stored -1 stands for. It has to agree with what online_car_tires answers for a
// car without a choice.
int default_tires(const OnlineCar& car) {
    return car.kind == OnlineCar::kArcade ? kArcadeTireType : 0;
}

// Takes one decimal number that fills the whole piece: "12x", an empty piece or a value beyond 32
// bits gives none. Leading spaces and a plus sign pass, because strtoll accepts them.
std::optional<std::int32_t> parse_setting(std::string_view piece) {
    if (piece.empty()) {
        return std::nullopt;
    }
    // strtoll reads up to a terminator, which a piece cut from a longer text lacks. Without the
    // copy it would stop at the next comma and the piece would look malformed.
    const std::string text(piece);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

const char* tire_type_name(int type) {
    if (type < 0 || type > kLastTireType) {
        return "?";
    }
    return kTireNames[type];
}

std::vector<int> online_tire_choices(const data::CarDatabase& database, const OnlineCar& car) {
    std::vector<int> choices;
    if (car.kind == OnlineCar::kArcade) {
        // An arcade car is tested through its base car and over all twelve types. Without an entry
        // the list stays empty, so set_online_car_tires refuses every type.
        const data::CarVariant* entry = arcade_variant(database, car.arcade_label);
        if (entry == nullptr) {
            return choices;
        }
        const std::string base = arcade_base(database, *entry);
        for (int type = 0; type <= kLastTireType; ++type) {
            if (has_tire_records(database, base, type)) {
                choices.push_back(type);
            }
        }
        return choices;
    }
    if (database.car(car.label) == nullptr) {
        return choices;
    }
    for (int type = 0; type <= kLastShopTireType; ++type) {
        if (fitted_tires(database, car.label, type)) {
            choices.push_back(type);
        }
    }
    return choices;
}

int online_car_tires(const data::CarDatabase& database, const OnlineCar& car) {
    if (car.tires >= 0) {
        return car.tires;
    }
    if (car.kind == OnlineCar::kArcade) {
        return kArcadeTireType;
    }
    // Only the front tyre part is read, so a garage car with a different type at the rear still
    // reports the front one.
    if (car.kind == OnlineCar::kGarage) {
        return tire_type_of_part(database, TableId::front_tire,
                                 car.parts[data::slot_of(TableId::front_tire)]);
    }
    return database.car(car.label) != nullptr ? 0 : -1;
}

bool set_online_car_tires(const data::CarDatabase& database, OnlineCar& car, int type) {
    const std::vector<int> choices = online_tire_choices(database, car);
    if (std::find(choices.begin(), choices.end(), type) == choices.end()) {
        return false;
    }
    if (car.kind == OnlineCar::kGarage) {
        // Front and rear parts come as a pair and are replaced together, so the axles never end up
        // with parts of two choices.
        const auto tires = fitted_tires(database, car.label, type);
        if (!tires) {
            return false;
        }
        car.parts[data::slot_of(TableId::front_tire)] = tires->first;
        car.parts[data::slot_of(TableId::rear_tire)] = tires->second;
        return true;
    }
    // For an arcade car type 10 is stored as -1 and type 3 as 3; for the other kinds that reach
    // this line type 0 becomes -1.
    car.tires = type == default_tires(car) ? -1 : type;
    return true;
}

bool online_car_tunable(const data::CarDatabase& database, const OnlineCar& car) {
    return car.kind != OnlineCar::kArcade && database.car(car.label) != nullptr;
}

void set_online_car_settings(const data::CarDatabase& database, OnlineCar& car,
                             const sim::CarSettings& settings) {
    if (car.kind == OnlineCar::kArcade) {
        return;
    }
    if (car.kind == OnlineCar::kGarage) {
        car.settings = settings;
        return;
    }
    // The old tuning goes first, so that the lookup below sees the car untuned and its answer can
    // serve as the stock to compare with.
    car.tuned.reset();
    const std::optional<sim::CarSettings> stock = online_car_settings(database, car);
    // When the stock settings cannot be worked out, the given ones are kept as tuned rather than
    // dropped.
    if (!stock || stock->words() != settings.words()) {
        car.tuned = settings;
    }
}

std::string settings_text(const sim::CarSettings& settings) {
    std::vector<std::string> values;
    for (const std::int32_t value : settings.words()) {
        values.push_back(std::to_string(value));
    }
    return join(values, ",");
}

std::optional<sim::CarSettings> settings_from_text(const std::string& text) {
    const std::vector<std::string_view> pieces = split(text, ',');
    // The count is checked before the loop because each piece is written to the word of the same
    // index.
    if (pieces.size() != sim::kSettingWords) {
        return std::nullopt;
    }
    sim::CarSettings::Words words{};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto value = parse_setting(pieces[i]);
        // One bad piece rejects the whole text, so half-read settings never come back.
        if (!value) {
            return std::nullopt;
        }
        words[i] = *value;
    }
    return sim::CarSettings::from_words(words);
}

bool online_car_racing_gearbox(const data::CarDatabase& database, const OnlineCar& car) {
    if (car.kind != OnlineCar::kGarage) {
        return false;
    }
    const ByteSpan* record =
        database.record(TableId::gear, car.parts[data::slot_of(TableId::gear)]);
    // The record must hold at least 17 bytes before byte 16 can be read; a missing or shorter one
    // counts as no racing gearbox.
    return record != nullptr && record->size() > kFlagByte && (*record)[kFlagByte] != 0;
}

}  // namespace trov::game
