/*
 * Runs a loader over a list of mod files, collecting the reasons for those left out; one bad file
 * doesn't stop the rest.
 */
#include "data/database/mod_file_loop.h"

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "data/mod_files/mod_file_read.h"

namespace trov::data {

void load_mod_files(CarDatabase& database, const std::vector<std::string>& files, const char* kind,
                    const ModFileLoad& load) {
    bool added = false;
    for (const std::string& path : files) {
        const std::optional<std::string> text = read_mod_text(path);
        if (!text) {
            database.mod_problems.push_back(path + ": cannot read");
            continue;
        }
        // A returned text is a refusal; no value means that the file added something.
        if (const std::optional<std::string> error = load(path, *text)) {
            log_message(LogLevel::warning, "%s %s: %s", kind, path.c_str(), error->c_str());
            database.mod_problems.push_back(path + ": " + *error);
        } else {
            added = true;
        }
    }
    // Decoding rebuilds the lists, so it runs once after the last file.
    if (added) {
        database.decode();
    }
}

}  // namespace trov::data
