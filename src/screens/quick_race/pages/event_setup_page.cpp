/*
 * Holds the player's choices for a disc event and turns them into the race code, the course and
 * the choice record that a launch takes. Choices come from the ini, then from a script or the pad,
 * and stay in the members when another event is opened. `own_car_` tells whether the player's car
 * or the event's is in use, and together with the event's kind it decides which rows exist.
 * Opening an event settles the car before the cursor is placed; after that `input` passes through
 * `activate` to `action`, whose command the screen carries out.
 */
#include "screens/quick_race/pages/event_setup_page.h"

#include <algorithm>

#include "app/app.h"
#include "core/config/race_keys.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "game/vexlin/vexlin_progress.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_sound.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/launch/quick_script.h"
#include "screens/quick_race/panels/menu_step.h"

namespace trov {
namespace {

// Used when the event's record gives no car that the catalogue knows. If this one is not found
// either, `default_car` takes index 0.
constexpr const char* kDefaultCar = "arden_coupe_99";

}  // namespace

// `level_` has three values with `vexlin` and four without, so a stored 3 becomes 2 when `vexlin`
// is set. A negative paint becomes 0.
void EventSetupPage::read_remembered(const IniDocument& ini) {
    // Without the key `car_` keeps its value. A car the catalogue cannot find leaves it negative,
    // which `default_car` later takes as no choice yet.
    if (const auto car = ini.get(config::quickrace::car)) {
        car_ = catalogue_.find_car(*car);
    }
    paint_ = std::max(leading_int(ini.get_or(config::quickrace::paint)), 0);
    manual_ = ini.get_or(config::quickrace::gearbox) == "mt";
    level_ =
        std::clamp(leading_int(ini.get_or(config::quickrace::level)), 0, catalogue_.vexlin ? 2 : 3);
    course_ = ini.get_or(config::quickrace::course);
}

void EventSetupPage::remember(IniDocument& ini) const {
    // While the event's car is in use the stored car and paint stay as they are, so the player's
    // last own car is not lost.
    if (own_car_ && car_ >= 0) {
        ini.set(config::quickrace::car, catalogue_.car_key(car_));
        ini.set(config::quickrace::paint, std::to_string(paint_));
    }
    ini.set(config::quickrace::gearbox, manual_ ? "mt" : "at");
    ini.set(config::quickrace::level, std::to_string(level_));
    if (!course_.empty()) {
        ini.set(config::quickrace::course, course_);
    }
}

// An empty string or a negative number means that the script does not set that value, and the
// current one stays.
void EventSetupPage::apply_script(const QuickScript& run) {
    if (!run.car.empty()) {
        if (const int k = catalogue_.car_or_base(run.car); k >= 0) {
            car_ = k;
        }
    }
    if (run.level >= 0) {
        level_ = std::min(run.level, catalogue_.vexlin ? 2 : 3);
    }
    if (!run.course.empty()) {
        course_ = run.course;
    }
    if (run.mt >= 0) {
        manual_ = run.mt != 0;
    }
}

void EventSetupPage::open_by_script(const QuickEvent& event, const QuickScript& run) {
    // This must come first: it sets `own_car_` from the event and can reset the paint, which would
    // undo the script's car and paint set below.
    default_car(event);
    if (!run.car.empty()) {
        own_car_ = true;
    }
    if (run.paint >= 0) {
        paint_ = run.paint;
    }
    // `rows` ends with `start_row`, so the last index is the start row. A single race with an own
    // car has six rows, which puts the cursor at 5.
    cursor_ = static_cast<int>(rows(&event).size()) - 1;
}

void EventSetupPage::open(const QuickEvent& event) {
    default_car(event);
    cursor_ = static_cast<int>(rows(&event).size()) - 1;
}

void EventSetupPage::default_car(const QuickEvent& event) {
    // Set anew for each event opened: an event that names a car begins with that car, even if the
    // player has chosen one before. `car_` still keeps the player's choice.
    own_car_ = event.car.empty();
    if (car_ >= 0) {
        return;
    }
    // `car_` is negative here, so for a single race with `vexlin` the code comes from the level
    // alone and not from a race tied to a car.
    const data::Event* record = catalogue_.database.event(event_code(&event));
    if (record && !record->entries.empty()) {
        std::string name = record->entries.front();
        // A licence test that names its car suggests that car instead of the first entry of its
        // record.
        if (event.kind == QuickEvent::license_test && !event.car.empty()) {
            name = event.car;
        }
        car_ = catalogue_.find_car(catalogue_.base_car(name));
    }
    if (car_ < 0) {
        // A failed search gives a negative index; raising it to 0 means that `car_` is never
        // negative once an event has been opened.
        car_ = std::max(catalogue_.find_car(kDefaultCar), 0);
    }
    paint_ = 0;
}

void EventSetupPage::choose_car(int car, int paint) {
    car_ = car;
    paint_ = paint;
    own_car_ = true;
}

// The order here is the order on the page, and `cursor_` is an index into this list, not a `Row`
// value. The list grows or shrinks with `own_car_`, so the cursor has to be clamped again after a
// car step.
std::vector<EventSetupPage::Row> EventSetupPage::rows(const QuickEvent* event) const {
    std::vector<Row> rows = {car_row};
    if (own_car_) {
        rows.push_back(paint_row);
    }
    rows.push_back(transmission_row);
    if (event && event->kind == QuickEvent::single_race) {
        rows.push_back(level_row);
        rows.push_back(course_row);
    }
    rows.push_back(start_row);
    return rows;
}

// Only single races depend on the level. With `vexlin`, a race found for the player's own car goes
// first, and the code made from the event and level is used when there is none.
std::string EventSetupPage::event_code(const QuickEvent* event) const {
    if (event == nullptr) {
        return {};
    }
    if (event->kind != QuickEvent::single_race) {
        return event->code;
    }
    if (!catalogue_.vexlin) {
        return Catalogue::arcade_code(event->car_class, level_);
    }
    const bool dirt = event->car_class == "D";
    if (own_car_ && car_ >= 0 && car_ < static_cast<int>(catalogue_.cars.size())) {
        const std::string race = catalogue_.vexlin_race(
            catalogue_.cars[static_cast<std::size_t>(car_)].id, level_, dirt);
        if (!race.empty()) {
            return race;
        }
    }
    return game::vexlin_race_code(event->code, level_);
}

std::vector<std::string> EventSetupPage::arcade_courses(const QuickEvent* event) const {
    return catalogue_.arcade_courses(event ? event->car_class : std::string());
}

// `course_` outlives the event it was chosen for, so it may not be among this event's courses. The
// first course then stands in, and `course_` itself is left unchanged for events that do offer it.
std::string EventSetupPage::event_course(const QuickEvent* event) const {
    if (event == nullptr) {
        return {};
    }
    if (event->kind != QuickEvent::single_race) {
        const data::Event* record = catalogue_.database.event(event->code);
        return record ? record->course : std::string();
    }
    const std::vector<std::string> courses = arcade_courses(event);
    if (std::ranges::find(courses, course_) != courses.end()) {
        return course_;
    }
    return courses.empty() ? std::string() : courses.front();
}

quick_launch::EventChoice EventSetupPage::choice(const QuickEvent& event) const {
    return {
        .code = event_code(&event),
        .course = event_course(&event),
        .own_car = own_car_,
        .car = own_car_ && car_ >= 0 ? catalogue_.car_key(car_) : std::string(),
        .paint = paint_,
        .manual = manual_,
        .level = level_,
        .vexlin = catalogue_.vexlin,
    };
}

PageCommand EventSetupPage::car_choice() const {
    // `paint_` belongs to the player's car, so the picker opens on paint 0 while the event's car
    // is shown.
    return {
        .kind = PageCommand::open_cars, .target = -1, .car = car_, .paint = own_car_ ? paint_ : 0};
}

PageCommand EventSetupPage::input(App& app, const QuickEvent* event) {
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        return {.kind = PageCommand::back};
    }
    const int n = static_cast<int>(rows(event).size());
    if (const int d = input.vertical(); d != 0) {
        // Adding `n` keeps the sum from going negative: with five rows, going up from 0 gives (0 -
        // 1 + 5) % 5 = 4.
        cursor_ = (cursor_ + d + n) % n;
        picker_sound(app, "cursor");
    }
    cursor_ = std::clamp(cursor_, 0, n - 1);
    const int step = menu_step(input);
    const bool cross = input.was_pressed(PadButton::Cross);
    if (step != 0 || cross) {
        return activate(app, event, step, cross);
    }
    return {};
}

PageCommand EventSetupPage::activate(App& app, const QuickEvent* event, int step, bool cross) {
    const std::vector<Row> shown = rows(event);
    cursor_ = std::clamp(cursor_, 0, static_cast<int>(shown.size()) - 1);
    return action(app, event, shown[static_cast<std::size_t>(cursor_)], step, cross);
}

PointerPick EventSetupPage::pointer_pick(const HitList::Hit& hit,
                                         const PointerInput::Action& action) {
    return pick_row(cursor_, hit, action);
}

PageCommand EventSetupPage::action(App& app, const QuickEvent* event, Row row, int step,
                                   bool cross) {
    // Rows other than the car move by one whatever the size of the step, so L1's -10 counts as -1.
    // Cross alone has step 0 and moves forward.
    const int dir = step < 0 ? -1 : 1;
    switch (row) {
    case car_row:
        if (cross && step == 0) {
            return car_choice();
        }
        step_car(event, step == 0 ? 1 : step);
        break;
    case paint_row: {
        const int n = paint_count(app);
        // The second modulo brings a negative remainder back into range: with 5 paints, one step
        // back from 0 gives -1, then 4. A remembered paint beyond the count is folded into range
        // too.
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
        const std::vector<std::string> courses = arcade_courses(event);
        if (courses.empty()) {
            // With nothing to choose the command is `none`, so no sound is played and nothing is
            // remembered.
            return {};
        }
        const auto at = std::ranges::find(courses, event_course(event));
        const int i = at == courses.end() ? 0 : static_cast<int>(at - courses.begin());
        const int n = static_cast<int>(courses.size());
        course_ = courses[static_cast<std::size_t>((i + dir + n) % n)];
        break;
    }
    case start_row:
        return cross ? PageCommand{.kind = PageCommand::start} : PageCommand{};
    }
    picker_sound(app, "cursor");
    return {.kind = PageCommand::changed};
}

int EventSetupPage::paint_count(App& app) const {
    if (car_ < 0 || car_ >= static_cast<int>(catalogue_.cars.size())) {
        return 1;
    }
    const auto paints = picker_.paints(app, catalogue_.cars[static_cast<std::size_t>(car_)]);
    // At least 1, because `action` divides by this count.
    return std::max(static_cast<int>(paints.size()), 1);
}

// For an event with a car of its own, that car sits just before index 0. Stepping back from 0
// reaches it, stepping back from it goes to the last car, and stepping forward from it returns to
// the car still held in `car_`.
void EventSetupPage::step_car(const QuickEvent* event, int step) {
    const bool own_event_car = event && !event->car.empty();
    const int n = static_cast<int>(catalogue_.cars.size());
    if (own_event_car && own_car_) {
        if (step < 0 && car_ == 0) {
            own_car_ = false;  // back to the event's own car
        } else {
            step_disc_car(step);
        }
    } else if (own_event_car) {
        own_car_ = true;
        if (step < 0) {
            car_ = n - 1;
        }
    } else if (own_car_) {
        step_disc_car(step);
    } else {
        own_car_ = true;
        car_ = step > 0 ? 0 : n - 1;
    }
}

// Moves among the first `disc_car_count` cars. Single steps wrap round and larger ones stop at the
// ends: with 100 cars, +1 from 99 gives 0, while +10 from 95 gives 99.
void EventSetupPage::step_disc_car(int step) {
    const int d = catalogue_.disc_car_count;
    if (d <= 0) {
        return;  // every offered car is an arcade entry
    }
    // An index at or past the disc cars is looked up again by the car's id before the step is
    // applied.
    if (car_ >= d) {
        car_ = std::max(catalogue_.find_car(catalogue_.cars[static_cast<std::size_t>(car_)].id), 0);
    }
    const int t = car_ + step;
    car_ = step == 1 || step == -1 ? ((t % d) + d) % d : std::clamp(t, 0, d - 1);
    paint_ = 0;
}

}  // namespace trov
