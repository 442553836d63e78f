#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "input/touch/touch_controls.h"

namespace trov {

class Ui;

enum class EditorTool { drive, menus, reset_layout, done, smaller, larger, hide, reset };

/// The touch editor's floating tool panel. Until it is dragged, it keeps out of the controls' way.
class EditorPanel {
public:
    /// Places the panel and its buttons for this frame. `selected` is a group name or empty.
    void lay_out(const TouchControls& controls, std::string_view selected);
    void draw(Ui& ui, Vec2 offset, const TouchControls& controls, std::string_view selected,
              std::optional<EditorTool> pressed, bool dragging) const;

    const UiRect& bounds() const { return rect; }
    std::optional<EditorTool> tool_at(Vec2 point) const;
    void drag_to(Vec2 corner);
    bool dragged() const { return was_dragged; }

private:
    struct ToolButton {
        UiRect rect;
        EditorTool tool;
        std::string_view label;
        bool selected = false;
    };

    void place(const TouchControls& controls, std::string_view selected);

    /// It starts in the middle of the canvas.
    static constexpr UiRect kHome{148, 139, 344, 82};

    UiRect rect = kHome;
    bool was_dragged = false;
    std::vector<ToolButton> tools;
};

/// 1.25 reads "125%".
std::string size_percent(float size);

}  // namespace trov
