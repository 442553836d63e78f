/*
 * Opens race screens from three sources: requests of the menu flow, items of the `TROV_RACE`
 * environment variable, and the plain entry on the home menu. A menu request reaches the handler
 * that static initialisation installs, and the handler pushes the new screen on the app. The
 * registered factory reads the preset first, a data logger before a theater demonstration, and
 * gives a plain race screen when it has neither.
 */
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/app.h"
#include "app/screen_registry.h"
#include "core/process/environment.h"
#include "menu/files/page_names.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {
namespace {

bool handle_race_request(const menu::flow::GameRequest& request, App& app) {
    if (request.kind == menu::flow::GameRequest::Kind::game && request.action == "online_battle") {
        app.push_screen("online");
        return true;
    }
    // Returning false leaves the request untaken, with nothing pushed.
    if (!is_race_request(request)) {
        return false;
    }
    app.push(make_menu_race_screen(request));
    return true;
}

/// The value of a preset's "<key>=" item, when it has one.
std::optional<std::string> preset_item(std::string_view key) {
    const std::optional<std::string> preset = env("TROV_RACE");
    if (!preset) {
        return std::nullopt;
    }
    // Commas around both the preset and the key make only whole items match: in
    // "logger_b=x,logger=y" the search for ",logger=" passes over `logger_b`, and the value runs
    // to the next comma, giving "y". A value can therefore hold no comma, and the first of two
    // equal keys wins.
    const std::string text = "," + *preset + ",";
    const std::string item = "," + std::string(key) + "=";
    const std::size_t at = text.find(item);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t from = at + item.size();
    return text.substr(from, text.find(',', from) - from);
}

/// The data logger over a saved replay, as its menu page asks for it: "logger=<file>", with
/// "logger_b=<file>" the second track, "logger_graph=1" the graphs first and
/// "logger_start=<metres>".
std::optional<menu::flow::GameRequest> logger_request() {
    const std::optional<std::string> first = preset_item("logger");
    if (!first) {
        return std::nullopt;
    }
    menu::flow::GameRequest request;
    request.action = "logger";
    request.page = menu::page::kLoggerTop;
    request.replay_path = *first;
    request.second_replay = preset_item("logger_b").value_or(std::string());
    request.graph = preset_item("logger_graph").value_or("0") == "1" ? 1 : 0;
    const std::string start = preset_item("logger_start").value_or(std::string());
    char* end = nullptr;
    const float distance = std::strtof(start.c_str(), &end);
    // The distance counts only when the whole text is one finite number: "120.5" is taken, while
    // "120m", "inf" or an empty item leaves the request's own start distance.
    if (!start.empty() && end && *end == '\0' && std::isfinite(distance)) {
        request.start_distance = distance;
    }
    return request;
}

std::unique_ptr<Screen> make_race_screen() {
    if (const std::optional<menu::flow::GameRequest> logger = logger_request()) {
        return make_menu_race_screen(*logger);
    }
    if (const std::optional<std::string> demo = preset_item("theater")) {
        menu::flow::GameRequest request;
        request.action = "theater_demo";
        request.record_code = *demo;
        return make_menu_race_screen(request);
    }
    return std::make_unique<RaceScreen>();
}

// The constant exists for its initialiser, which installs the handler during static
// initialisation.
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
