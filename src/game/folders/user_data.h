#pragma once

#include <string>

namespace trov::game {

/// The folder of the configuration, the log, the mods and, by default, the saves; it ends with a
/// separator. TROV_DATA_DIR decides first, then a launcher's folder, then a "portable.ini" beside
/// the program, and last the system's place for preferences.
std::string user_data_dir();

/// The folder that holds an application bundle, given the bundle's resource folder; else empty.
std::string app_bundle_folder(const std::string& base);

}  // namespace trov::game
