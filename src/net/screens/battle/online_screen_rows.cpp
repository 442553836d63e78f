#include <SDL3/SDL_rect.h>

#include "app/app.h"
#include "app/ui/widgets.h"
#include "core/ini.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "net/screens/battle/online_screen.h"
#include "net/screens/online/lobby_choices.h"
#include "net/screens/online/remote_cars.h"
#include "net/screens/online/rules_in_force.h"
#include "net/screens/online/start_check.h"
#include "net/session/session.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/pickers/picker_sound.h"

namespace trov {
namespace {

SDL_FRect frect(const UiRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

}  // namespace

OnlineLobby::Layout OnlineScreen::lobby_layout() {
    return LobbyRows::layout();
}

LobbyRow OnlineScreen::lobby_row(std::int32_t value) {
    LobbyRows::Context view = context();
    return rows_.row(value, view);
}

void OnlineScreen::row_action(std::int32_t value, int step, bool press) {
    LobbyRows::Context view = context();
    carry(rows_.action(value, step, press, view));
}

void OnlineScreen::carry(const LobbyRows::Command& command) {
    using Kind = LobbyRows::Command::Kind;
    switch (command.kind) {
    case Kind::none:
        return;
    case Kind::open_cpu_page:
        if (!session().hosting()) {
            cpu_.sync_view(session());
        }
        cpu_.row = 0;
        cpu_.scroll = 0;
        roster.end_drag();
        open_page(cpu_page);
        break;
    case Kind::open_rules_page:
        rules_.rules_row = 0;
        open_page(rules_page);
        break;
    case Kind::open_tires_page:
        rules_.open_tires(page);
        open_page(tires_page);
        break;
    case Kind::open_car_picker:
        open_car_picker();
        break;
    case Kind::open_tune_page:
        tune_.row = 0;
        tune_.top = 0;
        roster.end_drag();
        open_page(tune_page);
        break;
    case Kind::push_settings:
        if (command.cpu_step) {
            LobbyRows::Context view = context();
            cpu_.set_room(view.room);
            if (view.room < 1) {
                return;
            }
            const int wanted = cpu_.grid.shown() + command.cpu_count;
            cpu_.grid.count = std::clamp(wanted, 0, view.room);
        } else {
            rules_.tire_wear = !rules_.tire_wear;
        }
        push_settings();
        return;
    case Kind::new_car: {
        LobbyRows::Context view = context();
        LobbyRows::load_tune(view, config());
        announce_car();
        return;
    }
    case Kind::announce:
        announce_car();
        return;
    case Kind::error:
        set_status(command.text, true);
        return;
    }
    if (app_) {
        picker_sound(*app_, "ok");
    }
}

void OnlineScreen::draw_row_extra(Ui& ui, std::int32_t value, float y, float x, bool adjustable) {
    if (value != LobbyRows::color) {
        return;
    }
    const std::optional<PaintInfo> shown = LobbyRows::shown_paint(context());
    if (shown) {
        draw_paint_chip(ui, x + (adjustable ? 12 : 0), y - 1, 18, 9, color_word(shown->rgb), false);
    }
}

std::string OnlineScreen::car_warning() {
    LobbyRows::Context view = context();
    return rows_.car_warning(view);
}

void OnlineScreen::draw_course_card(Ui&, const std::string& course, const UiRect& rect) {
    if (!app_) {
        return;
    }
    if (!art_.course_still(*app_, course, frect(rect), true, 1)) {
        art_.course_icon(*app_, course, frect(rect), 1);
    }
}

std::string OnlineScreen::car_card_name() {
    if (choice_.cars.empty()) {
        return {};
    }
    const int last = static_cast<int>(choice_.cars.size()) - 1;
    return choice_.cars[static_cast<std::size_t>(std::clamp(choice_.car, 0, last))].name;
}

void OnlineScreen::draw_car_card(Ui&, const UiRect& rect) {
    if (!app_ || choice_.cars.empty()) {
        return;
    }
    const int last = static_cast<int>(choice_.cars.size()) - 1;
    const PickerCar& entry =
        choice_.cars[static_cast<std::size_t>(std::clamp(choice_.car, 0, last))];
    const int shown = entry.garage_index >= 0 ? entry.paint : choice_.paint;
    if (turntable_.draw(*app_, frect(rect), db_, entry, shown, art_)) {
        return;
    }
    if (!art_.car_icon(*app_, car_icon_name(entry), frect(rect), 1, 1)) {
        art_.car_icon(*app_, entry.id, frect(rect), 1, 1);
    }
}

RosterCar OnlineScreen::roster_car(const net::Player& player) {
    LobbyRows::Context view = context();
    return LobbyRows::roster_car(view, player);
}

std::string OnlineScreen::roster_extra_title() {
    return LobbyRows::roster_extra_title(session());
}

std::int32_t OnlineScreen::roster_extra_count() {
    return static_cast<std::int32_t>(session().settings().cpu_cars.size());
}

std::vector<RosterExtra> OnlineScreen::roster_extras(int first, int end) {
    LobbyRows::Context view = context();
    return LobbyRows::roster_extras(view, first, end);
}

std::string OnlineScreen::ready_problem() {
    LobbyRows::Context view = context();
    return LobbyRows::car_problem(view, choice_.car);
}

std::string OnlineScreen::remote_problem() {
    LobbyRows::Context view = context();
    const CarChoice::Sources from = view.sources;
    const std::string course_problem = [&]() -> std::string {
        // A client without the host's course would race another one unawares.
        const std::string course = session().settings().course;
        if (session().hosting() || course.empty() || race.find_course(course, -1) >= 0) {
            return {};
        }
        return "The host's course " + course + " is not on this disc";
    }();
    if (!course_problem.empty() && session().self_id() >= 0) {
        return course_problem;
    }
    return remote_car_problem({session(), disc_problem_, [&](ByteSpan record) -> const Here& {
                                   return choice_.car_here(from, program_.get(), record);
                               }});
}

std::string OnlineScreen::start_problem() {
    LobbyRows::Context view = context();
    const CarChoice::Sources from = view.sources;
    const game::ZvData* zv = from.career ? from.career->data.get() : nullptr;
    const StartCheck check{db_,
                           zv,
                           view.rules,
                           [this] { push_settings(); },
                           cpu_.grid.shown(),
                           [&](int place) {
                               return LobbyRows::cpu_car_problem(
                                   view, cpu_.grid.rows[static_cast<std::size_t>(place)].index);
                           },
                           grid_sizes_.size(from.vfs, race.course_label()),
                           rules_.tire_wear,
                           {session(), disc_problem_, [&](ByteSpan record) -> const Here& {
                                return choice_.car_here(from, program_.get(), record);
                            }}};
    return trov::start_problem(check);
}

void OnlineScreen::remember_side(IniDocument& ini) {
    LobbyChoices choices;
    const int last = static_cast<int>(choice_.cars.size()) - 1;
    choices.car = choice_.cars.empty()
                      ? nullptr
                      : &choice_.cars[static_cast<std::size_t>(std::clamp(choice_.car, 0, last))];
    choices.paint = choice_.paint;
    choices.manual = rows_.manual;
    choices.asm_on = rows_.asm_on;
    choices.tcs_on = rows_.tcs_on;
    choices.rules = rules_.rules;
    choices.tire_wear = rules_.tire_wear;
    choices.tires = choice_.tires;
    choices.tune = choice_.tune;
    choices.by_class = picker_.by_class();
    choices.allowed_only = picker_.filter_on();
    remember_lobby_choices(ini, choices);
    cpu_.grid.write(ini, "online_cpu");
}

// What the parts hand back.

void OnlineScreen::push_settings() {
    net::Settings settings;
    settings.course = race.course_label();
    settings.laps = race.laps;
    settings.ghost_ms = race.ghost_ms;
    const game::CarRules& rules = rules_.rules;
    settings.mods = rules.mods;
    settings.stock_only = rules.stock_only;
    settings.max_ps = static_cast<std::uint16_t>(rules.max_ps);
    settings.car_class = static_cast<std::uint8_t>(rules.car_class);
    settings.category = static_cast<std::uint8_t>(rules.category);
    settings.drive = static_cast<std::uint8_t>(rules.drive);
    settings.aspiration = static_cast<std::uint8_t>(rules.aspiration);
    settings.tires = rules.tires;
    settings.stock_settings = rules.stock_settings;
    settings.tire_wear = rules_.tire_wear;
    LobbyRows::Context view = context();
    cpu_.fill_settings(view, settings);
    session().set_settings(settings);
    if (page == car_page && app_) {
        assign_car_classes(
            choice_.cars, view.rules.dirt, [&](std::size_t car) -> const auto& {
                return choice_.facts_at(view.sources, static_cast<int>(car));
            });
        picker_.regroup(*app_);
    }
}

void OnlineScreen::session_opened(bool hosting) {
    // A new session holds no offers of the old one.
    choice_.forget_offers();
    if (hosting) {
        push_settings();
    }
    announce_car();
}

void OnlineScreen::settings_changed() {
    push_settings();
}

void OnlineScreen::announce_car() {
    choice_.announce({sources(), program_.get(), session(),
                      [this](const std::string& text) { set_status(text, true); }});
}

void OnlineScreen::open_car_picker() {
    if (!app_) {
        return;
    }
    LobbyRows::Context view = context();
    assign_car_classes(
        choice_.cars, view.rules.dirt, [this](std::size_t car) -> const auto& {
            return choice_.facts_at(sources(), static_cast<int>(car));
        });
    const auto joined = [this] {
        return session().is_open() && (session().hosting() || session().self_id() >= 0);
    };
    picker_.open(
        *app_, art_, db_, choice_.cars, choice_.car, choice_.paint,
        [this, joined](int car, int) -> std::string {
            if (!joined()) {
                return {};
            }
            LobbyRows::Context at = context();
            const std::string problem = LobbyRows::car_problem(at, car);
            return problem.empty() ? std::string() : "Not allowed here: " + problem;
        },
        [this](int car) {
            LobbyRows::Context at = context();
            return LobbyRows::car_problem(at, car).empty();
        });
    cpu_slot_ = -1;
    open_page(car_page);
}

void OnlineScreen::open_cpu_picker(int opponent) {
    if (!app_) {
        return;
    }
    cpu_slot_ = opponent;
    LobbyRows::Context view = context();
    assign_car_classes(
        choice_.cars, view.rules.dirt, [this](std::size_t car) -> const auto& {
            return choice_.facts_at(sources(), static_cast<int>(car));
        });
    const OpponentGrid::Car& row = cpu_.grid.rows[static_cast<std::size_t>(opponent)];
    picker_.open(
        *app_, art_, db_, choice_.cars, std::max(row.index, 0), row.paint,
        [this](int car, int) -> std::string {
            LobbyRows::Context at = context();
            const std::string problem = LobbyRows::cpu_car_problem(at, car);
            return problem.empty() ? std::string() : "Not for CPU cars here: " + problem;
        },
        [this](int car) {
            LobbyRows::Context at = context();
            return LobbyRows::cpu_car_problem(at, car).empty();
        });
    open_page(car_page);
    picker_sound(*app_, "ok");
}

}  // namespace trov
