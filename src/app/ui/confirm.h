#pragma once

#include <functional>
#include <string>

#include "app/ui/input/gesture.h"
#include "core/maths/ui_rect.h"

union SDL_Event;

namespace trov {
class MenuInput;
class Ui;
}  // namespace trov

namespace trov::settings {

/// The question a page asks before a change that cannot be taken back. It opens with Cancel
/// highlighted; the action runs only when the confirm button is chosen. Main thread only.
struct Confirm {
    bool open_ = false;
    bool yes = false;  ///< the confirm button is highlighted
    std::string text;
    std::string label;  ///< of the confirm button
    std::function<void()> action;
    UiRect cancel_rect{};
    UiRect confirm_rect{};
    Gesture gesture;

    void open(std::string question, std::string confirm_label, std::function<void()> run);
    bool is_open() const { return open_; }
    /// Pad presses: Left and Right pick, Triangle and Circle close, Cross answers.
    void update(const MenuInput& input);
    void on_event(const SDL_Event& event);
    void draw(Ui& ui);
    bool clickable(float x, float y) const;

private:
    void close(bool run);
};

}  // namespace trov::settings
