#include "render/display/video_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/documents/ini.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "platform/aspect.h"
#include "platform/render_scale.h"

namespace trov::render {
namespace {

constexpr std::size_t kLongestSettingsLine = 767;

const char* on_off(bool on) {
    return on ? "on" : "off";
}

/// Builds the "key value" list. Some keys ignore letter case and some do not, each as its reader
/// elsewhere in the game.
class SettingsLine {
public:
    explicit SettingsLine(const IniDocument& config) : config_(config) {}

    std::string raw(const char* key, std::string_view fallback = "") const {
        return config_.get("video", key).value_or(std::string(fallback));
    }

    std::string lowered(const char* key, std::string_view fallback) const {
        return to_lower(raw(key, fallback));
    }

    void show(const char* key, const std::string& value) {
        parts_.push_back(std::string(key) + " " + value);
    }

    void show_switch(const char* key, bool by_default) {
        show(key, on_off(lowered(key, on_off(by_default)) == "on"));
    }

    void show_number(const char* key, int by_default, std::optional<int> in_force) {
        const int value = in_force.value_or(leading_int(raw(key, std::to_string(by_default))));
        show(key, std::to_string(value));
    }

    std::string text() const { return join(parts_, ", ").substr(0, kLongestSettingsLine); }

private:
    const IniDocument& config_;
    std::vector<std::string> parts_;
};

void show_display(SettingsLine& line, bool mobile, const VideoInForce& in_force) {
    line.show("fullscreen", on_off(mobile || line.lowered("fullscreen", "off") == "on"));
    line.show("vsync", on_off(line.raw("vsync") != "0"));
    line.show_switch("limit_60fps", false);
    line.show_number("msaa", platform::default_msaa(mobile), in_force.msaa);
    line.show_number("anisotropy", 4, in_force.anisotropy);
    const auto scale =
        in_force.render_scale.value_or(platform::parse_render_scale(line.raw("render_scale")));
    line.show("render_scale", scale ? strprintf("%.2f", *scale) : "auto");
    line.show_switch("dynamic_resolution", mobile);
    line.show("aspect", platform::aspect_value(platform::parse_aspect(line.lowered("aspect", ""))));
    line.show("gamma", strprintf("%.2f", parse_gamma(line.raw("gamma"))));
}

void show_effects(SettingsLine& line, bool mobile) {
    line.show_switch("full_car_detail", !mobile);
    line.show_switch("showroom_wheels", !mobile);
    line.show_switch("sharp_menu_models", true);
    for (const char* key : {"car_reflections", "car_shadows"}) {
        line.show(key, on_off(line.raw(key) != "off"));
    }
    line.show_switch("heat_haze", false);
    for (const char* key : {"replay_vignette", "replay_trail"}) {
        line.show(key, on_off(line.lowered(key, "on") != "off"));
    }
    const std::string depth = line.lowered("depth_of_field", mobile ? "off" : "high");
    line.show("depth_of_field", depth == "off" || depth == "standard" ? depth : "high");
    line.show("super_sampled_ps2", line.lowered("super_sampled_ps2", "off"));
    line.show("original_res", on_off(line.raw("original_res") == "on"));
    line.show("original_filter",
              line.raw("original_filter") == "bilinear" ? "bilinear" : "nearest");
}

void show_device(SettingsLine& line) {
    const std::string gpu = line.lowered("gpu", "auto");
    line.show("gpu", gpu == "off" ? "0" : gpu);
    line.show("gpu_debug", on_off(line.raw("gpu_debug") == "1"));
}

}  // namespace

float parse_gamma(std::string_view text) {
    const std::string terminated(text);
    char* end = nullptr;
    const float gamma = std::strtof(terminated.c_str(), &end);
    return end != terminated.c_str() && std::isfinite(gamma) ? std::clamp(gamma, 0.5f, 2.0f) : 1;
}

std::string describe_video_settings(const IniDocument& config, bool mobile,
                                    const VideoInForce& in_force) {
    SettingsLine line(config);
    show_display(line, mobile, in_force);
    show_effects(line, mobile);
    show_device(line);
    return line.text();
}

std::string describe_display(int width, int height, bool fullscreen, double refresh_hz, float scale,
                             bool dynamic) {
    const std::string refresh =
        refresh_hz > 0 ? strprintf("%.0f Hz", refresh_hz) : "refresh rate unknown";
    const std::string scene = scale > 0
                                  ? strprintf("3D at %d%% of it%s", saturate_round(scale * 100),
                                              dynamic ? " (dynamic)" : "")
                                  : "3D none";
    return strprintf("window %dx%d pixels%s, %s, %s", width, height,
                     fullscreen ? " (full screen)" : "", refresh.c_str(), scene.c_str());
}

ReplayEffects read_replay_effects(const IniDocument& config) {
    const auto lowered = [&config](const char* key, const char* fallback) {
        return to_lower(config.get_or("video", key, fallback));
    };
    return {
        .heat_haze = lowered("heat_haze", "off") == "on",
        .vignette = lowered("replay_vignette", "on") != "off",
        .trail = lowered("replay_trail", "on") != "off",
    };
}

}  // namespace trov::render
