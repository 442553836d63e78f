#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "race/menus/common/result_row.h"
#include "race/menus/common/run_kind.h"
#include "race/menus/quick/quick_menu.h"
#include "race/menus/quick/quick_rules.h"
#include "race/screen/menus/quick_menu_pages.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
class MenuInput;
}  // namespace trov

namespace trov::text {
class GameFonts;
}

namespace trov::race_screen {

/// What is up in the quick menu's place: nothing (the menu itself), the OPTIONS or SETTINGS
/// panel, the records panel, or the data logger's page, which has the input.
enum class QuickPanel : std::uint8_t {
    none = 0,
    options = 1,
    settings = 2,
    records = 3,
    logger = 4
};

/// What the race screen does for a quick-menu choice. Every choice on the root page but records,
/// the data logger and the options first stops what runs behind the menu (`stop_behind`), and
/// restores the run set aside unless it is `start`.
struct QuickCommand {
    enum class Kind : std::uint8_t {
        none,
        start,  ///< `restart(false)`; a scripted start also applies the preset's warp and camera.
        free_run,    ///< Free practice on the course, when it has a pit box.
        replay,      ///< `watch_replay`; when nothing plays, `replay_refused` shows the menu again.
        demo,        ///< `start_demo`; the replay items are withdrawn first.
        save_ghost,  ///< The ghost, else the last run, else as `save_replay`.
        save_replay,  ///< `save_current_replay`.
        load_ghost,   ///< `load_saved_ghost` and its toast.
        records,      ///< The records key's screen, else `open_records`.
        logger,       ///< `open_session_analyzer`; the menu stays as it is.
        setting,      ///< The career's car setting screen, for a career car.
        save_game,    ///< The game save screen, for a championship round.
        leave,        ///< `leave`: next session, exit, or a confirmed exit.
        take_ghost,   ///< "ghost_dlg" said yes: `take_best_run_ghost`.
    };
    Kind kind = Kind::none;
    bool stop_behind = false;
    bool restore = false;
    bool scripted = false;
};

/// What a quick menu is opened with.
struct QuickMenuOpen {
    const Vfs* vfs = nullptr;
    SDL_Renderer* renderer = nullptr;
    text::GameFonts* fonts = nullptr;
    std::string region = "US";
    QuickMenuRun run;
    race::RunKind kind = race::RunKind::plain_race;
    bool career_car = false;
    bool dirt_course = false;
    bool finished = false;
    std::int32_t laps = 0;
    /// The result list: the field's rows for the pre-race list (times blanked here), and for the
    /// quick menu the latched rows when there are some, else the menu rows as the run shows them.
    std::vector<race::ResultRow> rows;
    std::optional<std::vector<race::ResultRow>> latched_rows;
    /// Free practice's best times for the pre-race list: the player's, then each opponent's.
    std::vector<std::uint32_t> practice_times;
    /// A licence test: its title and target times in milliseconds.
    std::string licence_title;
    std::string licence_code;
    std::int32_t licence_times[3] = {-1, -1, -1};
    /// The best medal that this screen's tries of the test have won (-1 none), and its time.
    std::int32_t licence_best_medal = -1;
    double licence_best_time = -1;
    /// The race's texts for the laps, singular and plural.
    std::string lap_word = "Lap";
    std::string laps_word = "Laps";
};

/// The pre-race and quick menus of the race screen, over the disc's "qm_" pages: which page a run
/// opens, what it shows, how it steps and what each choice asks of the screen. It also keeps the
/// OPTIONS and SETTINGS panels' place, and whether the menu is up: the rest of the screen asks
/// it, and opens and closes the menu through it. Main thread only.
class QuickMenus {
public:
    /// Opens the pre-race menu; false, with the menu not shown, when its page does not load.
    bool open_prerace(const QuickMenuOpen& open);
    /// Opens the quick menu after a run, on its own page or else the arcade result page. False
    /// when neither loads: the screen must not stay on a menu it cannot show, and leaves.
    bool open_quick(const QuickMenuOpen& open);
    /// Refreshes the offered items after a change of the run's items.
    void install_items(race::RunKind kind, bool career_car, bool dirt_course);

    /// The disc page takes the keys in the App's frame `frame`. When a panel or another screen
    /// had them in the frames before, the keys held now count only once they are let go, so that
    /// the press which closed that one does not act here too.
    void take_keys_at(int frame);
    /// One frame of the menu on the disc page (not the panels). `keys` is the race menus' key
    /// mask of player one.
    QuickCommand update(std::uint16_t keys, double dt);
    /// The menu sounds to play since the last call, by name.
    std::vector<std::string> take_sounds();
    /// A "replay" choice that started nothing: the menu shows again.
    void replay_refused() { open_ = true; }

    /// The menu is up now, and takes the frames.
    bool is_open() const { return open_; }
    /// Shows the menu last opened again, on the page it was left on: when a run watched behind it
    /// starts again or ends.
    void open() { open_ = true; }
    /// Takes the menu down; its pages stay as they are.
    void close() { open_ = false; }

    /// One frame of a panel (state 1, 2 or 3); `state` goes back to 0 when it closes. Gives
    /// whether the camera changed.
    bool update_panel(const MenuInput& input, OptionState& options,
                      const std::vector<CameraChoice>& cameras, bool split_screen);

    /// The disc page of the menu.
    const race::QuickMenu& quick_menu() const { return quick_menu_; }
    /// The page's texts, lent to the screen, which fills them for the run.
    std::map<std::string, std::string>& lend_texts() { return quick_menu_.texts; }
    /// A tap or the pointer's move at `x`, `y` on the page's own frame.
    void tap_page(float x, float y) { quick_menu_.tap(x, y); }
    void hover_page(float x, float y) { quick_menu_.hover(x, y); }
    /// Draws the disc page into `frame`; gives where its texts end, when they are drawn.
    std::optional<float> draw_page(SDL_Renderer* renderer, const SDL_FRect& frame);

    /// The items offered after the run that ended.
    const race::QuickMenuItems& items() const { return items_; }
    /// A run ended: the items that it offers, as the menu's rules have them.
    void after_run(race::RunKind kind, bool finished, bool session_record, bool withhold_exit) {
        items_.after_run(kind, finished, session_record, withhold_exit);
    }
    /// A new start offers no items of the runs before.
    void forget_items() { items_ = {}; }
    /// The run ended before its first step: there is no replay to watch or to save.
    void offer_no_replay() { items_.replay = false; }

    /// The menu up is the one before the run.
    bool prerace_mode() const { return prerace_mode_; }
    /// The pre-race menu is left for good: free practice begins, or the screen leaves the race.
    void leave_prerace() { prerace_mode_ = false; }
    /// The pre-race menu's rows of the field, which the result list of its race falls back on.
    const std::optional<std::vector<race::ResultRow>>& kept_rows() const { return kept_rows_; }

    /// The panel up in the menu's place; none while the menu itself is.
    QuickPanel quick_menu_state() const { return quick_menu_state_; }
    /// `panel` comes up; an OPTIONS or SETTINGS panel with its cursor on its first row.
    void open_panel(QuickPanel panel);
    /// The menu itself is up again.
    void close_panel() { quick_menu_state_ = QuickPanel::none; }
    /// The row of the OPTIONS or SETTINGS panel that the cursor is on.
    std::int32_t option_cursor() const { return option_cursor_; }
    /// The pointer puts the cursor on `row`.
    void point_option(std::int32_t row) { option_cursor_ = row; }

    /// The ghost dialog opens once the menu is on its root page.
    void ask_ghost_dialog() { ghost_dialog_pending_ = true; }
    /// The car's own settings page was opened over the race, which may have changed the car.
    void note_car_settings_opened() { car_settings_opened_ = true; }
    /// Whether it was, since the last call.
    bool take_car_settings_opened() { return std::exchange(car_settings_opened_, false); }
    /// The player left through the menu's confirmation page.
    bool exit_confirmed() const { return exit_confirmed_; }
    /// A demonstration was shown from the menu.
    bool demo_shown() const { return demo_shown_; }

    /// The preset's '+'-separated choices that are still to come.
    const std::string& script() const { return script_; }
    void follow_script(const std::string& choices) { script_ = choices; }

private:
    race::QuickMenu quick_menu_;
    race::QuickMenuItems items_;
    bool prerace_mode_ = false;
    QuickPanel quick_menu_state_ = QuickPanel::none;
    std::int32_t option_cursor_ = 0;
    bool ghost_dialog_pending_ = false;
    bool car_settings_opened_ = false;
    bool exit_confirmed_ = false;
    bool demo_shown_ = false;
    std::optional<std::vector<race::ResultRow>> kept_rows_;
    std::string script_;
    bool open_ = false;
    std::vector<std::string> sounds_;
    int keys_frame_ = -1;  ///< the App's frame in which the disc page last took the keys
    QuickMenuRun run_;
    race::RunKind kind_ = race::RunKind::plain_race;
    bool career_car_ = false;
    bool dirt_course_ = false;

    void fill_common(const QuickMenuOpen& open);
    void fill_licence(const QuickMenuOpen& open);
    std::optional<race::QuickMenu::Choice> scripted_choice();
    QuickCommand root_command(const race::QuickMenu::Choice& choice);
    /// What an action that moves the menu does to it, and what it asks of the screen.
    QuickCommand::Kind move_menu(race::QuickAction action, const race::QuickMenu::Choice& choice);
    QuickCommand page_command(const race::QuickMenu::Choice& choice);
    bool opens_link(const race::QuickMenu::Choice& choice);
    bool career_setting() const;
};

}  // namespace trov::race_screen
