#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "data/database/car_database.h"
#include "data/database/mod_file_loop.h"
#include "mods/events/mod_events.h"

namespace trov::data {
namespace {

/// A picture that an event file names: absolute paths and addresses stay, the rest lie in the
/// mod's own folder when the file is in its "events" folder, else beside the file.
std::string mod_path(const std::string& file, const std::string& value) {
    if (value.empty() || value.starts_with('/') || value.find("://") != std::string::npos) {
        return value;
    }
    const std::size_t slash = file.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    if (folder.ends_with("/events/")) {
        folder.resize(folder.size() - 7);
    }
    return folder + value;
}

std::string event_id_of(const std::string& path) {
    const std::string name(path_file_name(path));
    return name.size() < 4 ? name : name.substr(0, name.size() - 4);
}

/// Adds one file's event; the reason when it could not.
std::optional<std::string> load_event(CarDatabase& database, const std::string& path,
                                      const std::string& mod, const std::string& text) {
    std::string error;
    std::vector<std::string> warnings;
    std::optional<ModEventDef> def = parse_mod_event(text, event_id_of(path), &error, &warnings);
    for (const std::string& warning : warnings) {
        log_message(LogLevel::warning, "Mod event %s: %s", path.c_str(), warning.c_str());
    }
    if (def) {
        def->mod = mod;
        def->file = path;
        def->picture = mod_path(path, def->picture);
        def->icon = mod_path(path, def->icon);
        if (add_mod_event(database, *def, &error)) {
            return std::nullopt;
        }
    }
    return error;
}

}  // namespace

void load_mod_event_files(CarDatabase& database, const std::vector<std::string>& files,
                          const std::string& mod) {
    load_mod_files(database, files, "Mod event",
                   [&](const std::string& path, const std::string& text) {
                       return load_event(database, path, mod, text);
                   });
}

}  // namespace trov::data
