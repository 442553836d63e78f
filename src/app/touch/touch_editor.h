#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/touch/editor_panel.h"
#include "input/touch/touch_controls.h"

union SDL_Event;

namespace trov {

class TouchOverlay;

/// Lets the player move, resize and hide the on-screen controls over a mock race.
class TouchEditor {
public:
    /// `store` is given the configuration whenever a change is complete.
    TouchEditor(TouchConfig start, std::function<void(const TouchConfig&)> store);

    /// The event is in canvas coordinates.
    void event(const SDL_Event& event);
    void render(Ui& ui, const TouchOverlay& overlay);
    /// Goes from the drive layout to the menus' or back.
    void switch_layout();
    /// Stores a change that is still under way.
    void apply();
    /// The player has pressed "Done".
    bool done() const { return finished; }

private:
    enum class Gesture : std::uint8_t { idle, scene, moving, pinching, tool, panel, ignored };
    struct Pointer {
        std::uint64_t id;
        Vec2 at;
    };

    void rebuild();
    void edit_layout(TouchLayout layout);
    void place_selection(const TouchPlacement& placement);
    void resize_selection(float size);
    void toggle_hidden();
    void run(EditorTool tool);

    void scroll(Vec2 at, float steps);
    void pointer_down(const Pointer& pointer);
    void first_press(Vec2 at);
    void pointer_move(const Pointer& pointer);
    void drag(Vec2 at);
    void pointer_up(const Pointer& pointer);
    void end_gesture();
    float pointer_distance() const { return length(pointers[0].at - pointers[1].at); }
    float selection_size() const { return config.placement(selected).size; }

    void draw_selection(Ui& ui, Vec2 offset) const;
    void draw_panel(Ui& ui, Vec2 offset);

    TouchConfig config;
    std::function<void(const TouchConfig&)> store;
    TouchControls controls;
    EditorPanel panel;
    TouchLayout edited = TouchLayout::drive;
    bool dirty = false;
    bool finished = false;
    /// A group name, or empty.
    std::string selected;

    std::vector<Pointer> pointers;
    Gesture gesture = Gesture::idle;
    /// The press on the scene landed on a control.
    bool pressed_control = false;
    EditorTool pressed_tool = EditorTool::done;
    Vec2 press_at;
    /// From the pointer to the centre of the selection, or to the panel's corner.
    Vec2 grab;
    float pinch_start = 0;
    float pinch_size = 1;
    /// The selection has snapped to the middle of the screen.
    bool snap_guide = false;
};

}  // namespace trov
