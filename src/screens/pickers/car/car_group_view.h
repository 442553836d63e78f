#pragma once

#include <vector>

#include "screens/pickers/car/car_groups.h"

namespace trov {

class App;
struct HitList;
class PickerArt;
struct FooterAction;
struct PointerInput;
class Ui;

/// What the car picker's group level shows.
struct GroupViewFacts {
    const std::vector<CarGroup>& groups;
    int selected = 0;   ///< The chosen group.
    int car_count = 0;  ///< In the host's list; with none the empty screen shows.
    bool by_class = false;
    bool has_classes = false;  ///< Some car has an arcade class, so both groupings are offered.
    bool has_filter = false;   ///< The host allows only some cars.
    bool filter_on = false;    ///< And only those are listed.
};

/// The car picker's group level: the grid of its groups (makers, or arcade classes) scrolled to
/// the chosen one, the grouping tabs, the filter switch and the footer; or the empty screen when
/// the list holds no cars. It keeps the grid's scroll and adds its pointer targets to the
/// picker's. Owned by the picker; main thread only.
class CarGroupView {
public:
    /// `art` may be null only while the list holds no cars.
    void render(App& app, Ui& ui, const GroupViewFacts& facts, PickerArt* art,
                const PointerInput& pointer, HitList& hits);
    /// The grid starts again at its first row.
    void reset_scroll() { scroll_ = 0; }

private:
    void render_empty(Ui& ui, const PointerInput& pointer, HitList& hits) const;
    /// The footer's actions over the groups, as the picker's filter and groupings allow them.
    static std::vector<FooterAction> buttons(const GroupViewFacts& facts);
    /// Why there is no group to choose, and what would show some.
    static void render_no_groups(Ui& ui, const GroupViewFacts& facts);
    /// The visible rows of group cells, scrolled to the chosen one, with the chosen group's name.
    void render_grid(App& app, Ui& ui, const GroupViewFacts& facts, PickerArt& art, HitList& hits);
    static void render_tabs(Ui& ui, float y, const GroupViewFacts& facts,
                            const PointerInput& pointer, HitList& hits);
    static void render_cell(App& app, Ui& ui, const GroupViewFacts& facts, PickerArt& art,
                            HitList& hits, int index, float x, float y);

    int scroll_ = 0;
};

}  // namespace trov
