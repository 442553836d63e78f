/*
 * Measures the mouse's rest from the last noted activity, and calls SDL for the cursor or the grab
 * only when their state changes.
 */
#include "app/loop/idle_cursor.h"

#include <SDL3/SDL_mouse.h>
#include <SDL3/SDL_timer.h>

#include <utility>

namespace trov {
namespace {

constexpr std::uint64_t kCursorIdleNs = 2 * SDL_NS_PER_SECOND;

}  // namespace

void IdleCursor::wake(std::uint64_t now_ns) {
    last_mouse_ns_ = now_ns;
    if (std::exchange(hidden_, false)) {
        SDL_ShowCursor();
    }
}

void IdleCursor::idle(std::uint64_t now_ns, bool steering, SDL_Window* window) {
    if (std::exchange(grabbed_, steering) != steering) {
        SDL_SetWindowMouseGrab(window, steering);
    }
    // With 0, nothing was noted yet, so the first frame starts the two seconds.
    if (steering || last_mouse_ns_ == 0) {
        wake(now_ns);
    } else if (!hidden_ && now_ns - last_mouse_ns_ >= kCursorIdleNs) {
        SDL_HideCursor();
        hidden_ = true;
    }
}

}  // namespace trov
