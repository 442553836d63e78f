#pragma once

#include <optional>
#include <string>

#include "game/packages/mod_package.h"

namespace trov {
class Vfs;
}
namespace trov::data {
class CarDatabase;
}

namespace trov::game {

/// The package of the installed mod car `label`: its definition and the pictures and models it
/// names. A car exported from a disc is never shared: every player exports it from their own.
std::optional<Bytes> build_mod_package(const data::CarDatabase& database, const Vfs& vfs,
                                       const std::string& label, std::string* error);

/// The package is the car `label`, its definition is plausible and names no file outside the
/// package, it holds exactly what the definition names, and its pictures and models decode.
bool validate_mod_package(const ModPackage& package, const data::CarDatabase& database,
                          const std::string& label, std::string* error);

}  // namespace trov::game
