#pragma once

#include <memory>
#include <string>

#include "app/screen.h"

namespace trov {

/// The asset browser, opened at a path of the game's files: a folder ending in '/' is shown, and
/// a file is also opened. An empty path starts at the root.
std::unique_ptr<Screen> make_browser_screen(std::string path);

}  // namespace trov
