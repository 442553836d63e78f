#pragma once

#include <cstdint>

struct SDL_Window;

namespace trov {

/// The mouse cursor hides after two seconds without real mouse activity and comes back with the
/// next; while a screen steers with the mouse the window grabs it. Owned by `App`; main thread
/// only.
class IdleCursor {
public:
    /// Real mouse activity: the cursor shows again.
    void wake(std::uint64_t now_ns);
    /// Once a frame, with whether a player steers with the mouse this frame.
    void idle(std::uint64_t now_ns, bool steering, SDL_Window* window);

private:
    std::uint64_t last_mouse_ns_ = 0;
    bool hidden_ = false;
    bool grabbed_ = false;
};

}  // namespace trov
