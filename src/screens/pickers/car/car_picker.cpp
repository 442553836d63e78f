/*
 * Runs the state and the pad input of the two-level car chooser. `open` takes the host's list and
 * finds a grouping to start in; `update` then handles pointer actions first and passes the pad to
 * the level that `in_cars_` selects. On the strip, `group_` and `pos_` must point at `car_` in
 * `groups_`, so whatever changes the grouping or the filter goes through `regroup`, which rebuilds
 * the groups and looks the car up again.
 */
#include "screens/pickers/car/car_picker.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "app/app.h"
#include "screens/pickers/picker_sound.h"

namespace trov {
namespace {

constexpr int kBigStep = 10;

}  // namespace

CarPicker::CarPicker() = default;
CarPicker::~CarPicker() = default;

void CarPicker::open(App& app, PickerArt& art, const data::CarDatabase& database,
                     const std::vector<PickerCar>& cars, int current_car, int current_paint,
                     Note note, Filter filter) {
    art_ = &art;
    db_ = &database;
    cars_ = &cars;
    note_ = std::move(note);
    filter_ = std::move(filter);
    // An empty list gives 0, which is then no valid index; hence the `car_count` test before
    // `current` is used below.
    car_ = std::clamp(current_car, 0, std::max(car_count() - 1, 0));
    from_groups_ = false;
    back_focus_ = false;
    pointer.actions.clear();
    pointer.gesture = {};
    drag_anchor_ = -1;
    wheel_rest_ = 0;
    has_classes_ =
        std::ranges::any_of(cars, [](const PickerCar& car) { return car.car_class > 0; });
    if (!has_classes_) {
        by_class_ = false;
    }
    open_grouping(app);
    // The drawing could only show a paint of the car's own list, so that is what a choice gives.
    paint_ = 0;
    if (car_count() > 0) {
        const auto list = static_cast<int>(paints(app, current()).size());
        paint_ = std::clamp(current_paint, 0, std::max(list - 1, 0));
    }
    paint_column_.jump_to(paint_);
    frames_ = 0;
}

// Tries to start on the current car's strip. `regroup` clears `in_cars_` when the grouping lacks
// the car, so the flag is set before each of the two tries and read after it. If both fail, the
// wanted grouping comes back at the group level, unless it has no groups.
void CarPicker::open_grouping(App& app) {
    in_cars_ = true;
    regroup(app);
    if (in_cars_ || !has_classes_) {
        return;
    }
    by_class_ = !by_class_;
    in_cars_ = true;
    regroup(app);
    if (in_cars_) {
        return;
    }
    by_class_ = !by_class_;
    regroup(app);
    if (!has_groups()) {
        by_class_ = !by_class_;
        regroup(app);
    }
}

void CarPicker::build_groups(App& app) {
    const std::function<bool(int)> eligible = [this](int car) {
        return !filter_ || !filter_on_ || filter_(car);
    };
    groups_ =
        cars_ ? build_car_groups(app, art_, *cars_, by_class_, eligible) : std::vector<Group>{};
}

bool CarPicker::find_current() {
    const std::optional<GroupPlace> place = find_car(groups_, car_);
    if (place) {
        group_ = place->group;
        pos_ = place->pos;
    }
    return place.has_value();
}

void CarPicker::regroup(App& app) {
    build_groups(app);
    // When the groups no longer hold the car, the grid shows instead, with `group_` kept inside
    // the new list: 5 among three groups becomes 2. `car_` stays, so a later regroup can find it
    // again.
    if (!find_current()) {
        in_cars_ = false;
        const int last = static_cast<int>(groups_.size()) - 1;
        group_ = last < 1 ? 0 : std::clamp(group_, 0, last);
        pos_ = 0;
    }
    group_view_.reset_scroll();
    drag_anchor_ = -1;
    if (!has_groups()) {
        in_cars_ = false;
        return;
    }
    if (in_cars_) {
        strip_.jump_to(has_groups() ? group_size() : 0, pos_);
    }
}

void CarPicker::enter_group(int group, int position) {
    group_ = group;
    pos_ = position;
    in_cars_ = true;
    car_ = current_group().cars[static_cast<std::size_t>(position)];
    paint_ = 0;
    strip_.jump_to(has_groups() ? group_size() : 0, pos_);
    paint_column_.jump_to(0);
    frames_ = 0;
}

void CarPicker::set_pos(App& app, int position) {
    // Stops at the ends instead of wrapping: in a group of 14, a step of 10 from place 8 asks for
    // 18 and gets 13. If the place does not change, the paint is kept.
    position = std::clamp(position, 0, std::max(group_size() - 1, 0));
    if (position == pos_) {
        picker_sound(app, "disable");
        return;
    }
    pos_ = position;
    car_ = current_group().cars[static_cast<std::size_t>(pos_)];
    paint_ = 0;
    frames_ = 0;
    picker_sound(app, "cursor");
}

void CarPicker::set_paint(App& app, int paint) {
    const PickerCar& car = current();
    const int highest = car.garage_index < 0 ? static_cast<int>(paints(app, car).size()) - 1 : 0;
    paint = std::clamp(paint, 0, std::max(highest, 0));
    if (paint == paint_) {
        picker_sound(app, "disable");
        return;
    }
    paint_ = paint;
    picker_sound(app, "cursor");
}

void CarPicker::switch_grouping(App& app) {
    by_class_ = !by_class_;
    picker_sound(app, "cursor");
    in_cars_ = false;
    // Counts only if the new grouping lacks the current car; otherwise `regroup` moves to that
    // car's group.
    group_ = 0;
    regroup(app);
    in_cars_ = false;
}

void CarPicker::toggle_filter_on(App& app) {
    filter_on_ = !filter_on_;
    picker_sound(app, "ok");
    regroup(app);
}

int CarPicker::footer_action(App& app, int action) {
    switch (action) {
    case confirm:
        if (in_cars_) {
            picker_sound(app, "ok");
            return chosen;
        }
        if (has_groups()) {
            picker_sound(app, "ok");
            const std::vector<int>& cars = current_group().cars;
            // A group that holds the current car opens on it with its paint kept; another opens on
            // its first car. With cars {3, 8, 12}, car 8 gives place 1, while car 5 gives place 0,
            // car 3 and paint 0.
            const auto found = std::ranges::find(cars, car_);
            pos_ = found == cars.end() ? 0 : static_cast<int>(found - cars.begin());
            if (cars[static_cast<std::size_t>(pos_)] != car_) {
                paint_ = 0;
            }
            in_cars_ = true;
            car_ = cars[static_cast<std::size_t>(pos_)];
            frames_ = 0;
            strip_.jump_to(has_groups() ? group_size() : 0, pos_);
            paint_column_.jump_to(paint_);
            from_groups_ = true;
        }
        return choosing;
    case back:
        return back_out(app);
    case toggle_filter:
        if (filter_) {
            toggle_filter_on(app);
        }
        return choosing;
    case toggle_grouping:
        if (has_classes_) {
            switch_grouping(app);
        }
        return choosing;
    case to_groups:
        picker_sound(app, "ok");
        back_focus_ = false;
        in_cars_ = false;
        return choosing;
    default:
        return choosing;
    }
}

int CarPicker::back_out(App& app) {
    picker_sound(app, "cancel");
    // Only a strip entered from the grid leads back to it; one that `open` went straight into ends
    // the picker.
    if (in_cars_ && has_groups() && from_groups_) {
        in_cars_ = false;
        return choosing;
    }
    return cancelled;
}

void CarPicker::move_car(App& app, int step) {
    back_focus_ = false;
    set_pos(app, pos_ + step);
}

void CarPicker::move_group(App& app, int step) {
    // Needs at least one group, or the clamp's upper bound would be -1. Stepping by 4 from index 9
    // of 11 groups asks for 13 and stops at 10.
    const int last = static_cast<int>(groups_.size()) - 1;
    const int target = std::clamp(group_ + step, 0, last);
    if (target == group_) {
        picker_sound(app, "disable");
        return;
    }
    group_ = target;
    picker_sound(app, "cursor");
}

int CarPicker::update(App& app) {
    ++frames_;
    if (const int result = pointer_actions(app); result != choosing) {
        return result;
    }
    // Comes before the level is tested, since regrouping can drop the picker from the strip to the
    // grid.
    if (filter_ && app.menu_input.was_pressed(PadButton::Square)) {
        toggle_filter_on(app);
    }
    if (in_cars_ && has_groups()) {
        return car_view_input(app);
    }
    return group_view_input(app);
}

int CarPicker::group_view_input(App& app) {
    const MenuInput& input = app.menu_input;
    if (has_classes_ && (input.was_pressed(PadButton::L1) || input.was_pressed(PadButton::R1))) {
        switch_grouping(app);
    }
    if (has_groups()) {
        // The row steps of 3 and 4 must match the column counts of the group view's class and
        // maker grids.
        const int step = input.horizontal() + input.vertical() * (by_class_ ? 3 : 4);
        if (step != 0) {
            move_group(app, step);
        }
        if (input.was_pressed(PadButton::Cross)) {
            footer_action(app, confirm);
            return choosing;
        }
    }
    if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
        picker_sound(app, "cancel");
        return cancelled;
    }
    return choosing;
}

int CarPicker::car_view_input(App& app) {
    const MenuInput& input = app.menu_input;
    int step = input.horizontal();
    if (input.was_pressed(PadButton::R1)) {
        step = kBigStep;
    } else if (input.was_pressed(PadButton::L1)) {
        step = -kBigStep;
    }
    if (step != 0) {
        move_car(app, step);
    }
    paint_input(app, input.vertical());
    if (input.was_pressed(PadButton::Cross)) {
        // Read after the moves above, which can change the focus in the same frame.
        return footer_action(app, back_focus_ ? to_groups : confirm);
    }
    if (input.was_pressed(PadButton::Triangle)) {
        picker_sound(app, "cancel");
        if (from_groups_) {
            in_cars_ = false;
            return choosing;
        }
        return cancelled;
    }
    if (input.was_pressed(PadButton::Circle)) {
        // Unlike Triangle, Circle goes to the grid even when the strip was opened directly.
        return footer_action(app, from_groups_ ? back : to_groups);
    }
    return choosing;
}

// The back button acts as a stop above the first paint. From paint 0, a step of -1 moves the focus
// to it, another -1 is refused, and +1 returns to the list with the paint still 0.
void CarPicker::paint_input(App& app, int step) {
    if (step == 0) {
        return;
    }
    if (back_focus_) {
        if (step < 0) {
            picker_sound(app, "disable");
        } else {
            back_focus_ = false;
            picker_sound(app, "cursor");
        }
        return;
    }
    if (step > 0 || paint_ > 0) {
        set_paint(app, paint_ + step);
        return;
    }
    back_focus_ = true;
    picker_sound(app, "cursor");
}

}  // namespace trov
