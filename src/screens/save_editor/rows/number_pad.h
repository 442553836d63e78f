#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/ui/input/gesture.h"
#include "core/maths/ui_rect.h"

union SDL_Event;

namespace trov {
class MenuInput;
class Ui;
}  // namespace trov

namespace trov::save_editor {

/// The number pad that types a whole number of 0 and above for a number row. While open it takes
/// every input. Owned by the screen; main thread only.
struct NumberPad {
    static constexpr int kKeys = 14;
    static constexpr int kDelete = 9;
    static constexpr int kZero = 10;
    static constexpr int kMax = 11;
    static constexpr int kCancel = 12;
    static constexpr int kOk = 13;

    bool open = false;
    std::string title;
    std::string digits;  ///< "0".."9" only
    /// The digits still show the starting value: the next digit replaces them.
    bool fresh = true;
    std::int64_t min = 0;
    std::int64_t max = 0;
    int key = kOk;  ///< the highlighted key
    std::function<void(std::int64_t)> done;
    std::array<UiRect, kKeys> keys{};  ///< of the last drawing
    Gesture gesture;

    /// Opens over a value, replacing any earlier state. A value below 0 starts at 0.
    void start(std::string label, std::int64_t value, std::int64_t low, std::int64_t high,
               std::function<void(std::int64_t)> receive);
    void press(int index);
    /// The value the digits enter: capped at `max`, raised to `min`.
    std::int64_t entered() const;

    /// Menu input of one frame: navigation first, then the buttons.
    void update(MenuInput& input);
    /// Keys, hovers and taps.
    void on_event(MenuInput& input, const SDL_Event& event);
    /// Draws last, over everything, and keeps the key rectangles for the pointer.
    void draw(Ui& ui);
    bool clickable(float x, float y) const;

    /// The highlight after one step of navigation (dx, dy in -1..1).
    static int moved(int from, int dx, int dy);

private:
    void close_with(bool enter);
};

}  // namespace trov::save_editor
