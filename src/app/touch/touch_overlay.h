#pragma once

#include <span>

#include "app/touch/window_space.h"
#include "input/touch/touch_controls.h"

union SDL_Event;

namespace trov {

class InputManager;
class Ui;

/// The application's on-screen controls. They see every event before the screens do, and are drawn
/// last, over the whole window. Main thread only.
class TouchOverlay {
public:
    void load(const IniDocument& doc);
    /// The event is in canvas coordinates. Presses inside `blockers` are left to the screen. True
    /// when the controls have consumed it.
    bool event(const SDL_Event& event, std::span<const UiRect> blockers);
    /// Call it before the input manager's own update.
    void update(double dt, TouchLayout layout, bool fades, InputManager& input);
    void render(Ui& ui);

    void draw_whole_window(Ui& ui, const WholeWindowDrawing& draw) const;
    /// Also keeps `other` laid out for the window.
    void draw_whole_window(Ui& ui, TouchControls& other, const WholeWindowDrawing& draw) const;
    /// A small picture of the drive layout on a phone, for the settings.
    void draw_preview(Ui& ui, UiRect rect, bool show_controls) const;

    TouchControls controls;
    /// The window's safe area in window coordinates; empty when unknown.
    UiRect safe_window;

private:
    bool mouse_event(const SDL_Event& event, std::span<const UiRect> blockers);
    bool finger_event(const SDL_Event& event, std::span<const UiRect> blockers);

    /// The mouse press that SDL made from a touch belongs to the controls.
    bool mouse_captured = false;
};

}  // namespace trov
