/*
 * Describes the options menu as a table and turns it into pages, then registers the function that
 * adds the menu sets to a disc. Each table entry yields a link on the top page and a page of its
 * own, whose rows take their item names, and by default their words, from the game's option table.
 * Three of the pages get extra content from helpers before the whole set is written.
 */
#include "core/text/strings.h"
#include "menu/files/page_names.h"
#include "menu/flow/game_options.h"
#include "sample/disc/content.h"
#include "sample/menu/flow_pages.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/music_list_page.h"
#include "sample/menu/option_extras.h"
#include "sample/menu/presentation_sets.h"
#include "sample/menu/records_page.h"
#include "sample/menu/setting_pages.h"
#include "sample/menu/title_menus.h"

namespace trov::sample {
namespace {

// The key has to be one that find_game_option knows, because its result is dereferenced directly.
struct OptionRow {
    const char* key;
    const char* caption;
    std::vector<std::string> choices;  ///< Empty to show the option's own words.
};

// Needs at least one row: the first row's option decides the name of the page that all the rows go
// on.
struct OptionPage {
    const char* item;
    const char* title;
    const char* hint;
    std::vector<OptionRow> rows;
};

std::vector<OptionPage> option_pages() {
    // Own captions for the steering help, which make four cells of 78 units each.
    const std::vector<std::string> types = {"1", "2", "3", "4"};
    return {
        {"view", "Picture", "The shape of the screen.", {{"wide_mode", "Wide screen"}}},
        {"sound",
         "Sound",
         "Music and effects in menus, races and replays.",
         {{"menu_bgm", "Menu music"},
          {"menu_se", "Menu effects"},
          {"race_bgm", "Race music"},
          {"race_se", "Race effects"},
          {"replay_bgm", "Replay music"},
          {"replay_se", "Replay effects"}}},
        {"vibration",
         "Vibration",
         "Whether the pads rumble.",
         {{"vib1", "Player 1"}, {"vib2", "Player 2"}}},
        {"race",
         "Driving",
         "The gearbox and the driving aids.",
         {{"gear_auto", "Automatic gears"},
          {"assist_asm", "Stability control"},
          {"assist_tcs", "Traction control"}}},
        {"split",
         "Split screen",
         "The rules of two-player races.",
         {{"split_tire_damage", "Tyre wear"}, {"split_boost", "Catch-up"}}},
        {"ghost", "Ghost", "Race against your best lap.", {{"ghost", "Show the ghost"}}},
        {"zv_force1",
         "Wheel, player 1",
         "Steering help and force feedback.",
         {{"assist_1p", "Steering help", types}, {"force_feedback_1p", "Force feedback"}}},
        {"zv_force2",
         "Wheel, player 2",
         "Steering help and force feedback.",
         {{"assist_2p", "Steering help", types}, {"force_feedback_2p", "Force feedback"}}},
    };
}

void add_option_row(PageWriter& page, const OptionRow& row) {
    const menu::flow::GameOption& option = *menu::flow::find_game_option(row.key);
    std::vector<PageWriter::Choice> choices;
    // Copies each caption, so that raising its first letter leaves the option table unchanged. A
    // caption must not be empty, as front() needs a character.
    for (std::string caption : row.choices.empty() ? option.choices : row.choices) {
        caption.front() = to_upper(caption.front());
        // Only the caption is given, so the choice's action stays empty.
        choices.push_back({caption});
    }
    page.choice(option.item, row.caption, choices);
}

void add_option_menus(DiscContent& disc) {
    MenuSetWriter set("option");
    const std::vector<OptionPage> pages = option_pages();
    // A row for each page and one for the defaults.
    PageWriter top =
        set.page(menu::page::kOptionsTop, "Options").rows(static_cast<int>(pages.size()) + 1);
    for (const OptionPage& described : pages) {
        const std::string& name = menu::flow::find_game_option(described.rows.front().key)->page;
        // The hint goes to the item added last, so it must directly follow its link.
        top.link(described.item, described.title, name).hint(described.hint);
        PageWriter page = set.page(name, described.title).cancel_to(menu::page::kOptionsTop);
        for (const OptionRow& row : described.rows) {
            add_option_row(page, row);
        }
        // Compares the text; two plain char pointers would compare addresses. The link added here
        // is the sound page's seventh row, and eight fit at the usual pitch.
        if (described.item == std::string_view("sound")) {
            add_music_list_page(set, page);
        }
        if (described.item == std::string_view("split")) {
            add_split_sliders(page);
        }
        if (described.item == std::string_view("race")) {
            add_key_page(set, page);
        }
    }
    // Fills the ninth row, and must come before add_to, which writes the pages as they stand.
    add_option_extras(top);
    set.add_to(disc);
}

// Constructed during static initialisation, which hands over the function without a call from
// elsewhere in this code.
const Registration kMenus("menus", [](DiscContent& disc) {
    add_title_menus(disc);
    add_arcade_menus(disc);
    add_vexlin_menus(disc);
    add_language_menus(disc);
    add_logger_menus(disc);
    add_option_menus(disc);
    add_presentation_sets(disc);
    add_setting_menus(disc);
    add_records_menus(disc);
});

}  // namespace
}  // namespace trov::sample
