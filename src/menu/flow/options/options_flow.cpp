/*
 * Turns menu events and slider input on the option pages into stored settings, and passes the
 * chosen language and the call for the program's settings to the outputs. handle_option() sorts
 * the events: a choice is stored at once, an opened page sets up its music list, and leaving the
 * set returns to the title. split_sliders() works beside the events, reading the controller's
 * directions and writing the two slider values itself. Writes to the settings made here end in
 * changed(), which passes the news on through the core.
 */
#include "menu/flow/options/options_flow.h"

#include <algorithm>

#include "core/config/options_keys.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "disc/release/language.h"
#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/game_options.h"
#include "menu/flow/modes/flow_core.h"
#include "menu/flow/modes/flow_outputs.h"
#include "menu/flow/options/music_flow.h"
#include "menu/flow/pad_bits.h"

namespace trov::menu::flow {
namespace {

// The slider knobs in options_draws.cpp build on these limits, dividing by 98 for laps, one less
// than the highest count, and by 150 for the handicap.
constexpr int kMostLaps = 99;
constexpr int kHandicapStep = 5;
constexpr int kMostHandicap = 150;

}  // namespace

void OptionsFlow::changed() const {
    core_.options_changed();
}

void OptionsFlow::handle_option(const MenuEvent& event) {
    using Kind = MenuEvent::Kind;
    switch (event.kind) {
    case Kind::item_run:
        // A "commit" needs no work, because choice_changed() has already stored the choices as
        // they were made.
        if (event.action == "set_default") {
            set_defaults();
        } else if (event.action != "commit") {
            core_.log("option action: " + event.action);
        }
        break;
    case Kind::choice_changed:
        choice_changed(event);
        break;
    case Kind::page_opened:
        page_opened(event);
        break;
    case Kind::back_action:
        // This is where the music page's list is saved; opening another option page closes the
        // editor without saving.
        if (event.action == "stop_music") {
            music_.stop_music();
        }
        break;
    case Kind::finished:
        core_.open_control("option", event.page, event.value);
        break;
    case Kind::exited: {
        core_.focus_title_for("go_option");
        const FlowTarget title = core_.title_target();
        core_.switch_control(title.control, title.page, core_.title_focus());
        break;
    }
    case Kind::confirm_empty:
        if (event.page == page::kKeyOptions) {
            core_.sound("ok");
            outputs_.open_settings();
        }
        break;
    default:
        break;
    }
}

void OptionsFlow::show_stored_choices() {
    if (core_.control() != "option") {
        return;
    }
    for (const GameOption& option : game_options()) {
        core_.controller()->set_choice(option.page, option.item,
                                       option_index(core_.settings(), option));
    }
}

/// Every option back to its default, also as the pages show it when they are next built.
void OptionsFlow::set_defaults() {
    if (!core_.settings()) {
        return;
    }
    // Defaults go both to the configuration and to the controller, so the pages agree with what is
    // stored. The change is announced once after the loop, not for every option.
    for (const GameOption& option : game_options()) {
        set_option(*core_.settings(), option, option.default_index);
        core_.controller()->set_choice(option.page, option.item, option.default_index);
    }
    changed();
}

// An item that is no known option, or any choice made without settings, is only logged and not
// announced as a change.
void OptionsFlow::choice_changed(const MenuEvent& event) {
    const GameOption* option = find_game_option_by_item(event.page, event.item);
    if (option && core_.settings()) {
        set_option(*core_.settings(), *option, event.value);
        changed();
        return;
    }
    core_.log(strprintf("option %s: %s = choice %d", event.page.c_str(), event.item.c_str(),
                        event.value));
}

// The editor closes first, which drops whatever was not committed. The music page then gets a
// fresh editable list, and the top page the read-only one.
void OptionsFlow::page_opened(const MenuEvent& event) {
    music_.close_editor();
    if (event.page == page::kMusicOptions) {
        music_.open_music_list(true, false);
    } else if (event.page == page::kOptionsTop) {
        music_.open_music_list(false, false);
    }
}

void OptionsFlow::handle_language(const MenuEvent& event) {
    if (event.kind != MenuEvent::Kind::finished || event.action != "set_lang") {
        return;
    }
    // The item's name serves as the language code in upper case, so "es" is looked up as "ES". A
    // code that is not known becomes "BR".
    std::string code = to_upper(event.item);
    if (!text::language_from_code(code)) {
        code = "BR";
    }
    outputs_.request_language(std::move(code));
    core_.request_close();
}

// Acts only on the split-screen page, when it is the set's current page, idle and has a focused
// item, so the item's name can be read below.
void OptionsFlow::split_sliders() {
    const MenuController* controller = core_.controller();
    if (core_.control() != "option" || !core_.settings() || !controller ||
        controller->levels().empty() || controller->page_name() != page::kSplitOptions ||
        controller->busy() || !controller->focused()) {
        return;
    }
    const std::uint16_t dirs = controller->dirs();
    // Right wins when both bits are set. One call moves the laps by 1 or the handicap by 5.
    const int step = dirs & pad::kRight ? 1 : dirs & pad::kLeft ? -1 : 0;
    const std::string& item = controller->focused()->item->name;
    if (step == 0) {
        return;
    }
    if (item == "slider_split_race_laps") {
        // At 99 laps a step to the right makes 100 and is held at 99.
        const int laps = std::clamp(option_laps(core_.settings()) + step, 1, kMostLaps);
        core_.settings()->set(config::options::split_laps, std::to_string(laps));
    } else if (item == "slider_split_handicap") {
        // At -150 a step to the left makes -155 and is held at -150.
        const int handicap = std::clamp(option_handicap(core_.settings()) + kHandicapStep * step,
                                        -kMostHandicap, kMostHandicap);
        core_.settings()->set(config::options::split_handicap, std::to_string(handicap));
    } else {
        return;
    }
    core_.sound("cursor");
    changed();
}

bool OptionsFlow::key_config_page() const {
    const MenuController* controller = core_.controller();
    return core_.control() == "option" && controller && controller->levels().size() == 1 &&
           controller->page_name() == page::kKeyOptions && !controller->busy();
}

// The left and top edges count and the right and bottom ones do not: x = 190 hits, x = 450 misses.
// The page is not tested here, so key_config_page() has to be asked first. A miss leaves the
// injected pad as it was.
bool OptionsFlow::key_config_tap(float x, float y, std::uint16_t& injected_pad) const {
    if (x < 190 || x >= 450 || y < 171 || y >= 209) {
        return false;
    }
    injected_pad = pad::kConfirm;
    return true;
}

}  // namespace trov::menu::flow
