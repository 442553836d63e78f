#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/bytes/bytes.h"
#include "race/camera/camera_rig.h"
#include "race/camera/direction/cut_clock.h"
#include "race/camera/direction/replay_focus.h"
#include "race/camera/direction/shot_look.h"
#include "race/camera/direction/zvrc_script.h"
#include "race/camera/director/replay_director.h"
#include "race/replay/replay_settings.h"
#include "race/scene/car/car_visuals_view.h"

namespace trov {
struct PadState;
}

namespace trov::race {
class CarVisual;
class MusicMarkers;
class RaceField;
class RaceTrack;
class RaceVehicle;
}  // namespace trov::race

namespace trov::race_screen {

/// What the replay direction reads of the run in one frame. The field is the field of opponents,
/// null in solo runs; its cars are numbered -1 for the player and k for opponent k, and the focus
/// numbers them 0 for the player and k + 1 for opponent k.
struct DirectedRun {
    const race::RaceField* field = nullptr;
    const race::RaceVehicle* player = nullptr;
    /// The player's state between the last two ticks, as the car is drawn; null: the last tick's.
    const sim::VehicleState* player_drawn = nullptr;
    const race::RaceTrack* track = nullptr;
    const race::CarVisual* player_visual = nullptr;
    race::CarVisualsView opponent_visuals;
    /// The music's markers that cuts may follow; null while none plays.
    const race::MusicMarkers* markers = nullptr;
    /// Moves the music's markers on by one step; empty without an application.
    std::function<void()> step_music;
    float fraction = 0;    ///< Of the tick between the last two states.
    double countdown = 0;  ///< Seconds before the start of a run without a field.
    bool replay_playing = false;
    bool attract_demo = false;
    bool menu_backdrop = false;
    bool replay_view = false;  ///< A replay, a demonstration drive or a career preview is shown.
    bool demo_view = false;    ///< A career preview: the replay view without a replay.
    bool two_player = false;
    bool cut_logging = false;

    /// The race has not started: its time is below 0, or without a field the countdown runs.
    bool start_hold() const;
    double race_time() const;
    /// Opponents that the direction looks at: at most 31.
    int opponents() const;
    /// The replay is of several cars: a field, one player and something to watch.
    bool multi_car() const;
};

/// The camera work of a replay and of the runs that are shown as one: which car is followed and
/// with which partner, when the director cuts and dissolves, where the camera aims and the
/// colour look of a shot. It steps the replay focus and the director at 60 Hz and hands the camera
/// rig its aim. The race screen owns one and hands it its rig and director each frame. Main
/// thread only.
class ReplayDirection {
public:
    /// The course's replay camera script, from its file's section; none when it has none. Throws
    /// FormatError for a script that cannot be read, and then has none.
    void load_script(ByteSpan course_file);
    void forget_script() { script_.reset(); }
    const race::ZvrcScript* script() const { return script_.get(); }

    /// The settings that the run uses: the attract demonstration's own, else the player's.
    const race::ReplaySettings& effective(bool attract_demo) const;

    void restart_director(race::ReplayDirector& director, const DirectedRun& run);
    void begin_replay_focus(const DirectedRun& run);
    /// Where each car is and its place, in focus numbering, in a list reused from call to call.
    const std::vector<race::ReplayFocus::Car>& focus_cars(const DirectedRun& run);
    void follow(race::ReplayDirector& director, const DirectedRun& run, int car, int partner,
                int blend);
    /// An attract demonstration films in a way of its own, drawn afresh for each.
    void pick_attract_view(race::ReplayDirector& director, const DirectedRun& run);
    /// The player chose other settings; the caller saves them.
    void apply_settings(race::ReplayDirector& director, const DirectedRun& run,
                        const race::ReplaySettings& chosen);

    /// The pad's requests while a replay is shown; `pressed` holds the menu input's new bits.
    void replay_pad(std::uint32_t pressed, const DirectedRun& run, race::CameraRig& rig,
                    race::ReplayDirector& director, race::CameraMode live_camera_mode);
    void update_replay_focus(double dt, race::CameraRig& rig, race::ReplayDirector& director,
                             const DirectedRun& run, race::CameraMode live_camera_mode);
    void step_replay_focus(race::CameraRig& rig, race::ReplayDirector& director,
                           const DirectedRun& run);
    /// The focus's steps over `seconds` of a replay jumped through, every one of them.
    void warp_focus(double seconds, race::CameraRig& rig, race::ReplayDirector& director,
                    const DirectedRun& run);
    /// A new shot: the aim goes straight to the car it follows.
    void end_blend();
    /// The player's car is followed again, with no partner and nobody ridden.
    void forget_followed_car();
    void update_camera_manager(double dt, race::CameraRig& rig, race::ReplayDirector& director,
                               const DirectedRun& run);
    void update_race_camera(const PadState& pad, double dt, race::CameraRig& rig,
                            const DirectedRun& run);
    void aim_replay_camera(race::CameraRig& rig, race::ReplayDirector& director,
                           const DirectedRun& run);
    void update_shot_filter(race::CameraRig& rig, race::ReplayDirector& director);
    /// The rig takes the player's camera points again once the replay is over.
    void release_camera_car(race::CameraRig& rig, const race::CarVisual* player_visual);
    /// New car models: the next bind takes the followed car's camera points again.
    void forget_camera_car() { bound_car_ = -2; }
    void start_dissolve(float seconds) { dissolve.start(seconds); }

    /// Whether the avant-garde controls changed the player's settings since the last call.
    bool take_settings_changed();

    race::ReplaySettings settings;
    race::ReplaySettings attract_settings;
    race::ReplayFocus focus;
    race::CutClock cut_clock;
    race::DissolveClock dissolve;

    std::int32_t followed_car = -1;      ///< In field numbering.
    std::int32_t followed_partner = -1;  ///< In focus numbering; -1 none.
    std::int32_t onboard_car = -1;       ///< In focus numbering.
    double focus_clock = 0;
    std::int32_t blend_from_car = -1;
    std::int32_t blend_from_partner = -1;
    std::int32_t blend_frames_left = 0;
    std::int32_t blend_frames = 0;
    std::int32_t manual_step = 0;
    bool cut_requested = false;
    std::int32_t level_step = 0;
    std::int32_t music_cut_step = 0;
    double camera_clock = 0;
    bool driver_view = false;
    std::int32_t auto_switch_frames = 0;
    std::int32_t shot_filter_key = -2;

private:
    /// The field's cars at the last cut, reused so that a cut takes no new room.
    std::vector<race::ReplayDirector::FieldCar> field_cars_;
    void avant_garde_frame(race::ReplayDirector& director, const DirectedRun& run);
    void take_avant_garde_steps(const DirectedRun& run);
    /// The field's cars as the avant-garde direction weighs them, written over `cars`.
    void field_cars(const DirectedRun& run,
                    std::vector<race::ReplayDirector::FieldCar>& cars) const;
    void step_broadcast(race::ReplayDirector& director, const DirectedRun& run, int d, int n,
                        int target, int manual);
    void step_traditional(race::ReplayDirector& director, const DirectedRun& run, int d, int n,
                          int manual);
    Vec3 aim_point(const DirectedRun& run, int car, int partner) const;
    int effective_mode(const DirectedRun& run) const;

    void bind_camera_car(race::CameraRig& rig, int car, const race::CarVisual* visual);

    std::unique_ptr<race::ZvrcScript> script_;
    std::vector<race::ReplayFocus::Car> focus_cars_;
    std::int32_t bound_car_ = -2;  ///< Whose camera points the rig has; -2 nobody's yet.
    bool settings_changed_ = false;
};

/// A car's state between its last two ticks, in field numbering.
sim::VehicleState directed_state(const DirectedRun& run, int car);

}  // namespace trov::race_screen
