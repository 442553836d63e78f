#pragma once

#include <memory>

#include "app/screen.h"

namespace trov {

/// The menu viewer: the disc's menu layouts composed page by page, and its image sets. The
/// environment's TROV_MENU ("<file>:<page>:<focus>") opens one at once.
std::unique_ptr<Screen> make_menu_viewer_screen();

}  // namespace trov
