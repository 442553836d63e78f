/*
 * Holds the course chooser's state and turns pad and pointer input into a selection or a final
 * result. Opening resets everything, then each update handles the queued pointer actions before
 * the pad. Taps, drags, scrolling and buttons all change the course through select, which restarts
 * the counters that the drawing code uses for its fade and pulse. Taps are looked up among the
 * targets registered by the last drawing.
 */
#include "screens/pickers/course/course_picker.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "core/text/strings.h"
#include "screens/pickers/picker_sound.h"

namespace trov {
namespace {

constexpr float kCellStep = 59;
constexpr float kScreenMiddle = 320;
constexpr float kStripRoom = 600;
constexpr int kBigStep = 10;
constexpr double kMetresPerMile = 1609.344;

using Kind = PointerInput::Action::Kind;

}  // namespace

// 4000 metres give "Length 4.000 km  (2.485 miles)". With no length, an id starting with "r_" is
// reported as a reverse layout and others get a single space.
std::string course_length_line(const std::string& id, unsigned metres) {
    if (metres > 0) {
        return strprintf("Length %.3f km  (%.3f miles)", metres / 1000.0, metres / kMetresPerMile);
    }
    return id.starts_with("r_") ? "Reverse layout" : " ";
}

// The last cell has no gap after it, hence the 4 taken off. Ten courses are 586 wide and start at
// 27, centred. Twenty are 1176 wide: course 10 puts the start at -297.5, while the first and last
// are held at 20 and -556, so the ends of the strip meet the edges of its 600 units.
float CoursePicker::strip_target() const {
    const float width = kCellStep * static_cast<float>(count()) - 4;
    if (width <= kStripRoom) {
        return kScreenMiddle - width / 2;
    }
    const float centred = kScreenMiddle - (kCellStep * static_cast<float>(index) + 27.5f);
    return std::clamp(centred, 620 - width, 20.0f);
}

void CoursePicker::open(const std::vector<LobbyCourse>& list, int current, LengthOf length_of) {
    courses_ = &list;
    length_ = std::move(length_of);
    // An empty list gives index 0, which is then no valid course; the other methods test count()
    // before using it.
    index = std::clamp(current, 0, std::max(count() - 1, 0));
    previous_ = -1;
    // The strip starts at its target and the fade counter past its end, so the picker opens
    // without any movement. The target depends on the list and index set above.
    strip_x_ = strip_target();
    frames_ = 0;
    fade_ = 100;
    drag_anchor_ = -1;
    wheel_rest_ = 0;
    pointer.actions.clear();
    pointer.gesture = {};
}

// Out-of-range requests are clamped, so ten steps back from course 3 select course 0. A request
// that ends on the current course only plays the "disable" sound and leaves the fade alone.
void CoursePicker::select(App& app, int course) {
    if (count() > 0) {
        course = std::clamp(course, 0, count() - 1);
    }
    if (course == index) {
        picker_sound(app, "disable");
        return;
    }
    previous_ = index;
    index = course;
    frames_ = 0;
    fade_ = 0;
    picker_sound(app, "cursor");
}

int CoursePicker::update(App& app) {
    ++frames_;
    ++fade_;
    // A pointer action that ends the picker wins over pad input of the same frame.
    if (const int ended = take_pointer(app); ended >= 0) {
        return ended;
    }
    const MenuInput& input = app.menu_input;
    int step = input.horizontal();
    if (input.was_pressed(PadButton::R1)) {
        step = kBigStep;
    } else if (input.was_pressed(PadButton::L1)) {
        step = -kBigStep;
    }
    if (step != 0 && count() > 0) {
        select(app, index + step);
    }
    if (input.was_pressed(PadButton::Cross) && count() > 0) {
        picker_sound(app, "ok");
        return chosen;
    }
    if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
        picker_sound(app, "cancel");
        return cancelled;
    }
    return choosing;
}

int CoursePicker::take_pointer(App& app) {
    // The queue is emptied before the actions run, so whatever follows a final action is discarded
    // and can't act in a later frame.
    const std::vector<PointerInput::Action> actions = std::exchange(pointer.actions, {});
    for (const PointerInput::Action& action : actions) {
        int ended = -1;
        switch (action.kind) {
        case Kind::tap:
            ended = tap(app, action);
            break;
        case Kind::drag:
        case Kind::drag_end:
            drag(app, action);
            break;
        case Kind::scroll:
            scroll(app, action.amount);
            break;
        case Kind::back:
            picker_sound(app, "cancel");
            ended = cancelled;
            break;
        case Kind::hover:
            break;
        }
        if (ended >= 0) {
            return ended;
        }
    }
    return -1;
}

int CoursePicker::tap(App& app, const PointerInput::Action& action) {
    const HitList::Hit* hit = hits_.at(action.x, action.y);
    if (!hit) {
        return -1;
    }
    switch (hit->id) {
    case footer_button:
        if (hit->value == back_action) {
            picker_sound(app, "cancel");
            return cancelled;
        }
        picker_sound(app, "ok");
        return count() > 0 ? chosen : -1;
    case strip_arrow:
        select(app, index + hit->value);
        return -1;
    case course_cell:
        // Tapping the current course confirms it; tapping another only moves to it, so choosing
        // that one takes a second tap.
        if (hit->value == index && count() > 0) {
            picker_sound(app, "ok");
            return chosen;
        }
        select(app, hit->value);
        return -1;
    default:
        return -1;
    }
}

void CoursePicker::drag(App& app, const PointerInput::Action& action) {
    // The course at the start of the drag is kept, and each action is measured from there, not
    // from the previous one. Moving 118 units left is -2 cells and selects two courses further on;
    // moving back returns to the first.
    if (drag_anchor_ == -1) {
        drag_anchor_ = index;
    }
    const int moved = static_cast<int>(std::lround((action.x - action.start_x) / kCellStep));
    const int target = std::clamp(drag_anchor_ - moved, 0, std::max(count() - 1, 0));
    if (target != index) {
        select(app, target);
    }
    if (action.kind == Kind::drag_end) {
        drag_anchor_ = -1;
    }
}

// Whole steps move the selection, toward earlier courses when positive, and the fraction is
// carried over: three scrolls of 0.4 add up to 1.2, which moves one course and leaves 0.2.
void CoursePicker::scroll(App& app, float steps) {
    const float amount = steps + wheel_rest_;
    const auto whole = static_cast<int>(std::trunc(amount));
    wheel_rest_ = amount - static_cast<float>(whole);
    if (whole != 0) {
        select(app, index - whole);
    }
}

}  // namespace trov
