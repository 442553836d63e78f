/*
 * Lets the user select a group of touch controls and move, resize, hide or reset it. The first
 * pointer's press decides the gesture, later moves and the release act on it, and a second pointer
 * can turn it into a pinch. Changes go into config and set dirty; rebuild then copies them to the
 * editor's own controls, and apply hands them to store once the gesture or wheel step is over.
 * Rendering also lays out the panel, so a press is tested against the buttons as last drawn.
 */
#include "app/touch/touch_editor.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/touch/shapes.h"
#include "app/touch/touch_drawing.h"
#include "app/touch/touch_overlay.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"

namespace trov {
namespace {

using colors::kAccent;
using colors::kWhite;

// A pointer must get farther than this from where it went down before a control moves, so a tap
// only selects.
constexpr float kDragSlop = 6;
constexpr float kSnapDistance = 5;
// The wheel changes the size by one step, the panel's buttons by two.
constexpr float kSizeStep = 0.05f;
constexpr float kLeastOpacity = 0.6f;

void draw_scene(Ui& ui, const TouchArea& a, Vec2 offset) {
    constexpr Vec2 kHorizon{320, 162};
    const float left = a.left + offset.x;
    const float width = a.right - a.left;
    const float ground = a.bottom - kHorizon.y;
    ui.fill(left, a.top + offset.y, width, kHorizon.y - a.top, {46, 62, 84});
    ui.fill(left, kHorizon.y + offset.y, width, ground, {42, 50, 40});
    draw_road(ui.renderer, kHorizon + offset, a.bottom + offset.y, 0.95f * ground, {51, 54, 59});
    // The frame marks the 640 by 360 canvas, while the sky and the ground fill the controls' whole
    // area.
    ui.frame(offset.x, offset.y, 640, 360, kWhite.with_alpha(36));
}

void draw_guides(Ui& ui, const TouchControls& controls, Vec2 offset, bool snapped) {
    for (const TouchWidget& widget : controls.widgets) {
        if (widget.kind == WidgetKind::steer_area &&
            controls.config.steering == TouchSteering::drag) {
            ui.fill(widget.x + offset.x, widget.y + offset.y, widget.w, widget.h,
                    kWhite.with_alpha(12));
        }
    }
    if (snapped) {
        const TouchArea a = controls.area();
        ui.fill(a.center_x + offset.x - 0.5f, a.top + offset.y, 1, a.bottom - a.top,
                kAccent.with_alpha(128));
    }
}

// Stands in for draw_touch_controls, which skips hidden widgets, so that they can still be found
// and selected.
void draw_hidden_controls(Ui& ui, const TouchControls& controls, Vec2 offset) {
    std::set<std::string_view> groups;
    for (const TouchWidget& widget : controls.widgets) {
        if (widget.hidden) {
            const auto [x, y, w, h] = widget.bounds().moved(offset);
            const float corner = widget.circle ? widget.w : 6;
            ui.fill_round(x, y, w, h, corner, colors::kBlack.with_alpha(50));
            ui.frame_round(x, y, w, h, corner, 1, kWhite.with_alpha(70));
            // Widgets can share a group, and the set makes the label appear once for each group.
            groups.insert(widget.group);
        }
    }
    for (const std::string_view group : groups) {
        const UiRect box = controls.group_bounds(group).moved(offset);
        ui.text_center_in(box.x - 20, box.w + 40, box.center().y - 4, "HIDDEN",
                          kWhite.with_alpha(140));
    }
}

/// A label above the frame, or below it at the top of the screen.
void draw_caption(Ui& ui, const UiRect& frame, float screen_top, std::string_view text) {
    const float width = Ui::text_width(text) + 12;
    const float x = frame.center().x - width / 2;
    const float y = frame.y - 18 < screen_top ? frame.bottom() + 4 : frame.y - 18;
    ui.fill_round(x, y, width, 14, 4, {20, 20, 26, 220});
    ui.text_center_in(x, width, y + 3, text, kAccent);
}

}  // namespace

TouchEditor::TouchEditor(TouchConfig start, std::function<void(const TouchConfig&)> store)
    : config(std::move(start)), store(std::move(store)) {
    controls.set_switches({.ghost_button = true});
    rebuild();
}

// Works on a copy, so the forced mode and the raised opacity reach the screen but not the stored
// configuration. An opacity of 0.3 is shown as 0.6 and stays 0.3 in config.
void TouchEditor::rebuild() {
    TouchConfig shown = config;
    shown.mode = TouchMode::on;
    shown.opacity = std::max(shown.opacity, kLeastOpacity);
    controls.configure(shown);
    controls.set_layout(edited);
}

void TouchEditor::apply() {
    // The flag is cleared as it is read, so a batch of changes is stored once, and nothing is
    // stored without a change.
    if (std::exchange(dirty, false)) {
        store(config);
    }
}

void TouchEditor::switch_layout() {
    edit_layout(edited == TouchLayout::drive ? TouchLayout::menu : TouchLayout::drive);
}

void TouchEditor::edit_layout(TouchLayout layout) {
    // The exchange returns the previous layout. Choosing the current one again changes nothing and
    // keeps the selection.
    if (std::exchange(edited, layout) != layout) {
        selected.clear();
        rebuild();
    }
}

void TouchEditor::place_selection(const TouchPlacement& placement) {
    // Callers need not check for a selection themselves. A drag that ends up at the same placement
    // costs no rebuild and does not set dirty.
    if (!selected.empty() && placement != config.placement(selected)) {
        config.set_placement(selected, placement);
        dirty = true;
        rebuild();
    }
}

void TouchEditor::resize_selection(float size) {
    TouchPlacement placement = config.placement(selected);
    // Dividing by a whole number of steps lands exactly on 1, which is the default.
    const float steps_in_one = std::round(1 / kSizeStep);
    // A size of 1.13 is 22.6 steps, which rounds to 23 and gives 1.15. The clamp comes last, so
    // the limits hold after rounding.
    placement.size = std::clamp(std::round(size * steps_in_one) / steps_in_one,
                                TouchPlacement::kSmallest, TouchPlacement::kLargest);
    place_selection(placement);
}

void TouchEditor::toggle_hidden() {
    const bool hide = !config.hidden(selected);
    const bool hidden_by_default = config.default_hidden(selected);
    TouchPlacement placement = config.placement(selected);
    // The two flags only record a departure from the default. For a group hidden by default,
    // showing it sets shown, and hiding it again clears both.
    placement.hidden = hide && !hidden_by_default;
    placement.shown = !hide && hidden_by_default;
    place_selection(placement);
}

void TouchEditor::run(EditorTool tool) {
    switch (tool) {
    case EditorTool::drive:
        return edit_layout(TouchLayout::drive);
    case EditorTool::menus:
        return edit_layout(TouchLayout::menu);
    case EditorTool::reset_layout:
        config.reset_placements(edited);
        // This path bypasses place_selection, so it must set dirty and rebuild itself. The store
        // follows when pointer_up ends the gesture.
        dirty = true;
        return rebuild();
    case EditorTool::done:
        finished = true;
        return;
    case EditorTool::smaller:
        return resize_selection(selection_size() - 2 * kSizeStep);
    case EditorTool::larger:
        return resize_selection(selection_size() + 2 * kSizeStep);
    case EditorTool::hide:
        return toggle_hidden();
    case EditorTool::reset:
        return place_selection({});
    }
}

void TouchEditor::event(const SDL_Event& event) {
    if (event.type == SDL_EVENT_WILL_ENTER_BACKGROUND ||
        event.type == SDL_EVENT_WINDOW_FOCUS_LOST) {
        // The releases may not arrive after this, so the gesture ends now and its changes are
        // stored.
        return end_gesture();
    }
    if (event.type == SDL_EVENT_MOUSE_WHEEL) {
        return scroll({event.wheel.mouse_x, event.wheel.mouse_y}, wheel_steps(event));
    }
    const PointerEvent seen = pointer_event(event);
    const Pointer pointer{seen.id, {seen.x, seen.y}};
    if (seen.kind == PointerEvent::Kind::down) {
        pointer_down(pointer);
    } else if (seen.kind == PointerEvent::Kind::move) {
        pointer_move(pointer);
    } else if (seen.kind == PointerEvent::Kind::up) {
        pointer_up(pointer);
    }
}

void TouchEditor::scroll(Vec2 at, float steps) {
    // Over empty ground the earlier selection stays and is the one resized.
    if (const std::string_view group = controls.key_at(at.x, at.y); !group.empty()) {
        selected = group;
    }
    if (steps != 0) {
        // Only the sign of the scroll counts, so a fast turn still gives one step per event.
        resize_selection(selection_size() + std::copysign(kSizeStep, steps));
        // The wheel has no release to end a gesture, so the change is stored here.
        apply();
    }
}

void TouchEditor::pointer_down(const Pointer& pointer) {
    // A repeated press with the same id replaces the old entry instead of counting as a second
    // finger.
    std::erase_if(pointers, [&](const Pointer& p) { return p.id == pointer.id; });
    pointers.push_back(pointer);
    if (pointers.size() == 1) {
        first_press(pointer.at);
    } else if (pointers.size() == 2 && !selected.empty() && gesture <= Gesture::moving) {
        gesture = Gesture::pinching;
        // The lower limit keeps the division in pointer_move away from zero and stops fingers that
        // start close together from making the size leap.
        pinch_start = std::max(pointer_distance(), 8.0f);
        pinch_size = selection_size();
    } else if (pointers.size() == 2 || gesture != Gesture::pinching) {
        // A third pointer leaves a running pinch alone but cancels any other gesture.
        gesture = Gesture::ignored;
    }
}

void TouchEditor::first_press(Vec2 at) {
    press_at = at;
    // The panel is drawn over the controls, so its buttons and then its body are tested before
    // them.
    if (const std::optional<EditorTool> tool = panel.tool_at(at)) {
        gesture = Gesture::tool;
        pressed_tool = *tool;
    } else if (panel.bounds().contains(at.x, at.y)) {
        gesture = Gesture::panel;
        // The way from the finger to the panel's corner; drag adds it back, so the panel does not
        // jump to the finger.
        grab = Vec2{panel.bounds().x, panel.bounds().y} - at;
    } else {
        gesture = Gesture::scene;
        const std::string_view group = controls.key_at(at.x, at.y);
        // A press on empty ground keeps the selection for now; pointer_up clears it.
        pressed_control = !group.empty();
        if (pressed_control) {
            selected = group;
            grab = controls.group_bounds(group).center() - at;
        }
    }
}

void TouchEditor::pointer_move(const Pointer& pointer) {
    const auto known = std::ranges::find(pointers, pointer.id, &Pointer::id);
    // Moves also come from pointers that are not down, such as a hovering mouse, or that
    // end_gesture has dropped.
    if (known == pointers.end()) {
        return;
    }
    known->at = pointer.at;
    if (pointers.size() == 1) {
        drag(pointer.at);
    } else if (gesture == Gesture::pinching) {
        // The size is measured from the pinch's start, so rounding to steps does not add up over
        // many moves. Fingers that go from 100 to 150 apart turn a size of 1 into 1.5, limits
        // permitting.
        resize_selection(pinch_size * pointer_distance() / pinch_start);
    }
}

void TouchEditor::drag(Vec2 at) {
    const bool far_enough = length(at - press_at) > kDragSlop;
    if (gesture == Gesture::scene && pressed_control && far_enough) {
        // From here the control follows the finger even back inside the slop.
        gesture = Gesture::moving;
    }
    Vec2 target = at + grab;
    if (gesture == Gesture::panel && (far_enough || panel.dragged())) {
        panel.drag_to(target);
    } else if (gesture == Gesture::moving) {
        const float middle = controls.area().center_x;
        // With the middle at 320, a target of 324 snaps to 320 and one of 326 does not. The test
        // uses the finger's own position each time, so pulling farther away releases the control.
        snap_guide = std::abs(target.x - middle) <= kSnapDistance;
        target.x = snap_guide ? middle : target.x;
        place_selection(controls.placement_at(selected, target.x, target.y));
    }
}

void TouchEditor::pointer_up(const Pointer& pointer) {
    std::erase_if(pointers, [&](const Pointer& p) { return p.id == pointer.id; });
    // Nothing is decided until the last pointer is up.
    if (!pointers.empty()) {
        return;
    }
    if (gesture == Gesture::scene && !pressed_control) {
        selected.clear();
    } else if (gesture == Gesture::tool && panel.tool_at(pointer.at) == pressed_tool) {
        // Sliding off the button before the release cancels it. The tool runs before end_gesture,
        // whose apply then stores what it changed.
        run(pressed_tool);
    }
    end_gesture();
}

void TouchEditor::end_gesture() {
    // Fingers still on the screen are forgotten as well, and their moves are ignored until they
    // press again.
    pointers.clear();
    gesture = Gesture::idle;
    snap_guide = false;
    apply();
}

void TouchEditor::render(Ui& ui, const TouchOverlay& overlay) {
    overlay.draw_whole_window(ui, controls, [&](float x, float y) {
        const Vec2 offset{x, y};
        draw_scene(ui, controls.area(), offset);
        draw_guides(ui, controls, offset, snap_guide);
        draw_touch_controls(ui, controls, x, y);
        draw_hidden_controls(ui, controls, offset);
        draw_selection(ui, offset);
        // The panel is out of the way while a control is being moved or resized.
        if (gesture != Gesture::moving && gesture != Gesture::pinching) {
            draw_panel(ui, offset);
        }
    });
}

void TouchEditor::draw_selection(Ui& ui, Vec2 offset) const {
    const UiRect box = controls.group_bounds(selected);
    // A box without width leaves nothing to frame.
    if (box.w <= 0) {
        return;
    }
    const UiRect frame = box.moved(offset).grown(4);
    ui.frame_round(frame.x, frame.y, frame.w, frame.h, 6, 1.5f, kAccent);
    for (const float x : {frame.x, frame.right()}) {
        for (const float y : {frame.y, frame.bottom()}) {
            ui.fill_round(x - 3, y - 3, 6, 6, 1.5f, kAccent);
        }
    }
    const float screen_top = controls.area().top + offset.y;
    if (gesture == Gesture::moving) {
        draw_caption(ui, frame, screen_top, control_name(selected));
    } else if (gesture == Gesture::pinching) {
        draw_caption(ui, frame, screen_top, size_percent(selection_size()));
    }
}

void TouchEditor::draw_panel(Ui& ui, Vec2 offset) {
    // This comes first because tool_at below reads the positions it sets.
    panel.lay_out(controls, selected);
    // A tool gesture implies a pointer, since end_gesture clears both together, so the first entry
    // exists.
    const bool on_tool = gesture == Gesture::tool && panel.tool_at(pointers[0].at) == pressed_tool;
    panel.draw(ui, offset, controls, selected, on_tool ? std::optional(pressed_tool) : std::nullopt,
               gesture == Gesture::panel && panel.dragged());
}

}  // namespace trov
