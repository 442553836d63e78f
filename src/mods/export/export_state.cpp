/*
 * Copies disc records into a form that a mod can hold and gathers what they refer to. `add_record`
 * does the main work: it gives the copy a new label and id, makes the exported car its owner,
 * stores its texts beside it and notes the models, sounds and tire data it uses. These notes build
 * up in the state from call to call and later decide which files are written. `clean` prepares
 * disc texts for the ini files.
 */
#include "mods/export/export_state.h"

#include <algorithm>

#include "core/bytes/format_error.h"
#include "text/codec.h"

namespace trov::data {
namespace {

// Indexed by `index_of(table)`, so the order here must follow that index. `price_at` relies on
// these sizes too, for tables whose price is in the last four bytes.
constexpr std::size_t kZv3RecordSizes[] = {
    24,  32, 64, 32,  24,  // brake .. lightweight
    72,  88, 24, 32,  24,  // racing_modify .. displacement
    24,  32, 40, 40,  32,  // computer .. flywheel
    32,  32, 48, 128, 24,  // clutch .. intercooler
    24,  48, 32, 48,  16,  // muffler .. wheel
    16,  24, 88, 96,  96,  // tire_size .. rear_tire
    264, 0,                // car, car_variant
};

constexpr std::size_t kModelAt = 24;
constexpr std::size_t kSoundAt = 22;
constexpr std::size_t kTireSizeAt = 24;
constexpr std::size_t kCompoundsAt = 32;
constexpr std::size_t kForcesAt = 64;

}  // namespace

std::size_t zv3_record_size(TableId table) {
    const std::size_t index = index_of(table);
    return index < std::size(kZv3RecordSizes) ? kZv3RecordSizes[index] : 0;
}

// Keeps the length: "A=B [C]" becomes "A-B -C-". UTF-8 letters outside ASCII stay whole, as none
// of their bytes equals one of these characters.
std::string ini_safe_text(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        if (c == '=' || c == ';' || c == '[' || c == ']' || c == '\n' || c == '\r') {
            c = '-';
        }
    }
    return safe;
}

// The result can be empty, for instance for a text of spaces, so callers need a name to fall back
// on.
std::string ExportState::clean(std::string_view game_text) const {
    std::string text = text::game_text_to_utf8(game_text, jis ? &*jis : nullptr);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
        text.pop_back();
    }
    return ini_safe_text(text);
}

// The counter runs on across the tables, so two labels made here for one export do not share a
// number.
std::string ExportState::next_label(TableId table) {
    return std::string(table_name(table)) + "_" + id + "_" + std::to_string(++counter);
}

void ExportState::add_record(TableId table, ByteSpan bytes, const std::string& replaced_name) {
    if (bytes.size() < 8) {
        throw FormatError("read past end of buffer");
    }
    const std::uint64_t source_id = read_u64(bytes, 0);
    std::string label = db.names.name(source_id);
    // With "abc" replaced by the id "abc_x", "gear_abc" becomes "gear_abc_x". A name that does not
    // hold `replaced_name` gives way to a numbered label.
    const std::size_t at = replaced_name.empty() ? std::string::npos : label.find(replaced_name);
    if (at != std::string::npos) {
        label.replace(at, replaced_name.size(), id);
    } else {
        label = next_label(table);
    }
    // The copy's id is the hash of its label, so two copies with one label would get the same id.
    while (labels.contains(label)) {
        label = next_label(table);
    }
    labels.insert(label);

    CarRecordFile::Record record{table, label, Bytes(), {}};
    // A record shorter than the game's stays short, which is why the steps below check `size`
    // before they read a field.
    const std::size_t size = std::min(bytes.size(), zv3_record_size(table));
    record.data.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    const std::uint64_t new_id = db::id_hash(label);
    store_le<std::uint64_t>(record.data, 0, new_id);
    if (record.data.size() >= 16) {
        store_le<std::uint64_t>(record.data, 8, new_hash);
    }
    // A text field holds a number into the disc's own string pools, so the text itself is stored
    // with the field's offset.
    for (const TextField& field : record_text_fields(table)) {
        if (field.offset + 2u > size) {
            continue;
        }
        const std::uint16_t index = read_u16(record.data, field.offset);
        const auto& pool = field.kind == CarRecordFile::kGameText ? db.unistrings : db.strings;
        record.texts.push_back({field.offset, field.kind, pool.at(index)});
    }
    if (table == TableId::racing_modify && size >= 32) {
        const std::string model = db.names.name(read_u64(record.data, kModelAt));
        if (!model.empty() && model != "-") {
            // Records that share a model share its first rename, so `write_models` handles that
            // model once.
            const std::string renamed =
                model_renames.try_emplace(model, model + "_" + suffix).first->second;
            store_le<std::uint64_t>(record.data, kModelAt, db::id_hash(renamed));
            record.texts.push_back({kModelAt, CarRecordFile::kIdName, renamed});
        }
    }
    if (table == TableId::engine && size >= 24) {
        if (const std::uint16_t sound = read_u16(record.data, kSoundAt); sound != 0) {
            sound_ids.insert(sound);
        }
    }
    if ((table == TableId::front_tire || table == TableId::rear_tire) && size >= 96) {
        const auto refer = [&](TableId kind, std::size_t offset) {
            referenced.emplace(static_cast<int>(kind), read_u64(record.data, offset));
        };
        // These ids stay as the disc has them; the records they name are listed here, not copied.
        refer(TableId::tire_size, kTireSizeAt);
        for (std::size_t i = 0; i < 4; ++i) {
            refer(TableId::tire_compound, kCompoundsAt + 8 * i);
            refer(TableId::tire_force_vol, kForcesAt + 8 * i);
        }
    }
    // Lets `is_fitted` find the copy of a part that the car has on.
    remap[source_id] = new_id;
    file.records.push_back(std::move(record));
}

}  // namespace trov::data
