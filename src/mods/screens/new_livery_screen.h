#pragma once

#include <memory>

#include "app/screen.h"

namespace trov {

/// Picks a car and a paint and writes a livery template for it into the mod "my_liveries".
/// Main thread only.
std::unique_ptr<Screen> make_new_livery_screen();

}  // namespace trov
