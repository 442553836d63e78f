#pragma once

#include <atomic>

union SDL_Event;
struct SDL_Window;

namespace trov {

/// Keeps the player's own input out of a windowless run, so that a scripted run does what its
/// script says and nothing else; the run's own window events still pass. Owned by `App`; the
/// filter runs on whichever thread pushes an event.
class WindowlessFilter {
public:
    WindowlessFilter() = default;
    WindowlessFilter(const WindowlessFilter&) = delete;
    WindowlessFilter& operator=(const WindowlessFilter&) = delete;

    /// Installs the filter as SDL's; it must outlive SDL's event queue.
    void install();
    /// Queues a window event for `window` that the filter lets through.
    void inject(SDL_Event event, SDL_Window* window);

private:
    static bool keeps(void* filter, SDL_Event* event);

    std::atomic<bool> injecting_ = false;
};

}  // namespace trov
