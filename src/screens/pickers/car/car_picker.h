#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "screens/pickers/car/car_group_view.h"
#include "screens/pickers/car/car_groups.h"
#include "screens/pickers/car/car_strip.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/car/paint_column.h"
#include "screens/pickers/car/paint_info.h"
#include "screens/pickers/picker_car.h"

namespace trov {

class App;
class PickerArt;
struct FooterAction;
class Ui;

namespace data {
class CarDatabase;
}

/// The full-screen car chooser that the race-setup screens, the lobby, the new-livery screen and
/// the save editor embed. It shows a host's car list in two levels: a grid of groups (makers, or
/// arcade classes) and, inside a group, a strip of its cars with the current one turning in 3D
/// beside a list of its paints.
///
/// The host owns the picker and the list, keeps the list alive and unchanged while the picker
/// shows it, feeds its SDL events to `pointer`, calls `update` and `render` every frame, and after
/// `chosen` reads `car` and `paint`. The grouping and the allowed-cars switch survive from one
/// `open` to the next. Main thread only.
class CarPicker {
public:
    enum Result { choosing = 0, chosen = 1, cancelled = 2 };

    /// What a footer button does.
    enum Footer { confirm = 0, back = 1, toggle_filter = 2, toggle_grouping = 3, to_groups = 4 };

    /// The kinds of the pointer targets in `hits`.
    enum HitKind {
        group_cell = 0,
        grouping_tab = 1,
        filter_switch = 2,
        car_cell = 3,
        strip_arrow = 4,
        paint_slot = 5,
        back_button = 6,
        footer_button = 7,
    };

    using Note = std::function<std::string(int car, int paint)>;
    using Filter = std::function<bool(int car)>;

    using Group = CarGroup;

    CarPicker();
    ~CarPicker();
    CarPicker(const CarPicker&) = delete;
    CarPicker& operator=(const CarPicker&) = delete;

    /// Starts a choice on the list, on `current_car` and its paint `current_paint`.
    void open(App& app, PickerArt& art, const data::CarDatabase& database,
              const std::vector<PickerCar>& cars, int current_car, int current_paint,
              Note note = {}, Filter filter = {});
    /// Returns a `Result`.
    int update(App& app);
    void render(App& app, Ui& ui);
    /// Call when what the filter allows has changed.
    void regroup(App& app);
    /// The one place that lists a car's paints.
    std::vector<PaintInfo> paints(App& app, const PickerCar& car) const;

    /// Opens the car view there; the caller passes valid indexes.
    void enter_group(int group, int position);
    void set_pos(App& app, int position);
    void set_paint(App& app, int paint);
    /// Returns a `Result`.
    int footer_action(App& app, int action);
    /// Handles the queued pointer actions; returns a `Result`.
    int pointer_actions(App& app);

    int car() const { return car_; }
    int paint() const { return paint_; }

    const std::vector<Group>& groups() const { return groups_; }
    int group() const { return group_; }
    int pos() const { return pos_; }
    bool in_cars() const { return in_cars_; }
    bool from_groups() const { return from_groups_; }
    bool back_focus() const { return back_focus_; }
    bool by_class() const { return by_class_; }
    /// The grouping that the next `open` shows first.
    void set_by_class(bool on) { by_class_ = on; }
    /// Whether the next `open` lists only the cars the filter allows.
    void set_filter_on(bool on) { filter_on_ = on; }
    bool filter_on() const { return filter_on_; }
    /// The pointer targets of the last drawing.
    const HitList& hits() const { return hits_; }

    PointerInput pointer;

private:
    int car_count() const { return cars_ ? static_cast<int>(cars_->size()) : 0; }
    const PickerCar& current() const { return (*cars_)[static_cast<std::size_t>(car_)]; }
    const Group& current_group() const { return groups_[static_cast<std::size_t>(group_)]; }
    int group_size() const { return static_cast<int>(current_group().cars.size()); }
    bool has_groups() const { return !groups_.empty(); }

    // Groups.
    void build_groups(App& app);
    bool find_current();
    void switch_grouping(App& app);

    // Input.
    void open_grouping(App& app);
    void move_car(App& app, int step);
    void move_group(App& app, int step);
    void toggle_filter_on(App& app);
    int group_view_input(App& app);
    int car_view_input(App& app);
    void paint_input(App& app, int step);
    int back_out(App& app);

    // Pointer.
    void pointer_drag(App& app, const PointerInput::Action& action);
    void pointer_wheel(App& app, const PointerInput::Action& action);
    /// -1 while handling goes on, else the result that ends it.
    int pointer_hover(App& app, const PointerInput::Action& action);
    int pointer_tap(App& app, const PointerInput::Action& action);

    // Drawing: the group level is the group view's.
    void render_cars(App& app, Ui& ui);
    void render_under_strip(Ui& ui, int shown_paint);
    void render_car_footer(Ui& ui);

    const data::CarDatabase* db_ = nullptr;
    const std::vector<PickerCar>* cars_ = nullptr;
    Note note_;
    Filter filter_;
    std::vector<Group> groups_;
    bool by_class_ = false;
    bool filter_on_ = true;
    bool has_classes_ = false;
    bool in_cars_ = false;
    bool from_groups_ = false;
    bool back_focus_ = false;
    int group_ = 0;
    int pos_ = 0;
    int car_ = 0;
    int paint_ = 0;
    CarStrip strip_;
    PaintColumn paint_column_;
    int frames_ = 0;
    int drag_anchor_ = -1;
    float wheel_rest_ = 0;
    PickerArt* art_ = nullptr;
    CarTurntable turntable_;
    HitList hits_;
    CarGroupView group_view_;
};

}  // namespace trov
