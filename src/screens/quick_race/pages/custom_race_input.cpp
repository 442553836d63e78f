/*
 * Handles input on the custom race page. rows() lays out the page, input() moves the cursor or
 * passes a press to action(), and the result goes back as a PageCommand for the caller to carry
 * out. Saving, deleting, starting and opening a list are only requested that way, while settings
 * are changed directly in race_ and grid_. Naming is a mode of its own, opened by start_naming()
 * and closed through end_naming(), whichever keyboard is in use.
 */
#include <algorithm>

#include <SDL3/SDL_events.h>

#include "app/app.h"
#include "app/ui/text_entry.h"
#include "core/text/strings.h"
#include "screens/pickers/picker_sound.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/pages/custom_race_page.h"
#include "screens/quick_race/panels/menu_step.h"

namespace trov {
namespace {

using Kind = PointerInput::Action::Kind;

// The view height is the bottom minus the top, 286. The drawing code repeats these bounds as its
// own numbers, so change both together. A wheel step equals three lineup rows of 37.
constexpr float kGridLeft = 248;
constexpr float kGridTop = 26;
constexpr float kGridBottom = 312;
constexpr float kGridView = 286;
constexpr float kWheelGridStep = 111;
constexpr std::size_t kNameBytes = 63;

}  // namespace

std::vector<CustomRow> CustomRacePage::rows() const {
    std::vector<CustomRow> rows;
    for (int kind = CustomRow::course; kind <= CustomRow::grid_order; ++kind) {
        // The kind doubles as the line number, so the settings must be consecutive in the enum, in
        // screen order.
        rows.push_back({kind, -1, 8, 108 + 22.0f * static_cast<float>(kind), 232, 22});
    }
    const float s = grid_scroll_;
    const int shown = grid_.shown();
    if (grid_.limit > 0) {
        rows.push_back({CustomRow::grid, 0, 248, 26 - s, 384, 22});
        if (shown > 0) {
            rows.push_back({CustomRow::grid, 1, 248, 48 - s, 384, 22});
            rows.push_back({CustomRow::grid, 2, 248, 70 - s, 384, 22});
            // One row more than there are opponents, because the player has a place in the lineup
            // too.
            for (int i = 3; i <= shown + 3; ++i) {
                rows.push_back(
                    {CustomRow::grid, i, 248, 92 - s + 37.0f * static_cast<float>(i - 3), 384, 37});
            }
        }
    }
    rows.push_back({CustomRow::save, -1, 8, 316, 112, 24});
    if (!open_section_.empty()) {
        rows.push_back({CustomRow::remove, -1, 126, 316, 114, 24});
    }
    rows.push_back({CustomRow::start, -1, 432, 316, 200, 24});
    return rows;
}

// Must agree with the layout in rows(): three rows of 22 make 66, then 37 for each car including
// the player's. Two opponents give 66 + 111 = 177.
float CustomRacePage::grid_content() const {
    if (grid_.limit <= 0) {
        return 0;
    }
    const int shown = grid_.shown();
    return shown == 0 ? 22.0f : 66.0f + 37.0f * static_cast<float>(shown + 1);
}

void CustomRacePage::clamp_grid_scroll() {
    grid_scroll_ = std::clamp(grid_scroll_, 0.0f, std::max(grid_content() - kGridView, 0.0f));
}

// Scrolls by just the part that sticks out. A row at 292 that is 37 high ends at 329, so the
// scroll grows by 17. The row must have been built with the current scroll offset.
void CustomRacePage::keep_in_view(const CustomRow& row) {
    if (row.kind != CustomRow::grid) {
        return;
    }
    if (row.y < kGridTop) {
        grid_scroll_ -= kGridTop - row.y;
    } else if (row.y + row.h > kGridBottom) {
        grid_scroll_ += row.y + row.h - kGridBottom;
    }
    clamp_grid_scroll();
}

PageCommand CustomRacePage::input(App& app) {
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        return {.kind = PageCommand::back};
    }
    const std::vector<CustomRow> shown = rows();
    const int n = static_cast<int>(shown.size());
    if (const int d = input.vertical(); d != 0) {
        // Wraps at both ends; adding n handles the negative remainder. With 7 rows, going up from
        // 0 gives 6.
        cursor_ = ((cursor_ + d) % n + n) % n;
        // Leaving the row withdraws the first press on "Delete race".
        delete_armed_ = false;
        picker_sound(app, "cursor");
        keep_in_view(shown[static_cast<std::size_t>(cursor_)]);
    }
    cursor_ = std::clamp(cursor_, 0, n - 1);
    const int step = menu_step(input);
    const bool cross = input.was_pressed(PadButton::Cross);
    if (step != 0 || cross) {
        return activate(app, step, cross);
    }
    return {};
}

PageCommand CustomRacePage::activate(App& app, int step, bool cross) {
    // Builds the rows anew and clamps again, so it does not depend on input() having run just
    // before.
    const std::vector<CustomRow> shown = rows();
    cursor_ = std::clamp(cursor_, 0, static_cast<int>(shown.size()) - 1);
    return action(app, shown[static_cast<std::size_t>(cursor_)], step, cross);
}

PointerPick CustomRacePage::pointer_pick(const HitList::Hit& hit,
                                         const PointerInput::Action& action) {
    const PointerPick pick = pick_row(cursor_, hit, action);
    if (pick.moved) {
        delete_armed_ = false;
    }
    return pick;
}

void CustomRacePage::pointer_scroll(const PointerInput::Action& action) {
    if (action.kind == Kind::drag_end) {
        grid_dragging_ = false;
    } else if (action.kind == Kind::drag && action.start_x >= kGridLeft &&
               action.start_y >= kGridTop && action.start_y < kGridBottom) {
        if (!grid_dragging_) {
            grid_dragging_ = true;
            grid_drag_start_ = grid_scroll_;
        }
        // Measured from the scroll offset at the start of the drag, not added up per event. From
        // offset 40, dragging from y 200 to 150 gives 90.
        grid_scroll_ = grid_drag_start_ - (action.y - action.start_y);
    } else if (action.kind == Kind::scroll && action.x >= kGridLeft) {
        grid_scroll_ -= kWheelGridStep * action.amount;
    }
    clamp_grid_scroll();
}

PageCommand CustomRacePage::action(App& app, const CustomRow& row, int step, bool cross) {
    // Cross without a step counts as forward. The toggles ignore the direction, so any press flips
    // them.
    const int dir = step < 0 ? -1 : 1;
    switch (row.kind) {
    case CustomRow::course:
        if (cross && step == 0) {
            return {.kind = PageCommand::open_courses};
        }
        {
            const int n = static_cast<int>(courses_.size());
            const int i = course_index();
            set_course(app, courses_[static_cast<std::size_t>((i + dir + n) % n)].id);
        }
        break;
    case CustomRow::laps:
        // Wraps within 1 to 99: 1 with step -1 gives 98 % 99 + 1 = 99, and 99 with step 1 gives
        // 198 % 99 + 1 = 1.
        race_.laps = (race_.laps + step + 98) % 99 + 1;
        break;
    case CustomRow::transmission:
        race_.manual = !race_.manual;
        break;
    case CustomRow::catch_up:
        race_.catch_up = !race_.catch_up;
        break;
    case CustomRow::grid_order:
        race_.fastest_first = !race_.fastest_first;
        break;
    case CustomRow::grid:
        // A request for the car list returns at once; other grid input falls through to the shared
        // sound and the changed command.
        if (PageCommand pick = grid_action(row, step, cross); pick.kind != PageCommand::none) {
            return pick;
        }
        break;
    case CustomRow::save:
        if (cross) {
            start_naming(app);
        }
        return {};
    case CustomRow::remove:
        return cross ? remove_action(app) : PageCommand{};
    case CustomRow::start:
        return cross ? PageCommand{.kind = PageCommand::start} : PageCommand{};
    default:
        return {};
    }
    picker_sound(app, "cursor");
    return {.kind = PageCommand::changed};
}

// The grid handles the press and returns whose car is to be picked, if any. Target -2 in the
// command stands for the player; 0 and up is the opponent's index in grid_.rows.
PageCommand CustomRacePage::grid_action(const CustomRow& row, int step, bool cross) {
    const int target = grid_.action(row.arg, step, cross);
    if (target == OpponentGrid::kPlayer) {
        return {
            .kind = PageCommand::open_cars, .target = -2, .car = race_.car, .paint = race_.paint};
    }
    if (target >= 0) {
        const OpponentGrid::Car& car = grid_.rows[static_cast<std::size_t>(target)];
        return {
            .kind = PageCommand::open_cars, .target = target, .car = car.index, .paint = car.paint};
    }
    return {};
}

PageCommand CustomRacePage::remove_action(App& app) {
    // The first press only arms the button, which then reads "Press again". The second one sends
    // the command.
    if (!delete_armed_) {
        delete_armed_ = true;
        picker_sound(app, "cursor");
        return {};
    }
    delete_armed_ = false;
    return {.kind = PageCommand::remove};
}

// Named after the first opponent, with the number of the others and the course: six opponents give
// "<car> +5 at <course>". The result is cut to 63 bytes.
std::string CustomRacePage::default_name() const {
    const OpponentGrid::Car& first = grid_.rows[0];
    std::string name = first.index >= 0
                           ? catalogue_.cars[static_cast<std::size_t>(first.index)].name
                           : first.label;
    const int shown = grid_.shown();
    if (shown > 1) {
        name += " +" + std::to_string(shown - 1);
    }
    name += " at " + catalogue_.course_name(race_.course);
    return name.substr(0, kNameBytes);
}

void CustomRacePage::start_naming(App& app) {
    picker_sound(app, "ok");
    naming_ = true;
    // An opened race offers its own name again; a new one gets a suggestion.
    name_text_ = open_name_.empty() ? default_name() : open_name_;
    const bool game_keyboard = use_game_keyboard(app, false);
    start_text_input(app.window, game_keyboard);
    if (game_keyboard) {
        keyboard_.open("Save race as", "Save");
    }
}

// Takes SDL events while a name is being typed. A pointer event that ends the field accepts the
// text, just as Enter does.
PageCommand CustomRacePage::naming_event(App& app, const SDL_Event& event) {
    if (pointer_ends_field(event, keyboard_, keyboard_pointer_, app.menu_input)) {
        return end_naming(app, true);
    }
    const EditResult result = text_field_event(event, name_text_, !keyboard_.is_open());
    if (result != EditResult::editing) {
        return end_naming(app, result == EditResult::accept);
    }
    return {};
}

PageCommand CustomRacePage::naming_keyboard(App& app) {
    if (!naming_ || !keyboard_.is_open()) {
        return {};
    }
    // Emptying the queue while reading it ensures that each pointer action reaches the keyboard
    // once.
    const auto actions = std::exchange(keyboard_pointer_.actions, {});
    const EditResult result = keyboard_.update(app.menu_input, actions, name_text_);
    if (result != EditResult::editing) {
        return end_naming(app, result == EditResult::accept);
    }
    return {};
}

PageCommand CustomRacePage::end_naming(App& app, bool accept) {
    // Both event and keyboard updates can end the field, so a second call must do nothing.
    if (!naming_) {
        return {};
    }
    naming_ = false;
    keyboard_.open_ = false;
    stop_text_input(app.window);
    // Keeps the button that closed the field from also acting on the page beneath.
    app.menu_input.swallow_press();
    std::string name(trim(name_text_));
    // A name of nothing but blanks counts as a cancel.
    if (accept && !name.empty()) {
        return {.kind = PageCommand::save, .name = std::move(name)};
    }
    return {};
}

}  // namespace trov
