#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen.h"
#include "app/ui/input/pointer_input.h"
#include "audio/race_music/race_music.h"
#include "core/maths/random.h"
#include "data/database/car_database.h"
#include "menu/flow/menu_sounds.h"
#include "race/cars/car_setup.h"
#include "race/clock/perf_sums.h"
#include "race/hud/data/hud_clocks.h"
#include "race/hud/draw/hud.h"
#include "race/menus/overlays/license_result_overlay.h"
#include "race/menus/overlays/time_trial_overlay.h"
#include "race/menus/pause/pause_menu.h"
#include "race/menus/results/result_latch.h"
#include "race/menus/results/result_panel_flow.h"
#include "race/menus/results/results_overlay.h"
#include "race/replay/panel/replay_options.h"
#include "race/replay/replay_recorder.h"
#include "race/replay/replay_settings.h"
#include "race/screen/drive/car_condition.h"
#include "race/screen/drive/car_upkeep.h"
#include "race/screen/drive/drive_presses.h"
#include "race/screen/drive/drivers.h"
#include "race/screen/editor/editor_host.h"
#include "race/screen/hud/exit_transition.h"
#include "race/screen/hud/failure_page.h"
#include "race/screen/hud/hud_clocks.h"
#include "race/screen/hud/hud_layer.h"
#include "race/screen/hud/logger_replay.h"
#include "race/screen/hud/race_logs.h"
#include "race/screen/hud/result_panel.h"
#include "race/screen/hud/toast.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/own_launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/layers/capture_layer.h"
#include "race/screen/layers/race_picture.h"
#include "race/screen/menus/menu_stack.h"
#include "race/screen/menus/pause_control.h"
#include "race/screen/menus/select_page.h"
#include "race/screen/online/online_launch.h"
#include "race/screen/online/online_race.h"
#include "race/screen/race_parts.h"
#include "race/screen/replays/demonstrations/demonstration.h"
#include "race/screen/replays/demonstrations/licence_runs.h"
#include "race/screen/replays/followed_car_hud.h"
#include "race/screen/replays/playback.h"
#include "race/screen/replays/recording/latched_replays.h"
#include "race/screen/replays/recording/recorded_colors.h"
#include "race/screen/replays/replay_direction.h"
#include "race/screen/results/finish_rank.h"
#include "race/screen/results/race_texts.h"
#include "race/screen/results/records/records.h"
#include "race/screen/results/result_rows.h"
#include "race/screen/results/run_end.h"
#include "race/screen/results/run_result.h"
#include "race/screen/runs/flying_start.h"
#include "race/screen/runs/ghosts.h"
#include "race/screen/runs/hud_feed.h"
#include "race/screen/runs/lap_events.h"
#include "race/screen/runs/latched_result.h"
#include "race/screen/runs/pod_race.h"
#include "race/screen/runs/race_facts.h"
#include "race/screen/runs/run_replays.h"
#include "race/screen/runs/solo_runs.h"
#include "race/screen/sounds/music_feed.h"
#include "race/screen/sounds/race_audio.h"
#include "race/screen/sounds/race_sounds.h"
#include "race/screen/starts/field_request.h"
#include "race/screen/starts/preset_runs.h"
#include "race/screen/starts/watched_runs.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/race_options.h"
#include "race/screen/world/view/loading_view.h"
#include "race/screen/world/view/view.h"
#include "race/screen/world/world.h"

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::race_screen {

/// What a menu hands the race screen.
struct MenuLaunch {
    menu::flow::GameRequest request;
};

/// The screen that runs one race from its request to its result. It is a thin sequence over its
/// components, which each own their state and are handed what they read: the launch, the world
/// that is drawn, the run on its field, the drivers, the cameras, the view, the HUD and the race
/// menus; those that read one another are wired once, as its `RaceParts`. Created, updated, drawn
/// and destroyed on the main thread; it has no `App` until its first `update`, and touches neither
/// the disc nor the GPU before then.
class RaceScreen : public Screen, private RaceParts {
public:
    /// The most ticks one frame runs; time beyond them is dropped.
    static constexpr int kMostTicksAFrame = 8;

    /// What follows the exit transition.
    using ExitThen = ExitTransition::Then;

    RaceScreen();
    explicit RaceScreen(MenuLaunch launch);
    /// The camera editor over a preview race for one custom camera, new or saved.
    RaceScreen(MenuLaunch launch, race::CustomCamera camera, bool is_new);
    explicit RaceScreen(const OnlineLaunch& online_launch);

    ~RaceScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    TouchLayout touch_layout() const override;
    bool touch_fades() const override;
    bool follows_aspect() const override;
    bool presence(App& app, PresenceText& text) override;
    /// The settings a race changes (a song, the replay's settings, a film's picture) are written
    /// once the race's screen is gone, so that no frame of it writes a file.
    bool holds_config_writes() const override { return true; }
    bool clickable(float x, float y) const override;

private:
    // The life of the screen and the selection page (race_screen.cpp); `picture` draws it.
    void init(App& app);
    void begin(App& app);
    /// Plays the saved replay that the launch names in place of its race; when it cannot, the
    /// reason is noted for the page that `begin` then shows.
    void play_named_replay(App& app, const NamedReplay& named);
    void apply_preset_exits(App& app, double dt);
    void update_select(App& app);
    /// The replay's restarts and the ticks that the logger asks for, until its frame is done.
    void carry_out(App& app, LoggerStep step);
    /// The replay's restart as an export starts, and the drive frames of the export's ticks.
    void carry_out(App& app, CaptureStep step);

    // The start of a race (race_start.cpp).
    /// Builds the race of the launch, or of a replay that it then plays.
    void start(App& app, const race::Replay* replay = nullptr);
    void build_race(App& app, const race::Replay* replay);
    /// What the preset asks once the race has loaded, or a scripted run starts.
    void carry_out(App& app, const PresetStep& step);
    void warp(App& app, double seconds);

    // A run started again, or left (race_restart.cpp).
    void restart(bool fresh);
    void leave(App& app);

    // The frame's ticks, driven or with nobody at the pad (race_tick.cpp).
    void run_ticks(App& app, double dt);
    void tick(App& app, const PadState& pad);
    /// Steps the frame's ticks with nobody at the pad while the race is loaded and `going` holds,
    /// then places the drawn car between the last two; false when there is no car to draw.
    bool drive_unattended(App& app, double dt, const bool& going);

    // The drive frame and what drives behind the menus (race_drive.cpp).
    void update_drive(App& app, double dt);
    /// The online race, an automatic replay, the exit transition, the attract demo's end, the
    /// preset's pause and the logger's replay, each of which may take the frame; true when one
    /// did.
    bool frame_taken_before_pad(App& app, double dt);
    /// A frame of the pause: an export that it started, Start that resumes, or its menus; false
    /// when the pause closed before them and the frame drives on.
    bool update_paused(App& app, double dt, const DrivePresses& presses);
    /// What follows the exit transition: the menus, or the end of the run.
    void carry_out(App& app, ExitThen then);
    /// What follows the end of a playback.
    void carry_out(App& app, PlaybackEnd end);
    /// What drives behind the menu this frame: the preview, else the backdrop race.
    void update_behind_menu(App& app, double dt);
    /// What a watched run asks for: the parts change as it says, the run starts again or a
    /// recording plays, and what follows is settled.
    void carry_out(App& app, const WatchedStep& step);

    // The pause's choices and the pre-race and quick menus, with their panels (race_menus.cpp).
    void carry_out(App& app, const PauseStep& step);
    void carry_out(App& app, PauseCommand command);
    void open_prerace_menu(App& app);
    void open_quick_menu(App& app);
    void update_quick_menu(App& app, double dt);
    void carry_out(App& app, const QuickCommand& command);
    /// The pointer's moves and taps over the menu that is up; true when they ended the frame.
    bool menu_pointer(App& app);

    // The end of a run and its result (race_menus.cpp).
    /// Closes a finished run as every way out of it does: keeps its result, replay, lap times
    /// and ghosts, and sets what the quick menu offers. False when the run leaves at once;
    /// `prize` gets what the run may earn.
    bool wrap_up_run(App& app, RunPrize* prize = nullptr);
    void after_run(App& app);

    // Watching a recording (race_drive.cpp).
    void watch_replay(App& app);
    bool start_playback(App& app, const race::Replay& replay);
    void stop_playback();
    void start_auto_replay(App& app);

    LoadingView loading;
    SelectPage select_page;

    App* app_ = nullptr;
    FailurePage failure;
    /// How far the screen has come: made, set up with its race still to begin, or running.
    enum class Stage : std::uint8_t { made, begin_pending, running };
    Stage stage = Stage::made;

    Toast toasts;
    RaceLogs logs;
    /// Only in a camera editor's screen, which it makes one.
    std::unique_ptr<EditorHost> editor;
    OnlineRace online;
    CaptureLayer capture{{.world = world,
                          .run = run,
                          .cameras = cameras,
                          .view = view,
                          .mode = mode,
                          .launch = launch,
                          .toasts = toasts,
                          .editor = editor,
                          .audio = audio,
                          .menus = menus,
                          .playback = mode.playback()}};
    RacePicture picture{{.launch = launch,
                         .setup = setup,
                         .mode = mode,
                         .run = run,
                         .world = world,
                         .cameras = cameras,
                         .view = view,
                         .playback = mode.playback(),
                         .ghosts = ghosts,
                         .frame = frames.count,
                         .frame_dt = frames.dt,
                         .hud = hud,
                         .logger = logger,
                         .pods = pods,
                         .solo = solo,
                         .lap_events = lap_events,
                         .result = result,
                         .capture = capture,
                         .exit_transition = exit_transition,
                         .toasts = toasts,
                         .editor = editor,
                         .menus = menus,
                         .audio = audio,
                         .options = options,
                         .drivers = drivers,
                         .logs = logs}};
};

/// A race screen for a request that a menu has filled; the caller pushes it.
std::unique_ptr<Screen> make_menu_race_screen(const menu::flow::GameRequest& request);

/// A race screen for the race that the online session starts; the caller pushes it.
std::unique_ptr<Screen> make_online_race_screen(const OnlineLaunch& launch);

/// Whether a game request is a race this screen runs, by its mode.
bool is_race_request(const menu::flow::GameRequest& request);

}  // namespace trov::race_screen
