#pragma once

#include <functional>

struct SDL_Renderer;
struct SDL_Window;

namespace trov {

namespace render {
class GpuContext;
}

/// The window and what draws into it, as start-up made them, for the settings that act on them.
/// The application owns the handles; they stay valid until it shuts down.
struct WindowHandles {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    render::GpuContext* gpu = nullptr;  ///< null in a 2D-only run
    bool windowless = false;
};

/// Writes the whole configuration, with what the devices keep in it (`App::save_config`).
using SaveConfig = std::function<void()>;

}  // namespace trov
