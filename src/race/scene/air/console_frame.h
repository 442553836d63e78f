#pragma once

#include <SDL3/SDL_rect.h>

namespace trov::race {

/// The console's picture, with y downward, in which its screen effects are laid out.
constexpr SDL_FRect kConsoleFrame{0, 0, 640, 448};

}  // namespace trov::race
