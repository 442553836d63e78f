#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "race/camera/camera_rig.h"
#include "race/screen/replays/replay_direction.h"

union SDL_Event;

namespace trov {
struct IniDocument;
struct PadState;
class Vfs;
}  // namespace trov

namespace trov::race {
class CarVisual;
class RaceTrack;
struct SunParams;
}  // namespace trov::race

namespace trov::sim {
struct VehicleSetup;
struct VehicleState;
}  // namespace trov::sim

namespace trov::race_screen {

/// A camera view that a player chose last, remembered from race to race.
struct LastView {
    race::CameraMode mode = race::CameraMode::chase;
    bool variant = true;  ///< The first bumper step, with its mirror.
    std::int32_t custom_id = 0;
};

/// Each player's last view, for the whole program.
extern std::array<LastView, 2> g_last_view;

/// What the cameras read of the run in one frame: what the replay direction reads, with the start
/// signal's clock and the second player's car.
struct CameraRun {
    DirectedRun directed;
    double time_to_start = 0;  ///< Seconds before the start signal; 0 or less once it has gone.
    bool live = false;         ///< The player drives the run.
    bool demo_playing = false;
    /// Player two's car between its last two ticks, and the model it is drawn with.
    const sim::VehicleState* second_drawn = nullptr;
    const race::CarVisual* second_visual = nullptr;
};

/// The course's far distance as the race start takes it: the sun's far value, unless there is no
/// sun block or `ignored` (`TROV_NO_FAR_PLANE`) is set; 0 for none.
float course_far(const race::SunParams& sun, bool ignored);

/// The rig films from the car's own camera points and measures its hood and roof views on the car's
/// body. Without a model the rig keeps its points and measures nothing.
void bind_car(race::CameraRig& rig, const race::CarVisual* visual);

/// Both players' camera rigs, the replay director they may follow and the direction of its shots:
/// each frame they follow the drawn cars, or film a replay, a demonstration, a preview or the race
/// behind the menus. The screen hands them a `CameraRun`; a change of the player's replay settings
/// comes back for the screen to save. Owned by the race screen; main thread only.
struct Cameras {
    Cameras();

    /// Both rigs leave out what lies beyond `course_far` for its size and clip at a hundred times
    /// it; without a far distance (0) they clip at 6000 m.
    void set_reach(float course_far);
    /// The player's own cameras from the configuration: the enabled ones, in their order, for both
    /// players.
    void take_custom_cameras(const IniDocument& config);
    /// The views the camera button cycles and the in-car shake, for both players.
    void take_view_settings(const IniDocument& config);
    /// Gives the rigs the views the players chose last.
    void restore_views();
    /// The next view of a player's rig, remembered for the next race where it is a driver's.
    void next_view(int player);
    /// A player's camera buttons this frame: the next view when `next`, looking back, and the
    /// look stick, which a `watched` run leaves at rest.
    void take_view_buttons(int player, const PadState& pad, bool next, bool watched);
    /// The player's rig looks ahead again, as while the race stands or is filmed.
    void look_ahead();
    /// A mouse or touch event for the player's rig's free look.
    void take_event(const SDL_Event& event);

    /// Both rigs film from the player's car's camera points.
    void mount_cars(const std::vector<race::CarMount>& mounts);
    /// Player two's rig films from these camera points.
    void mount_second(const std::vector<race::CarMount>& mounts);
    /// Each player's rig stands behind its car at once, without easing in.
    void snap_player(const sim::VehicleState& car);
    void snap_second(const sim::VehicleState& car);
    /// The player's rig shows `mode`, as a developer's preset or launch asks.
    void show_view(race::CameraMode mode);
    /// The player's rig shows the player's own view again.
    void show_live_view();
    /// The player chose a view in the options: it is remembered as the player's own, and shown at
    /// once unless a replay is playing. `custom_id` is the player's camera when it is a custom one.
    void choose_live_view(race::CameraMode mode, std::int32_t custom_id, bool replay_playing);
    /// A demonstration is filmed by the replay's trackside cameras; the player's view is
    /// remembered to go back to.
    void film_demo_on_tv();
    /// A replay starts on the trackside cameras, unless the player chose to ride with the driver;
    /// the player's view is remembered to go back to.
    void start_replay_view();
    /// The replay seen from one of the rig's own views of the player's car, settled on it at once.
    void film_from_view(race::CameraMode mode, const race::CarVisual* visual,
                        const sim::VehicleState& car, const sim::VehicleSetup& setup);

    /// A new course: no replay shots until `load_replay_shots`, and the disc's fly-in over the
    /// start for both rigs (none when it cannot be read).
    void begin_course(const Vfs& vfs);
    /// The course's replay shots. Throws FormatError for shots that cannot be read, and then
    /// films without.
    void load_replay_shots(ByteSpan course_file);
    /// The player's rig follows the drawn car, sweeping over the grid before the start.
    void follow_player(const CameraRun& run, const PadState& pad, double dt);
    /// Player two's rig follows its drawn car.
    void follow_second(const CameraRun& run, const PadState& pad, double dt);
    /// Both rigs on their cars on the first frame after loading, where a start or a warp left
    /// them.
    void settle_after_loading(const CameraRun& run);
    /// A replay or an attract demonstration: the followed car, the director's cuts and
    /// dissolves, the aim and the shot's look. True when the player's replay settings changed,
    /// which the caller saves.
    bool film_replay(const CameraRun& run, const PadState& pad, double dt);
    /// The race driven on behind the menus, filmed by the director in the player's replay view.
    void film_backdrop(const CameraRun& run, double dt);
    /// A preview behind the menus: the director's shots of the drawn car, with the start's sweep.
    void film_preview(const CameraRun& run, double dt);
    /// A jump through a replay keeps the followed car as though every tick of `step` had been
    /// shown.
    void step_warped_focus(const CameraRun& run, double step);
    /// The replay views that the developer preset asks for (-1 keeps one), from the start of
    /// the replay.
    void take_preset_views(std::int32_t mode, std::int32_t target, const DirectedRun& run);
    /// A run driven after a replay is seen through the player's own camera again.
    void back_to_live(const race::CarVisual* player_visual);
    /// The director starts its shots again from the run's start.
    void restart_director(const DirectedRun& run);
    /// An attract demonstration's first view, drawn afresh for each.
    void pick_attract_view(const DirectedRun& run);
    /// The player chose other replay settings, which the caller saves.
    void apply_replay_settings(const DirectedRun& run, const race::ReplaySettings& chosen);
    /// The replay keys while a recording or a preview is filmed; `pressed` holds the menu
    /// input's new bits.
    void take_replay_keys(std::uint32_t pressed, const DirectedRun& run);
    /// The player's car is followed again, with no partner and nobody ridden.
    void forget_followed_car() { direction_.forget_followed_car(); }
    /// New car models: the next bind takes the followed car's camera points again.
    void forget_camera_car() { direction_.forget_camera_car(); }
    /// What the replay's HUD shows, as the developer preset's start asks.
    void take_replay_items(std::uint8_t items) { direction_.settings.items = items; }
    /// Whether a dissolve has started since the last call: the picture then on screen is the one
    /// it leaves, and its tick does not fade it yet.
    bool take_dissolve_start();

    /// Both rigs find the ground under them through `probe`.
    void take_ground(const race::GroundProbe& probe);
    /// The player's rig learns the course's length and trackside posts.
    void take_track(const race::RaceTrack& track);
    /// The replay settings that the player chose, which an attract demonstration starts from too.
    void take_replay_settings(const race::ReplaySettings& settings);
    /// The player's own view, which a run driven after a replay is seen through again.
    race::CameraMode live_camera_mode() const { return live_camera_mode_; }

    /// Each player's rig.
    const race::CameraRig& camera() const { return camera_; }
    const race::CameraRig& second_camera() const { return second_camera_; }
    /// The player's rig, lent to what poses it by hand: photo mode and films, which place it at
    /// each sample, the camera editor and the logger's replay.
    race::CameraRig& lend_player_rig() { return camera_; }
    /// The director of a replay's shots, and the direction that chooses them.
    const race::ReplayDirector& director() const { return director_; }
    const ReplayDirection& direction() const { return direction_; }

private:
    race::CameraRig camera_;
    race::CameraRig second_camera_;
    race::ReplayDirector director_;
    race::CameraMode live_camera_mode_ = race::CameraMode::chase;
    ReplayDirection direction_;

    /// The camera's sweep over the grid before the start signal, while the player drives.
    static void sweep_before_start(race::CameraRig& rig, const CameraRun& run);
    void follow_second_car(race::CameraRig& rig, const CameraRun& run) const;
};

}  // namespace trov::race_screen
