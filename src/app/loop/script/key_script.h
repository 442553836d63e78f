#pragma once

#include <SDL3/SDL_events.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/loop/script/frame_steps.h"

namespace trov {

/// Plays key presses from a text such as "wait:60; down:W; wait:30; up:W; tap:Escape", with SDL's
/// key names. The events go into the queue that the window feeds, so they reach the game exactly
/// as a keyboard's do, on the next frame whatever the machine's load. A key held down repeats
/// every frame, as a held key does, so each frame reads it as down. While text input is on, a
/// key pressed that types a character also sends that character as a text event, as a keyboard
/// does. Main thread only.
class KeyScript {
public:
    using Push = std::function<void(const SDL_Event&)>;

    explicit KeyScript(std::string_view text = {});

    /// Runs this frame's steps, up to the next wait, and pushes the events they make; `typing`
    /// says whether text input is on.
    void run_frame(int frame, const Push& push, bool typing = false);

private:
    void run_step(const std::string& step, const Push& push, bool typing);
    void press(SDL_Scancode key, const Push& push, bool typing);
    void release(SDL_Scancode key, const Push& push);
    void repeat_held(const Push& push) const;

    FrameSteps steps_;
    std::vector<SDL_Scancode> held_;
    std::vector<SDL_Scancode> pressed_now_;
};

}  // namespace trov
