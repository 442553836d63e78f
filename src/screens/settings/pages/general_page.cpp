/*
 * Builds the General tab as a list of rows, each holding its current value and a callback that
 * applies a change. Building reads live state: the configuration, the open disc, the update
 * checker, the Discord presence and the running career session. Callbacks for the game's own
 * settings set the live value where there is one, then change the config key and save. Several of
 * them remove the key for the default choice, so the file holds only departures from it. The
 * expert rules differ: they live in the career session and are saved with it, not in the
 * configuration.
 */
#include "screens/settings/pages/general_page.h"

#include <array>

#include "app/app.h"
#include "app/platform/presence/discord_presence.h"
#include "app/presence/presence.h"
#include "app/updates/updates.h"
#include "core/config/game_keys.h"
#include "core/config/online_keys.h"
#include "core/config/race_keys.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/release/units.h"
#include "disc/vfs.h"
#include "game/options/career_options.h"
#include "menu/career/zv_mode_session.h"
#include "net/wire/game_version.h"
#include "screens/settings/pages/settings_file_rows.h"

namespace trov::settings {
namespace {

// Indexed by the row's choice. Entry 0 is not written, since choosing it removes the key instead.
constexpr std::array<const char*, 3> kSplits{"auto", "horizontal", "vertical"};
// Race length factors by choice index, in the order of the "Default", "2x", "4x", "8x" options; a
// factor of 1 leaves the laps alone.
constexpr std::array<int, 4> kLapsX{1, 2, 4, 8};

constexpr const char* kExpertHelp =
    "Your own rules for VI Vedu and arcade Single Race: race length, tire wear, opponents and "
    "catch-up. Each game keeps its own, set below for the game you are playing, and shows them "
    "before its races. Off: every game plays as the original.";
constexpr const char* kUnitsHelp =
    "Speeds in races and menus; distances follow (miles or km). Disc default: mph on the North "
    "American disc, km/h on the European and Japanese ones.";
constexpr const char* kAsmHelp =
    "The ASM of cars you buy or win in VI Vedu. Stock: the level the car comes with. Off: Level 0 "
    "on the car's Setting page. The car still counts as a normal car in events.";
constexpr const char* kTcsHelp =
    "The TCS of cars you buy or win in VI Vedu. Stock: the level the car comes with. Off: Level 0 "
    "on the car's Setting page, which turns it off. The car still counts as a normal car in "
    "events.";
constexpr const char* kSplitHelp =
    "How a two-player race shares the screen. As ZV3: top and bottom, or side by side when ZV3's "
    "Options menu sets the screen to 16:9.";
constexpr const char* kCheckHelp =
    "Sends one small message with this game's version and platform to the relay server when the "
    "game starts. Off: only when you choose Check now.";
constexpr const char* kLauncherCheckHelp =
    "Sends one small message with this game's version and platform to the relay server when the "
    "game starts, to learn whether online play needs a newer version. Your launcher installs "
    "updates. Off: only when you choose Check now.";
constexpr const char* kLiveriesHelp =
    "The liveries other players' cars wear in online battles: Download shows them (each is "
    "checked, then kept with your liveries), Ask asks about each one first, Off shows those cars "
    "in the livery's paint.";

// Lower-cases the stored value so that a hand-edited "Vertical" still matches the lower-case words
// the rows compare with.
std::string lower_key(const App& app, const ConfigKey& key) {
    return to_lower(app.config.get_or(key));
}

/// Changes one of the running career's expert rules and saves the career.
void change_rules(game::ZvModeSession* session, void (*change)(game::ExpertRules&, int),
                  int index) {
    // Starts from the validated rules, the same ones build_expert shows, so a change is applied to
    // what the player sees. Only the field that the callback touches differs from them.
    game::ExpertRules rules = session->mode.state.expert.valid();
    change(rules, index);
    // The new rules are in place before the save. If the save fails they stay in force for the
    // running session, and the failure is only logged.
    session->mode.state.expert = rules;
    std::string error;
    if (!session->save(&error)) {
        log_message(LogLevel::warning, "Settings: Expert mode: the game was not saved: %s",
                    error.c_str());
    }
}

// The inverse of indexing kLapsX: 4 is found at position 2, the "4x" option. A factor that is not
// in the table, such as 3, shows as "Default".
int length_index(int factor) {
    for (std::size_t i = 0; i < kLapsX.size(); ++i) {
        if (kLapsX[i] == factor) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Gives 27 entries: "Default" at 0, then "6" at 1 up to "31" at 26. opponents_index and
// opponents_of rely on this offset of 5, so a change to the first number must be made in all
// three.
std::vector<std::string> opponent_options() {
    std::vector<std::string> options{"Default"};
    for (int n = 6; n <= 31; ++n) {
        options.push_back(std::to_string(n));
    }
    return options;
}

}  // namespace

// Sizes from 1 to 5 have no entry of their own and show as "6": 3 gives index 1, while 20 gives 15
// and 31 gives 26, the last entry.
int opponents_index(int opponents) {
    if (opponents <= 0) {
        return 0;
    }
    return opponents < 6 ? 1 : opponents - 5;
}

// Undoes opponents_index for sizes from 6 up: index 15 gives 20. Smaller sizes do not survive the
// round trip, as 3 shows at index 1 and index 1 stores 6.
int opponents_of(int index) {
    return index == 0 ? 0 : index + 5;
}

void GeneralPage::build(App& app, Tools& tools) {
    // Cleared first, so that no index from an earlier build remains while the rows are being
    // added.
    focus_row_ = -1;
    RowList& rows = tools.rows;
    settings_file_rows(app, tools);
    build_language(app, rows);
    build_units(app, rows);
    rows.heading("Expert mode");
    // The size before the toggle is added is the toggle's own index. It has to be taken here,
    // after the heading, because the number of rows above varies with the state of the settings
    // file.
    focus_row_ = static_cast<int>(rows.rows.size());
    rows.toggle("Expert mode", kExpertHelp, game::expert_mode(), [&app](bool on) {
        game::set_expert_mode(on);
        if (on) {
            app.config.set(config::game::expert_mode, "on");
        } else {
            // Off is the default, so the key is removed and not written as "off".
            app.config.remove(config::game::expert_mode);
        }
        app.save_config();
    });
    // Adds its rows directly under the toggle, and none while expert mode is off or no career
    // session exists.
    build_expert(app, rows);
    build_new_cars(app, rows);
    build_two_players(app, rows);
    build_updates(app, rows);
    build_discord(app, rows);
    build_online(app, rows);
    build_startup(app, rows);
}

void GeneralPage::build_language(App& app, RowList& rows) {
    // Without a disc there is no language list to offer, so a plain information row takes the
    // place of the choice.
    if (!app.vfs) {
        rows.info("Language", "No disc",
                  "The disc's language: menus, race screens and units follow it.");
        return;
    }
    const std::vector<text::Language> languages = app.vfs->region().languages();
    const text::Language current = app.vfs->language();
    // Fewer than two languages leaves nothing to choose. The test also covers an empty list.
    if (languages.size() < 2) {
        rows.info("Language", text::language_name(current),
                  "This disc has one language. Menus, race screens and units follow it.");
        return;
    }
    std::vector<std::string> names;
    // Stays 0, the first language, if the current one is not in the region's list.
    int index = 0;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        names.emplace_back(text::language_name(languages[i]));
        if (languages[i] == current) {
            index = static_cast<int>(i);
        }
    }
    // The callback keeps its own copy of the language list, because the local one is gone by the
    // time a choice is made. The chosen index is valid for that copy, as the names were made from
    // it in the same order.
    rows.choice(
        "Language", "Menus, race screens and units follow it.", std::move(names), index,
        [&app, languages](int chosen) {
            app.set_language(text::language_code(languages[static_cast<std::size_t>(chosen)]));
        });
}

void GeneralPage::build_units(App& app, RowList& rows) {
    std::string first = "Disc default";
    // The default's label names the unit it stands for on this disc, as in "Disc default (mph)".
    // With no disc open the unit is unknown and the label stays bare.
    if (app.vfs) {
        first += language_units(app.vfs->language()).miles ? " (mph)" : " (km/h)";
    }
    const std::optional<bool> unit = speed_unit();
    // The optional has three states: empty is the disc default (0), false is km/h (1) and true is
    // mph (2). The callback maps the indices back the same way.
    const int index = !unit ? 0 : (*unit ? 2 : 1);
    rows.choice("Speed units", kUnitsHelp, {first, "km/h", "mph"}, index, [&app](int chosen) {
        if (chosen == 0) {
            // The stored key and the live unit are changed together, so the choice takes effect
            // now and also holds at the next start.
            app.config.remove(config::race::units);
            set_speed_unit(std::nullopt);
        } else {
            app.config.set(config::race::units, chosen == 1 ? "kmh" : "mph");
            set_speed_unit(chosen == 2);
        }
        app.save_config();
    });
}

void GeneralPage::build_expert(App& app, RowList& rows) {
    static_cast<void>(app);
    game::ZvModeSession* session = game::zv_mode_session();
    // The rules belong to a career, so there is nothing to show or change without a session. The
    // callbacks below keep this session pointer, which must still be valid when a row is used.
    if (!game::expert_mode() || !session) {
        return;
    }
    const game::ExpertRules rules = session->mode.state.expert.valid();
    rows.choice(
        "Race length",
        "Multiplies the laps of VI Vedu and arcade races. Endurance races keep theirs, as do "
        "license tests, machine tests and time trials.",
        {"Default", "2x", "4x", "8x"}, length_index(rules.race_length), [session](int index) {
            // change_rules takes a plain function pointer, which a lambda converts to only if it
            // captures nothing. The chosen index is therefore passed along as an argument.
            change_rules(
                session,
                [](game::ExpertRules& r, int i) {
                    r.race_length = kLapsX[static_cast<std::size_t>(i)];
                },
                index);
        });
    // The option index is itself the stored value: 0 is the event's own wear and 3 is "3x".
    // Reordering the options would change what saved careers mean.
    rows.choice("Tire wear",
                "Tires wear in every VI Vedu and arcade race, this many times faster than the "
                "event's own. Endurance races and dirt keep theirs. Default: as each event was "
                "designed.",
                {"Default", "1x", "2x", "3x", "4x"}, rules.tire_wear, [session](int index) {
                    change_rules(
                        session, [](game::ExpertRules& r, int i) { r.tire_wear = i; }, index);
                });
    rows.choice("Opponents",
                "Races run this many opponents; cars repeat when the event has fewer. Dirt races "
                "keep their own, the course's grid can hold fewer, and a championship keeps the "
                "field it started with.",
                opponent_options(), opponents_index(rules.opponents), [session](int index) {
                    change_rules(
                        session, [](game::ExpertRules& r, int i) { r.opponents = opponents_of(i); },
                        index);
                });
    // The index runs opposite to the flag: catch-up on is entry 0, "Default", and off is entry 1.
    rows.choice("Catch-up",
                "Cars far ahead slow down and cars far behind speed up. Off: no catch-up in VI "
                "Vedu and arcade races.",
                {"Default", "Off"}, rules.catch_up ? 0 : 1, [session](int index) {
                    change_rules(
                        session, [](game::ExpertRules& r, int i) { r.catch_up = i == 0; }, index);
                });
}

void GeneralPage::build_new_cars(App& app, RowList& rows) {
    rows.heading("New cars");
    // Both aids are set in one call, so each row passes on the other aid's value as it was when
    // the rows were built.
    const game::NewCarAids aids = game::new_car_aids();
    rows.choice("ASM", kAsmHelp, {"Stock", "Off"}, aids.asm_off ? 1 : 0, [&app, aids](int index) {
        game::set_new_car_aids({.asm_off = index == 1, .tcs_off = aids.tcs_off});
        if (index == 1) {
            app.config.set(config::game::new_car_asm, "off");
        } else {
            app.config.remove(config::game::new_car_asm);
        }
        app.save_config();
    });
    rows.choice("TCS", kTcsHelp, {"Stock", "Off"}, aids.tcs_off ? 1 : 0, [&app, aids](int index) {
        game::set_new_car_aids({.asm_off = aids.asm_off, .tcs_off = index == 1});
        if (index == 1) {
            app.config.set(config::game::new_car_tcs, "off");
        } else {
            app.config.remove(config::game::new_car_tcs);
        }
        app.save_config();
    });
}

void GeneralPage::build_two_players(App& app, RowList& rows) {
    rows.heading("Two players");
    const std::string split = lower_key(app, config::race::split);
    // Anything other than the two named layouts, including "auto" and a misspelt word, shows as
    // "As ZV3".
    const int index = split == "horizontal" ? 1 : split == "vertical" ? 2 : 0;
    rows.choice("Split screen", kSplitHelp, {"As ZV3", "Top and bottom", "Side by side"}, index,
                [&app](int chosen) {
                    if (chosen == 0) {
                        app.config.remove(config::race::split);
                    } else {
                        app.config.set(config::race::split,
                                       kSplits[static_cast<std::size_t>(chosen)]);
                    }
                    app.save_config();
                });
}

void GeneralPage::build_updates(App& app, RowList& rows) {
    Updates& check = updates();
    // With a launcher the rows speak only of the version that online play needs, and the download
    // rows are left out, because the launcher installs updates.
    const bool launcher = check.launcher;
    rows.heading("Updates");
    rows.toggle(launcher ? "Online version check" : "Check for updates at startup",
                launcher ? kLauncherCheckHelp : kCheckHelp, check.enabled(app),
                [&app](bool on) { updates().set_enabled(app, on); });
    rows.action("Check now",
                launcher ? "Asks the relay server which version online play needs (a few seconds "
                           "at most)."
                         : "Asks the relay server for the latest release (a few seconds at most).",
                check.status_text(), [&app] { updates().check_now(app); });
    rows.info("This version", net::this_game_version().to_string());
    // A zero version stands for one not yet learned. The time of the last check is appended only
    // when there is one.
    std::string latest = check.latest.is_zero() ? "Unknown" : check.latest.number();
    if (!check.checked.empty()) {
        latest += "  (as of " + check.checked + ")";
    }
    rows.info("Latest release", latest);
    // Here a zero minimum reads as no restriction, not as unknown.
    rows.info("Online play needs", check.min_online.is_zero()
                                       ? "Any version"
                                       : "Version " + check.min_online.number() + " or later");
    if (!launcher) {
        download_rows(rows, check);
    }
}

void GeneralPage::download_rows(RowList& rows, Updates& check) {
    const net::UpdateLinks links = check.links();
    // The download row can be used only while the checker has a prompt to show. Its help, its
    // value and its enabled state all follow this one flag, so they cannot disagree.
    const bool prompt = check.prompt() != net::UpdatePrompt::none;
    Row& download =
        rows.action("Download update",
                    prompt ? "Opens the update dialog: " + links.download
                           : "This version is up to date (as far as the last check knows).",
                    prompt ? "Version " + check.latest.number() : "Up to date",
                    [] { updates().open_dialog(); });
    // Set before the next row is added, so the reference is not used after the list has grown.
    download.enabled = prompt;
    // An empty link means there is no page to open: the row stays visible but disabled, with the
    // reason in its help text.
    const bool notes = !links.notes.empty();
    Row& release = rows.action(
        "Release notes", notes ? links.notes : "The relay server has not named a release page yet.",
        notes ? "" : "Unknown", [] { updates().open_notes(); });
    release.enabled = notes;
}

void GeneralPage::build_discord(App& app, RowList& rows) {
    // Where Discord presence is not supported the whole section is left out, heading included.
    if (!platform::DiscordPresence::supported()) {
        return;
    }
    Presence& presence = discord_status();
    rows.heading("Discord");
    rows.toggle(
        "Show what you're playing",
        "Your Discord profile shows Trovale with the mode, course, car and lap, through the "
        "Discord app on this computer. Nothing is sent when Discord is closed.",
        presence.enabled(app), [&app](bool on) { discord_status().set_enabled(app, on); });
    rows.toggle("Show the join code",
                "In an online battle through a relay server, your Discord status also shows the "
                "session code, so friends can join you with it.",
                presence.show_join_code(app),
                [&app](bool on) { discord_status().set_show_join_code(app, on); });
    rows.info("Discord", presence.status_text());
}

void GeneralPage::build_online(App& app, RowList& rows) {
    rows.heading("Online battle");
    const std::string liveries = lower_key(app, config::online::liveries);
    // Only "show" and "off" are recognized by name; any other text falls back to "Ask", so a
    // misspelt value does not start downloads unasked.
    const int index = liveries == "show" ? 0 : liveries == "off" ? 2 : 1;
    rows.choice("Other players' liveries", kLiveriesHelp, {"Download", "Ask", "Off"}, index,
                [&app](int chosen) {
                    // In the order of the row's options. Unlike the split screen, each choice is
                    // written out, "ask" included.
                    static constexpr std::array<const char*, 3> kValues{"show", "ask", "off"};
                    app.config.set(config::online::liveries,
                                   kValues[static_cast<std::size_t>(chosen)]);
                    app.save_config();
                });
    // Shown for information only; the help text says where to change it.
    const std::string server = app.config.get_or(config::online::server);
    rows.info("Relay server", server.empty() ? "None" : server,
              "Change it in the online lobby (Relay server). The update check asks the same "
              "server.");
}

void GeneralPage::build_startup(App& app, RowList& rows) {
    rows.heading("Startup");
    // Only "hub" selects the developer options; any other value starts the game.
    const int index = lower_key(app, config::app::start) == "hub" ? 1 : 0;
    rows.choice("Start in",
                "Game: opening movie and title menu. Developer options: the tools list.",
                {"Game", "Developer options"}, index, [&app](int chosen) {
                    app.config.set(config::app::start, chosen == 1 ? "hub" : "game");
                    app.save_config();
                });
    // The two parts are joined as they stand, so data_dir has to end with a separator for the path
    // to read correctly.
    rows.info("Settings file", app.data_dir + "config.ini");
}

}  // namespace trov::settings
