/*
 * Decides which text, if any, the career puts into a menu widget. widget_text gathers the page,
 * the element, the session and its cars into one TextAsk, then offers it to the rule groups in a
 * fixed order, where the first text returned wins. A running Vexlin session gets the first say and
 * may end the search early, and setup pages ask setup_texts before the common groups. An empty
 * optional means that the rule does not apply, while an empty string is a real answer that blanks
 * the widget.
 */
#include <array>
#include <cstdio>

#include "disc/release/units.h"
#include "game/career/cars/career_garage.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/state/career_texts.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/list_geometry.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/session_cars.h"
#include "menu/career/texts/widget_text_parts.h"
#include "menu/career/texts/widget_texts.h"
#include "menu/career/vexlin/vexlin_session.h"
#include "menu/career/vexlin/vexlin_widgets.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/element.h"
#include "menu/files/page_names.h"

namespace trov::game::zv_menu {
namespace {

using Group = Text (*)(const TextAsk&);

// snprintf keeps at most 95 characters in this, plus the closing zero; longer output is cut off.
constexpr std::size_t kNumberBuffer = 96;

/// The page groups that every career page asks, in their order.
constexpr std::array<Group, 12> kGroups = {name_entry_text,    prize_money_text, standing_text,
                                           money_and_day_text, car_name_text,    price_text,
                                           power_text,         colour_text,      license_test_text,
                                           entered_event_text, status_text,      spec_text};

// Pages on which setup_texts is asked before the common groups.
bool setup_page(const std::string& page) {
    return is_setting_page(page) || page == menu::page::kSettingsRoot ||
           page == menu::page::kCustomSettings || page == menu::page::kParts ||
           page == menu::page::kPartsSetting;
}

/// With the Vexlin edition only its own pages, the setting pages and the keyboard that names a
/// record show career texts.
bool vexlin_career_page(const std::string& page) {
    return page == menu::page::kShowRoom || page == menu::page::kSettingsRoot ||
           page == menu::page::kCustomSettings || page == menu::page::kNameEntry ||
           is_setting_page(page);
}

// Reads the garage of the active rules, which need not be the one in session.mode. A negative or
// too large wheel_car gives null. The pointer goes into the vector itself, so it must not be kept
// across a change to the garage.
const GarageCar* shown_car(const ZvModeSession& session) {
    const std::vector<GarageCar>& garage = active_rules(session).state.garage;
    if (session.wheel_car < 0 || static_cast<std::size_t>(session.wheel_car) >= garage.size()) {
        return nullptr;
    }
    return &garage[static_cast<std::size_t>(session.wheel_car)];
}

// A speed unit that has been set wins; without one the data's own unit decides.
bool in_miles(const ZvData& data) {
    return speed_unit().value_or(data.units.miles);
}

}  // namespace

// Matches by prefix, so pages whose names merely begin with kHome count too. A true result also
// promises that `shown` is not null.
bool TextAsk::garage_car_page() const {
    return shown && page.starts_with(menu::page::kHome);
}

// The format must hold exactly one conversion, and one that takes a double.
std::string number_text(const char* format, double value) {
    std::array<char, kNumberBuffer> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, value);
    return buffer.data();
}

Text name_entry_text(const TextAsk& ask) {
    if (ask.widget != "text_box" || ask.page != menu::page::kNameEntry) {
        return std::nullopt;
    }
    const RankEntry* entry = named_entry();
    // With no entry being named the box is blanked and does not keep the disc's text.
    return entry ? entry->name : std::string();
}

Text prize_money_text(const TextAsk& ask) {
    const MenuState& menus = menu_state();
    if ((!is_mini_prize(ask.page) && ask.page != menu::page::kTrophyGet) || !menus.show) {
        return std::nullopt;
    }
    const Show& show = *menus.show;
    // The credits already include the prize, so the part still ahead of the display is taken off.
    // With credits of 15000 and 5000 ahead the base is 10000; once the count shows 12000, extra is
    // 2000, "count" reads 12000 and a prize of 5000 has 3000 remaining. Before the count starts
    // extra is 0.
    const std::int64_t base = ask.mode.state.credits - show.credits_ahead();
    const std::int64_t extra = show.count_started ? show.count_up.shown - base : 0;
    if (ask.widget == "rank_disp") {
        return show.rank_text;
    }
    if (ask.widget == "get_money_disp") {
        return prize_remain_text(ask.data.bonus_prefix, show.money - extra);
    }
    if (ask.widget == "count" || ask.widget == "count_shadow") {
        return credits_text(base + extra);
    }
    return std::nullopt;
}

/// The place on points of a championship that ended with its title another's.
Text standing_text(const TextAsk& ask) {
    const MenuState& menus = menu_state();
    if (ask.page != menu::page::kChampionshipOver || ask.widget != "rank_disp" || !menus.show) {
        return std::nullopt;
    }
    return menus.show->rank_text;
}

Text money_and_day_text(const TextAsk& ask) {
    const GameState& state = ask.mode.state;
    if (ask.widget == "user_money") {
        return " " + cr_num(state.credits);
    }
    if (ask.widget == "user_day") {
        return std::to_string(state.day);
    }
    if (ask.widget == "user_day_unit") {
        std::string text = ask.element.text ? ask.element.text->text : std::string();
        // Only the first %d is replaced, by plain text replacement and not by a format call, so
        // other percent signs in the disc's text do no harm. "Day %d" on day 12 gives "Day 12",
        // and a text without %d stays as it is.
        if (const std::size_t at = text.find("%d"); at != std::string::npos) {
            text.replace(at, 2, std::to_string(state.day));
        }
        return text;
    }
    if (ask.widget == "eventname") {
        // An empty text, not an empty optional: it blanks the widget and keeps the later groups
        // from being asked.
        return std::string();
    }
    return std::nullopt;
}

std::optional<std::string> widget_text(const std::string& page, const menu::Element& element) {
    const ZvModeSession* session = menu_state().session.get();
    if (!session || element.widget_class().empty()) {
        return std::nullopt;
    }
    if (vexlin_active()) {
        // No answer here is not final: on the pages that vexlin_career_page admits, the career's
        // own rules are tried next.
        if (std::optional<std::string> text = vexlin_widget_text(page, element)) {
            return text;
        }
        if (!vexlin_career_page(page)) {
            return std::nullopt;
        }
    }
    // Holds references to the arguments and the session, so it must not outlive this call. The
    // session's data pointer is dereferenced unchecked and has to be set by now.
    const TextAsk ask{.page = page,
                      .element = element,
                      .widget = element.widget_class(),
                      .session = *session,
                      .mode = session->mode,
                      .data = *session->mode.data,
                      .ride = ridden_car(session->mode.state),
                      .shown = shown_car(*session),
                      .miles = in_miles(*session->mode.data)};
    if (setup_page(page)) {
        if (Text text = setup_texts(ask)) {
            return text;
        }
    }
    for (const Group group : kGroups) {
        if (Text text = group(ask)) {
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace trov::game::zv_menu
