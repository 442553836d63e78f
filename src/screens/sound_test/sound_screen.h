#pragma once

#include <memory>

#include "app/screen.h"

namespace trov {

/// The sound test: the disc's effects on the voice mixer, and an engine bench revved by the Cross
/// button's pressure.
std::unique_ptr<Screen> make_sound_screen();

}  // namespace trov
