#include "race/screen/world/view/video_settings.h"

#include <string>
#include <string_view>

#include "core/documents/ini.h"
#include "core/process/environment.h"
#include "render/display/video_settings.h"

namespace trov::race_screen {
namespace {

std::string video_value(const IniDocument& config, const char* key, const char* fallback) {
    return config.get("video", key).value_or(fallback);
}

}  // namespace

ViewSwitches ViewSwitches::from_environment() {
    return {.no_course_fog = env_is_set("TROV_NO_COURSE_FOG"),
            .no_far_plane = env_is_set("TROV_NO_FAR_PLANE"),
            .no_depth_of_field = env_is_set("TROV_NO_DOF")};
}

ViewSettings read_view_settings(const IniDocument& config) {
    ViewSettings settings;
    settings.original_res = video_value(config, "original_res", "off") == "on";
    settings.original_filter_sharp = video_value(config, "original_filter", "sharp") != "bilinear";
    settings.car_reflections = video_value(config, "car_reflections", "on") != "off";
    settings.car_shadows = video_value(config, "car_shadows", "on") != "off";
    const render::ReplayEffects effects = render::read_replay_effects(config);
    settings.heat_haze = effects.heat_haze;
    settings.replay_vignette = effects.vignette;
    settings.replay_trail = effects.trail;
    const std::string depth = video_value(config, "depth_of_field", "high");
    settings.depth_of_field = {.off = depth == "off", .standard = depth == "standard"};
    return settings;
}

void apply_view_overrides(ViewSettings& settings, bool no_env, const char* original_res) {
    if (no_env) {
        settings.car_reflections = false;
    }
    if (original_res) {
        const std::string_view value = original_res;
        settings.original_res = value != "0";
        settings.original_filter_sharp = value != "bilinear";
    }
}

void apply_view_switches(ViewSettings& settings, const ViewSwitches& switches) {
    settings.no_course_fog = switches.no_course_fog;
    if (switches.no_depth_of_field) {
        settings.depth_of_field.off = true;
    }
}

}  // namespace trov::race_screen
