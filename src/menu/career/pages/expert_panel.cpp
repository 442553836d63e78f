/*
 * Builds the one-line summary of the expert rules, draws it over a race's entry page and turns a
 * tap or Select into a request for the settings. Drawing, tap and key all ask expert_panel_shown
 * first, so the line reacts exactly where it is visible. The request is just a flag and a sound
 * left in the shared menu state. The arcade's line is built separately, from the general rules
 * instead of one event.
 */
#include "menu/career/pages/expert_panel.h"

#include <algorithm>

#include "core/text/strings.h"
#include "game/career/events/career_race.h"
#include "game/career/zv_mode.h"
#include "game/options/career_options.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/by_name.h"
#include "menu/files/career_page_names.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::game::zv_menu {
namespace {

constexpr std::uint16_t kSelect = 0x080;
// Shared by the drawing and the tap test, so moving the line moves its touch area with it.
constexpr menu::Box kPanelBox = {20, 60, 600, 22};
constexpr float kTapMargin = 4;
// The longest text, in bytes, that is drawn at full size; longer lines are shrunk to fit.
constexpr float kLineBytes = 62;

std::string count_text(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string expert_line(const std::vector<std::string>& parts) {
    std::string text = "Expert:";
    if (!parts.empty()) {
        text += " " + join(parts, ", ");
    }
    return text + " (SELECT)";
}

// Opens nothing itself: it raises the flag and queues the confirming sound.
void ask_for_settings() {
    MenuState& menus = menu_state();
    menus.expert_changed = true;
    menus.event_sounds.push_back("ok");
}

// Layers are searched in page order, and the first one holding the name wins.
const menu::Element* page_element(const menu::Page& page, std::string_view name) {
    for (const menu::Layer& layer : page.layers) {
        if (const menu::Element* element = menu::find_by_name(layer.elements, name)) {
            return element;
        }
    }
    return nullptr;
}

}  // namespace

bool expert_panel_shown(const menu::flow::MenuController& controller) {
    // Exactly one level means that no popup lies over the entry page.
    if (!expert_mode() || !menu_state().session || controller.levels().size() != 1) {
        return false;
    }
    const std::string& page = controller.page_name();
    // The suffix has six characters, so the length check demands at least one more in front of it.
    return page.size() >= 7 && page.starts_with(menu::page::kSeries) && page.ends_with("_entry");
}

std::string expert_panel_text(const ZvMode& mode, const std::string& event) {
    const Championship& championship = mode.state.championship;
    const bool in_championship = championship.in_progress();
    // During a championship the current round's event replaces the one passed in. The round is
    // used as an index unchecked, so a championship in progress must keep it within its rounds.
    const std::string code =
        in_championship ? championship.rounds[static_cast<std::size_t>(championship.round)] : event;
    const ExpertRules rules = active_expert_rules(mode.state);
    std::vector<std::string> parts;
    // An unknown event code drops laps, opponents and tire wear, but the catch-up part below is
    // still added.
    if (const data::Event* found = mode.data->event(code)) {
        if (found->laps != 0) {
            const int laps = career_race_laps(found->laps, "go_race", code, rules.race_length);
            parts.push_back(count_text(laps, "lap", "laps"));
        }
        // The entries include the player: 6 cars give 5 opponents, and 0 cars counts as 1 and
        // gives none.
        const int entries = found->cars == 0 ? 1 : found->cars;
        // A championship has its field already drawn up, so its size is counted and the opponents
        // rule is not applied.
        const int opponents = in_championship
                                  ? static_cast<int>(championship.opponent_cars.size())
                                  : career_opponents(entries - 1, "go_race", code, rules.opponents);
        parts.push_back(count_text(opponents, "opponent", "opponents"));
        const int wear = career_wear_x(found->laps, "go_race", code, rules.tire_wear);
        if (wear > 0) {
            parts.push_back("tire wear " + std::to_string(wear) + "x");
        }
    }
    if (career_no_rubber_band("go_race", rules.catch_up)) {
        parts.push_back("no catch-up");
    }
    return expert_line(parts);
}

// Lists the rules as set, with no event to apply them to. A race length of 1, 0 opponents and 0
// tire wear add no part; with catch-up on as well, "original rules" fills the line.
std::string arcade_expert_text(bool no_opponents) {
    const ZvModeSession* session = menu_state().session.get();
    if (!expert_mode() || !session) {
        return {};
    }
    const ExpertRules rules = active_expert_rules(session->mode.state);
    std::vector<std::string> parts;
    if (rules.race_length > 1) {
        parts.push_back(std::to_string(rules.race_length) + "x laps");
    }
    if (!no_opponents && rules.opponents > 0) {
        parts.push_back(count_text(rules.opponents, "opponent", "opponents"));
    }
    if (rules.tire_wear > 0) {
        parts.push_back("tire wear " + std::to_string(rules.tire_wear) + "x");
    }
    if (!rules.catch_up) {
        parts.push_back("no catch-up");
    }
    if (parts.empty()) {
        parts.push_back("original rules");
    }
    return "Expert: " + join(parts, ", ") + " (SELECT)";
}

int expert_panel_tap(menu::flow::MenuController& controller, float x, float y) {
    // The margin widens the touch area vertically only: y from 56 up to 86, x from 20 up to 620,
    // upper ends excluded.
    const bool inside = x >= kPanelBox.x && x < kPanelBox.x + kPanelBox.w &&
                        y >= kPanelBox.y - kTapMargin && y < kPanelBox.y + kPanelBox.h + kTapMargin;
    if (!inside || !expert_panel_shown(controller)) {
        return 0;
    }
    ask_for_settings();
    return 1;
}

void expert_panel_key(menu::flow::MenuController& controller, std::uint16_t pressed) {
    // Tested as a bit, so other buttons pressed in the same frame do not matter. Presses while the
    // controller is busy are dropped.
    if ((pressed & kSelect) && !controller.busy() && expert_panel_shown(controller)) {
        ask_for_settings();
    }
}

void expert_panel_draws(const menu::flow::MenuController& controller,
                        std::vector<menu::ElementDraw>& draws) {
    if (!expert_panel_shown(controller)) {
        return;
    }
    const menu::Page* page = controller.page().layout();
    // The page's own bar and text elements lend their look; only box, depth, scale and text are
    // replaced. If either is missing, nothing is drawn.
    const menu::Element* bar = page ? page_element(*page, "bar_text") : nullptr;
    const menu::Element* line = page ? page_element(*page, "text1") : nullptr;
    if (!bar || !line) {
        return;
    }
    // expert_panel_shown has already required a session, so the pointer is not null here.
    const ZvModeSession& session = *menu_state().session;
    menu::ElementDraw bar_draw;
    bar_draw.element = bar;
    bar_draw.set_box(kPanelBox);
    bar_draw.depth = bar->z;
    draws.push_back(bar_draw);
    menu::ElementDraw line_draw;
    line_draw.element = line;
    line_draw.set_box(kPanelBox);
    // Keeps the text at least 0.01 deeper in z than the bar, even when the page gives both the
    // same value.
    line_draw.depth = std::max(line->z, bar->z + 0.01f);
    auto text = std::make_shared<const std::string>(expert_panel_text(session.mode, session.event));
    const float bytes = std::max(static_cast<float>(text->size()), 1.0f);
    // Up to 62 bytes the scale stays 1; 80 bytes give 62 / 80 = 0.775. The size must be read
    // before the text is moved into the draw.
    line_draw.scale = std::min(kLineBytes / (bytes < 2 ? 1.0f : bytes), 1.0f);
    line_draw.text_override = std::move(text);
    draws.push_back(line_draw);
}

}  // namespace trov::game::zv_menu
