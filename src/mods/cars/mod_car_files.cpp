/*
 * Loads the car and maker files of a mod into the database. Each car file goes through load_car,
 * which parses it, tests its models, adds the car and last looks for picture warnings; a returned
 * text is the reason for refusal. A maker file is read, checked and added in one function. Both
 * resolve paths with mod_car_path and convert texts with game_text.
 */
#include "core/bytes/format_error.h"
#include "core/documents/ini.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "data/database/car_database.h"
#include "data/database/mod_file_loop.h"
#include "data/mod_files/mod_file_read.h"
#include "data/mod_files/mod_text.h"
#include "model/gltf/glb.h"
#include "model/gltf/glb_inspection.h"
#include "mods/cars/mod_cars.h"
#include "text/codec.h"

namespace trov::data {
namespace {

// In lower case because the region is lowered before the search. The message in
// load_mod_maker_file repeats this list and has to change with it.
constexpr std::string_view kRegions[] = {"jp", "us", "gr", "fr", "it", "uk", "bel", "aus"};

std::string key_of(const std::string& path) {
    const std::string name(path_file_name(path));
    // Cuts four characters whatever they are, on the assumption of an extension like ".ini":
    // "Foo.ini" gives "foo". A name under four characters is kept whole.
    return to_lower(name.size() < 4 ? name : name.substr(0, name.size() - 4));
}

/// The pictures of a car's own model that will show white are recorded as warnings of its file.
void warn_of_model_pictures(CarDatabase& database, const ModCarDef& def) {
    if (def.model_file.empty()) {
        return;
    }
    const std::optional<Bytes> model = read_mod_file(mod_car_path(def.path, def.model_file));
    if (!model) {
        return;
    }
    for (const std::string& warning : glb_image_warnings(*model)) {
        log_message(LogLevel::warning, "Mod car %s: %s: %s", def.path.c_str(),
                    def.model_file.c_str(), warning.c_str());
        database.mod_warnings.push_back(def.path + ": " + warning);
    }
}

/// Why one of the car's model files that is there is no glTF binary (empty, cut short or of
/// another kind), so that the car is refused when its mod is scanned, not when it is first shown.
std::optional<std::string> model_fault(const ModCarDef& def) {
    for (const std::string& file : model_files_of(def)) {
        const std::optional<Bytes> model = read_mod_file(mod_car_path(def.path, file));
        if (!model) {
            continue;  // A model that is not there is said where it is looked for.
        }
        try {
            // The result is dropped; what matters is whether parsing throws.
            parse_glb(*model);
        } catch (const FormatError& fault) {
            return "model " + file + " is no glTF binary that can be read (" +
                   std::to_string(model->size()) + " bytes): " + fault.what();
        }
    }
    return std::nullopt;
}

/// Adds one file's car; the reason when it could not.
std::optional<std::string> load_car(CarDatabase& database, const std::string& path,
                                    const std::string& mod, const std::string& text,
                                    const text::JisTable* jis) {
    std::string error;
    std::vector<std::string> warnings;
    std::optional<ModCarDef> def = parse_mod_car(text, &error, &warnings);
    // Logged before the test of def, so warnings appear even for a file that is then refused.
    for (const std::string& warning : warnings) {
        log_message(LogLevel::warning, "Mod car %s: %s", path.c_str(), warning.c_str());
    }
    if (!def) {
        return error;
    }
    def->mod = mod;
    // Must be set before model_fault, which resolves the model names against this path.
    def->path = path;
    if (std::optional<std::string> fault = model_fault(*def)) {
        return fault;
    }
    try {
        // Failure comes in two ways: a false return with the reason in error, or a FormatError for
        // damaged data. Both end as a returned reason.
        if (!add_mod_car(database, *def, &error, jis)) {
            return error;
        }
    } catch (const FormatError& fault) {
        // A damaged disc record spoils this car, not the rest of the mods.
        return fault.what();
    }
    log_message(LogLevel::info, "Mod car '%s' (%s) from %s", def->label.c_str(), def->name.c_str(),
                mod.empty() ? path.c_str() : mod.c_str());
    // Comes after the car is added, so a refused car leaves no picture warnings behind.
    warn_of_model_pictures(database, *def);
    return std::nullopt;
}

}  // namespace

std::string mod_car_path(const std::string& file, const std::string& value) {
    // An empty value stays empty, so that "not given" does not turn into a folder, and a leading
    // slash means the path is complete.
    if (value.empty() || value.starts_with('/')) {
        return value;
    }
    const std::size_t slash = file.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    for (const std::string_view own : {"/cars/", "/makers/"}) {
        if (folder.ends_with(own)) {
            // Paths count from the folder above "cars" or "makers"; the + 1 keeps the slash. For
            // "/mods/x/cars/a.ini" and "pics/b.png" the folder shrinks from 13 to 8 characters,
            // giving "/mods/x/pics/b.png". A file "cars/a.ini" without a leading folder is not
            // shortened, as "/cars/" does not match.
            folder.resize(folder.size() - own.size() + 1);
        }
    }
    return folder + value;
}

std::string game_text(std::string_view utf8, const text::JisTable* jis) {
    return text::encode_game_text(utf8::decode(utf8), jis);
}

void load_mod_car_files(CarDatabase& database, const std::vector<std::string>& files,
                        const std::string& mod, const text::JisTable* jis) {
    load_mod_files(database, files, "Mod car",
                   [&](const std::string& path, const std::string& text) {
                       return load_car(database, path, mod, text, jis);
                   });
}

void load_mod_maker_file(CarDatabase& database, const std::string& path, const std::string& mod,
                         const text::JisTable* jis) {
    const std::optional<std::string> text = read_mod_text(path);
    if (!text) {
        // Recorded as a problem and not thrown, so the caller goes on after a bad maker file.
        database.mod_problems.push_back(path + ": cannot read");
        return;
    }
    const IniDocument document = IniDocument::parse(*text);
    const auto value = [&](const char* key) {
        return std::string(without_remark(document.get_or("maker", key)));
    };
    ModMaker maker;
    maker.key = key_of(path);
    maker.name = value("name");
    maker.region = to_lower(value("region"));
    maker.description = value("description");
    maker.icon = mod_car_path(path, value("icon"));
    maker.background = mod_car_path(path, value("background"));
    maker.logo = mod_car_path(path, value("logo"));
    maker.mod = mod;
    maker.file = path;
    const bool known_region = std::ranges::find(kRegions, maker.region) != std::end(kRegions);
    // The key comes from the file name, so a file name that makes no valid label is refused here
    // too.
    if (maker.name.empty() || !is_mod_label(maker.key) || !known_region) {
        database.mod_problems.push_back(
            path + ": [maker] needs a name and a region (jp, us, gr, fr, it, uk, bel or aus)");
        return;
    }
    log_message(LogLevel::info, "Mod maker '%s' (%s, region %s) from %s", maker.key.c_str(),
                maker.name.c_str(), maker.region.c_str(), mod.c_str());
    // Converted only after the check and the log line, so the log shows the name as it was written
    // in the file.
    maker.name = game_text(maker.name, jis);
    maker.description = game_text(maker.description, jis);
    database.add_mod_maker(std::move(maker));
}

}  // namespace trov::data
