#pragma once

#include <memory>

#include "app/screen.h"

namespace trov {

/// The settings screen on a tab (clamped to 0..7: General, Display, Audio, Controls, Cameras,
/// Rumble & FFB, Touch, Disc & saves). `from_game`: opened from a running game, which the back
/// button then names. `focus` 1 starts on the General page's expert mode row. A set
/// `TROV_SETTINGS_TAB` replaces the tab; `TROV_CAMERA_EDITOR` ("new" or a camera's id) opens the
/// Cameras tab and, once a disc is open, the camera editor.
std::unique_ptr<Screen> make_settings_screen(int tab, bool from_game, int focus);

}  // namespace trov
