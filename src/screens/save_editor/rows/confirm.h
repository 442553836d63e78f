#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/input/gesture.h"
#include "core/maths/ui_rect.h"

union SDL_Event;

namespace trov {
class MenuInput;
class Ui;
}  // namespace trov

namespace trov::save_editor {

/// A question with a few answers, left to right; the first one cancels, so backing out answers
/// 0. It closes before the answer runs, so the answer may ask again. Owned by the screen; main
/// thread only.
struct Confirm {
    bool open = false;
    std::string question;
    std::vector<std::string> options;
    int choice = 0;
    std::function<void(int)> answer;
    std::vector<UiRect> buttons;  ///< of the last drawing
    Gesture gesture;

    /// Replaces any earlier question.
    void ask(std::string text, std::vector<std::string> answers, int initial,
             std::function<void(int)> receive);
    void update(const MenuInput& input);
    void on_event(const SDL_Event& event);
    void draw(Ui& ui);
    bool clickable(float x, float y) const;

private:
    void answer_with(int index);
};

}  // namespace trov::save_editor
