#include "app/app.h"
#include "app/screen_registry.h"
#include "core/environment.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {
namespace {

bool handle_race_request(const menu::flow::GameRequest& request, App& app) {
    if (request.kind == menu::flow::GameRequest::Kind::game && request.action == "online_battle") {
        app.push_screen("online");
        return true;
    }
    if (!is_race_request(request)) {
        return false;
    }
    app.push(make_menu_race_screen(request));
    return true;
}

/// The demonstration that a preset's "theater=" item names, when it has one.
std::optional<std::string> theater_demo() {
    const std::optional<std::string> preset = env("TROV_RACE");
    if (!preset) {
        return std::nullopt;
    }
    const std::string text = "," + *preset + ",";
    const std::size_t at = text.find(",theater=");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t from = at + 9;
    return text.substr(from, text.find(',', from) - from);
}

std::unique_ptr<Screen> make_race_screen() {
    if (const std::optional<std::string> demo = theater_demo()) {
        menu::flow::GameRequest request;
        request.action = "theater_demo";
        request.record_code = *demo;
        return make_menu_race_screen(request);
    }
    return std::make_unique<RaceScreen>();
}

const bool kHandlerInstalled = [] {
    menu::flow::set_game_request_handler(handle_race_request);
    return true;
}();

const ScreenRegistration kRegistration({
    .id = "race",
    .title = "Time trial",
    .description = "Any car on any course, nothing to unlock; saved replays too.",
    .order = 8,
    .factory = make_race_screen,
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace

}  // namespace trov::race_screen
