#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "race/camera/custom_camera.h"
#include "race/screen/editor/camera_editor.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"

union SDL_Event;

namespace trov {
class Ui;
struct IniDocument;
class MenuInput;
struct PadState;
}  // namespace trov

namespace trov::race {
class CameraRig;
class RaceTrack;
class RaceVehicle;
}  // namespace trov::race

namespace trov::race_screen {

/// What the camera editor reads and moves of the frozen preview race in one frame. The camera
/// and the two states belong to the race screen; the rest is read only.
struct EditorRace {
    race::CameraRig& camera;
    sim::VehicleState& drawn_state;
    sim::VehicleState& previous_state;
    const race::RaceVehicle* player = nullptr;
    const race::RaceTrack* track = nullptr;
    /// The race time: the field's, or the race clock without one.
    double race_time = 0;
    UiRect view;    ///< The race view as last drawn.
    UiRect mirror;  ///< Where the edited camera's mirror stands over it.
    /// Gives the camera the followed car's camera points and hood profile.
    std::function<void(race::CameraRig&)> bind_camera;
};

/// What a frame of the editor asks of the screen.
struct EditorStep {
    bool save_config = false;  ///< The configuration has a saved camera to write out.
    bool close = false;        ///< The editor is done; the screen pops itself.
};

/// A race screen's camera editor: the `CameraEditor` over a preview race that stands still a few
/// seconds after its start, the car as it stood then, and the rocking of the car while the body
/// roll row is chosen. The screen hands it the race each frame; it makes the edited camera the race
/// camera and, when the player saves, writes it into the configuration's custom cameras. Owned
/// by a camera editor's race screen; main thread only.
class EditorHost {
public:
    EditorHost(race::CustomCamera camera, bool is_new);
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    /// Seconds to run the preview race from where it was built: to 5 s after its start signal.
    static double warp_seconds(double time_to_start);

    /// Once the preview race is loaded and warped: freezes the car, clears the camera's passing
    /// views and puts the edited camera on it.
    void start(const EditorRace& race);
    /// A frame of editing in place of the drive loop; `config` receives a saved camera.
    EditorStep update(const MenuInput& menu, const PadState& pad, const EditorRace& race,
                      IniDocument& config, double dt);
    void event(const SDL_Event& event, const EditorRace& race);
    void draw(Ui& ui, const EditorRace& race);
    bool clickable(float x, float y) const;
    /// Where the editor will draw over the race's picture on the canvas of `ui`.
    std::vector<UiRect> covered(const Ui& ui);

    /// The editor's view and mirror rectangles, the pivot it turns around and the floor.
    CameraEditor::Scene scene(const EditorRace& race) const;
    /// The edited camera becomes the race camera's one custom camera, and the camera shows it.
    void apply_camera(race::CameraRig& rig) const;
    /// The camera that a mount starts from, for the player's car or a default one.
    race::CustomCamera mount_preset(race::CustomCamera::Mount mount) const;

    const race::CustomCamera& camera() const { return editor_->camera(); }
    CameraEditor& editor() { return *editor_; }
    double rock_time() const { return rock_time_; }

private:
    void take_race(const EditorRace& race) const;
    void place_preview_car(const EditorRace& race, double dt);
    void follow_car(const EditorRace& race, double dt) const;

    std::unique_ptr<CameraEditor> editor_;
    sim::VehicleState editor_car_state_;
    double rock_time_ = 0;
    /// The race's camera and car that the mount presets read; set from each frame's race.
    mutable const race::CameraRig* rig_ = nullptr;
    mutable const race::RaceVehicle* player_ = nullptr;
};

/// The car rolled about its lengthwise axis by up to 4 degrees either way, 2 s a swing, after
/// `rock_time` seconds of rocking.
Quat rocked_orientation(const Quat& orientation, double rock_time);

/// A camera saved into the configuration's list: in the place of the one with its id, else
/// appended.
void store_custom_camera(IniDocument& config, const race::CustomCamera& camera);

}  // namespace trov::race_screen
