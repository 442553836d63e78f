/*
 * Makes the rows of a settings page and keeps the selection and scroll that go with them. The
 * makers wrap a page's setter in callbacks that hold the value shown at build time, so calling one
 * twice without a new build starts from the same old value both times. Row positions aren't
 * stored: lookups add up the layout's height for each kind, and must agree with the walk in
 * draw_rows. The selection is an index with -1 for none, and the methods that use it check it
 * against the current rows, whose number can change between builds.
 */
#include "screens/settings/row_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trov::settings {
namespace {

// Rounds to the nearest whole step from min. The second clamp is needed when the range isn't a
// whole number of steps: 1 in 0 to 1 by 0.6 rounds to 2 steps, which is 1.2, and is brought back
// to 1. The step must not be 0 and min must not exceed max.
float snap(float v, float min, float max, float step) {
    v = std::clamp(v, min, max);
    const float steps = std::round((v - min) / step);
    v = std::fma(steps, step, min);
    return std::clamp(v, min, max);
}

}  // namespace

std::string percent(float value) {
    // lround takes halves away from zero, so 0.125 gives "13%". The value isn't clamped: 1.5 gives
    // "150%".
    return std::to_string(static_cast<long>(std::lround(value * 100.0f))) + "%";
}

float slider_stepped(float value, float min, float max, float step, int direction) {
    // Moves first and snaps afterwards, so a value between steps lands on one: 0.33 in 0 to 1 by
    // 0.1 goes up to 0.43 and then to 0.4.
    return snap(std::fma(static_cast<float>(direction), step, value), min, max, step);
}

float slider_at(float fraction, float min, float max, float step) {
    // The clamp lets callers pass pointer positions beyond the slider's ends. A fraction of 0.52
    // over 10 to 20 by 2 is 15.2, or 2.6 steps, and gives 16.
    return snap(std::fma(std::clamp(fraction, 0.0f, 1.0f), max - min, min), min, max, step);
}

Row& RowList::add(Row::Kind kind, std::string label, std::string help) {
    Row& row = rows.emplace_back();
    row.kind = kind;
    row.label = std::move(label);
    row.help = std::move(help);
    return row;
}

Row& RowList::toggle(std::string label, std::string help, bool on, std::function<void(bool)> set) {
    Row& row = add(Row::Kind::Toggle, std::move(label), std::move(help));
    row.on = on;
    row.on_change = [set = std::move(set), on](int) { set(!on); };
    return row;
}

Row& RowList::choice(std::string label, std::string help, std::vector<std::string> options,
                     int index, std::function<void(int)> set) {
    Row& row = add(Row::Kind::Choice, std::move(label), std::move(help));
    const int count = static_cast<int>(options.size());
    // An index outside the options shows "?". A step in either direction then leads back into
    // range: from -1 with three options, both 1 and -1 give 0.
    row.value = index >= 0 && index < count ? options[static_cast<std::size_t>(index)] : "?";
    row.on_change = [set = std::move(set), index, count](int step) {
        const int next = std::clamp(index + step, 0, std::max(count - 1, 0));
        // With no options `next` is 0, which can differ from the index, so the count is tested as
        // well.
        if (next != index && count > 0) {
            set(next);
        }
    };
    return row;
}

Row& RowList::slider(std::string label, std::string help, float value, float min, float max,
                     float step, std::string text, std::function<void(float)> set) {
    Row& row = add(Row::Kind::Slider, std::move(label), std::move(help));
    row.value = std::move(text);
    // max must be above min, as the range divides. 30 in 20 to 60 gives 10 / 40 = 0.25.
    row.fraction = (value - min) / (max - min);
    // Copies `set`, because on_fraction below takes the original by move. The two assignments
    // can't simply change places.
    row.on_change = [set, value, min, max, step](int direction) {
        const float v = slider_stepped(value, min, max, step, direction);
        if (v != value) {
            set(v);
        }
    };
    row.on_fraction = [set = std::move(set), value, min, max, step](float fraction) {
        const float v = slider_at(fraction, min, max, step);
        if (v != value) {
            set(v);
        }
    };
    return row;
}

Row& RowList::action(std::string label, std::string help, std::string value,
                     std::function<void()> run) {
    Row& row = add(Row::Kind::Action, std::move(label), std::move(help));
    row.value = std::move(value);
    row.on_activate = std::move(run);
    return row;
}

Row& RowList::info(std::string label, std::string value, std::string help) {
    Row& row = add(Row::Kind::Info, std::move(label), std::move(help));
    row.value = std::move(value);
    return row;
}

Row& RowList::heading(std::string label) {
    return add(Row::Kind::Heading, std::move(label), {});
}

int RowList::first_selectable() const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].selectable()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RowList::keep_selection() {
    const bool valid = selected >= 0 && selected < static_cast<int>(rows.size()) &&
                       rows[static_cast<std::size_t>(selected)].selectable();
    if (!valid) {
        // A page without selectable rows leaves -1 here, which selected_row() answers with null.
        selected = first_selectable();
    }
}

bool RowList::move(int step) {
    // Passes over headings and other unselectable rows. From -1 a step of 1 begins at row 0. The
    // step must not be 0, or the loop would stay on an unselectable row for ever.
    for (int i = selected + step; i >= 0 && i < static_cast<int>(rows.size()); i += step) {
        if (rows[static_cast<std::size_t>(i)].selectable()) {
            selected = i;
            return true;
        }
    }
    // At the lower end the selection stays and the list keeps the focus.
    return step > 0;
}

Row* RowList::selected_row() {
    return selected >= 0 && selected < static_cast<int>(rows.size())
               ? &rows[static_cast<std::size_t>(selected)]
               : nullptr;
}

const Row* RowList::selected_row() const {
    // The cast lets both versions share one bounds check; the shared code writes nothing.
    return const_cast<RowList*>(this)->selected_row();
}

int RowList::row_at(const Layout& layout, float y) const {
    if (rows.empty()) {
        return -1;
    }
    // Turns a canvas position into one within the content. With the list at 40 and a scroll of 30,
    // y 60 becomes 50, which among rows 20 high is index 2. A position on a boundary belongs to
    // the lower row.
    const float c = y - layout.list.y + scroll;
    float sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float h = layout.height_of(rows[i].kind);
        if (sum <= c && c < sum + h) {
            return static_cast<int>(i);
        }
        sum += h;
    }
    return -1;
}

float RowList::content_height(const Layout& layout) const {
    // The top of the row that would come after the last one is the height of them all.
    return top_of(layout, static_cast<int>(rows.size()));
}

float RowList::top_of(const Layout& layout, int index) const {
    float sum = 0;
    for (int i = 0; i < index && i < static_cast<int>(rows.size()); ++i) {
        sum += layout.height_of(rows[static_cast<std::size_t>(i)].kind);
    }
    return sum;
}

void RowList::follow_selection(const Layout& layout) {
    if (selected < 0 || selected >= static_cast<int>(rows.size())) {
        return;
    }
    const float top = top_of(layout, selected);
    const float bottom = top + layout.height_of(rows[static_cast<std::size_t>(selected)].kind);
    float upper = top;
    if (selected > 0 && rows[static_cast<std::size_t>(selected - 1)].kind == Row::Kind::Heading) {
        upper = top_of(layout, selected - 1);
    }
    if (upper < scroll) {
        scroll = upper;
    }
    // Comes last so that the selected row wins when it and its heading don't fit together. With a
    // list 200 high and scroll 50, a row ending at 320 moves the scroll to 120.
    if (bottom > scroll + layout.list.h) {
        scroll = bottom - layout.list.h;
    }
}

void RowList::clamp_scroll(const Layout& layout, bool tab_focus) {
    // Content shorter than the list would give a negative limit, so the limit stops at 0. While
    // the tab strip has the focus the page is shown from its top.
    const float most = std::max(content_height(layout) - layout.list.h, 0.0f);
    scroll = tab_focus ? 0.0f : std::clamp(scroll, 0.0f, most);
}

}  // namespace trov::settings
