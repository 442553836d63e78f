#pragma once

#include "race/screen/replays/picture_look.h"

namespace trov {
struct IniDocument;
}

namespace trov::race_screen {

/// The race view's choices from the `[video]` settings, read at race start.
struct ViewSettings {
    bool original_res = false;  ///< The console's 640 by 448 picture in the 4:3 frame.
    bool original_filter_sharp = true;
    bool car_reflections = true;
    bool car_shadows = true;
    bool heat_haze = false;
    bool replay_vignette = true;
    bool replay_trail = true;
    bool no_course_fog = false;  ///< `TROV_NO_COURSE_FOG`.
    bool debug = false;          ///< `TROV_RACE_DEBUG`: the view logs its sun test now and then.
    DofSetting depth_of_field;
};

/// The developer's switches over the race view, read from the environment when the race screen
/// is made; each counts when its variable is set, whatever its value.
struct ViewSwitches {
    bool no_course_fog = false;  ///< `TROV_NO_COURSE_FOG`.
    bool no_far_plane = false;   ///< `TROV_NO_FAR_PLANE`: the course's far distance is ignored.
    bool no_depth_of_field =
        false;  ///< `TROV_NO_DOF`: off, whatever `[video] depth_of_field` says.

    static ViewSwitches from_environment();
};

ViewSettings read_view_settings(const IniDocument& config);
/// The environment's say over the settings: `TROV_NO_ENV` set, and `TROV_ORIGINAL_RES`'s value
/// or null when unset.
void apply_view_overrides(ViewSettings& settings, bool no_env, const char* original_res);
/// The switches' say over the settings.
void apply_view_switches(ViewSettings& settings, const ViewSwitches& switches);

}  // namespace trov::race_screen
