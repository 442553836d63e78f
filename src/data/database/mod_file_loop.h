#pragma once

// The walk over one kind of a mod's files (its cars, its events) that every kind shares.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trov::data {

class CarDatabase;

/// Adds what one file's text holds; the reason when it adds nothing.
using ModFileLoad =
    std::function<std::optional<std::string>(const std::string& path, const std::string& text)>;

/// Reads each file and hands its text to `load`. A file that cannot be read or that adds nothing
/// goes into the database's mod problems as its path + ": " + the reason, and a reason is logged
/// as `kind` + " " + path + ": " + reason. The database is decoded again once a file added
/// anything.
void load_mod_files(CarDatabase& database, const std::vector<std::string>& files, const char* kind,
                    const ModFileLoad& load);

}  // namespace trov::data
