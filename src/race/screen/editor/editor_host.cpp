/*
 * Runs the camera editor on a race whose car is held at one remembered state. Starting copies that
 * state, binds the edited camera to the rig and settles the rig on the car. An update then goes
 * through the editor first, and unless the editor has finished, puts the car back in place with
 * its rocking, hands the edited camera to the rig and lets the rig follow. The entry points that
 * receive the race also note its rig and player, which the editor's mount callback reads. Saving
 * changes the configuration in memory and asks the screen to write it out.
 */
#include "race/screen/editor/editor_host.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ui/ui.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "core/time/tick.h"
#include "pad/pad_state.h"
#include "race/camera/camera_rig.h"
#include "race/track/race_track.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

namespace {

using Mount = race::CustomCamera::Mount;

/// The widest the rocking car leans, in radians: 4 degrees.
constexpr double kRockAngle = 0.06981317;
/// How far above the followed position the camera turns around a car of unknown height.
constexpr float kPivotWithoutCar = 0.52f;
/// The floor stands this far above the road under the car's reference point.
constexpr float kFloorClearance = 0.15f;
/// The reference point's height above the road when the car's setup does not say.
constexpr float kDefaultRideHeight = 0.13f;
constexpr double kOneTick = kTickSeconds;

/// The camera every preset that is not one of the rig's own starts from.
race::CustomCamera base_camera() {
    race::CustomCamera camera;
    camera.x = 0;
    camera.y = 0;
    camera.z = 0;
    camera.yaw = 0;
    camera.pitch = 0;
    camera.roll = 0;
    camera.body_roll = 1;
    camera.car_hidden = false;
    camera.hud_incar = false;
    camera.mirror = false;
    camera.mirror_x = 0.5f;
    camera.mirror_y = 0.116071425f;
    camera.mirror_size = 1;
    return camera;
}

float ride_height(const race::RaceVehicle* player) {
    // The first wheel stands for the whole car. No car, or a height of zero or less, gives the
    // default.
    const float g = player ? player->setup().wheels[0].ride_height : 0.0f;
    return g > 0 ? g : kDefaultRideHeight;
}

}  // namespace

EditorHost::EditorHost(race::CustomCamera camera, bool is_new) {
    // The callback holds `this`, so the host must stay at its address while the editor lives,
    // which the deleted copy operations ensure. It may run before a race has been taken, and
    // `mount_preset` therefore accepts a null rig and player.
    editor_ = std::make_unique<CameraEditor>(std::move(camera), is_new,
                                             [this](Mount mount) { return mount_preset(mount); });
}

double EditorHost::warp_seconds(double time_to_start) {
    // A start 12 s ahead gives 17 s; one already past counts as 0 and gives 5 s.
    return std::max(0.0, time_to_start) + 5.0;
}

race::CustomCamera EditorHost::mount_preset(Mount mount) const {
    const sim::VehicleSetup setup = player_ ? player_->setup() : sim::VehicleSetup{};
    const race::CameraRig rig_default;
    // The default rig is a local of this function, so the reference stays valid whichever side is
    // chosen.
    const race::CameraRig& rig = rig_ ? *rig_ : rig_default;
    race::CustomCamera camera;
    switch (mount) {
    case Mount::body:
        camera = rig.preset(race::CameraMode::roof, setup);
        break;
    case Mount::hood:
        camera = base_camera();
        camera.body_roll = 0.5f;
        camera.fov = 55;
        break;
    case Mount::incar:
        camera = rig.preset(race::CameraMode::bumper, setup);
        break;
    case Mount::roof: {
        // Takes just the pitch and the field of view from the rig's roof preset; the position, and
        // all else, comes from the base camera.
        const race::CustomCamera roof = rig.preset(race::CameraMode::roof, setup);
        camera = base_camera();
        camera.pitch = roof.pitch;
        camera.fov = roof.fov;
        break;
    }
    case Mount::follow:
    default:
        camera = rig.preset(race::CameraMode::chase, setup);
        break;
    }
    // Set after the switch, because the cases assign whole cameras and would overwrite it.
    camera.mount = mount;
    return camera;
}

void EditorHost::take_race(const EditorRace& race) const {
    // Keeps plain pointers to the caller's objects, so they must still exist whenever a mount
    // preset is asked for. The fields are mutable so that this can stay const.
    rig_ = &race.camera;
    player_ = race.player;
}

void EditorHost::start(const EditorRace& race) {
    take_race(race);
    // A loaded race always has the player's car; without one the car stands where it is drawn.
    editor_car_state_ = race.player ? race.player->state() : race.drawn_state;
    race.previous_state = editor_car_state_;
    race.drawn_state = editor_car_state_;
    race::CameraRig& rig = race.camera;
    rig.intro = false;
    rig.intro_progress = 1;
    rig.look_back = false;
    rig.look_stick[0] = 0;
    rig.look_stick[1] = 0;
    editor_->begin();
    // The rig needs its custom camera and the car's camera points before it snaps to the car. The
    // single tick after that uses a default pad, so the player's sticks do not steer the rig.
    apply_camera(rig);
    if (race.bind_camera) {
        race.bind_camera(rig);
    }
    rig.snap(race.drawn_state);
    const sim::VehicleSetup setup = race.player ? race.player->setup() : sim::VehicleSetup{};
    rig.update(race.drawn_state, setup, PadState{}, kOneTick);
    log_message(LogLevel::info, "Camera editor: %s, the race at %.1f s",
                editor_->camera().name.c_str(), race.race_time);
}

void EditorHost::apply_camera(race::CameraRig& rig) const {
    // Replaces the whole list, so the id set next can match nothing but the edited camera. This
    // runs again on each frame that keeps the editor open, carrying its latest changes, while the
    // mode is set just when it differs.
    rig.custom_cameras = {editor_->camera()};
    rig.custom_id = editor_->camera().id;
    if (rig.mode != race::CameraMode::custom) {
        rig.set_mode(race::CameraMode::custom);
    }
}

EditorStep EditorHost::update(const MenuInput& menu, const PadState& pad, const EditorRace& race,
                              IniDocument& config, double dt) {
    take_race(race);
    // The scene is taken before the car is placed again. That does no harm to the pivot, since
    // rocking changes the car's orientation and not its position.
    const CameraEditor::Result result = editor_->update(menu, pad, scene(race), dt);
    if (result == CameraEditor::kLeft) {
        // Leaving returns before the configuration is touched, so the edits are dropped.
        return {.close = true};
    }
    if (result == CameraEditor::kSaved) {
        store_custom_camera(config, editor_->camera());
        log_message(LogLevel::info, "Camera editor: saved %s", editor_->camera().name.c_str());
        return {.save_config = true, .close = true};
    }
    // The car comes first and the rig last, because the rig follows the drawn state and shows the
    // camera applied in between.
    place_preview_car(race, dt);
    apply_camera(race.camera);
    follow_car(race, dt);
    return {};
}

void EditorHost::place_preview_car(const EditorRace& race, double dt) {
    // Starting from the remembered state on each call keeps the roll from adding up, and levels
    // the car once rocking ends. Resetting the time makes the next rocking begin from upright.
    race.drawn_state = editor_car_state_;
    if (!editor_->rocking()) {
        rock_time_ = 0;
        return;
    }
    rock_time_ += dt;
    if (rock_time_ > 0) {
        race.drawn_state.orientation =
            rocked_orientation(editor_car_state_.orientation, rock_time_);
    }
}

void EditorHost::follow_car(const EditorRace& race, double dt) const {
    race::CameraRig& rig = race.camera;
    if (race.track) {
        rig.course_distance = race.track->distance_of(race.drawn_state.position);
        // Laps count from 1 once the first has started, so two completed laps mean lap 3; before
        // that the lap is 0.
        rig.lap = race.track->lap_started() ? race.track->laps_completed() + 1 : 0;
    }
    if (race.bind_camera) {
        race.bind_camera(rig);
    }
    const sim::VehicleSetup setup = race.player ? race.player->setup() : sim::VehicleSetup{};
    rig.update(race.drawn_state, setup, PadState{}, dt);
}

void EditorHost::event(const SDL_Event& event, const EditorRace& race) {
    take_race(race);
    editor_->event(event, scene(race));
}

void EditorHost::draw(Ui& ui, const EditorRace& race) {
    take_race(race);
    editor_->draw(ui, scene(race));
}

bool EditorHost::clickable(float x, float y) const {
    return editor_->clickable(x, y);
}

std::vector<UiRect> EditorHost::covered(const Ui& ui) {
    return editor_->covered(ui.width, ui.height, ui.touch);
}

CameraEditor::Scene EditorHost::scene(const EditorRace& race) const {
    CameraEditor::Scene scene;
    scene.view = race.view;
    scene.mirror = race.mirror;
    const Vec3 followed = race.drawn_state.position;
    // A car 1.2 high puts the pivot 0.48 above its reference point.
    const float raise = race.player ? 0.4f * race.player->setup().height : kPivotWithoutCar;
    scene.pivot = {followed.x, followed.y + raise, followed.z};
    // The road lies one ride height below the reference point. With the car at y 1.00 and a ride
    // height of 0.13, the road is at 0.87 and the floor at 1.02.
    scene.floor = followed.y + (kFloorClearance - ride_height(race.player));
    return scene;
}

Quat rocked_orientation(const Quat& q, double rock_time) {
    // The sine peaks at 0.5 s, passes through level at 1 s and reaches the other side at 1.5 s.
    const double angle = kRockAngle * std::sin(std::numbers::pi * rock_time);
    const auto c = static_cast<float>(std::cos(angle / 2));
    const auto s = static_cast<float>(std::sin(angle / 2));
    // This is `q` multiplied on the right by a turn about z, so the roll is about the car's own
    // axis whichever way it faces. A unit quaternion stays one.
    return {c * q.w - s * q.z, c * q.x + s * q.y, c * q.y - s * q.x, c * q.z + s * q.w};
}

void store_custom_camera(IniDocument& config, const race::CustomCamera& camera) {
    std::vector<race::CustomCamera> cameras = race::load_custom_cameras(config);
    const auto same_id = [&camera](const race::CustomCamera& saved) {
        return saved.id == camera.id;
    };
    // Replacing in place keeps the order of the saved cameras; the complete list is then written
    // back.
    const auto found = std::ranges::find_if(cameras, same_id);
    if (found != cameras.end()) {
        *found = camera;
    } else {
        cameras.push_back(camera);
    }
    race::save_custom_cameras(config, cameras);
}

}  // namespace trov::race_screen
