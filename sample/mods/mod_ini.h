#pragma once

#include <string_view>

#include "core/bytes/bytes.h"

namespace trov::sample {

/// The "mod.ini" of one of the sample's mods: its name and what it brings, by the sample's author.
Bytes mod_ini(std::string_view name, std::string_view description);

}  // namespace trov::sample
