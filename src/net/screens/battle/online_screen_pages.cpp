#include <SDL3/SDL_events.h>

#include "app/app.h"
#include "app/ui/ui.h"
#include "game/career/zv_mode.h"
#include "net/screens/battle/online_screen.h"
#include "net/session/session.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/pickers/picker_sound.h"

namespace trov {

void OnlineScreen::side_page_update(MenuInput& input) {
    if (!app_) {
        return;
    }
    const bool hosting = session().hosting();
    switch (page) {
    case car_page:
        car_picker_frame();
        return;
    case course_page:
        course_picker_frame();
        return;
    case rules_page:
    case tires_page:
        carry(rules_.update(*app_, page, input, pointer, hits, hosting));
        return;
    case tune_page: {
        LobbyRows::Context view = context();
        const bool locked = !hosting && my_ready();
        carry(tune_.update(*app_, view, input, pointer, hits, locked));
        return;
    }
    case cpu_page: {
        if (hosting) {
            cpu_.set_room(context().room);
        }
        carry(cpu_.update(*app_, input, pointer, hits, hosting));
        return;
    }
    default:
        return;
    }
}

void OnlineScreen::side_page_render(Ui& ui) {
    if (!app_) {
        return;
    }
    LobbyRows::Context view = context();
    switch (page) {
    case car_page:
        picker_.render(*app_, ui);
        return;
    case course_page:
        course_picker_.render(*app_, ui, art_);
        return;
    case rules_page:
        rules_.draw_rules(ui, hits, pointer, view);
        return;
    case tires_page:
        rules_.draw_tires(ui, hits, pointer, view);
        return;
    case tune_page:
        tune_.draw(ui, hits, pointer, view, !session().hosting() && view.ready);
        return;
    case cpu_page:
        if (session().hosting()) {
            cpu_.set_room(view.room);
        }
        cpu_.draw(*app_, ui, hits, pointer, session().hosting(),
                  static_cast<int>(session().roster().size()));
        return;
    default:
        return;
    }
}

std::uint32_t OnlineScreen::side_page_clickable(float x, float y) {
    constexpr std::uint32_t kAnswered = 0x100;
    if (page == car_page) {
        return kAnswered | (picker_.hits().at(x, y) != nullptr ? 1u : 0u);
    }
    if (page == course_page) {
        return kAnswered | (course_picker_.hits().at(x, y) != nullptr ? 1u : 0u);
    }
    return 0;
}

bool OnlineScreen::side_page_event(const SDL_Event& event) {
    if (page == car_page) {
        picker_.pointer.event(event);
        return true;
    }
    if (page == course_page) {
        course_picker_.pointer.event(event);
        return true;
    }
    return false;
}

void OnlineScreen::close_side_page() {
    cpu_slot_ = -1;
}

void OnlineScreen::car_picker_frame() {
    const int result = picker_.update(*app_);
    if (result == CarPicker::choosing) {
        return;
    }
    const bool chosen = result == CarPicker::chosen;
    if (cpu_slot_ < 0) {
        back_to_lobby();
        const bool locked = !session().hosting() && session().self_id() >= 0 && my_ready();
        if (chosen && !locked) {
            choice_.car = picker_.car();
            const bool garage =
                choice_.car >= 0 && choice_.car < static_cast<int>(choice_.cars.size()) &&
                choice_.cars[static_cast<std::size_t>(choice_.car)].garage_index >= 0;
            choice_.paint = garage ? 0 : picker_.paint();
            LobbyRows::Context view = context();
            LobbyRows::load_tune(view, config());
            announce_car();
        }
        remember();
        return;
    }
    const int opponent = std::exchange(cpu_slot_, -1);
    open_page(cpu_page);
    const int car = picker_.car();
    const bool fits = car >= 0 && car < static_cast<int>(choice_.cars.size()) &&
                      choice_.cars[static_cast<std::size_t>(car)].garage_index < 0 &&
                      !choice_.cars[static_cast<std::size_t>(car)].mod;
    if (chosen && session().hosting() && fits) {
        cpu_.grid.set_car(opponent, car, picker_.paint());
        push_settings();
    }
    remember();
}

void OnlineScreen::course_picker_frame() {
    const int result = course_picker_.update(*app_);
    if (result == CoursePicker::choosing) {
        return;
    }
    back_to_lobby();
    if (result == CoursePicker::chosen && session().hosting()) {
        race.course = course_picker_.index;
        push_settings();
        remember();
    }
}

void OnlineScreen::open_course_page() {
    course_picker_.open(race.courses, race.course, [this](const std::string& course) {
        return CarChoice::course_length(sources().career ? sources().career->data.get() : nullptr,
                                        course);
    });
    open_page(course_page);
    if (app_) {
        picker_sound(*app_, "ok");
    }
}

void OnlineScreen::carry(const SidePageCommand& command) {
    using Kind = SidePageCommand::Kind;
    switch (command.kind) {
    case Kind::none:
        return;
    case Kind::to_lobby:
        back_to_lobby(command.lobby_row);
        return;
    case Kind::to_page:
        open_page(command.page);
        return;
    case Kind::settings_changed:
        push_settings();
        remember();
        return;
    case Kind::car_changed:
        announce_car();
        remember();
        return;
    case Kind::pick_cpu_car:
        open_cpu_picker(command.opponent);
        return;
    case Kind::copy_code:
        copy_code();
        return;
    }
}

// The download prompts.

bool OnlineScreen::modal_open() {
    return page != car_page && page != course_page && downloads_.asking();
}

void OnlineScreen::modal_update(MenuInput& input) {
    const bool accept = script_.active && script_.accept;
    if (std::optional<std::string> status =
            downloads_.answer(input, pointer, hits, accept, session(), db_)) {
        set_status(std::move(*status), false);
    }
}

void OnlineScreen::modal_render(Ui& ui) {
    downloads_.draw_prompt(ui, hits, pointer);
}

bool OnlineScreen::overlay_busy() {
    return downloads_.busy();
}

void OnlineScreen::render_overlay(Ui& ui) {
    downloads_.draw_overlay(ui, session());
}

}  // namespace trov
