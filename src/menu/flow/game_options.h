#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trov {
struct IniDocument;
}

// The options of the disc's own option pages, saved in the configuration's section "options". A
// null configuration holds nothing, and saving it is the caller's business.

namespace trov::menu::flow {

struct GameOption {
    std::string key;
    std::string page;  ///< The menu page that shows the option.
    std::string item;  ///< The choice item on that page.
    std::vector<std::string> choices;
    int default_index = 0;
};

const std::vector<GameOption>& game_options();

/// Null when there is none.
const GameOption* find_game_option(std::string_view key);
const GameOption* find_game_option_by_item(std::string_view page, std::string_view item);

/// The current choice; the default when nothing known is stored.
int option_index(const IniDocument* config, const GameOption& option);

/// The current choice's text; empty for an unknown key.
std::string option_value(const IniDocument* config, std::string_view key);
bool option_on(const IniDocument* config, std::string_view key);

/// An index outside the choices is brought into them.
void set_option(IniDocument& config, const GameOption& option, int index);

/// Of split-screen races.
int option_laps(const IniDocument* config);
int option_handicap(const IniDocument* config);

/// Whether a preview picture of an option page shows. Its name says when: "wide_mode_on",
/// "force_feedback_off_1p", "split_boost_high_on".
bool option_preview_visible(const IniDocument* config, std::string_view element_name);

}  // namespace trov::menu::flow
