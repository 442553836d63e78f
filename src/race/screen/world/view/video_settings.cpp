/*
 * Builds the race view's settings in layers: the configuration first, then the environment's
 * overrides, then the developer's switches. The later steps write over fields that the first one
 * fills, so they have to run in that order.
 */
#include "race/screen/world/view/video_settings.h"

#include <string>
#include <string_view>

#include "core/config/video_keys.h"
#include "core/documents/ini.h"
#include "core/process/environment.h"
#include "render/display/video_settings.h"

namespace trov::race_screen {

ViewSwitches ViewSwitches::from_environment() {
    return {.no_course_fog = env_is_set("TROV_NO_COURSE_FOG"),
            .no_far_plane = env_is_set("TROV_NO_FAR_PLANE"),
            .no_depth_of_field = env_is_set("TROV_NO_DOF")};
}

ViewSettings read_view_settings(const IniDocument& config) {
    ViewSettings settings;
    namespace video = config::video;
    settings.original_res = config.is_on(video::original_res);
    settings.original_filter_sharp = config.get_or(video::original_filter) != "bilinear";
    settings.car_reflections = config.is_on(video::car_reflections);
    settings.car_shadows = config.is_on(video::car_shadows);
    const render::ReplayEffects effects = render::read_replay_effects(config);
    settings.heat_haze = effects.heat_haze;
    settings.replay_vignette = effects.vignette;
    settings.replay_trail = effects.trail;
    const std::string depth = config.get_or(video::depth_of_field);
    // Neither flag is set for a value other than these two.
    settings.depth_of_field = {.off = depth == "off", .standard = depth == "standard"};
    return settings;
}

void apply_view_overrides(ViewSettings& settings, bool no_env, const char* original_res) {
    if (no_env) {
        settings.car_reflections = false;
    }
    // One variable sets two fields: "0" turns the console picture off, "bilinear" turns it on with
    // the smooth filter, and another value such as "1" turns it on with the sharp one.
    if (original_res) {
        const std::string_view value = original_res;
        settings.original_res = value != "0";
        settings.original_filter_sharp = value != "bilinear";
    }
}

void apply_view_switches(ViewSettings& settings, const ViewSwitches& switches) {
    settings.no_course_fog = switches.no_course_fog;
    // The switch can only turn the effect off; unset, it leaves the configuration's choice alone.
    if (switches.no_depth_of_field) {
        settings.depth_of_field.off = true;
    }
}

}  // namespace trov::race_screen
