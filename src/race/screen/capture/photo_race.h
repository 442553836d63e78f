#pragma once

#include "core/maths/ui_rect.h"
#include "race/camera/procedural_camera.h"
#include "race/scene/car/car_visuals_view.h"
#include "sim/view/vehicle_state.h"

namespace trov::race {
class CameraRig;
class CarVisual;
class CourseScene;
class RaceField;
class RaceVehicle;
struct ClutAnimations;
}  // namespace trov::race

namespace trov::race_screen {

class CarHistory;

/// What of the run decides whether photos and video may be taken now.
struct CaptureFacts {
    bool online_race = false;
    bool split_screen = false;
    bool logger_run = false;  ///< The data logger's replay runs.
    bool career_preview = false;
    bool camera_editor = false;
    bool replay_playing = false;
    bool demo_playing = false;
    bool attract_demo = false;
    bool menu_backdrop = false;
};

/// Photo mode, and the video export with it, may be opened: never online, in a split screen, in
/// the data logger, a career preview or the camera editor; and unless a replay plays, not over a
/// demonstration, an attract run or the race behind the menus.
bool photo_allowed(const CaptureFacts& facts);

/// The replay lens's depth of field, over which a video's samples spread their lens points.
struct SampleDof {
    bool on = false;
    float f_number = 10;
    float focal_mm = 35;
    float min_focus = 4;  ///< Metres: nothing nearer is brought into focus.
};

/// What photo mode and the video export read and move of the race in one frame. The camera and
/// the drawn state belong to the race screen, which puts them back as they were handed; the rest
/// is read, but for the course's animations, which a sampled picture moves to its moment.
struct CaptureRace {
    race::CameraRig& camera;
    /// The player's car as drawn this frame; a sample moves it to its moment.
    sim::VehicleState& drawn_state;
    /// The player's state before the last tick.
    const sim::VehicleState& previous_state;
    const race::RaceVehicle* player = nullptr;
    /// The field whose opponents are drawn: the race field, else the solo field.
    const race::RaceField* field = nullptr;
    race::CourseScene* scene = nullptr;
    race::ClutAnimations* wet_road = nullptr;
    race::ClutAnimations* billboards = nullptr;
    const race::CarVisual* player_visual = nullptr;
    /// The cars' last ticks; null for none.
    const CarHistory* history = nullptr;
    race::CarVisualsView opponent_visuals;
    /// The ground under a point, for keeping the camera above it; null or empty for none.
    const race::GroundProbe* ground = nullptr;
    float fraction = 0;      ///< Of the tick between the last two states, where cars are drawn.
    double tick_length = 0;  ///< Seconds.
    int camera_target = -1;  ///< The car the race camera follows: -1 the player, i opponent i.
    bool camera_hides_car = false;  ///< The race camera sits on the car it follows.
    UiRect view_rect;               ///< The race view as last drawn; empty before the first.
    SampleDof replay_dof;           ///< Off outside a replay and under the film picture.
};

}  // namespace trov::race_screen
