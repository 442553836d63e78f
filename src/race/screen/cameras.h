#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "race/camera/camera_rig.h"

namespace trov {
struct IniDocument;
}

namespace trov::race {
class CarVisual;
class RaceTrack;
}  // namespace trov::race

namespace trov::race_screen {

/// A camera view that a player chose last, kept from race to race.
struct LastView {
    race::CameraMode mode = race::CameraMode::chase;
    bool variant = true;  ///< The first bumper step, with its mirror.
    std::int32_t custom_id = 0;
};

/// Each player's last view, for the whole program.
extern std::array<LastView, 2> g_last_view;

/// Both players' camera rigs and the replay director they may follow. Main thread only.
struct Cameras {
    Cameras();

    /// The trackside posts of a course: one every 90 m or so, at least four, on alternate sides.
    static std::vector<race::TvCamera> tv_cameras(const race::RaceTrack& track);
    /// The rig films from the car's own camera points and measures its hood and roof views on the
    /// car's body. Without a model the rig keeps its points and measures nothing.
    static void bind_car(race::CameraRig& rig, const race::CarVisual* visual);
    /// The player's own cameras from the configuration: the enabled ones, in their order, for both
    /// players.
    void take_custom_cameras(const IniDocument& config);
    /// The views the camera button cycles and the in-car shake, for both players.
    void take_view_settings(const IniDocument& config);
    /// Gives the rigs the views the players chose last.
    void restore_views();
    /// The next view of a player's rig, remembered for the next race where it is a driver's.
    void next_view(int player);

    race::CameraRig camera;
    race::CameraRig second_camera;
    race::ReplayDirector director;
    race::CameraMode live_camera_mode = race::CameraMode::chase;
};

}  // namespace trov::race_screen
