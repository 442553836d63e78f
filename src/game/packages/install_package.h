#pragma once

#include <optional>
#include <string>

#include "game/packages/mod_package.h"

namespace trov::game {

/// Installs a checked car or wheel package as the mod "dl-" + 12 characters of its hash, with
/// every picture decoded and encoded again. The mod is put together in a staging folder beside
/// `mods_dir` and moved in whole, so that a failure leaves no part of it for the mod scan. Gives
/// the mod's folder.
std::optional<std::string> install_mod_package(const ModPackage& package, const std::string& hash,
                                               const std::string& mods_dir, const std::string& name,
                                               const std::string& author, std::string* error);

/// The folder beside `mods_dir` in which installs are put together.
std::string staging_dir_of(const std::string& mods_dir);

/// Moves a folder put together in the staging folder to `place`, replacing what was there.
bool move_into_place(const std::string& staged, const std::string& place, std::string* error);

}  // namespace trov::game
