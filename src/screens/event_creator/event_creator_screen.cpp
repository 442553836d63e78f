/*
 * Drives the event creator: it loads the data, routes input to whichever part is active, draws the
 * current page and saves changes. Events are queued by `on_event` and consumed in `update`, where
 * a load error, a running text entry, an open file window and the pickers each take the input
 * before the normal pages do. Pages are lists of rows built from the current state, and a row
 * carries its own `press` and `change` actions. Drawing fills `hits_`, and the next pointer
 * actions are looked up there. `edit_` is the state shared by all of it.
 */
#include "screens/event_creator/event_creator_screen.h"

#include <algorithm>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "pad/pad_state.h"
#include "screens/event_creator/pages/side_panel.h"
#include "screens/pickers/picker_sound.h"

namespace trov {
namespace {

using event_creator::Page;
using event_creator::Row;
using Kind = PointerInput::Action::Kind;

// Hit ids are shared with the code that draws the targets. Ids 1 and 2 step a row's value down and
// up, and for hits other than the footer's and Cancel's the value is the row index.
constexpr int kFooterHit = 4;
// Must equal the id that `DialogWait::render` gives its button, or Cancel would stop working.
constexpr int kCancelHit = 5;
constexpr const char* kTitle = "EVENT CREATOR";

// R1 and L1 step by ten and left or right by the menu's own step. R1 is tested first, so it wins
// when both are pressed.
int menu_step(const MenuInput& input) {
    if (input.was_pressed(PadButton::R1)) {
        return 10;
    }
    if (input.was_pressed(PadButton::L1)) {
        return -10;
    }
    return input.horizontal();
}

}  // namespace

// Bundles the screen's state for the page functions. It dereferences `store_`, so it may be called
// only after `init` has succeeded.
event_creator::Desk EventCreatorScreen::desk(App& app) {
    return {app,   data_,   edit_, *store_,     events_,        picture_,   icon_,
            text_, dialog_, art_,  car_picker_, course_picker_, pad_driven_};
}

void EventCreatorScreen::init(App& app) {
    // Set before loading, so a failed load is not tried again every frame. On failure `store_`
    // stays empty, which is why callers test `error_` before they make a desk.
    initialized_ = true;
    error_ = data_.load(app);
    if (!error_.empty()) {
        return;
    }
    store_.emplace(app.mods_dir());
    events_ = store_->read_events();
}

void EventCreatorScreen::update(App& app, double /*dt*/) {
    update_page(app);
    // A new event without an id is not written while the list is showing; its changes wait until
    // another page is open.
    const bool unsaved_new = edit_.page == Page::list && edit_.edited_id.empty();
    // Saving sits here, after the page's input, so it also covers the early returns in
    // `update_page`. The error test keeps `desk` from being reached without a store.
    if (edit_.dirty && initialized_ && error_.empty() && !unsaved_new) {
        event_creator::Desk d = desk(app);
        event_creator::persist(d);
    }
}

// The order of the tests is the priority of the input: each state that returns early hides the
// ones below it.
void EventCreatorScreen::update_page(App& app) {
    if (!initialized_) {
        init(app);
    }
    if (!error_.empty()) {
        error_input(app);
        return;
    }
    // Polled before the waiting test, so an answer is handled in the frame in which it is
    // collected.
    poll_dialog(app);
    if (text_.active()) {
        text_.update(app, edit_);
        return;
    }
    if (dialog_.waiting()) {
        wait_input(app);
        return;
    }
    if (edit_.page == Page::course_picker) {
        course_picker_input(app);
        return;
    }
    if (edit_.page == Page::car_picker) {
        event_creator::Desk d = desk(app);
        event_creator::update_cars(d);
        return;
    }
    // False means that an action moved to another page or opened an entry or a file window. The
    // pad input of this frame must then not reach the new state.
    if (!pointer_actions(app)) {
        return;
    }
    if (app.menu_input.was_pressed(PadButton::Triangle)) {
        event_creator::Desk d = desk(app);
        event_creator::go_back(d);
        return;
    }
    page_input(app);
}

void EventCreatorScreen::error_input(App& app) {
    // Nothing can be edited: only the back actions close the screen, as back does elsewhere.
    bool back = app.menu_input.was_pressed(PadButton::Triangle);
    for (const PointerInput::Action& action : std::exchange(pointer_.actions, {})) {
        const HitList::Hit* hit = hits_.at(action.x, action.y);
        // Value 1 is the back item in the footer that `render_error` draws.
        const bool footer_back =
            action.kind == Kind::tap && hit && hit->id == kFooterHit && hit->value == 1;
        back = back || action.kind == Kind::back || footer_back;
    }
    if (back) {
        picker_sound(app, "cancel");
        app.pop();
    }
}

void EventCreatorScreen::poll_dialog(App& app) {
    const auto answer = dialog_.poll(app);
    if (!answer) {
        return;
    }
    event_creator::Desk d = desk(app);
    // Only the kind tells what the path is for: a picture to read, or the place to write an
    // export.
    if (answer->kind == event_creator::DialogWait::Kind::open_picture) {
        event_creator::load_picture(d, answer->path, answer->name);
    } else {
        event_creator::write_export(d, answer->path, answer->name);
    }
}

void EventCreatorScreen::wait_input(App& app) {
    // All queued actions are taken, also those that miss the button, so none is left to act on the
    // page once the box closes.
    const auto actions = std::exchange(pointer_.actions, {});
    bool cancel = app.menu_input.was_pressed(PadButton::Triangle) ||
                  app.menu_input.was_pressed(PadButton::Circle);
    for (const PointerInput::Action& action : actions) {
        const HitList::Hit* hit = hits_.at(action.x, action.y);
        cancel = cancel || (action.kind == Kind::tap && hit && hit->id == kCancelHit);
    }
    if (cancel) {
        dialog_.stop_waiting(app);
    }
}

void EventCreatorScreen::course_picker_input(App& app) {
    const int result = course_picker_.update(app);
    if (result == CoursePicker::choosing) {
        return;
    }
    // The picker was opened from a race, so a choice and a cancel both lead back there.
    edit_.page = Page::race;
    const int index = course_picker_.index;
    // The index is checked against the course list, and an event without races has nowhere to put
    // the choice.
    if (result == CoursePicker::chosen && index >= 0 &&
        index < static_cast<int>(data_.courses.size()) && !edit_.edited.races.empty()) {
        edit_.race().course = data_.courses[static_cast<std::size_t>(index)].id;
        edit_.changed();
    }
}

void EventCreatorScreen::page_input(App& app) {
    event_creator::Desk d = desk(app);
    const std::vector<Row> rows = event_creator::build_rows(d);
    if (rows.empty()) {
        return;
    }
    const int n = static_cast<int>(rows.size());
    // The list can have become shorter since the cursor was last set, and the cursor indexes
    // `rows` below.
    edit_.cursor = std::clamp(edit_.cursor, 0, n - 1);
    const MenuInput& input = app.menu_input;
    if (const int d_step = input.vertical(); d_step != 0) {
        // Adding n keeps the left side from going negative, so the cursor wraps: with five rows,
        // one step up from 0 gives (0 - 1 + 5) % 5 = 4. Moving also disarms whatever the last row
        // had armed.
        edit_.cursor = (edit_.cursor + d_step + n) % n;
        edit_.armed = false;
        picker_sound(app, "cursor");
    }
    const int step = menu_step(input);
    const bool cross = input.was_pressed(PadButton::Cross);
    if (step != 0 || cross) {
        // Set on the member for desks made later and on `d` for the action about to run, which may
        // open a text entry.
        pad_driven_ = true;
        d.pad_driven = true;
        act(d, rows[static_cast<std::size_t>(edit_.cursor)], step, cross);
    }
}

// A press wins over a change when the row has both and Cross is down. Cross on a row that only has
// a change steps it by 1, and a row without a fitting action does nothing. The sound here is for
// changes only, as a press returns before it.
void EventCreatorScreen::act(event_creator::Desk& d, const Row& row, int step, bool cross) {
    // Cleared before the action, so that a message the action sets survives.
    edit_.status.clear();
    if (cross && row.press) {
        row.press();
        return;
    }
    if (step != 0 && row.change) {
        row.change(step);
    } else if (cross && row.change) {
        row.change(1);
    } else {
        return;
    }
    picker_sound(d.app, "cursor");
}

bool EventCreatorScreen::pointer_actions(App& app) {
    const auto actions = std::exchange(pointer_.actions, {});
    // The remaining actions were aimed at the page as it was drawn. Once one of them changes the
    // page or opens an entry or a file window, the rest are dropped.
    const Page page = edit_.page;
    for (const PointerInput::Action& action : actions) {
        if (edit_.page != page || text_.active() || dialog_.waiting()) {
            break;
        }
        event_creator::Desk d = desk(app);
        if (action.kind == Kind::hover || action.kind == Kind::tap) {
            pointer_at(d, action);
        } else if (action.kind == Kind::back) {
            event_creator::go_back(d);
        }
    }
    return edit_.page == page && !text_.active() && !dialog_.waiting();
}

void EventCreatorScreen::pointer_at(event_creator::Desk& d, const PointerInput::Action& action) {
    // Any hover or tap switches away from the pad, even where it hits nothing.
    pad_driven_ = false;
    d.pad_driven = false;
    const HitList::Hit* hit = hits_.at(action.x, action.y);
    if (hit == nullptr) {
        return;
    }
    const bool tap = action.kind == Kind::tap;
    if (hit->id == kFooterHit) {
        if (!tap) {
            return;
        }
        // Value 1 is back. The other footer item acts on the selected row, just as Cross would.
        if (hit->value == 1) {
            event_creator::go_back(d);
            return;
        }
        const std::vector<Row> rows = event_creator::build_rows(d);
        if (!rows.empty()) {
            const Row& row = rows[static_cast<std::size_t>(
                std::clamp(edit_.cursor, 0, static_cast<int>(rows.size()) - 1))];
            act(d, row, 0, true);
        }
        return;
    }
    const int index = hit->value;
    // Remembered before the cursor moves, because the touch rule and the hover sound below depend
    // on it.
    const bool was_selected = index == edit_.cursor;
    if (!was_selected) {
        edit_.cursor = index;
        edit_.armed = false;
    }
    const std::vector<Row> rows = event_creator::build_rows(d);
    // Guards the access below in case the hit carries an index outside the rows as they are now.
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        return;
    }
    const Row& row = rows[static_cast<std::size_t>(index)];
    // A hover only selects, and sounds once when the row changes rather than on every movement.
    if (!tap) {
        if (!was_selected) {
            picker_sound(d.app, "cursor");
        }
        return;
    }
    // The step targets act at once, without the selecting touch that the row itself may need.
    if (hit->id == 1 || hit->id == 2) {
        edit_.status.clear();
        if (row.change) {
            row.change(hit->id == 1 ? -1 : 1);
            picker_sound(d.app, "cursor");
        }
        return;
    }
    // Applies to touch on rows that are not buttons. A mouse tap, a button row or a row already
    // selected goes straight on to `act`.
    if (!was_selected && row.kind != Row::Kind::button && action.touch) {
        picker_sound(d.app, "cursor");  // the first touch selects, the second acts
        return;
    }
    act(d, row, 0, true);
}

// Each event goes to exactly one receiver. The pickers have pointer queues of their own, so
// actions meant for them never mix with those of the pages.
void EventCreatorScreen::on_event(App& app, const SDL_Event& event) {
    if (text_.active()) {
        text_.event(app, event, edit_);
    } else if (edit_.page == Page::course_picker) {
        course_picker_.pointer.event(event);
    } else if (edit_.page == Page::car_picker) {
        car_picker_.pointer.event(event);
    } else {
        pointer_.event(event);
    }
}

// The touch controls appear only for the two pickers, and give way while the on-screen keyboard is
// up.
TouchLayout EventCreatorScreen::touch_layout() const {
    if (text_.active() && text_.keyboard_open()) {
        return TouchLayout::none;
    }
    const bool picker = edit_.page == Page::car_picker || edit_.page == Page::course_picker;
    return picker ? TouchLayout::menu : TouchLayout::none;
}

// Asks in the same order as `on_event`, so what shows as clickable belongs to the part that will
// receive the tap. During an entry without the on-screen keyboard nothing is clickable.
bool EventCreatorScreen::clickable(float x, float y) const {
    if (text_.active()) {
        return text_.keyboard_open() && text_.keyboard_clickable(x, y);
    }
    if (edit_.page == Page::car_picker) {
        return car_picker_.hits().at(x, y) != nullptr;
    }
    if (edit_.page == Page::course_picker) {
        return course_picker_.hits().at(x, y) != nullptr;
    }
    return hits_.at(x, y) != nullptr;
}

void EventCreatorScreen::render(App& app, Ui& ui) {
    // Drawing may come before the first update, so either one can do the loading.
    if (!initialized_) {
        init(app);
    }
    ui.clear();
    // The targets are rebuilt with each drawing; without this, those of the last page would stay
    // active.
    hits_.clear();
    if (!error_.empty()) {
        render_error(ui);
        return;
    }
    if (edit_.page == Page::course_picker) {
        course_picker_.render(app, ui, art_);
        return;
    }
    if (edit_.page == Page::car_picker) {
        car_picker_.render(app, ui);
        return;
    }
    event_creator::Desk d = desk(app);
    const std::vector<Row> rows = event_creator::build_rows(d);
    // Input since the last drawing may have shortened the list, and the footer hint below is read
    // at the cursor.
    edit_.cursor =
        rows.empty() ? 0 : std::clamp(edit_.cursor, 0, static_cast<int>(rows.size()) - 1);
    if (edit_.page == Page::list || edit_.page == Page::event) {
        top_bar(ui);
    } else {
        ui.header(kTitle, page_title());
    }
    event_creator::side_panel::draw_side(d, ui, rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        event_creator::side_panel::draw_row(d, ui, rows[i], static_cast<int>(i),
                                            static_cast<int>(i) == edit_.cursor, hits_, pointer_);
    }
    // Later assignments win: the typing hint replaces a status message, which replaces the hint of
    // the selected row.
    std::string footer =
        rows.empty() ? std::string() : rows[static_cast<std::size_t>(edit_.cursor)].hint;
    if (!edit_.status.empty()) {
        footer = edit_.status;
    }
    if (text_.active() && !text_.keyboard_open()) {
        footer = "Type, Enter to keep, Esc to cancel";
    }
    // The box comes after the rows because it clears their hits. Returning here keeps the footer
    // from adding targets of its own.
    if (dialog_.waiting()) {
        dialog_.render(ui, hits_);
        return;
    }
    footer_actions(ui, footer, {{"{Cross}: choose", 0}, {"{Triangle}: back", 1}}, hits_, kFooterHit,
                   pointer_);
    // Drawn last so that it lies over the page and the footer.
    if (text_.active() && text_.keyboard_open()) {
        text_.draw_keyboard(ui);
    }
}

void EventCreatorScreen::render_error(Ui& ui) {
    ui.header(kTitle, "");
    ui.text_center(150, error_, colors::kBad);
    footer_actions(ui, "", {{"{Triangle}: back", 1}}, hits_, kFooterHit, pointer_);
}

void EventCreatorScreen::top_bar(Ui& ui) const {
    ui.fill(0, 0, ui.width, 20, colors::kPanel);
    ui.text(82, 6, kTitle, colors::kAccent);
    const float right = ui.safe.x + ui.safe.w - 8;
    // The space left of the safe area's edge, after the title and a gap of 16. With the edge at
    // 500 and a title 100 wide, 500 - (82 + 100 + 16) leaves 302. Longer page titles are cut to
    // fit, and with 16 or less none is drawn.
    const float room = right - (82 + Ui::text_width(kTitle, 1) + 16);
    if (room > 16) {
        ui.text_right(right, 6, Ui::elide(page_title(), room), colors::kDim);
    }
}

std::string EventCreatorScreen::page_title() const {
    const std::string& t = edit_.edited.title;
    const std::string sep = "  >  ";
    switch (edit_.page) {
    case Page::list:
        return "Your VI Vedu events";
    case Page::event:
        return t.empty() ? "New event" : t;
    case Page::race:
        // Race indices count from 0, so index 0 is shown as "Race 1".
        return t + sep + "Race " + std::to_string(edit_.race_index + 1);
    case Page::pool:
        // A negative `pool_race` selects the event's own opponents instead of the cars of a single
        // race.
        return edit_.pool_race < 0
                   ? t + sep + "Opponents"
                   : t + sep + "Race " + std::to_string(edit_.pool_race + 1) + sep + "Its cars";
    case Page::entry: {
        std::string title = t + sep + "Opponents" + sep;
        const auto& list = edit_.pool();
        // An index outside the pool leaves the car's name off and the path ends at its separator.
        if (edit_.entry_index >= 0 && edit_.entry_index < static_cast<int>(list.size())) {
            const auto& entry = list[static_cast<std::size_t>(edit_.entry_index)];
            title += data_.car_name(event_creator::entry_car(data_, edit_.edited, entry));
        }
        return title;
    }
    case Page::prizes:
        return t + sep + "Prizes";
    case Page::points:
        return t + sep + "Prizes" + sep + "Points";
    case Page::rules:
        return t + sep + "Car rules";
    case Page::allowed:
        return t + sep + "Car rules" + sep + "Cars allowed";
    // The pickers end up here, but `render` draws them and returns before it asks for a title.
    default:
        return {};
    }
}

}  // namespace trov
