#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/menus/pause/pause_menu.h"

namespace trov {
class MenuInput;
class Ui;
}  // namespace trov

namespace trov::race_screen {

/// What the pause reads of the run.
struct PauseRun {
    bool replay_playing = false;
    bool replay_at_end = false;
    bool demo_playing = false;
    bool preview_running = false;
    bool licence = false;
    bool from_menu = false;
    std::string mode;  ///< The request's action.
    bool has_field = false;
    bool split_screen = false;
    bool free_session = false;  ///< The free run that the quick menu started.
    std::int32_t laps = 0;
    bool online_race = false;
    bool from_theater = false;
    bool attract_demo = false;
    bool logger_run = false;  ///< The data logger runs.
    bool photo_allowed = false;
    bool super_sampled_available = false;
    std::string_view replay_picture;  ///< The replay picture row's text, which lives on.
};

/// What the pause offers of pictures: photo mode and the video export, and the replay picture.
struct CaptureOffer {
    bool photo_allowed = false;
    bool super_sampled_available = false;
    std::string_view replay_picture;  ///< The replay picture row's text, which lives on.
};

/// What the race screen does for a pause choice.
enum class PauseCommand : std::uint8_t {
    none,
    resume,          ///< `paused` = false.
    leave,           ///< `leave`.
    end_replay,      ///< `end_replay`.
    exit_to_menu,    ///< A demonstration's exit: the exit transition back to the menu.
    pause_exit,      ///< The run's own exit, which may count as its finish.
    no_restart,      ///< Online: the toast "Online races cannot be restarted".
    retry,           ///< The music stops and the run restarts.
    replay_options,  ///< The replay options panel opens.
    restart,         ///< From the list: the music stops and the run restarts.
    restart_replay,  ///< The music stops and the replay plays again from its start.
    watch_replay,
    save_replay,
    next_camera,
    photo_mode,
    video_export,
    replay_picture,  ///< The replay picture takes its next setting.
    toggle_gearbox,
    stop_replay,  ///< The music stops and the player drives again.
};

/// The disc pause page's kind for the run.
race::PauseMenu::Kind pause_kind(const PauseRun& run);

/// The rows of the "more options" list.
std::vector<std::string> pause_items(const PauseRun& run);

/// What a result of the pause page asks. `exit` closes the pause, then by the run: leave, end
/// the replay, go back to the menu, or the run's own exit.
PauseCommand pause_result(race::PauseMenu::Result result, const PauseRun& run);

/// What a row of the list asks.
PauseCommand pause_more_choose(const std::string& row, const PauseRun& run);

/// The "more options" list over a paused race: its cursor, its buttons and its drawing. The list
/// is left only by leaving the pause. Main thread only.
class PauseList {
public:
    void open() {
        open_ = true;
        cursor = 0;
    }
    void close() { open_ = false; }
    bool is_open() const { return open_; }

    /// One frame of the list; Circle resumes unless the replay is over, Triangle too when no
    /// replay plays, Cross chooses.
    PauseCommand update(const MenuInput& input, const PauseRun& run);
    /// The row under a canvas point, -1 for none.
    static std::int32_t row_at(float canvas_width, float x, float y, std::size_t rows);
    /// A tap on the cursor's row chooses it, giving what the row asks; any other hit moves the
    /// cursor and chooses nothing.
    std::optional<PauseCommand> pointer(float canvas_width, float x, float y, bool tap,
                                        const PauseRun& run);

    /// `camera` is the rig's view name, `automatic` the gearbox.
    void draw(Ui& ui, const PauseRun& run, std::string_view camera, bool automatic) const;

    /// The top of the list's panel on the canvas.
    static constexpr float kPanelTop = 86;
    /// The bottom of the panel of a list of `rows` rows.
    static float panel_bottom(std::size_t rows);

    std::int32_t cursor = 0;

private:
    bool open_ = false;
};

/// The corner hint of the pause page: "{Select} more options" and photo mode; empty for none.
std::string_view pause_hint(const PauseRun& run);
void draw_pause_hint(Ui& ui, std::string_view hint);

}  // namespace trov::race_screen
