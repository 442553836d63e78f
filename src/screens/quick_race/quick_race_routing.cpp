/*
 * Routes events, touch and pointer input to the page of the quick race screen that is open.
 * Pointer events are first handed to a pointer object, and this screen's collected actions are
 * worked through in page_input, ahead of the page's own input. Page and pointer input meet in
 * carry_out, which applies what a page returns. The two picker pages use their own pointers and
 * hit lists, and pass their choice back when they close.
 */
#include "app/app.h"
#include "screens/pickers/picker_sound.h"
#include "screens/quick_race/quick_race_screen.h"

namespace trov {
namespace {

using Kind = PointerInput::Action::Kind;

}  // namespace

void QuickRaceScreen::on_event(App& app, const SDL_Event& event) {
    // Naming can be active over a page, so it is asked first and keeps its events from reaching
    // the pointer beneath.
    if (custom_.naming()) {
        carry_out(app, custom_.naming_event(app, event));
    } else if (page_ == course_page) {
        course_picker_.pointer.event(event);
    } else if (page_ == car_page) {
        car_picker_.pointer.event(event);
    } else {
        pointer_.event(event);
    }
}

TouchLayout QuickRaceScreen::touch_layout() const {
    if (custom_.naming() && custom_.keyboard_open()) {
        return TouchLayout::none;
    }
    return page_ == car_page || page_ == course_page ? TouchLayout::menu : TouchLayout::none;
}

bool QuickRaceScreen::clickable(float x, float y) const {
    if (custom_.naming()) {
        return custom_.keyboard_open() && custom_.keyboard_clickable(x, y);
    }
    if (page_ == car_page) {
        return car_picker_.hits().at(x, y) != nullptr;
    }
    if (page_ == course_page) {
        return course_picker_.hits().at(x, y) != nullptr;
    }
    return hits_.at(x, y) != nullptr;
}

void QuickRaceScreen::page_input(App& app) {
    const QuickEvent* event = selected_event();
    switch (page_) {
    case setup_page:
        pointer_actions(app);
        // A pointer action may just have changed the page or started naming. Both are checked
        // again, or the same frame's input would also reach a page that is no longer in charge.
        if (page_ == setup_page && !custom_.naming()) {
            carry_out(app, setup_.input(app, event));
        }
        break;
    case car_page:
        car_picker_input(app);
        break;
    case course_page:
        course_picker_input(app);
        break;
    case custom_page:
        custom_.refresh_grid_order(app);
        pointer_actions(app);
        if (page_ == custom_page && !custom_.naming()) {
            carry_out(app, custom_.input(app));
        }
        break;
    default:
        pointer_actions(app);
        if (page_ == list_page && !custom_.naming()) {
            carry_out(app, list_.input(app, error_.empty()));
        }
        break;
    }
}

void QuickRaceScreen::pointer_actions(App& app) {
    // Emptying the queue before the loop means an action is handled at most once: those left over
    // when the loop stops early are dropped, not replayed on the next page.
    const std::vector<PointerInput::Action> actions = std::exchange(pointer_.actions, {});
    const int page = page_;
    for (const PointerInput::Action& action : actions) {
        // The remaining actions were aimed at the layout that was showing when they were
        // collected, so they end with it.
        if (page_ != page || custom_.naming()) {
            break;
        }
        if (action.kind == Kind::back) {
            go_back(app);
        } else if (action.kind == Kind::drag || action.kind == Kind::drag_end ||
                   action.kind == Kind::scroll) {
            // While an error is shown, going back, scrolling and taps still get through, and
            // pointer_hit then limits the taps to the footer.
            pointer_scroll(action);
        } else if (error_.empty() || action.kind == Kind::tap) {
            pointer_hit(app, action);
        }
    }
}

void QuickRaceScreen::pointer_scroll(const PointerInput::Action& action) {
    if (page_ == list_page) {
        list_.pointer_scroll(action);
    } else if (page_ == custom_page) {
        custom_.pointer_scroll(action);
    }
}

void QuickRaceScreen::pointer_hit(App& app, const PointerInput::Action& action) {
    const HitList::Hit* hit = hits_.at(action.x, action.y);
    if (hit == nullptr) {
        return;
    }
    if (hit->id == PointerPick::footer_hit) {
        if (action.kind != Kind::tap) {
            return;
        }
        // Value 1 is the footer's back entry; a tap on another entry counts as pressing cross on
        // the current row.
        if (hit->value == 1) {
            go_back(app);
        } else {
            act_on_page(app, {.kind = PointerPick::act, .cross = true});
        }
        return;
    }
    if (!error_.empty()) {
        return;
    }
    // A pick that only moves the selection needs just the cursor sound, while one that acts goes
    // through the same activation as the footer.
    const PointerPick pick = page_ == setup_page    ? setup_.pointer_pick(*hit, action)
                             : page_ == custom_page ? custom_.pointer_pick(*hit, action)
                                                    : list_.pointer_pick(*hit, action);
    if (pick.kind == PointerPick::selected) {
        picker_sound(app, "cursor");
    } else if (pick.kind == PointerPick::act) {
        act_on_page(app, pick);
    }
}

void QuickRaceScreen::act_on_page(App& app, const PointerPick& pick) {
    if (page_ == setup_page) {
        carry_out(app, setup_.activate(app, selected_event(), pick.step, pick.cross));
    } else if (page_ == custom_page) {
        carry_out(app, custom_.activate(app, pick.step, pick.cross));
    } else if (page_ == list_page) {
        choose_row(app);
    }
}

// Updates the picker until it closes, by choice or by cancelling. The target says who opened it:
// -1 for the setup page, anything else for a car of the custom race. It decides both the page to
// return to and who receives the car, so it is reset last.
void QuickRaceScreen::car_picker_input(App& app) {
    const int result = car_picker_.update(app);
    if (result == CarPicker::choosing) {
        return;
    }
    page_ = picker_target_ == -1 ? setup_page : custom_page;
    if (result == CarPicker::chosen) {
        if (picker_target_ == -1) {
            setup_.choose_car(car_picker_.car(), car_picker_.paint());
        } else {
            custom_.choose_car(picker_target_, car_picker_.car(), car_picker_.paint());
        }
        remember(app);
    }
    picker_target_ = -1;
}

void QuickRaceScreen::course_picker_input(App& app) {
    const int result = course_picker_.update(app);
    if (result == CoursePicker::choosing) {
        return;
    }
    page_ = custom_page;
    if (result == CoursePicker::chosen) {
        custom_.choose_course(app, course_picker_.index);
        // The settings are saved only when the index lies inside the course list.
        if (course_picker_.index >= 0 &&
            course_picker_.index < static_cast<int>(custom_.courses().size())) {
            remember(app);
        }
    }
}

}  // namespace trov
