#pragma once

#include "data/database/mod_loaders.h"

namespace trov::mods {

/// The readers of mod makers, cars and events, as the car database calls them while it loads.
data::ModLoaders file_loaders();

}  // namespace trov::mods
