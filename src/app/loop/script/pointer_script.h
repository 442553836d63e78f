#pragma once

#include <SDL3/SDL_events.h>

#include <functional>
#include <string>
#include <string_view>

#include "app/loop/script/frame_steps.h"

namespace trov {

class Ui;

/// Plays mouse and touch input from a text such as "wait:5; click:100 80", in canvas units.
class PointerScript {
public:
    using Deliver = std::function<void(const SDL_Event&)>;

    explicit PointerScript(std::string_view text = {});

    /// Runs this frame's steps, up to the next wait, and hands over the events they make.
    void run_frame(int frame, const Deliver& deliver);
    /// Shows where the scripted mouse is.
    void draw(Ui& ui) const;

private:
    void run_step(const std::string& step, const Deliver& deliver);
    void move_to(SDL_FPoint to, SDL_MouseButtonFlags buttons, const Deliver& deliver);
    void drag(SDL_FPoint from, SDL_FPoint to, const Deliver& deliver);

    FrameSteps steps_;
    bool shown_ = false;
    SDL_FPoint position_{0, 0};
};

}  // namespace trov
