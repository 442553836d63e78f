#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/maths/ui_rect.h"

namespace trov::race_screen {

/// Identities of the camera editor's controls, also the answers of `CameraEditorLayout::hit`.
enum class EditorControl : std::int32_t {
    none = 0,
    camera_tab = 1,
    mirror_tab = 2,
    hide = 3,
    show = 4,
    cancel = 5,
    save = 6,
    panel = 7,  ///< The panel or the bar's background.
    keep_editing = 8,
    leave = 9,
};

/// A button of the editor's bar.
struct EditorButton {
    UiRect rect;
    EditorControl id = EditorControl::none;
    std::string label;
};

/// Where the parts of the editor's screen lie, in canvas units.
struct EditorGeometry {
    UiRect bar;
    UiRect panel;
    float row_height = 20;
    float list_top = 0;
    float list_height = 0;
    float label_x = 0;
    float value_x = 0;
    float value_width = 0;
    float track_width = 40;
    bool large = false;  ///< The touch layout.
    UiRect keep_button;
    UiRect leave_button;
    float width = 640;
    float height = 360;
};

/// What a point hits: a control, and for the panel the row under it (-1 for none).
struct EditorHit {
    EditorControl control = EditorControl::none;
    std::int32_t row = -1;
};

/// The camera editor's layout: the bar and its buttons along the top, the panel of rows at the
/// right with the scroll of its list, the legend's box at the bottom and the question's buttons,
/// and what a point hits among them. Laid out again for each frame's canvas. Owned by the
/// camera editor; main thread only.
class CameraEditorLayout {
public:
    /// The whole screen for a canvas; `follow` is the row to keep in sight, -1 for none.
    void lay_out(float width, float height, bool large, bool hidden, std::size_t rows,
                 std::int32_t follow);
    /// The bar's buttons: the tabs and Hide, Cancel and Save, or only Show while `hidden`.
    void lay_out_bar(bool hidden);
    /// The panel and its list for that many rows, scrolled to show `follow` when it may.
    void lay_out_panel(std::size_t rows, std::int32_t follow);

    const EditorGeometry& geometry() const { return geometry_; }
    const std::vector<EditorButton>& buttons() const { return buttons_; }
    /// The bar's buttons from left to right.
    std::vector<const EditorButton*> bar_order() const;
    /// Save's place in `bar_order`.
    std::int32_t save_index() const;

    EditorHit hit(float x, float y, bool confirming, bool hidden, std::size_t rows) const;
    /// The legend's rounded box for its text, centred 18 above the bottom.
    UiRect legend_box(std::string_view legend) const;
    /// Where the editor draws over the race's picture: the bar, the panel and the legend, or
    /// only the Show button while `hidden`.
    std::vector<UiRect> covered(bool hidden, std::string_view legend) const;

    float scroll() const { return scroll_; }
    bool auto_scroll() const { return auto_scroll_; }
    /// The list scrolled by the player, no longer following the selected row.
    void scroll_to(float scroll, std::size_t rows);
    /// The list follows the selected row again.
    void follow_selection() { auto_scroll_ = true; }
    /// A new page's list starts at its top.
    void scroll_home() { scroll_ = 0; }
    float rows_height(std::size_t rows) const;

private:
    float most_scroll(std::size_t rows) const;
    void lay_out_question();

    EditorGeometry geometry_;
    std::vector<EditorButton> buttons_;
    float scroll_ = 0;
    bool auto_scroll_ = true;
};

}  // namespace trov::race_screen
