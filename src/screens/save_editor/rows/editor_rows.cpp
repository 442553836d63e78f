/*
 * Builds the rows of an editor page and handles selection and pad input on them. A maker stores
 * the shown value inside the row's callbacks, wrapped so that an unchanged value goes no further
 * and a new one reaches the page's setter and then the save. Since the callbacks keep the value
 * they were built with, a row steps from that same value until the list is built again. Selection
 * functions work on indices and tolerate one left over from a longer list.
 */
#include "screens/save_editor/rows/editor_rows.h"

#include <algorithm>
#include <cmath>

#include "app/ui/question.h"
#include "screens/save_editor/rows/number_pad.h"
#include "screens/save_editor/rows/open_save.h"

namespace trov::save_editor {

// The last step may be shorter than the others: 95 stepped up by 10 with a maximum of 100 gives
// 100. The minimum must not exceed the maximum.
std::int64_t number_stepped(std::int64_t value, int direction, std::int64_t step, std::int64_t min,
                            std::int64_t max) {
    return std::clamp(value + direction * step, min, max);
}

// Stops at the ends instead of wrapping; an empty list of texts gives 0.
int choice_stepped(int index, int direction, int count) {
    return std::clamp(index + direction, 0, std::max(count - 1, 0));
}

// Steps by twentieths and lands on the grid even from a value off it: 0.52 going right is
// round(10.4 + 1) / 20 = 0.55, going left round(9.4) / 20 = 0.45.
float slider_stepped(float fraction, int direction) {
    return std::clamp(std::round(fraction * 20 + static_cast<float>(direction)) / 20, 0.0f, 1.0f);
}

// Snaps a pointer position to the same twentieths, 0.37 becoming 7 / 20 = 0.35; positions beyond
// either end of the track are clamped.
float slider_at(float position) {
    return std::clamp(std::round(position * 20) / 20, 0.0f, 1.0f);
}

// The setter runs before the save is marked, and an empty setter still leaves the save marked. The
// save is held by reference, so it must outlive the rows.
template <typename T>
std::function<void(T)> EditorRows::marking(T shown, std::function<void(T)> set) {
    OpenSave& save = save_;
    return [&save, shown, set = std::move(set)](T value) {
        if (value == shown) {
            return;
        }
        if (set) {
            set(value);
        }
        save.changed();
    };
}

Row& EditorRows::add(Row::Kind kind, std::string label, std::string help) {
    Row& row = rows.emplace_back();
    row.kind = kind;
    row.label = std::move(label);
    row.help = std::move(help);
    return row;
}

Row& EditorRows::heading(std::string label) {
    return add(Row::Kind::heading, std::move(label), {});
}

Row& EditorRows::info(std::string label, std::string value, std::string help) {
    Row& row = add(Row::Kind::info, std::move(label), std::move(help));
    row.value = std::move(value);
    return row;
}

Row& EditorRows::action(std::string label, std::string help, std::string value,
                        std::function<void()> run) {
    Row& row = add(Row::Kind::action, std::move(label), std::move(help));
    row.value = std::move(value);
    row.activate = std::move(run);
    return row;
}

Row& EditorRows::number(std::string label, std::string help, std::int64_t value, std::int64_t min,
                        std::int64_t max, std::int64_t step, std::string text,
                        std::function<void(std::int64_t)> set) {
    // Stepping and the number pad share this wrapper, so confirming the pad with the value already
    // shown changes nothing.
    const std::function<void(std::int64_t)> store = marking(value, std::move(set));
    // The label is copied, not moved, because the pad callback below needs it as its title.
    Row& row = add(Row::Kind::number, label, std::move(help));
    row.value = std::move(text);
    row.change = [=](int direction) { store(number_stepped(value, direction, step, min, max)); };
    NumberPad& pad = pad_;
    row.activate = [&pad, label, value, min, max, store] {
        pad.start(label, value, min, max, store);
    };
    return row;
}

Row& EditorRows::choice(std::string label, std::string help, std::vector<std::string> texts,
                        int index, std::function<void(int)> set) {
    const std::function<void(int)> store = marking(index, std::move(set));
    Row& row = add(Row::Kind::choice, std::move(label), std::move(help));
    const int count = static_cast<int>(texts.size());
    // An index outside the texts shows "?", and the first step brings it into range: with three
    // texts, 5 going left becomes 2.
    row.value = index >= 0 && index < count ? texts[static_cast<std::size_t>(index)] : "?";
    row.change = [=](int direction) { store(choice_stepped(index, direction, count)); };
    return row;
}

Row& EditorRows::either(std::string label, std::string help, const char* first, const char* second,
                        bool state, std::function<void(bool)> set) {
    // Index 0 stands for false and 1 for true. The inner check is needed because the lambda is
    // never empty itself, so the wrapper would call it even without a setter.
    return choice(std::move(label), std::move(help), {first, second}, state ? 1 : 0,
                  [set = std::move(set)](int index) {
                      if (set) {
                          set(index == 1);
                      }
                  });
}

Row& EditorRows::slider(std::string label, std::string help, float fraction, std::string text,
                        std::function<void(float)> set) {
    const std::function<void(float)> store = marking(fraction, std::move(set));
    Row& row = add(Row::Kind::slider, std::move(label), std::move(help));
    row.fraction = fraction;
    row.value = std::move(text);
    row.change = [=](int direction) { store(slider_stepped(fraction, direction)); };
    row.drag = [=](float position) { store(slider_at(position)); };
    return row;
}

void EditorRows::ask(std::string question, std::vector<std::string> answers, int initial,
                     std::function<void(int)> answer) {
    question_.ask(std::move(question), std::move(answers), initial, std::move(answer));
}

int EditorRows::first_selectable() const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].selectable()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void EditorRows::fix_selection() {
    const int count = static_cast<int>(rows.size());
    if (selected >= 0 && selected < count &&
        rows[static_cast<std::size_t>(selected)].selectable()) {
        return;
    }
    // Starting at the old index keeps the selection near its place after a rebuild; a selection of
    // -1 searches from the top.
    for (int i = std::max(selected, 0); i < count; ++i) {
        if (rows[static_cast<std::size_t>(i)].selectable()) {
            selected = i;
            return;
        }
    }
    // For a selection of 9 in a list of 6 the forward search finds nothing to visit, and this one
    // starts at row 5.
    for (int i = std::min(selected, count) - 1; i >= 0; --i) {
        if (rows[static_cast<std::size_t>(i)].selectable()) {
            selected = i;
            return;
        }
    }
    selected = -1;
}

// Skips rows that cannot be selected and leaves the selection alone when it runs off the list. The
// step must not be 0, or the walk would not advance.
bool EditorRows::move(int step) {
    const int count = static_cast<int>(rows.size());
    for (int i = selected + step; i >= 0 && i < count; i += step) {
        if (rows[static_cast<std::size_t>(i)].selectable()) {
            selected = i;
            return true;
        }
    }
    return false;
}

const Row* EditorRows::selected_row() const {
    if (selected < 0 || selected >= static_cast<int>(rows.size())) {
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(selected)];
}

Row* EditorRows::active_row() {
    const Row* row = selected_row();
    return row && row->enabled ? &rows[static_cast<std::size_t>(selected)] : nullptr;
}

// Left or right wins over Cross when both arrive; on a row without a change callback it is ignored
// and Cross still acts.
void EditorRows::navigate(int horizontal, bool cross) {
    Row* row = active_row();
    if (!row) {
        return;
    }
    // Copied first: a callback may change what the list holds.
    if (horizontal != 0 && row->change) {
        const auto change = row->change;
        change(horizontal);
    } else if (cross && row->activate) {
        const auto activate = row->activate;
        activate();
    }
}

}  // namespace trov::save_editor
