/*
 * Places, draws and hit-tests the floating tool panel of the touch editor. Until the player drags
 * it, the panel looks for the spot that covers the controls least; afterwards it stays where it
 * was put, within the screen's edges. `lay_out` fixes the panel first and then its buttons from
 * it, and both `draw` and `tool_at` work from that result, so it has to run after a drag or a
 * change of selection.
 */
#include "app/touch/editor_panel.h"

#include <algorithm>

#include "app/ui/ui.h"
#include "core/maths/numeric.h"
#include "core/process/host.h"

namespace trov {
namespace {

constexpr float kMargin = 6;
constexpr float kSearchStep = 4;
constexpr float kSecondRowText = 56;

struct Obstacle {
    UiRect box;
    bool selected;
};

float overlap_area(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const float h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    // The sides are clamped one by one: boxes apart by 5 and by 4 would otherwise multiply two
    // negatives into an overlap of 20.
    return std::max(w, 0.0f) * std::max(h, 0.0f);
}

float cost_of(const UiRect& panel, const std::vector<Obstacle>& obstacles) {
    // Burying a control, so that it can't be picked, is worse than any amount of overlap.
    constexpr float kBuried = 1e6f;
    float cost = 0;
    for (const auto& [box, selected] : obstacles) {
        // Growing the panel by 4 makes it keep a small gap. A 40 by 40 control covered by 900 is
        // more than half hidden, so it costs 1,000,900, or 1,003,600 when selected.
        const float covered = overlap_area(box, panel.grown(4));
        cost += (selected ? 4 * covered : covered) + (covered > box.w * box.h / 2 ? kBuried : 0);
    }
    return cost;
}

// Tries a grid of positions over the 640 by 360 canvas. Costs within 0.5 count as equal, and then
// the spot nearer home wins, so a home that covers nothing is kept.
UiRect least_in_the_way(const UiRect& home, const std::vector<Obstacle>& obstacles) {
    const auto from_home = [&](const UiRect& r) { return length(r.center() - home.center()); };
    UiRect best = home;
    float best_cost = cost_of(home, obstacles);
    for (float y = kMargin; y + home.h <= 360 - kMargin; y += kSearchStep) {
        for (float x = kMargin; x + home.w <= 640 - kMargin; x += kSearchStep) {
            const UiRect candidate{x, y, home.w, home.h};
            const float cost = cost_of(candidate, obstacles);
            const bool as_good = cost <= best_cost + 0.5f;
            if (cost < best_cost - 0.5f || (as_good && from_home(candidate) < from_home(best))) {
                best = candidate;
                best_cost = cost;
            }
        }
    }
    return best;
}

void draw_grip(Ui& ui, Vec2 center) {
    for (const float dx : {-5.0f, 0.0f, 5.0f}) {
        for (const float dy : {-2.5f, 2.5f}) {
            ui.fill_circle(center.x + dx, center.y + dy, 1.2f, colors::kOutline);
        }
    }
}

const char* hint(const Ui& ui) {
    return ui.touch || platform::is_mobile()
               ? "Tap a control to edit it. Drag to move, pinch to resize."
               : "Click a control to edit it. Drag to move, scroll to resize.";
}

}  // namespace

// A size of 1.25 gives "125%".
std::string size_percent(float size) {
    return std::to_string(saturate_round(size * 100)) + "%";
}

void EditorPanel::place(const TouchControls& controls, std::string_view selected) {
    if (was_dragged) {
        const TouchArea a = controls.area();
        // The left and top limits are applied last, so they win when the area is too small for the
        // panel.
        rect.x = std::max(std::min(rect.x, a.right - kMargin - rect.w), a.left + kMargin);
        rect.y = std::max(std::min(rect.y, a.bottom - kMargin - rect.h), a.top + kMargin);
        return;
    }
    std::vector<Obstacle> obstacles;
    for (const TouchWidget& widget : controls.widgets) {
        if (!widget.group.empty()) {
            obstacles.push_back({controls.group_bounds(widget.group), widget.group == selected});
        }
    }
    rect = least_in_the_way(kHome, obstacles);
}

void EditorPanel::lay_out(const TouchControls& controls, std::string_view selected) {
    // Comes first, because the button boxes below are offsets from `rect`.
    place(controls, selected);
    const auto at = [&](float x, float y, float w) {
        return UiRect{rect.x + x, rect.y + y, w, 32};
    };
    tools = {
        {at(6, 6, 66), EditorTool::drive, "Driving", controls.layout == TouchLayout::drive},
        {at(76, 6, 66), EditorTool::menus, "Menus", controls.layout == TouchLayout::menu},
        {at(282, 6, 56), EditorTool::done, "Done"},
        {at(188, 6, 90), EditorTool::reset_layout, "Reset layout"},
    };
    // The second row acts on one control, so its buttons exist only while something is selected.
    if (!selected.empty()) {
        const char* hide = controls.config.hidden(selected) ? "Show" : "Hide";
        tools.push_back({at(288, 44, 50), EditorTool::reset, "Reset"});
        tools.push_back({at(234, 44, 50), EditorTool::hide, hide});
        tools.push_back({at(200, 44, 30), EditorTool::larger, "+"});
        tools.push_back({at(120, 44, 30), EditorTool::smaller, "-"});
    }
}

void EditorPanel::draw(Ui& ui, Vec2 offset, const TouchControls& controls,
                       std::string_view selected, std::optional<EditorTool> pressed,
                       bool dragging) const {
    // The offset shifts the picture alone; `tool_at` tests the unshifted boxes, so its point must
    // be given without the offset.
    const auto [x, y, w, h] = rect.moved(offset);
    ui.fill_round(x, y, w, h, 8, {18, 20, 27, 236});
    ui.frame_round(x, y, w, h, 8, dragging ? 1.5f : 1.0f,
                   dragging ? colors::kAccent : colors::kOutline);
    // Midway between "Menus", which ends at 142, and "Reset layout", which starts at 188.
    draw_grip(ui, {x + 165, y + 22});
    for (const ToolButton& button : tools) {
        ui.button(button.rect.moved(offset), button.label, false, button.tool == pressed,
                  button.selected);
    }
    if (selected.empty()) {
        ui.text_center_in(x, w, y + kSecondRowText, hint(ui), colors::kDim);
        return;
    }
    ui.text(x + 10, y + kSecondRowText, Ui::clip(control_name(selected), 92), colors::kAccent);
    // Fills the 50 units between "-", which ends at 150, and "+", which starts at 200.
    ui.text_center_in(x + 150, 50, y + kSecondRowText,
                      size_percent(controls.config.placement(selected).size));
}

std::optional<EditorTool> EditorPanel::tool_at(Vec2 point) const {
    for (const ToolButton& button : tools) {
        if (button.rect.contains(point.x, point.y)) {
            return button.tool;
        }
    }
    return std::nullopt;
}

void EditorPanel::drag_to(Vec2 corner) {
    // Ends the automatic placement. The corner is taken as given; the next `lay_out` brings it
    // inside the edges and moves the buttons along.
    was_dragged = true;
    rect.x = corner.x;
    rect.y = corner.y;
}

}  // namespace trov
