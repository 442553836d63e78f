/*
 * Reads the colour table into two maps, from hashed paint key to colour ids and from colour id to
 * colour word, and answers lookups between keys, paint numbers, ids and colours. A paint number is
 * a position in its key's id list. Mod cars are merged in by a separate step that has to come
 * after parsing, because parsing clears the whole value and a mod car may take over the list of a
 * disc model.
 */
#include "game/paints/car_colors.h"

#include <algorithm>

#include "core/bytes/budget.h"
#include "core/color/rgba.h"
#include "data/database/car_database.h"
#include "disc/db/id_hash.h"
#include "disc/vfs.h"

namespace trov::race {
namespace {

constexpr std::size_t kModelCountField = 8;
constexpr std::size_t kListBaseField = 12;
constexpr std::size_t kColoursField = 16;
constexpr std::size_t kModels = 24;
constexpr std::size_t kEntrySize = 16;

void read_models(ByteSpan bytes, CarColors& colors) {
    // One budget covers all the models together, since many entries can each claim a long list or
    // point at the same one.
    Budget budget(kParseLimit, "car colour lists too large");
    const std::uint32_t base = read_u32(bytes, kListBaseField);
    for (std::uint64_t i = 0; i < read_u32(bytes, kModelCountField); ++i) {
        const ByteSpan entry = slice(bytes, kModels + i * kEntrySize, kEntrySize);
        // Held in 64 bits so that `4 * count` cannot wrap before it is charged to the budget.
        const std::uint64_t count = read_u32(entry, 8);
        // The two low bits are dropped before the base is added, so a stored 0x1003 counts as
        // 0x1000.
        const std::uint32_t list = base + (read_u32(entry, 12) & ~3u);
        budget.spend(4 * count);
        std::vector<std::uint32_t> ids;
        for (std::uint64_t k = 0; k < count; ++k) {
            ids.push_back(read_u32(bytes, list + 4 * k));
        }
        // A hash that occurs twice keeps its last list.
        colors.model_ids[read_u64(entry, 0)] = std::move(ids);
    }
}

void read_colours(ByteSpan table, CarColors& colors) {
    // The table is a count followed by 16-byte entries, with the colour id at offset 0 and the
    // colour word at offset 12. A repeated id keeps its last colour.
    for (std::uint64_t k = 0; k < read_u32(table, 0); ++k) {
        const ByteSpan entry = slice(table, 4 + k * kEntrySize, kEntrySize);
        colors.rgb_of[read_u32(entry, 0)] = read_u32(entry, 12);
    }
}

std::string key_of_mod_car(const std::string& label) {
    return std::string(kModPaintKeyPrefix) + label;
}

// Turns channels from 0 to 1 into a colour word: 1, 0, 0 gives 0x000000FF, as red is the lowest
// byte.
std::uint32_t colour_word(const std::array<float, 3>& color) {
    const auto channel = [&](int c) { return round_channel(color[c] * 255); };
    return pack_rgba(channel(0), channel(1), channel(2), 0);
}

// Finds the car that a label stands on, trying cars first, then variants, then arcade cars. An
// unknown label comes back unchanged.
std::string base_label(const data::CarDatabase& database, const std::string& label) {
    if (database.car(label)) {
        return label;
    }
    if (const data::CarVariant* variant = database.variant(label)) {
        return variant->car;
    }
    const auto& arcade = database.arcade_cars;
    // Searched from the back, so the last arcade car with this label wins.
    const auto last =
        std::ranges::find(arcade.rbegin(), arcade.rend(), label, &data::CarVariant::label);
    return last != arcade.rend() ? last->car : label;
}

}  // namespace

bool CarColors::load(const Vfs& vfs) {
    const std::optional<Bytes> bytes = vfs.read(kCarColorsPath);
    // When the file cannot be read, `parse` does not run and the colours already held stay as they
    // are.
    return bytes && parse(*bytes);
}

bool CarColors::parse(ByteSpan bytes) {
    *this = {};
    try {
        const std::uint32_t colours = read_u32(bytes, kColoursField);
        read_models(bytes, *this);
        read_colours(slice(bytes, colours), *this);
    } catch (const FormatError&) {
        return false;
    }
    return !model_ids.empty();
}

void CarColors::add_mod_cars(const data::CarDatabase& database) {
    for (std::size_t position = 0; position < database.mod_cars.size(); ++position) {
        const data::ModCar& mod = database.mod_cars[position];
        const std::uint64_t key = db::id_hash(key_of_mod_car(mod.label));
        std::vector<std::uint32_t> list;
        for (const data::ModCar::Paint& paint : mod.paints) {
            // The list's size before the insertion is the paint's number, and the car's place in
            // `mod_cars` is the rest of the id: paint 3 of the car at position 2 gets 0xF0002003.
            // Reordering the mod cars changes their ids.
            list.push_back(mod_paint_id(position, list.size()));
            rgb_of[list.back()] = colour_word(paint.color);
        }
        const data::Car* car = database.car(mod.label);
        const std::vector<std::uint32_t>* model = car ? ids(database.model_of(*car)) : nullptr;
        if (!list.empty()) {
            // `model` points into this same map. Inserting into a std::map leaves its other
            // elements in place, so the pointer still holds for the copy below.
            model_ids[key] = std::move(list);
            if (model) {
                drawn_ids[key] = *model;
            } else {
                // Removes what an earlier pass may have filed under this key, as there is no
                // longer a model to draw over.
                drawn_ids.erase(key);
            }
        } else if (model) {
            // The mod car shares the ids of the model's own paints, so nothing has to be matched
            // and no `drawn_ids` entry is made.
            model_ids[key] = *model;
        }
    }
}

const std::vector<std::uint32_t>* CarColors::drawn_on(std::string_view key) const {
    const auto found = drawn_ids.find(db::id_hash(key));
    // The pointer leads into the map and is valid only until that entry is erased or the value is
    // parsed again.
    return found != drawn_ids.end() ? &found->second : nullptr;
}

const std::vector<std::uint32_t>* CarColors::ids(std::string_view key) const {
    const auto found = model_ids.find(db::id_hash(key));
    return found != model_ids.end() ? &found->second : nullptr;
}

std::uint32_t CarColors::rgb(std::uint32_t id) const {
    const auto found = rgb_of.find(id);
    // The 0 for an unknown id is also the word for black, so callers cannot tell the two apart.
    return found != rgb_of.end() ? found->second : 0;
}

std::int32_t CarColors::index_of(std::string_view key, std::uint32_t id) const {
    const std::vector<std::uint32_t>* list = ids(key);
    if (!list) {
        return -1;
    }
    const auto found = std::ranges::find(*list, id);
    return found != list->end() ? static_cast<std::int32_t>(found - list->begin()) : -1;
}

std::uint32_t CarColors::id_at(std::string_view key, std::int32_t index) const {
    const std::vector<std::uint32_t>* list = ids(key);
    return list && index >= 0 && index < std::ssize(*list) ? (*list)[index] : kNoColorId;
}

std::string paint_key(const data::CarDatabase& database, const std::string& label,
                      const std::string& model) {
    const std::string base = base_label(database, label);
    // A variant of a mod car gets the key of the car it stands on, so both share one set of
    // paints.
    return database.mod_car(base) ? key_of_mod_car(base) : model;
}

const data::ModCar* mod_car_of_key(const data::CarDatabase& database, std::string_view key) {
    return key.starts_with(kModPaintKeyPrefix)
               ? database.mod_car(key.substr(kModPaintKeyPrefix.size()))
               : nullptr;
}

}  // namespace trov::race
