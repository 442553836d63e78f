#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/quick_race/pages/page_command.h"
#include "screens/quick_race/panels/pointer_pick.h"

namespace trov {

class App;
class Catalogue;
class CustomRaces;
class Ui;
struct CustomSummary;
struct QuickEvent;

/// One row of the event list: a heading, a custom race or an event.
struct ListRow {
    std::int64_t group = -1;  ///< -1 the custom races, else the category
    int event = -1;           ///< into the catalogue's events
    int custom = -1;          ///< 0 the current custom race, n the n-th saved one
    bool heading() const { return event < 0 && custom < 0; }
};

/// The first page of the quick race: a heading for each group, then its custom races or events.
/// It owns the rows, the cursor, which never rests on a heading, and the scroll. Main thread only.
class EventListPage {
public:
    static constexpr int kShown = 19;

    /// The custom races first when they are offered, then the catalogue's categories.
    void build(const Catalogue& catalogue, bool custom_races, std::size_t saved);
    /// The first selectable row, then the last event whose id or code is `id`; -1 without rows.
    void select_event(const Catalogue& catalogue, const std::string& id);
    /// The last of the current custom race's row and the row of the saved race in `section`.
    void select_custom(const std::vector<CustomSummary>& saved, const std::string& section);
    /// The row of the saved race of that display name, when one is listed.
    void select_saved_named(const std::vector<CustomSummary>& saved, const std::string& name);
    /// The cursor is the tenth row shown once it passes the ninth, never past the last page.
    void scroll_to_cursor();

    const std::vector<ListRow>& rows() const { return rows_; }
    int cursor() const { return cursor_; }
    /// Null when the cursor is on no row.
    const ListRow* selected() const;
    /// Null when the selected row is no event.
    const QuickEvent* selected_event(const Catalogue& catalogue) const;

    /// The pad: `back` for Triangle, `choose` for Cross. Without `usable` only Triangle acts.
    PageCommand input(App& app, bool usable);
    void pointer_scroll(const PointerInput::Action& action);
    PointerPick pointer_pick(const HitList::Hit& hit, const PointerInput::Action& action);
    /// The header, the rows, the scroll bar and the footer; the panel is the caller's.
    void render(Ui& ui, const Catalogue& catalogue, const CustomRaces& races, HitList& hits,
                const PointerInput& pointer) const;

private:
    void step_rows(int d);
    void step_group(int o);
    int most_scroll() const;

    std::vector<ListRow> rows_;
    int cursor_ = 0;
    int scroll_ = 0;
    bool dragging_ = false;
    int drag_start_ = 0;
};

}  // namespace trov
