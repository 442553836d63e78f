#pragma once

#include <optional>
#include <string>

#include "game/packages/mod_package.h"

namespace trov {
class Vfs;
}

namespace trov::game {

Bytes serialize_wheel_package(const ModPackage& package);
std::optional<ModPackage> parse_wheel_package(ByteSpan bytes, std::string* error);

/// The package of the installed mod wheel `label`: a definition written afresh and the rims and
/// pictures it names; rims of the disc travel as references.
std::optional<Bytes> build_wheel_package(const Vfs& vfs, const std::string& label,
                                         std::string* error);

/// The package is the wheel `label`, no wheel of this disc, its disc rims are here, and it holds
/// exactly the files its definition names.
bool validate_wheel_package(const ModPackage& package, const Vfs& vfs, const std::string& label,
                            std::string* error);

}  // namespace trov::game
