/*
 * Answers the lobby's questions about cars, course, roster and readiness from what the screen's
 * parts hold at that moment. sources() finds the disc and the career, context() adds rules, room,
 * readiness and physics, and the row, roster and check methods hand that context to LobbyRows.
 * Nothing is cached here, so a changed rule or car shows at the next call. The card drawing
 * methods need the application and draw nothing while the link has none.
 */
#include "net/screens/battle/lobby_view.h"

#include <SDL3/SDL_rect.h>

#include "app/app.h"
#include "app/ui/widgets.h"
#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/career/zv_mode_session.h"
#include "net/screens/battle/app_link.h"
#include "net/screens/battle/disc_physics.h"
#include "net/screens/lobby/parts/race_choice.h"
#include "net/screens/lobby/parts/self_ready.h"
#include "net/screens/online/pages/rule_pages.h"
#include "net/screens/online/rules/grid_sizes.h"
#include "net/screens/online/rules/rules_in_force.h"
#include "net/session/session.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car_lists.h"

namespace trov {
namespace {

SDL_FRect frect(const UiRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

}  // namespace

// Disc and career can each be missing, and their pointers are then null. The pointers are
// borrowed, so callers gather a new set for each use instead of keeping one.
CarChoice::Sources LobbyView::sources() const {
    const game::ZvModeSession* career = game::zv_mode_session();
    const App* app = parts_.app.app();
    return {parts_.db, app ? app->vfs.get() : nullptr, career ? &career->mode : nullptr};
}

LobbyRows::Context LobbyView::context() {
    net::Session& session = parts_.session;
    const CarChoice::Sources from = sources();
    const std::string course = parts_.race.course_label();
    const game::CarRules in_force = rules_of({session, parts_.rules.rules, course, parts_.db});
    // The room depends on the course and on how many players the roster holds, so it is worked out
    // again for each context.
    const int room = parts_.grid_sizes.room(from.vfs, course, session.roster().size());
    const bool vexlin = from.career && from.career->data->game_kind == 1;
    LobbyRows::Context view{session,  parts_.choice,          from, parts_.disc.program.get(),
                            in_force, parts_.rules.tire_wear, room, lobby::self_ready(session),
                            vexlin,   parts_.disc.problem};
    // The paint callbacks are set only with an application. They capture this view and the
    // application, so a context must not outlive either.
    if (App* app = parts_.app.app()) {
        view.paints = [this, app](const PickerCar& entry) {
            return parts_.picker.paints(*app, entry);
        };
        view.paint_rgb = [this](const std::string& label, int paint) {
            return paint_rgb(label, paint);
        };
    }
    return view;
}

// The lambda gathers the sources when it is called, not when remote_cars() runs, so a check sees
// the disc and career of that moment. Without the spelled-out reference return type it would
// return a copy of the Here.
RemoteCars LobbyView::remote_cars() {
    return {parts_.session, parts_.disc.problem, [this](ByteSpan record) -> const Here& {
                return parts_.choice.car_here(sources(), parts_.disc.program.get(), record);
            }};
}

unsigned LobbyView::course_length(const std::string& course) const {
    const game::ZvMode* career = sources().career;
    return CarChoice::course_length(career ? career->data.get() : nullptr, course);
}

void LobbyView::assign_car_classes() {
    const LobbyRows::Context view = context();
    CarChoice& choice = parts_.choice;
    // The qualified name reaches the free function, which this member of the same name would
    // otherwise hide. The lambda reads view.sources by reference, so view has to live until the
    // call returns.
    trov::assign_car_classes(
        choice.cars, view.rules.dirt, [&](std::size_t car) -> const auto& {
            return choice.facts_at(view.sources, static_cast<int>(car));
        });
}

// Builds a bare PickerCar from the label and model, so that the picker's own paint list can be
// indexed. No application, an unknown car or an index outside the list gives none: with 4 paints,
// 0 to 3 have a colour, while -1 and 4 do not.
std::optional<std::uint32_t> LobbyView::paint_rgb(const std::string& label, int paint) {
    const data::Car* known = parts_.db.car(label);
    App* app = parts_.app.app();
    if (!app || !known) {
        return std::nullopt;
    }
    PickerCar entry;
    entry.id = label;
    entry.model = parts_.db.model_of(*known);
    const std::vector<PaintInfo> paints = parts_.picker.paints(*app, entry);
    if (paint < 0 || paint >= static_cast<int>(paints.size())) {
        return std::nullopt;
    }
    return paints[static_cast<std::size_t>(paint)].rgb;
}

// The start page.

std::string LobbyView::start_hint() {
    return "i.LINK Battle over the internet or a LAN";
}

std::vector<LobbyRow> LobbyView::start_rows() {
    const LobbyRows& rows = parts_.rows;
    return {lobby_row_of(0, "Stability control (ASM)", rows.asm_on ? "On" : "Off", true, true),
            lobby_row_of(1, "Traction control (TCS)", rows.tcs_on ? "On" : "Off", true, true)};
}

// The ids are those that start_rows() hands out, 0 and 1. The step is ignored, because a two-way
// switch flips the same way in either direction.
void LobbyView::start_row_action(std::int32_t id, int) {
    bool& flag = id == 0 ? parts_.rows.asm_on : parts_.rows.tcs_on;
    flag = !flag;
}

// The lobby page.

lobby::Layout LobbyView::lobby_layout() {
    return LobbyRows::layout();
}

LobbyRow LobbyView::lobby_row(std::int32_t value) {
    LobbyRows::Context view = context();
    return parts_.rows.row(value, view);
}

void LobbyView::draw_row_extra(Ui& ui, std::int32_t value, float y, float x, bool adjustable) {
    if (value != LobbyRows::color) {
        return;
    }
    const std::optional<PaintInfo> shown = LobbyRows::shown_paint(context());
    if (shown) {
        // An adjustable row moves the chip 12 to the right, so x = 100 draws it at 112; otherwise
        // it starts at x itself.
        draw_paint_chip(ui, x + (adjustable ? 12 : 0), y - 1, 18, 9, color_word(shown->rgb), false);
    }
}

std::string LobbyView::car_warning() {
    LobbyRows::Context view = context();
    return parts_.rows.car_warning(view);
}

void LobbyView::draw_course_card(Ui&, const std::string& course, const UiRect& rect) {
    App* app = parts_.app.app();
    if (!app) {
        return;
    }
    // The icon is the fallback for a course whose still could not be drawn.
    if (!parts_.art.course_still(*app, course, frect(rect), true, 1)) {
        parts_.art.course_icon(*app, course, frect(rect), 1);
    }
}

std::string LobbyView::car_card_name() {
    const PickerCar* entry = parts_.choice.chosen();
    return entry ? entry->name : std::string();
}

void LobbyView::draw_car_card(Ui&, const UiRect& rect) {
    App* app = parts_.app.app();
    const PickerCar* entry = parts_.choice.chosen();
    if (!app || !entry) {
        return;
    }
    // A garage car brings its own paint in its entry, and any other car takes the paint of the
    // current choice: garage_index 2 uses entry->paint, -1 uses choice.paint.
    const int shown = entry->garage_index >= 0 ? entry->paint : parts_.choice.paint;
    // Each picture is tried only when the one before it returned false: the turntable, the icon
    // under car_icon_name(), then the icon under the plain id.
    if (parts_.turntable.draw(*app, frect(rect), parts_.db, *entry, shown, parts_.art)) {
        return;
    }
    if (!parts_.art.car_icon(*app, car_icon_name(*entry), frect(rect), 1, 1)) {
        parts_.art.car_icon(*app, entry->id, frect(rect), 1, 1);
    }
}

// The roster.

std::string LobbyView::roster_label() {
    const PickerCar* entry = parts_.choice.chosen();
    return entry ? entry->id : std::string();
}

std::int32_t LobbyView::roster_paint() {
    // Keeps the low eight bits: paint 3 stays 3, while -1 becomes 255 and 256 becomes 0.
    return parts_.choice.paint & 0xFF;
}

RosterCar LobbyView::roster_car(const net::Player& player) {
    LobbyRows::Context view = context();
    return LobbyRows::roster_car(view, player);
}

std::string LobbyView::roster_extra_title() {
    return LobbyRows::roster_extra_title(parts_.session);
}

std::int32_t LobbyView::roster_extra_count() {
    return static_cast<std::int32_t>(parts_.session.settings().cpu_cars.size());
}

std::vector<RosterExtra> LobbyView::roster_extras(int first, int end) {
    LobbyRows::Context view = context();
    return LobbyRows::roster_extras(view, first, end);
}

// The checks.

std::string LobbyView::ready_problem() {
    LobbyRows::Context view = context();
    // An empty result means that the chosen car passes the rules just gathered.
    return LobbyRows::car_problem(view, parts_.choice.car);
}

std::string LobbyView::remote_problem() {
    const net::Session& session = parts_.session;
    // A client without the host's course would race another one unawares.
    const std::string& course = session.settings().course;
    // The host is exempt because the course is its own choice, and an empty name means that no
    // course is set yet. A negative index from find_course() means that this disc lacks it.
    const bool lacks_course =
        !session.hosting() && !course.empty() && parts_.race.find_course(course, -1) < 0;
    // Until the session has given this player an id, self_id() is negative; the course message is
    // then held back and the check goes on to the other players' cars.
    if (lacks_course && session.self_id() >= 0) {
        return "The host's course " + course + " is not on this disc";
    }
    return remote_car_problem(remote_cars());
}

}  // namespace trov
