#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screens/save_editor/rows/editor_layout.h"
#include "screens/save_editor/rows/row.h"

namespace trov {
class Question;
class Ui;
}  // namespace trov

namespace trov::save_editor {

struct NumberPad;
struct OpenSave;

/// The rows of the page on show, with the selection, the scroll position and the pointer's press
/// on them. Pages append rows through the makers, whose callbacks reach the page only for a value
/// that really changes, and then mark the open save changed. The screen clears the list before
/// every build. Owned by the screen with the save and the dialogs it refers to; main thread only.
class EditorRows {
public:
    EditorRows(OpenSave& save, NumberPad& pad, Question& question)
        : save_(save), pad_(pad), question_(question) {}

    // The makers. Each returns the new row, good until the list next grows.
    Row& add(Row::Kind kind, std::string label, std::string help);
    Row& heading(std::string label);
    Row& info(std::string label, std::string value, std::string help);
    Row& action(std::string label, std::string help, std::string value, std::function<void()> run);
    Row& number(std::string label, std::string help, std::int64_t value, std::int64_t min,
                std::int64_t max, std::int64_t step, std::string text,
                std::function<void(std::int64_t)> set);
    Row& choice(std::string label, std::string help, std::vector<std::string> texts, int index,
                std::function<void(int)> set);
    Row& either(std::string label, std::string help, const char* first, const char* second,
                bool state, std::function<void(bool)> set);
    Row& slider(std::string label, std::string help, float fraction, std::string text,
                std::function<void(float)> set);

    /// Opens the question over the page.
    void ask(std::string question, std::vector<std::string> answers, int initial,
             std::function<void(int)> answer);

    /// Drops every row, and with them the callbacks of the last build.
    void clear() { rows.clear(); }
    /// A selection off the selectable rows moves to the next one, else the one before, else none.
    void fix_selection();
    int first_selectable() const;
    /// Walks the selection by one row; false when there is none further that way.
    bool move(int step);
    /// The selected row when it takes input.
    Row* active_row();
    const Row* selected_row() const;
    /// Left/right and Cross on the selected row.
    void navigate(int horizontal, bool cross);

    /// The summed height of the first n rows.
    float row_top(const EditorLayout& layout, int n) const;
    /// The row under a canvas y inside the list, or -1.
    int row_at(const EditorLayout& layout, float y) const;
    float total_height(const EditorLayout& layout) const;
    /// Scrolls the selected row, and a heading right above it, into view.
    void follow_selection(const EditorLayout& layout);
    void clamp_scroll(const EditorLayout& layout, bool tab_focus);

    /// A press on the list: records the pressed row and starts a slider drag. True when it took
    /// the focus from the tabs.
    bool press_row(const EditorLayout& layout, float x, float y);
    /// The dragged slider follows the pointer; false without one.
    bool drag_to(const EditorLayout& layout, float x);
    /// A tap on a row that the press began on; true when it took the focus.
    bool tap_row(const EditorLayout& layout, int index, float x);
    /// Whether an enabled selectable row lies under the point.
    bool clickable(const EditorLayout& layout, float x, float y) const;

    void draw(Ui& ui, const EditorLayout& layout, bool rows_focused, bool press_held) const;

    std::vector<Row> rows;
    int selected = -1;
    float scroll = 0;
    /// The next drawing brings the selected row into view.
    bool follow = true;
    int drag_row = -1;     ///< the slider that the pointer drags, or -1
    int pressed_row = -1;  ///< the selectable row under the current press, or -1

private:
    /// Wraps a page's setter: it runs only for a new value, then marks the save changed.
    template <typename T>
    std::function<void(T)> marking(T shown, std::function<void(T)> set);

    OpenSave& save_;
    NumberPad& pad_;
    Question& question_;
};

/// The stepping of the makers, kept apart so that it can be checked alone.
std::int64_t number_stepped(std::int64_t value, int direction, std::int64_t step, std::int64_t min,
                            std::int64_t max);
int choice_stepped(int index, int direction, int count);
float slider_stepped(float fraction, int direction);
float slider_at(float position);

}  // namespace trov::save_editor
