/*
 * Lets SDL's event filter pass the run's own events by a flag raised just for the length of one
 * push, since SDL calls the filter from within that push.
 */
#include "app/loop/windowless_filter.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_video.h>

#include "platform/windowless.h"

namespace trov {

void WindowlessFilter::install() {
    SDL_SetEventFilter(keeps, this);
}

void WindowlessFilter::inject(SDL_Event event, SDL_Window* window) {
    event.window.windowID = SDL_GetWindowID(window);
    injecting_ = true;
    SDL_PushEvent(&event);
    injecting_ = false;
}

bool WindowlessFilter::keeps(void* filter, SDL_Event* event) {
    return static_cast<WindowlessFilter*>(filter)->injecting_ ||
           !platform::is_real_input(event->type);
}

}  // namespace trov
