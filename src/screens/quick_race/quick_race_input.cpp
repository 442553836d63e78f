/*
 * Routes pointer, pad and text input to the page in view and carries out what it asks for.
 * on_event passes raw events to the pointer or picker that serves the page, or to naming while a
 * name is typed; page_input works through the collected pointer actions and then the pad. Both
 * paths move a page's cursor and meet in activate, or in choose_row on the list, so a tap and a
 * cross press end in the same code. page_ decides which handler runs, and handlers can change it,
 * so it is tested again between steps.
 */
#include <algorithm>
#include <cmath>

#include <SDL3/SDL_events.h>

#include "app/app.h"
#include "app/ui/text_entry.h"
#include "core/strings.h"
#include "pad/pad_state.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/pickers/picker_sound.h"
#include "screens/quick_race/quick_race_screen.h"

namespace trov {
namespace {

using Kind = PointerInput::Action::Kind;

constexpr float kListRight = 318;
constexpr float kListRowHeight = 16;
constexpr int kListRows = 19;
constexpr float kGridLeft = 248;
constexpr float kGridTop = 26;
constexpr float kGridBottom = 312;
// Three 37-high grid rows per unit of wheel movement, matching the row height in custom_rows.
constexpr float kWheelGridStep = 111;

int rounded(float value) {
    return static_cast<int>(std::lround(value));
}

bool arrow_key(const SDL_Event& event) {
    const SDL_Keycode key = event.key.key;
    return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
}

}  // namespace

void QuickRaceScreen::on_event(App& app, const SDL_Event& event) {
    if (naming_) {
        naming_event(app, event);
    } else if (page_ == course_page) {
        course_picker_.pointer.event(event);
    } else if (page_ == car_page) {
        car_picker_.pointer.event(event);
    } else {
        pointer_.event(event);
    }
}

TouchLayout QuickRaceScreen::touch_layout() const {
    if (naming_ && keyboard_.is_open()) {
        return TouchLayout::none;
    }
    return page_ == car_page || page_ == course_page ? TouchLayout::menu : TouchLayout::none;
}

bool QuickRaceScreen::clickable(float x, float y) const {
    if (naming_) {
        return keyboard_.is_open() && keyboard_.clickable(x, y);
    }
    if (page_ == car_page || page_ == course_page) {
        return true;  // the pickers keep their own targets
    }
    return hits_.at(x, y) != nullptr;
}

int QuickRaceScreen::menu_step(const App& app) const {
    const MenuInput& input = app.menu_input;
    // Shoulder buttons win over left and right. What 10 means is up to the row: laps move by ten,
    // while course, level and paint keep just the sign.
    if (input.was_pressed(PadButton::R1)) {
        return 10;
    }
    if (input.was_pressed(PadButton::L1)) {
        return -10;
    }
    return input.horizontal();
}

void QuickRaceScreen::page_input(App& app) {
    switch (page_) {
    case setup_page:
        pointer_actions(app);
        // A pointer action may have left the page or started naming, in which case the pad press
        // of the same pass must not act on what replaced it.
        if (page_ == setup_page && !naming_) {
            setup_input(app);
        }
        break;
    case car_page:
        car_picker_input(app);
        break;
    case course_page:
        course_picker_input(app);
        break;
    case custom_page:
        refresh_grid_order(app);
        pointer_actions(app);
        if (page_ == custom_page && !naming_) {
            custom_input(app);
        }
        break;
    default:
        pointer_actions(app);
        if (page_ == list_page && !naming_) {
            list_input(app);
        }
        break;
    }
}

void QuickRaceScreen::pointer_actions(App& app) {
    // Takes the whole queue at once, so actions left over when the loop breaks are dropped: they
    // were aimed at the page as it was before.
    const std::vector<PointerInput::Action> actions = std::exchange(pointer_.actions, {});
    const int page = page_;
    for (const PointerInput::Action& action : actions) {
        if (page_ != page || naming_) {
            break;
        }
        if (action.kind == Kind::back) {
            go_back(app);
        } else if (action.kind == Kind::drag || action.kind == Kind::drag_end ||
                   action.kind == Kind::scroll) {
            pointer_scroll(action);
        } else if (error_.empty() || action.kind == Kind::tap) {
            pointer_hit(app, action);
        }
    }
}

void QuickRaceScreen::pointer_scroll(const PointerInput::Action& action) {
    // Largest first row that still fills the list: 25 rows give 25 - 19 = 6, and 19 or fewer give
    // 0.
    const int most = std::max(static_cast<int>(rows_.size()) - kListRows, 0);
    if (page_ == list_page) {
        if (action.kind == Kind::drag_end) {
            list_dragging_ = false;
        } else if (action.kind == Kind::drag && action.start_x < kListRight) {
            if (!list_dragging_) {
                list_dragging_ = true;
                list_drag_start_ = list_scroll_;
            }
            // Measured from where the drag began, not from the last move, so rounding does not
            // build up. Dragging up 40 units gives -40 / 16 = -2.5, rounded to -3, and the list
            // moves on by 3 rows.
            list_scroll_ = std::clamp(
                list_drag_start_ - rounded((action.y - action.start_y) / kListRowHeight), 0, most);
        } else if (action.kind == Kind::scroll && action.x < kListRight) {
            list_scroll_ = std::clamp(list_scroll_ - rounded(3 * action.amount), 0, most);
        }
        return;
    }
    if (page_ != custom_page) {
        return;
    }
    if (action.kind == Kind::drag_end) {
        grid_dragging_ = false;
    } else if (action.kind == Kind::drag && action.start_x >= kGridLeft &&
               action.start_y >= kGridTop && action.start_y < kGridBottom) {
        if (!grid_dragging_) {
            grid_dragging_ = true;
            grid_drag_start_ = grid_scroll_;
        }
        grid_scroll_ = grid_drag_start_ - (action.y - action.start_y);
    } else if (action.kind == Kind::scroll && action.x >= kGridLeft) {
        grid_scroll_ -= kWheelGridStep * action.amount;
    }
    clamp_grid_scroll();
}

void QuickRaceScreen::pointer_hit(App& app, const PointerInput::Action& action) {
    const HitList::Hit* hit = hits_.at(action.x, action.y);
    if (hit == nullptr) {
        return;
    }
    const bool tap = action.kind == Kind::tap;
    if (hit->id == footer_hit) {
        if (!tap) {
            return;
        }
        // Value 1 is the back action; other footer values act like a cross press on the current
        // row.
        if (hit->value == 1) {
            go_back(app);
        } else if (page_ == list_page) {
            choose_row(app);
        } else {
            activate(app, 0, true);
        }
        return;
    }
    if (!error_.empty()) {
        return;
    }
    // A reference, so the assignment below moves the cursor of whichever page is open; the hit's
    // value is the row index for it.
    int& cursor = page_ == setup_page    ? setup_cursor_
                  : page_ == custom_page ? custom_cursor_
                                         : list_cursor_;
    const bool moved = cursor != hit->value;
    if (moved) {
        cursor = hit->value;
        delete_armed_ = false;
        if (!tap) {
            picker_sound(app, "cursor");
            return;
        }
    } else if (!tap) {
        return;
    }
    // Minus and plus act on the first touch even when the cursor had to move, as they are tested
    // before the select-first rule.
    if (hit->id == minus_hit || hit->id == plus_hit) {
        const int step = hit->id == minus_hit ? -1 : 1;
        if (page_ == list_page) {
            choose_row(app);
        } else {
            activate(app, step, false);
        }
        return;
    }
    if (moved && action.touch && hit->id == row_hit) {
        picker_sound(app, "cursor");  // the first touch selects, the second acts
        return;
    }
    if (page_ == list_page) {
        choose_row(app);
    } else {
        activate(app, 0, true);
    }
}

void QuickRaceScreen::activate(App& app, int step, bool cross) {
    if (page_ == setup_page) {
        // The rows are built again and the cursor clamped, because earlier input can have removed
        // a row: the paint row goes when own_car_ is cleared, the delete row when the race is
        // deleted.
        const std::vector<Row> rows = setup_rows();
        setup_cursor_ = std::clamp(setup_cursor_, 0, static_cast<int>(rows.size()) - 1);
        setup_action(app, rows[static_cast<std::size_t>(setup_cursor_)], step, cross);
    } else if (page_ == custom_page) {
        const std::vector<CustomRow> rows = custom_rows();
        custom_cursor_ = std::clamp(custom_cursor_, 0, static_cast<int>(rows.size()) - 1);
        custom_action(app, rows[static_cast<std::size_t>(custom_cursor_)], step, cross);
    }
}

void QuickRaceScreen::list_input(App& app) {
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        go_back(app);
        return;
    }
    if (!error_.empty() || list_cursor_ < 0) {
        return;
    }
    const int before = list_cursor_;
    const int n = static_cast<int>(rows_.size());
    if (const int d = input.vertical(); d != 0) {
        // Skips headings and stops at either end without wrapping; if only headings lie ahead, the
        // cursor stays.
        for (int r = list_cursor_ + d; r >= 0 && r < n; r += d) {
            if (!rows_[static_cast<std::size_t>(r)].heading()) {
                list_cursor_ = r;
                break;
            }
        }
    }
    int o = input.horizontal();
    if (input.was_pressed(PadButton::R1)) {
        o = 1;
    } else if (input.was_pressed(PadButton::L1)) {
        o = -1;
    }
    if (o != 0) {
        // Left, right and the shoulders jump to the first selectable row of the neighbouring
        // group. A number with no rows, such as one before the first group, leaves the cursor
        // alone.
        const std::int64_t group = rows_[static_cast<std::size_t>(list_cursor_)].group + o;
        for (int r = 0; r < n; ++r) {
            const ListRow& row = rows_[static_cast<std::size_t>(r)];
            if (!row.heading() && row.group == group) {
                list_cursor_ = r;
                break;
            }
        }
    }
    if (list_cursor_ != before) {
        scroll_list();
        picker_sound(app, "cursor");
    }
    if (input.was_pressed(PadButton::Cross)) {
        choose_row(app);
    }
}

void QuickRaceScreen::setup_input(App& app) {
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        go_back(app);
        return;
    }
    const int n = static_cast<int>(setup_rows().size());
    if (const int d = input.vertical(); d != 0) {
        // setup_rows gives at least three rows, so the modulo is never by zero. With 5 rows,
        // moving up from 0 gives (0 - 1 + 5) % 5 = 4.
        setup_cursor_ = (setup_cursor_ + d + n) % n;
        picker_sound(app, "cursor");
    }
    setup_cursor_ = std::clamp(setup_cursor_, 0, n - 1);
    const int step = menu_step(app);
    const bool cross = input.was_pressed(PadButton::Cross);
    if (step != 0 || cross) {
        activate(app, step, cross);
    }
}

void QuickRaceScreen::custom_input(App& app) {
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        go_back(app);
        return;
    }
    const std::vector<CustomRow> rows = custom_rows();
    const int n = static_cast<int>(rows.size());
    if (const int d = input.vertical(); d != 0) {
        custom_cursor_ = ((custom_cursor_ + d) % n + n) % n;
        delete_armed_ = false;
        picker_sound(app, "cursor");
        const CustomRow& row = rows[static_cast<std::size_t>(custom_cursor_)];
        if (row.kind == CustomRow::grid) {
            // row.y already includes the scroll, so the overhang is exactly the distance to move:
            // a 37-high row at y 300 ends at 337, 25 past kGridBottom, and grid_scroll_ grows by
            // 25.
            if (row.y < kGridTop) {
                grid_scroll_ -= kGridTop - row.y;
            } else if (row.y + row.h > kGridBottom) {
                grid_scroll_ += row.y + row.h - kGridBottom;
            }
            clamp_grid_scroll();
        }
    }
    custom_cursor_ = std::clamp(custom_cursor_, 0, n - 1);
    const int step = menu_step(app);
    const bool cross = input.was_pressed(PadButton::Cross);
    if (step != 0 || cross) {
        activate(app, step, cross);
    }
}

void QuickRaceScreen::car_picker_input(App& app) {
    const int result = car_picker_.update(app);
    if (result == CarPicker::choosing) {
        return;
    }
    // Must be worked out before the target is reset at the end: -1 goes back to setup, any other
    // value to the custom page. A cancelled pick changes the page but no car.
    page_ = picker_target_ == -1 ? setup_page : custom_page;
    if (result == CarPicker::chosen) {
        const int car = car_picker_.car();
        const int paint = car_picker_.paint();
        if (picker_target_ == -2) {
            // The player's car is kept in both custom_ and grid_; updating one alone would let
            // them disagree.
            custom_.car = car;
            custom_.paint = paint;
            grid_.player_car = car;
            grid_.player_paint = paint;
        } else if (picker_target_ == -1) {
            car_ = car;
            paint_ = paint;
            own_car_ = true;
        } else {
            grid_.set_car(picker_target_, car, paint);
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
    if (result == CoursePicker::chosen && course_picker_.index >= 0 &&
        course_picker_.index < static_cast<int>(courses_.size())) {
        set_custom_course(app, courses_[static_cast<std::size_t>(course_picker_.index)].id);
        remember(app);
    }
}

std::vector<QuickRaceScreen::Row> QuickRaceScreen::setup_rows() const {
    // setup_cursor_ indexes this list, so a row added here shifts those after it. Start must stay
    // last, which choose_row relies on.
    std::vector<Row> rows = {car_row};
    if (own_car_) {
        rows.push_back(paint_row);
    }
    rows.push_back(transmission_row);
    const QuickEvent* event = selected_event();
    if (event && event->kind == QuickEvent::single_race) {
        rows.push_back(level_row);
        rows.push_back(course_row);
    }
    rows.push_back(start_row);
    return rows;
}

void QuickRaceScreen::setup_action(App& app, Row row, int step, bool cross) {
    const int dir = step < 0 ? -1 : 1;
    switch (row) {
    case car_row:
        if (cross && step == 0) {
            picker_target_ = -1;
            assign_car_classes(catalogue_.cars, catalogue_.dirt_course(event_course()),
                               facts_function());
            // The current paint is passed only for the player's own car; the event's car opens
            // with paint 0.
            car_picker_.open(app, art_, catalogue_.database, catalogue_.cars, car_,
                             own_car_ ? paint_ : 0, [this](int car, int) { return car_note(car); });
            page_ = car_page;
            picker_sound(app, "ok");
            return;
        }
        step_car(step == 0 ? 1 : step);
        break;
    case paint_row: {
        const int n = car_ >= 0 ? grid_.paint_count(app, car_) : 1;
        // % keeps a minus sign, so n is added before the second modulo: with 4 paints, going back
        // from 0 gives (-1 + 4) % 4 = 3.
        paint_ = ((paint_ + dir) % n + n) % n;
        break;
    }
    case transmission_row:
        manual_ = !manual_;
        break;
    case level_row: {
        const int levels = catalogue_.vexlin ? 3 : 4;
        level_ = (level_ + dir + levels) % levels;
        break;
    }
    case course_row: {
        const std::vector<std::string> courses = arcade_courses();
        if (courses.empty()) {
            return;
        }
        const auto at = std::ranges::find(courses, event_course());
        const int i = at == courses.end() ? 0 : static_cast<int>(at - courses.begin());
        const int n = static_cast<int>(courses.size());
        course_ = courses[static_cast<std::size_t>((i + dir + n) % n)];
        break;
    }
    case start_row:
        if (cross) {
            start_race(app);
        }
        return;
    }
    picker_sound(app, "cursor");
    remember(app);
}

void QuickRaceScreen::step_car(int step) {
    const QuickEvent* event = selected_event();
    const bool own_event_car = event && !event->car.empty();
    const int n = static_cast<int>(catalogue_.cars.size());
    const int d = catalogue_.disc_car_count;
    const auto move_among_disc_cars = [&] {
        if (d <= 0) {
            return;  // every offered car is an arcade entry
        }
        // An index of d or more lies outside the disc cars; it is first swapped for what find_car
        // gives for the same id, or car 0, before the step is applied.
        if (car_ >= d) {
            car_ = std::max(catalogue_.find_car(catalogue_.cars[static_cast<std::size_t>(car_)].id),
                            0);
        }
        const int t = car_ + step;
        // Single steps wrap and larger ones stop at the ends: with d = 50, car 49 plus 1 goes to
        // 0, but 45 plus 10 stops at 49.
        car_ = step == 1 || step == -1 ? ((t % d) + d) % d : std::clamp(t, 0, d - 1);
        paint_ = 0;
    };
    // The event's own car acts as one more position before the first car. Going back from car 0
    // lands on it, and the next branch leaves it: forwards keeps car_ as it was, backwards takes
    // the last catalogue entry.
    if (own_event_car && own_car_) {
        if (step < 0 && car_ == 0) {
            own_car_ = false;
        } else {
            move_among_disc_cars();
        }
    } else if (own_event_car) {
        own_car_ = true;
        if (step < 0) {
            car_ = n - 1;
        }
    } else if (own_car_) {
        move_among_disc_cars();
    } else {
        own_car_ = true;
        car_ = step > 0 ? 0 : n - 1;
    }
}

void QuickRaceScreen::choose_row(App& app) {
    if (list_cursor_ < 0) {
        return;
    }
    if (rows_[static_cast<std::size_t>(list_cursor_)].custom >= 0) {
        open_custom(app);
        return;
    }
    picker_sound(app, "ok");
    // Sets own_car_, which decides whether setup_rows has a paint row, so it must run before the
    // cursor is placed on the last row.
    default_car();
    page_ = setup_page;
    setup_cursor_ = static_cast<int>(setup_rows().size()) - 1;
    remember(app);
}

void QuickRaceScreen::go_back(App& app) {
    if (page_ == list_page) {
        app.save_config();
        app.pop();
        return;
    }
    picker_sound(app, "cancel");
    const int was = page_;
    page_ = list_page;
    if (was == custom_page) {
        delete_armed_ = false;
        remember(app);
        // Moves the name out, so open_section_ is already empty while refresh_list still gets the
        // section and puts the cursor on the race just left.
        const std::string section = std::exchange(open_section_, {});
        open_name_.clear();
        refresh_list(app, section);
    } else {
        scroll_list();
    }
}

void QuickRaceScreen::naming_event(App& app, const SDL_Event& event) {
    if (keyboard_.is_open()) {
        keyboard_pointer_.event(event);
        // Typed keys must not also act as menu buttons; arrow keys are let through to the menu
        // input.
        if (event.type == SDL_EVENT_KEY_DOWN && !arrow_key(event)) {
            app.menu_input.swallow = true;
        }
    } else {
        float x = 0;
        float y = 0;
        // Without the on-screen keyboard, a press anywhere accepts the name.
        if (pointer_down(event, x, y)) {
            end_naming(app, true);
            return;
        }
    }
    const EditResult result = text_field_event(event, name_text_, !keyboard_.is_open());
    if (result != EditResult::editing) {
        end_naming(app, result == EditResult::accept);
    }
}

void QuickRaceScreen::end_naming(App& app, bool accept) {
    if (!naming_) {
        return;
    }
    naming_ = false;
    keyboard_.open_ = false;
    stop_text_input(app.window);
    // The key or button that ended naming could otherwise also reach the page as a menu press.
    app.menu_input.swallow = true;
    const std::string name(trim(name_text_));
    // A name of spaces trims to nothing and saves no race, even when accepted.
    if (accept && !name.empty()) {
        save_race(app, name);
    }
}

}  // namespace trov
