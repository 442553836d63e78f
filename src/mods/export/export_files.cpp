/*
 * Turns what an ExportState has gathered (records, model names, sound numbers, notes) into the
 * files of a mod. `write_export` has `write_files` fill a temporary folder, then merges that
 * folder into the mod. A failure travels up as its text, an empty optional means success, and the
 * first failure ends the writing. The records and notes must be complete beforehand, since nothing
 * here adds to them; what grows is the list of written files. Models are written under new names,
 * while sounds keep the disc's numbers.
 */
#include "mods/export/export_files.h"

#include <map>
#include <memory>

#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/files/temporary_place.h"
#include "core/text/strings.h"
#include "disc/db/containers.h"
#include "game/paints/car_colors.h"
#include "mods/export/export_state.h"

namespace trov::data {
namespace {

// A model is looked for under the same name in each of these folders; one that lacks it is passed
// over.
constexpr const char* kModelFolders[] = {"cars/day/", "cars/eve/", "cars/night/", "menu/cars/"};
constexpr const char* kSoundKinds[] = {"engine", "normal0", "normal1", "normal2", "normal3",
                                       "turbo0", "turbo1",  "turbo2",  "turbo3"};
constexpr const char* kColorNamesPath = "database/carcolor.sdb";
// The 32-bit number at byte 16 tells where the colour table is: a 32-bit count, then entries of 16
// bytes. With the table at 100, entry 2 starts at 100 + 4 + 2 * 16 = 136.
constexpr std::size_t kColorTableAt = 16;
constexpr std::size_t kColorEntrySize = 16;
constexpr std::size_t kColorNameAt = 4;  // the latin name's string number
// `car_ini` takes 1 here for race and 2 for rally. A record needs at least 242 bytes to hold it.
constexpr std::size_t kCategoryAt = 241;

// `name` may hold folders, so the folder part of the path is made before the write. The name joins
// `files` after the write has succeeded and without `folder`, so the list stays right when the
// staged files move into the mod.
bool write_file(const std::string& folder, const std::string& name, ByteSpan bytes,
                std::vector<std::string>& files) {
    const std::string path = folder + "/" + name;
    host_make_dir(path.substr(0, path.rfind('/')));
    if (!write_host_file(path, bytes)) {
        return false;
    }
    files.push_back(name);
    return true;
}

struct Paint {
    std::string name;
    // Red is in the lowest byte: 0x00102030 is written as "#302010".
    std::uint32_t rgb = 0;
};

/// The colour names by colour id: the name numbers of "carcolor.db"'s colour definitions, the
/// texts of "carcolor.sdb".
std::map<std::uint32_t, std::string> color_names(ByteSpan table, const std::optional<Bytes>& sdb,
                                                 const ExportState& state) {
    std::map<std::uint32_t, std::string> names;
    if (!sdb) {
        return names;
    }
    try {
        const db::StringTable strings = db::StringTable::parse(*sdb);
        const std::uint32_t at = read_u32(table, kColorTableAt);
        const std::uint32_t count = read_u32(table, at);
        // `k` and `entry` have 64 bits, so a large offset or count from the disc cannot wrap round
        // to a place inside the table.
        for (std::uint64_t k = 0; k < count; ++k) {
            const std::uint64_t entry = std::uint64_t{at} + 4 + kColorEntrySize * k;
            // A count larger than the table can hold ends the loop at the last whole entry, and
            // the names before it are kept.
            if (entry + kColorEntrySize > table.size()) {
                break;
            }
            names[read_u32(table, entry)] =
                state.clean(strings.at(read_u32(table, entry + kColorNameAt)));
        }
    } catch (const FormatError&) {
        // The names read so far are kept.
    }
    return names;
}

// Keeps the order of the model's colour list. An unreadable table or a model without a list gives
// no paints, and `car_ini` then leaves the section out. A missing name does not lose its colour.
std::vector<Paint> paints_of(const ExportState& state, const ReadFn& read) {
    const std::optional<Bytes> table = read(race::kCarColorsPath);
    race::CarColors colors;
    if (!table || !colors.parse(*table)) {
        return {};
    }
    const std::map<std::uint32_t, std::string> names =
        color_names(*table, read(kColorNamesPath), state);
    const std::vector<std::uint32_t>* ids = colors.ids(state.db.model_of(state.car));
    std::vector<Paint> paints;
    for (std::size_t position = 0; ids && position < ids->size(); ++position) {
        const auto found = names.find((*ids)[position]);
        std::string name = found == names.end() ? std::string() : found->second;
        // A colour without a name, or with one that is blank after cleaning, is named by its place
        // counted from 1: the third becomes "Color 3".
        if (name.empty()) {
            name = "Color " + std::to_string(position + 1);
        }
        paints.push_back({name, colors.rgb((*ids)[position])});
    }
    return paints;
}

// Reads the finished state, so the notes and sound numbers must be in it by now. The car's name
// and maker pass through `clean`, because a '=' or ';' in them would change how the line is read.
std::string car_ini(const ExportState& state, const std::string& source,
                    const std::vector<Paint>& paints) {
    const Car& car = state.car;
    std::string name = state.clean(car.name);
    if (name.empty()) {
        name = car.label;
    }
    std::string text = "; " + name + ", exported from " + source + " with Trovale.\n";
    text +=
        "; It holds that disc's data for this car (records, models, sounds): for your own use.\n";
    for (const std::string& note : state.result.notes) {
        text += "; Note: " + note + ".\n";
    }
    text += "\n[car]\nlabel = " + state.id + "\nname = " + name + "\n";
    text += "maker = " + state.clean(car.maker_name) + "\n";
    if (car.year != 0) {
        text += "year = " + std::to_string(car.year) + "\n";
    }
    text += "price = " + std::to_string(car.price) + "\n";
    // A record too short for this byte counts as 0, which gives "production" like any value other
    // than 1 and 2.
    const std::uint8_t category = car.record.size() > kCategoryAt ? car.record[kCategoryAt] : 0;
    text += std::string("category = ") +
            (category == 1   ? "race"
             : category == 2 ? "rally"
                             : "production") +
            "\n";
    text += "records = cars/" + state.id + ".records" + std::string(8, ' ') +
            "; every record of the car (no donor)\n";
    if (!state.sound_ids.empty()) {
        text += "\n[sound]\nbank = sounds" + std::string(17, ' ') +
                "; its engine sounds (sounds/engine/<id>...)\n";
    }
    text += "\n[dealer]\n";
    text += car.price != 0 ? std::string("for_sale = yes\n")
                           : "for_sale = no" + std::string(17, ' ') + "; no price on its disc\n";
    text += "\n[arcade]\nclass = auto\n";
    if (!paints.empty()) {
        text += "\n[paints]" + std::string(22, ' ') + "; its model's colours, in order\n";
        for (const Paint& paint : paints) {
            text += paint.name + strprintf(" = #%02X%02X%02X\n", paint.rgb & 0xFF,
                                           (paint.rgb >> 8) & 0xFF, (paint.rgb >> 16) & 0xFF);
        }
    }
    return text;
}

// The source can be a disc title, so it is made fit for an ini line once and then used in both
// places. The '!' shuts out the named disc; the stock wheels mod writes its key without it.
std::string mod_ini(const std::string& disc_key, const std::string& source) {
    const std::string safe = ini_safe_text(source);
    return "[mod]\nname = Cars from " + safe + "\nversion = 1\nauthor = exported with Trovale\n" +
           "; every disc but the one they came from\ndiscs = !" + disc_key + "\n" +
           "description = Cars exported from " + safe +
           ". They hold that disc's data: for your own use.\n";
}

// Reads a model under its disc name and writes it under the name that `add_record` put into the
// copied records. The two must agree, or the exported car would point to a model that the mod does
// not hold.
std::optional<std::string> write_models(ExportState& state, const ReadFn& read,
                                        const std::string& mod_dir) {
    for (const auto& [old_name, new_name] : state.model_renames) {
        // Both names become part of a path, so an unfit one ends the export before that model is
        // read or written.
        if (!is_plain_file_name(old_name) || !is_plain_file_name(new_name)) {
            return "cannot write the model " + new_name;
        }
        for (const char* folder : kModelFolders) {
            const std::optional<Bytes> model = read(folder + old_name);
            if (!model || model->empty()) {
                continue;
            }
            if (!write_file(mod_dir, std::string("files/") + folder + new_name, *model,
                            state.result.files)) {
                return "cannot write the model " + new_name;
            }
        }
    }
    return std::nullopt;
}

// The engine records are copied with their sound numbers unchanged, so the banks keep those
// numbers as file names, padded to five digits: 123 is read from "sound/engine/00123". A kind that
// the disc lacks for a number is skipped.
std::optional<std::string> write_sounds(ExportState& state, const ReadFn& read,
                                        const std::string& mod_dir) {
    for (const std::uint16_t sound : state.sound_ids) {
        const std::string number = strprintf("%05u", unsigned{sound});
        for (const char* kind : kSoundKinds) {
            const std::optional<Bytes> bank = read(std::string("sound/") + kind + "/" + number);
            if (!bank || bank->empty()) {
                continue;
            }
            if (!write_file(mod_dir, std::string("sounds/") + kind + "/" + number, *bank,
                            state.result.files)) {
                return "cannot write its sounds";
            }
        }
    }
    return std::nullopt;
}

/// Writes the export's records, models, sounds, car ini file and, when `describe`, mod.ini.
std::optional<std::string> write_files(ExportState& state, const ReadFn& read,
                                       const std::string& mod_dir, const std::string& disc_key,
                                       const std::string& source, bool describe) {
    host_make_dir(mod_dir);
    const std::string records = "cars/" + state.id + ".records";
    // The id names both the records file and the ini file, so it is checked first; `||` then skips
    // the write when it is unfit.
    if (!is_plain_file_name(state.id) ||
        !write_file(mod_dir, records, serialize_car_records(state.file), state.result.files)) {
        return "cannot write " + mod_dir + "/" + records;
    }
    if (std::optional<std::string> fault = write_models(state, read, mod_dir)) {
        return fault;
    }
    if (std::optional<std::string> fault = write_sounds(state, read, mod_dir)) {
        return fault;
    }
    const std::vector<Paint> paints = paints_of(state, read);
    const std::string ini = "cars/" + state.id + ".ini";
    if (!write_host_text(mod_dir + "/" + ini, car_ini(state, source, paints))) {
        return "cannot write " + mod_dir + "/" + ini;
    }
    state.result.files.push_back(ini);
    const std::string description = mod_dir + "/mod.ini";
    if (describe) {
        if (!write_host_text(description, mod_ini(disc_key, source))) {
            return "cannot write " + description;
        }
        state.result.files.push_back("mod.ini");
    }
    return std::nullopt;
}

}  // namespace

// The length 3 is needed because the searched characters include a NUL, at which a view made from
// the bare literal would end. ".." is refused anywhere in the name, so "a..b" fails too.
bool is_plain_file_name(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::optional<std::string> write_export(ExportState& state, const ReadFn& read,
                                        const std::string& mod_dir, const std::string& disc_key,
                                        const std::string& source) {
    // The car is written whole beside the mod folder first, and joins it in one exchange of the
    // folder's name with a copy of it that holds the car too: a failure or a kill leaves the mod
    // as it was or with the whole car. Only where the file system cannot exchange names, or the
    // mod holds what a copy cannot take over (a pipe, a link or a read-only file in the car's
    // way, a folder we may not write in), do its files join one by one, each whole.
    const std::string mods_folder(path_parent(mod_dir));
    // The temporary folder goes beside the mod, so their parent must exist first. Leftovers are
    // cleared before this export makes a temporary folder of its own.
    host_make_dir(mods_folder);
    remove_leftover_temporaries(mods_folder);
    std::string error;
    const std::unique_ptr<TemporaryPlace> staging =
        TemporaryPlace::make(mod_dir, TemporaryPlace::Kind::folder, &error);
    if (!staging) {
        return "cannot write " + mod_dir + ": " + error;
    }
    // Looked up in the mod folder, not in the staging folder, which is new. When the mod has a
    // description, none is staged, so the merge brings nothing to put in its place.
    const bool describe = !host_path_exists(mod_dir + "/mod.ini");
    if (std::optional<std::string> fault =
            write_files(state, read, staging->path(), disc_key, source, describe)) {
        // The text names the temporary folder, which means nothing to the player, so the mod
        // folder's path is put in its place.
        return replace_all(*fault, staging->path(), mod_dir);
    }
    // The export's files have gone to the staging folder alone up to here; this is the step that
    // brings them into the mod.
    if (const WriteResult placed = staging->merge_in_place(); !placed) {
        return "cannot write " + mod_dir + ": " +
               replace_all(placed.reason, staging->path(), mod_dir);
    }
    return std::nullopt;
}

}  // namespace trov::data
