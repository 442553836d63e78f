#pragma once

#include <memory>
#include <vector>

#include "app/screen.h"

namespace trov {

/// Destroys the screens from the last to the first. Each leaves the list before it goes, since
/// its destructor may use the application.
void destroy_screens(std::vector<std::unique_ptr<Screen>>& list);

}  // namespace trov
