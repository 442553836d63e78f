/*
 * Sets up both players' rigs and keeps track of which view each player wants. Settings, ground and
 * reach go to both rigs, while the trackside posts and the replay modes concern the player's rig
 * alone. The view to return to after a replay is held in live_camera_mode_, and g_last_view
 * carries each player's choice into the next race. The two are separate, and not every change of
 * view writes both.
 */
#include "race/screen/world/cameras/cameras.h"

#include <algorithm>

#include "pad/pad_state.h"
#include "race/camera/custom_camera.h"
#include "race/camera/view_settings.h"
#include "race/scene/car/car_visual.h"
#include "race/scene/light/sun_params.h"
#include "race/track/race_track.h"

namespace trov::race_screen {
namespace {

constexpr float kPostSpacing = 90;
constexpr int kFewestPosts = 4;
constexpr float kPostSide = 12;
constexpr float kPostProbeHeight = 30;
constexpr float kPostHeight = 4;
/// How far a camera sees on a course without a far distance of its own.
constexpr float kFarClip = 6000;
/// A course's far distance is the reach of an item of size 1; the picture clips this much further.
constexpr float kFarPerReach = 0.01f;

// The modes worth remembering for the next race; stepping to any other leaves the earlier memory
// in place.
bool drivers_view(race::CameraMode mode) {
    return mode == race::CameraMode::chase || mode == race::CameraMode::far_chase ||
           mode == race::CameraMode::bumper || mode == race::CameraMode::custom;
}

/// The trackside posts of a course: one every 90 m or so, at least four, on alternate sides.
std::vector<race::TvCamera> tv_cameras(const race::RaceTrack& track) {
    const float length = track.length();
    // A 900 m course gets 10 posts, 90 m apart; a 200 m one would get 2, so the minimum gives it
    // 4, 50 m apart.
    const int count = std::max(static_cast<int>(length / kPostSpacing), kFewestPosts);
    std::vector<race::TvCamera> posts;
    for (int i = 0; i < count; ++i) {
        // Dividing by the count leaves the last post one spacing short of the lap's end, so it
        // does not double the one at 0.
        const float distance = length * static_cast<float>(i) / static_cast<float>(count);
        const Vec3 point = track.point_at(distance, i % 2 == 0 ? -kPostSide : kPostSide);
        // The probe starts 30 m above the course point, so that ground higher than the road beside
        // it is still found. Where it hits nothing, the course point's own height is used.
        const sim::SurfaceHit ground =
            track.query()->probe(point.x, point.z, point.y + kPostProbeHeight);
        const float height = (ground.hit ? ground.height : point.y) + kPostHeight;
        posts.push_back({{point.x, height, point.z}, distance, 1.0f});
    }
    return posts;
}

}  // namespace

std::array<LastView, 2> g_last_view{};

float course_far(const race::SunParams& sun, bool ignored) {
    // A result of 0 is what set_reach reads as no far distance.
    return sun.valid && !ignored ? sun.far : 0;
}

void bind_car(race::CameraRig& rig, const race::CarVisual* visual) {
    rig.hood_profile = visual ? visual->hood_profile() : race::HoodCameraProfile{};
    // The free view is cleared even without a model; only the camera points are kept in that case.
    rig.clear_free_view();
    if (visual) {
        rig.set_car_mounts(visual->mounts());
    }
}

Cameras::Cameras() : director_(nullptr) {}

void Cameras::set_reach(float course_far) {
    // A far distance of 45 clips at 45 / 0.01 = 4500 m. The cull distance keeps the 45 itself, or
    // 0 when there is none, and smoke_view then falls back on the clip distance.
    const float far = course_far > 0 ? course_far / kFarPerReach : kFarClip;
    for (race::CameraRig* rig : {&camera_, &second_camera_}) {
        rig->cull_distance = course_far;
        rig->far = far;
    }
}

void Cameras::take_custom_cameras(const IniDocument& config) {
    std::vector<race::CustomCamera> enabled;
    for (race::CustomCamera& custom : race::load_custom_cameras(config)) {
        if (custom.enabled) {
            enabled.push_back(std::move(custom));
        }
    }
    // Copied to the first rig and moved to the second, in that order, since the list is empty
    // after the move.
    camera_.custom_cameras = enabled;
    second_camera_.custom_cameras = std::move(enabled);
}

void Cameras::take_view_settings(const IniDocument& config) {
    const race::ViewSettings views = race::read_view_settings(config);
    for (race::CameraRig* rig : {&camera_, &second_camera_}) {
        rig->console_views = views.console_views;
        rig->shake_enabled = views.shake;
    }
}

void Cameras::restore_views() {
    camera_.set_view(g_last_view[0].mode, g_last_view[0].variant, g_last_view[0].custom_id);
    second_camera_.set_view(g_last_view[1].mode, g_last_view[1].variant, g_last_view[1].custom_id);
    // Read back from the rig after set_view, so it holds the mode the rig really took.
    live_camera_mode_ = camera_.mode;
}

void Cameras::next_view(int player) {
    // Player must be 0 or 1, as it also indexes g_last_view.
    race::CameraRig& rig = player == 0 ? camera_ : second_camera_;
    rig.next_mode();
    // The live mode follows each step of the first player, even to a view that is not remembered
    // for the next race.
    if (player == 0) {
        live_camera_mode_ = rig.mode;
    }
    if (drivers_view(rig.mode)) {
        g_last_view[player] = {rig.mode, rig.bumper_variant(), rig.custom_id};
    }
}

void Cameras::take_view_buttons(int player, const PadState& pad, bool next, bool watched) {
    race::CameraRig& rig = player == 0 ? camera_ : second_camera_;
    // The view changes before the stick and look-back are written, so those apply to the new view.
    // Looking back still works in a watched run.
    if (next) {
        next_view(player);
    }
    rig.look_back = pad.held(PadButton::L1);
    rig.look_stick[0] = watched ? 0 : pad.axis_fine(PadAxis::RX);
    rig.look_stick[1] = watched ? 0 : pad.axis_fine(PadAxis::RY);
}

void Cameras::look_ahead() {
    camera_.look_back = false;
    camera_.look_stick[0] = camera_.look_stick[1] = 0;
}

void Cameras::take_event(const SDL_Event& event) {
    camera_.handle_event(event);
}

void Cameras::mount_cars(const std::vector<race::CarMount>& mounts) {
    // This overwrites the second rig's points too, so mount_second has to come after it when the
    // second car differs.
    camera_.set_car_mounts(mounts);
    second_camera_.set_car_mounts(mounts);
}

void Cameras::mount_second(const std::vector<race::CarMount>& mounts) {
    second_camera_.set_car_mounts(mounts);
}

void Cameras::snap_player(const sim::VehicleState& car) {
    camera_.snap(car);
}

void Cameras::snap_second(const sim::VehicleState& car) {
    second_camera_.snap(car);
}

void Cameras::show_view(race::CameraMode mode) {
    camera_.set_mode(mode);
}

void Cameras::show_live_view() {
    camera_.set_mode(live_camera_mode_);
}

void Cameras::choose_live_view(race::CameraMode mode, std::int32_t custom_id, bool replay_playing) {
    live_camera_mode_ = mode;
    // The id is stored even while a replay plays, so that the right custom camera appears when the
    // live view returns.
    if (mode == race::CameraMode::custom) {
        camera_.custom_id = custom_id;
    }
    if (!replay_playing) {
        camera_.set_mode(mode);
    }
}

void Cameras::take_ground(const race::GroundProbe& probe) {
    camera_.ground_query = probe;
    second_camera_.ground_query = probe;
}

void Cameras::take_track(const race::RaceTrack& track) {
    // The posts are worked out from the track's ground once here, so a new course needs a new
    // call.
    camera_.tv_cameras = tv_cameras(track);
    camera_.course_length = track.length();
}

void Cameras::take_replay_settings(const race::ReplaySettings& settings) {
    direction_.settings = settings;
    // Demonstrations have their own copy, so both are set here to start out alike.
    direction_.attract_settings = settings;
}

}  // namespace trov::race_screen
