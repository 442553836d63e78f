#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/settings/layout.h"
#include "screens/settings/row.h"

namespace trov::settings {

/// The rows of the page on show, with the selection, the scroll position and the pointer's press
/// on them. Pages append their rows through the makers; the screen clears the list before every
/// build. Main thread only.
class RowList {
public:
    /// A reference that is good until the list next grows.
    Row& add(Row::Kind kind, std::string label, std::string help);
    /// Any step, or a tap, asks for the opposite of `on`.
    Row& toggle(std::string label, std::string help, bool on, std::function<void(bool)> set);
    /// Steps clamp at both ends; `set` hears only a new index.
    Row& choice(std::string label, std::string help, std::vector<std::string> options, int index,
                std::function<void(int)> set);
    /// Steps and pointer positions snap to min + k * step; `set` hears only a new value.
    Row& slider(std::string label, std::string help, float value, float min, float max, float step,
                std::string text, std::function<void(float)> set);
    Row& action(std::string label, std::string help, std::string value, std::function<void()> run);
    Row& info(std::string label, std::string value, std::string help = {});
    Row& heading(std::string label);

    /// Drops every row, and with them the callbacks of the last build.
    void clear() { rows.clear(); }
    /// Keeps a selection that still lands on a selectable row, or takes the first one.
    void keep_selection();
    int first_selectable() const;
    /// Walks the selection by the step. False when there is nothing further up, where the tab
    /// strip takes the focus.
    bool move(int step);
    Row* selected_row();
    const Row* selected_row() const;

    /// The row under a vertical canvas position, or -1.
    int row_at(const Layout& layout, float y) const;
    float content_height(const Layout& layout) const;
    float top_of(const Layout& layout, int index) const;
    /// Scrolls the selected row, and a heading right above it, into view.
    void follow_selection(const Layout& layout);
    void clamp_scroll(const Layout& layout, bool tab_focus);
    void reset_press() { press = {}; }

    /// Where a pointer press on the list began.
    struct Press {
        bool back = false;  ///< on the back button
        bool list = false;  ///< a list drag is armed
        int tab = -1;
        int row = -1;
        float scroll = 0;  ///< at the press
    };

    std::vector<Row> rows;
    int selected = -1;
    float scroll = 0;
    /// The next drawing brings the selected row into view.
    bool follow = true;
    /// The slider that the pointer drags, or -1.
    int slider_row = -1;
    Press press;
};

/// The snapping steps of a slider row, kept apart so that they can be checked on their own.
float slider_stepped(float value, float min, float max, float step, int direction);
float slider_at(float fraction, float min, float max, float step);

}  // namespace trov::settings
