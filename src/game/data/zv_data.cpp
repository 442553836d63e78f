/*
 * Answers questions about career data once it is loaded: picture names, prize sets, models and
 * paints. Paint ids come in two kinds, told apart by their top four bits: mod ids are resolved
 * through `mod_cars`, the others through the disc's colour tables. The lookups change nothing and
 * report a miss with an empty text, a null or a neutral number.
 */
#include "game/data/zv_data.h"

#include <algorithm>
#include <cmath>

#include "game/demos/prize_labels.h"

namespace trov::game {
namespace {

constexpr std::uint32_t kModPaintMark = 0xF0000000;
constexpr std::uint32_t kModPaintCar = 0x0FFFF000;
constexpr int kModPaintCarShift = 12;
constexpr std::uint32_t kModPaintIndex = 0x00000FFF;

bool all_digits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// The mod car and paint that a mod paint id names; null for any other id.
const data::ModCar::Paint* mod_paint(const data::CarDatabase& database, std::uint32_t id) {
    // The id packs two indices under a mark of four set bits: 0xF0002003 means paint 3 of mod car
    // 2. Both indices are checked, as an id may name a car or paint that is not loaded.
    if ((id & kModPaintMark) != kModPaintMark) {
        return nullptr;
    }
    const std::size_t car = (id & kModPaintCar) >> kModPaintCarShift;
    const std::size_t paint = id & kModPaintIndex;
    if (car >= database.mod_cars.size() || paint >= database.mod_cars[car].paints.size()) {
        return nullptr;
    }
    return &database.mod_cars[car].paints[paint];
}

// Clamping comes first, so the result fits one byte and cannot spill into its neighbours in
// `color_rgb`; 0.5 gives 128.
std::uint32_t colour_byte(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string ZvData::ArcadeCar::image() const {
    if (label.starts_with("arm_")) {
        return label.substr(4);
    }
    // Cuts at the first underscore and returns at once, so a numeric ending stays: "zvc1_abc_01"
    // gives "abc_01", while a plain "abc_01" gives "abc" below.
    if (label.starts_with("zvc")) {
        if (const std::size_t cut = label.find('_'); cut != std::string::npos) {
            return label.substr(cut + 1);
        }
    }
    const std::size_t last = label.rfind('_');
    // `all_digits` is true for an empty text, so the length test is what keeps a label ending in
    // '_' whole.
    if (last != std::string::npos && last + 1 < label.size() &&
        all_digits(std::string_view(label).substr(last + 1))) {
        return label.substr(0, last);
    }
    return label;
}

const ZvData::Texts& ZvData::name_entry_chars(const std::string& language_code) const {
    // A language whose table is present but empty is passed over like a missing one.
    for (const std::string& code : {language_code, default_language, std::string("US")}) {
        const auto found = name_entry.find(code);
        if (found != name_entry.end() && !found->second.empty()) {
            return found->second;
        }
    }
    // Static, because the caller gets a reference that must outlive this call.
    static const Texts kNone;
    return kNone;
}

bool ZvData::result_code(const std::string& code) const {
    return mod_result_codes.contains(code) ||
           std::ranges::find(result_codes, code) != result_codes.end();
}

const PrizeSet* ZvData::prize_set(const std::string& name) const {
    const auto found = std::ranges::find(prize_sets, name, &PrizeSet::name);
    return found != prize_sets.end() ? &*found : nullptr;
}

PrizeCar ZvData::prize_candidate(const PrizeCar& car) const {
    PrizeCar candidate = car;
    bool substituted = false;
    candidate.label = prize_car_label(car.label, language, &substituted);
    if (substituted) {
        candidate.color = -1;
    }
    return candidate;
}

std::string ZvData::model(const std::string& label) const {
    const data::Car* found = car(label);
    return found ? model_of(*found) : std::string();
}

int ZvData::color_count(const std::string& label) const {
    // A mod car's own paints win; one without paints falls back to the colour list found by its
    // paint key.
    if (const data::ModCar* mod = mod_car(label); mod && !mod->paints.empty()) {
        return static_cast<int>(mod->paints.size());
    }
    const std::vector<std::uint32_t>* ids = colors.ids(race::paint_key(*this, label, model(label)));
    return ids ? static_cast<int>(ids->size()) : 0;
}

int ZvData::color_index(const std::string& label, std::int32_t id) const {
    if (id < 0) {
        return 0;
    }
    const std::int32_t index = colors.index_of(race::paint_key(*this, label, model(label)),
                                               static_cast<std::uint32_t>(id));
    return index < 0 ? 0 : index;
}

int ZvData::color_id(const std::string& label, int position) const {
    if (const data::ModCar* mod = mod_car(label); mod && !mod->paints.empty()) {
        // The car's index in `mod_cars` is part of its paint ids, so ids hold only while that
        // vector keeps its order.
        const auto at = static_cast<std::size_t>(mod - mod_cars.data());
        const bool inside =
            position >= 0 && static_cast<std::size_t>(position) < mod->paints.size();
        return inside ? static_cast<int>(race::mod_paint_id(at, position)) : -1;
    }
    return static_cast<int>(colors.id_at(race::paint_key(*this, label, model(label)), position));
}

std::uint32_t ZvData::color_rgb(std::uint32_t id) const {
    if (const data::ModCar::Paint* paint = mod_paint(*this, id)) {
        // Red goes in the lowest byte: the paint (1, 0.5, 0) gives 0x000080FF.
        return colour_byte(paint->color[0]) | colour_byte(paint->color[1]) << 8 |
               colour_byte(paint->color[2]) << 16;
    }
    return colors.rgb(id);
}

std::string ZvData::color_name(std::uint32_t id) const {
    if (const data::ModCar::Paint* paint = mod_paint(*this, id)) {
        return paint->name;
    }
    const auto found = color_names.find(id);
    return found != color_names.end() ? found->second.first : std::string();
}

std::string ZvData::color_name_latin(std::uint32_t id) const {
    // A mod paint has a single name, which serves as both the displayed and the latin one.
    if (const data::ModCar::Paint* paint = mod_paint(*this, id)) {
        return paint->name;
    }
    const auto found = color_names.find(id);
    return found != color_names.end() ? found->second.second : std::string();
}

}  // namespace trov::game
