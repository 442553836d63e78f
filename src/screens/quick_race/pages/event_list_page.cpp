/*
 * Flattens the custom races and the catalogue's categories into one list of rows, and moves a
 * cursor and a scroll offset over it. Building replaces the rows but leaves cursor and scroll
 * alone, so a selection should follow each build. Pad movement skips headings and pulls the scroll
 * after the cursor, while dragging and the wheel move only the scroll. Drawing registers a hit
 * area for each visible selectable row, carrying its index in the whole list.
 */
#include "screens/quick_race/pages/event_list_page.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "pad/pad_state.h"
#include "screens/pickers/picker_sound.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/catalogue/custom_races.h"

namespace trov {
namespace {

using Kind = PointerInput::Action::Kind;

// Number of rows kept above the cursor once the list starts to scroll.
constexpr int kScrollLead = 9;
// Drags that start, or wheel turns that happen, at or beyond this x do not scroll the list.
constexpr float kRight = 318;
constexpr float kRowHeight = 16;
constexpr Color kSelectionBar = colors::kHover;

int rounded(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

void EventListPage::build(const Catalogue& catalogue, bool custom_races, std::size_t saved) {
    rows_.clear();
    if (custom_races) {
        // The heading has neither an event nor a custom number, which is what marks it as one.
        // Number 0 is the current race and saved races count from 1, so two saved races give a
        // heading followed by 0, 1 and 2.
        rows_.push_back({-1, -1, -1});
        rows_.push_back({-1, -1, 0});
        for (std::size_t i = 0; i < saved; ++i) {
            rows_.push_back({-1, -1, static_cast<int>(i) + 1});
        }
    }
    for (std::size_t c = 0; c < catalogue.categories.size(); ++c) {
        const auto group = static_cast<std::int64_t>(c);
        // A category gets its heading even when it has no events. Its index serves as the group
        // number, which lets a step between groups be plain addition.
        rows_.push_back({group, -1, -1});
        for (const int event : catalogue.categories[c].events) {
            rows_.push_back({group, event, -1});
        }
    }
}

void EventListPage::select_event(const Catalogue& catalogue, const std::string& id) {
    // The first selectable row is the fallback for an id that matches nothing. The cursor stays at
    // -1 if there is no such row.
    cursor_ = -1;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (!rows_[r].heading()) {
            cursor_ = static_cast<int>(r);
            break;
        }
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const int event = rows_[r].event;
        if (event < 0) {
            continue;
        }
        const QuickEvent& each = catalogue.events[static_cast<std::size_t>(event)];
        // The search goes on after a match, so a later row with the same id or code wins. The
        // scroll is not adjusted here.
        if (each.id == id || each.code == id) {
            cursor_ = static_cast<int>(r);
        }
    }
}

void EventListPage::select_custom(const std::vector<CustomSummary>& saved,
                                  const std::string& section) {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const int custom = rows_[r].custom;
        // The row of the current race always matches, and saved races come after it, so a matching
        // section overrides it. Saved numbers start at 1, hence the subtraction; the summaries
        // must be the same list, in the same order, that the rows were built for.
        if (custom == 0 ||
            (custom > 0 && saved[static_cast<std::size_t>(custom - 1)].section == section)) {
            cursor_ = static_cast<int>(r);
        }
    }
    scroll_to_cursor();
}

void EventListPage::select_saved_named(const std::vector<CustomSummary>& saved,
                                       const std::string& name) {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const int custom = rows_[r].custom;
        // Without a match the cursor stays where it was, and among equal names the last one wins.
        if (custom > 0 && saved[static_cast<std::size_t>(custom - 1)].name == name) {
            cursor_ = static_cast<int>(r);
        }
    }
}

void EventListPage::scroll_to_cursor() {
    // With 40 rows the largest scroll is 40 - 19 = 21: cursor 5 gives 0, cursor 12 gives 3 and
    // cursor 35 gives 21 instead of 26.
    scroll_ = cursor_ < kScrollLead ? 0 : std::min(cursor_ - kScrollLead, most_scroll());
}

int EventListPage::most_scroll() const {
    // A list shorter than the page gives 0, which also keeps the bounds of the clamps in order.
    return std::max(static_cast<int>(rows_.size()) - kShown, 0);
}

const ListRow* EventListPage::selected() const {
    if (cursor_ < 0 || cursor_ >= static_cast<int>(rows_.size())) {
        return nullptr;
    }
    return &rows_[static_cast<std::size_t>(cursor_)];
}

const QuickEvent* EventListPage::selected_event(const Catalogue& catalogue) const {
    const ListRow* row = selected();
    if (row == nullptr || row->event < 0) {
        return nullptr;
    }
    return &catalogue.events[static_cast<std::size_t>(row->event)];
}

PageCommand EventListPage::input(App& app, bool usable) {
    const MenuInput& input = app.menu_input;
    // Triangle is tested before the usability check, so the page can be left even when nothing can
    // be chosen.
    if (input.was_pressed(PadButton::Triangle)) {
        return {.kind = PageCommand::back};
    }
    // This check also protects the group step, which uses the cursor as an index.
    if (!usable || cursor_ < 0) {
        return {};
    }
    const int before = cursor_;
    step_rows(input.vertical());
    // The shoulder buttons override the horizontal direction when both arrive at once.
    int o = input.horizontal();
    if (input.was_pressed(PadButton::R1)) {
        o = 1;
    } else if (input.was_pressed(PadButton::L1)) {
        o = -1;
    }
    step_group(o);
    // Sound and scroll depend on a real change, so a push against either end of the list is silent
    // and does not undo a pointer scroll.
    if (cursor_ != before) {
        scroll_to_cursor();
        picker_sound(app, "cursor");
    }
    if (input.was_pressed(PadButton::Cross)) {
        return {.kind = PageCommand::choose};
    }
    return {};
}

void EventListPage::step_rows(int d) {
    const int n = static_cast<int>(rows_.size());
    // A step of zero would keep the loop below on the same row forever if that row were a heading.
    if (d == 0) {
        return;
    }
    // Headings are stepped over. When no selectable row remains in that direction the cursor stays
    // put, with no wrap to the other end.
    for (int r = cursor_ + d; r >= 0 && r < n; r += d) {
        if (!rows_[static_cast<std::size_t>(r)].heading()) {
            cursor_ = r;
            return;
        }
    }
}

void EventListPage::step_group(int o) {
    if (o == 0) {
        return;
    }
    // The custom races are group -1, so one step right from them leads to category 0. The cursor
    // lands on the group's first selectable row, and stays where it is if the group has none.
    const std::int64_t group = rows_[static_cast<std::size_t>(cursor_)].group + o;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (!rows_[r].heading() && rows_[r].group == group) {
            cursor_ = static_cast<int>(r);
            return;
        }
    }
}

void EventListPage::pointer_scroll(const PointerInput::Action& action) {
    if (action.kind == Kind::drag_end) {
        dragging_ = false;
    } else if (action.kind == Kind::drag && action.start_x < kRight) {
        if (!dragging_) {
            dragging_ = true;
            // The scroll at the start of the drag is remembered and each later position is
            // measured from it, so rounding errors do not add up.
            drag_start_ = scroll_;
        }
        // Dragging up by 32 units gives -2 rows, which raises the scroll by 2, so the content
        // follows the pointer.
        scroll_ = std::clamp(drag_start_ - rounded((action.y - action.start_y) / kRowHeight), 0,
                             most_scroll());
    } else if (action.kind == Kind::scroll && action.x < kRight) {
        scroll_ = std::clamp(scroll_ - rounded(3 * action.amount), 0, most_scroll());
    }
}

PointerPick EventListPage::pointer_pick(const HitList::Hit& hit,
                                        const PointerInput::Action& action) {
    return pick_row(cursor_, hit, action);
}

void EventListPage::render(Ui& ui, const Catalogue& catalogue, const CustomRaces& races,
                           HitList& hits, const PointerInput& pointer) const {
    ui.header("QUICK RACE",
              catalogue.vexlin
                  ? "Any event, any car - practice: nothing goes into the game's save"
                  : "Any event, any car - practice: nothing goes into the VI Vedu save");
    for (int i = 0; i < kShown; ++i) {
        const int r = scroll_ + i;
        if (r >= static_cast<int>(rows_.size())) {
            break;
        }
        const ListRow& row = rows_[static_cast<std::size_t>(r)];
        // Nineteen rows of 16 units fill the 304 units from 26 to 330, the same span as the scroll
        // bar.
        const float y = 26 + kRowHeight * static_cast<float>(i);
        if (row.heading()) {
            ui.text(12, y + 4,
                    row.group < 0 ? std::string("Custom Races")
                                  : catalogue.categories[static_cast<std::size_t>(row.group)].name,
                    colors::kAccent);
            continue;
        }
        const bool selected = r == cursor_;
        if (selected) {
            ui.fill_round(8, y, 310, 15, 3, kSelectionBar);
        }
        // The hit area is one unit taller than the bar, so neighbouring rows leave no gap between
        // them. Headings have already been passed over and get no hit area.
        hits.add({8, y, 310, 16}, PointerPick::row_hit, r);
        std::string text;
        if (row.custom == 0) {
            text = "New custom race";
        } else if (row.custom > 0) {
            text = races.saved_race(row.custom).name;
        } else {
            text = catalogue.events[static_cast<std::size_t>(row.event)].name;
        }
        ui.text(24, y + 4, Ui::clip(text, 288), selected ? colors::kAccent : colors::kText);
    }
    ui.scrollbar({8, 26, 312, 304}, kRowHeight * static_cast<float>(rows_.size()),
                 kRowHeight * static_cast<float>(scroll_));
    footer_actions(ui, "{Up/Down}: event   {L1}/{R1} or {Left/Right}: category",
                   {{"{Cross}: choose", 0}, {"{Triangle}: back", 1}}, hits, PointerPick::footer_hit,
                   pointer);
}

}  // namespace trov
