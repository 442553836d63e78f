// The car picker under a mouse or a finger: taps on what the last drawing registered, drags along
// the car strip and wheel steps.

#include <algorithm>
#include <cmath>
#include <utility>

#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_sound.h"

namespace trov {
namespace {

using Kind = PointerInput::Action::Kind;

// Has to equal the step between cells in the car strip, or the cars would not keep pace with the
// finger.
constexpr float kCellStep = 55;
// Tells pointer_actions to carry on with the next action; any other result ends the round.
constexpr int kGoOn = -1;

// Reaches one unit beyond the strip's dark band, which is drawn from 267 to 304.
bool in_strip_band(float y) {
    return y >= 266 && y <= 305;
}

bool over_paints(float x, float y) {
    return x < 64 && y > 60 && y < 220;
}

}  // namespace

// Empties the queue before handling it, so no action is handled twice. The first result other than
// kGoOn drops the actions after it, whose targets may belong to a view that has just been left.
int CarPicker::pointer_actions(App& app) {
    const std::vector<PointerInput::Action> actions = std::exchange(pointer.actions, {});
    for (const PointerInput::Action& action : actions) {
        int result = kGoOn;
        switch (action.kind) {
        case Kind::drag:
        case Kind::drag_end:
            pointer_drag(app, action);
            break;
        case Kind::scroll:
            pointer_wheel(app, action);
            break;
        case Kind::back:
            result = back_out(app);
            break;
        case Kind::hover:
            result = pointer_hover(app, action);
            break;
        case Kind::tap:
            result = pointer_tap(app, action);
            break;
        }
        if (result != kGoOn) {
            pointer.gesture = {};
            return result;
        }
    }
    return choosing;
}

// Where the drag began decides, so it goes on steering the strip after the finger has left the
// band.
void CarPicker::pointer_drag(App& app, const PointerInput::Action& action) {
    if (!in_cars_ || !has_groups() || !in_strip_band(action.start_y)) {
        return;
    }
    // -1 means no drag is under way. Each event is reckoned from the position at the start, so
    // rounding does not add up.
    if (drag_anchor_ == -1) {
        drag_anchor_ = pos_;
    }
    // Dragging left brings later cars: 120 to the left from position 5 rounds to -2 steps and
    // gives 7.
    const int moved = static_cast<int>(std::lround((action.x - action.start_x) / kCellStep));
    const int target = std::clamp(drag_anchor_ - moved, 0, std::max(group_size() - 1, 0));
    if (target != pos_) {
        set_pos(app, target);
    }
    if (action.kind == Kind::drag_end) {
        drag_anchor_ = -1;
    }
}

void CarPicker::pointer_wheel(App& app, const PointerInput::Action& action) {
    // Fractions of a step are carried over: three events of 0.4 make 1.2, which moves one step and
    // keeps 0.2. Truncating towards zero treats both directions alike.
    const float amount = action.amount + wheel_rest_;
    const auto whole = static_cast<int>(std::trunc(amount));
    wheel_rest_ = amount - static_cast<float>(whole);
    if (whole == 0 || !has_groups()) {
        return;
    }
    if (in_cars_) {
        if (over_paints(action.x, action.y)) {
            set_paint(app, paint_ - whole);
        } else {
            set_pos(app, pos_ - whole);
        }
        return;
    }
    const int last = static_cast<int>(groups_.size()) - 1;
    // One step moves a whole row, so 3 and 4 are the column counts of the class and maker grids.
    const int target = std::clamp(group_ - whole * (by_class_ ? 3 : 4), 0, last);
    if (target != group_) {
        group_ = target;
        picker_sound(app, "cursor");
    }
}

int CarPicker::pointer_hover(App& app, const PointerInput::Action& action) {
    const HitList::Hit* hit = hits_.at(action.x, action.y);
    // The sound plays only when the selection changes, not on each movement within a cell.
    if (hit && hit->id == group_cell && !in_cars_ && hit->value != group_) {
        group_ = hit->value;
        picker_sound(app, "cursor");
    }
    return kGoOn;
}

// Reads the areas registered by the last drawing, and checks the view again before acting on those
// that belong to one level.
int CarPicker::pointer_tap(App& app, const PointerInput::Action& action) {
    const HitList::Hit* hit = hits_.at(action.x, action.y);
    if (!hit) {
        return kGoOn;
    }
    const bool car_view = in_cars_ && has_groups();
    switch (hit->id) {
    case group_cell:
        if (car_view) {
            return kGoOn;
        }
        // A mouse click opens a group at once; a finger first selects it and opens it with a
        // second tap.
        if (!action.touch || hit->value == group_) {
            group_ = hit->value;
            footer_action(app, confirm);
            return choosing;
        }
        group_ = hit->value;
        picker_sound(app, "cursor");
        return kGoOn;
    case grouping_tab:
        if ((hit->value == 1) != by_class_ && has_classes_) {
            switch_grouping(app);
        }
        return choosing;
    case filter_switch:
        if (filter_) {
            toggle_filter_on(app);
        }
        return choosing;
    case car_cell:
        if (!car_view) {
            return kGoOn;
        }
        // Tapping the car already in the middle of attention chooses it; tapping another only
        // moves to it.
        if (hit->value == pos_) {
            return footer_action(app, confirm);
        }
        set_pos(app, hit->value);
        return kGoOn;
    case strip_arrow:
        if (car_view) {
            set_pos(app, pos_ + hit->value);
        }
        return kGoOn;
    case paint_slot:
        if (car_view) {
            back_focus_ = false;
            set_paint(app, hit->value);
        }
        return kGoOn;
    case back_button:
        picker_sound(app, "ok");
        back_focus_ = false;
        in_cars_ = false;
        return choosing;
    case footer_button:
        return footer_action(app, hit->value);
    default:
        return kGoOn;
    }
}

}  // namespace trov
