/*
 * Words the `[video]` settings, and the window with its 3D scale, as text for the log.
 * describe_video_settings builds one SettingsLine over the document and passes it to show_display,
 * show_effects and show_device, so the order of those calls is the order of the keys in the
 * result. Values in force are laid over the stored ones along the way. Gamma parsing and the
 * replay effect switches are read here as well, and nothing is kept between calls.
 */
#include "render/display/video_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/config/video_keys.h"
#include "core/documents/ini.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "platform/aspect.h"
#include "platform/render_scale.h"

namespace trov::render {
namespace {

// Counted in characters, without a terminator. A longer list is cut there, even in the middle of a
// value.
constexpr std::size_t kLongestSettingsLine = 767;

const char* on_off(bool on) {
    return on ? "on" : "off";
}

/// Builds the "key value" list, each value as the game reads it.
class SettingsLine {
public:
    explicit SettingsLine(const IniDocument& config) : config_(config) {}

    std::string text(const ConfigKey& key) const { return config_.get_or(key); }

    std::string lowered(const ConfigKey& key) const { return to_lower(text(key)); }

    /// For a key whose default depends on the platform.
    std::string lowered(const ConfigKey& key, std::string_view fallback) const {
        return to_lower(config_.get_or(key, fallback));
    }

    bool on(const ConfigKey& key) const { return config_.is_on(key); }

    void show(const ConfigKey& key, const std::string& value) {
        parts_.push_back(std::string(key.name) + " " + value);
    }

    void show_switch(const ConfigKey& key) { show(key, on_off(on(key))); }

    void show_switch(const ConfigKey& key, bool by_default) {
        show(key, on_off(config_.is_on(key, by_default)));
    }

    // The value in force wins over the stored one. The default is turned into text first so that
    // it takes the same path through leading_int as a stored value.
    void show_number(const ConfigKey& key, int by_default, std::optional<int> in_force) {
        const std::string stored = config_.get_or(key, std::to_string(by_default));
        show(key, std::to_string(in_force.value_or(leading_int(stored))));
    }

    std::string text() const { return join(parts_, ", ").substr(0, kLongestSettingsLine); }

private:
    // Held by reference, so the document must outlive this object.
    const IniDocument& config_;
    std::vector<std::string> parts_;
};

void show_display(SettingsLine& line, bool mobile, const VideoInForce& in_force) {
    namespace video = config::video;
    // On mobile the stored value is ignored and the switch reads "on".
    line.show(video::fullscreen, on_off(mobile || line.on(video::fullscreen)));
    line.show_switch(video::vsync);
    line.show_switch(video::limit_60fps);
    line.show_number(video::msaa, platform::default_msaa(mobile), in_force.msaa);
    line.show_number(video::anisotropy, 4, in_force.anisotropy);
    // The outer optional tells whether the command line chose a scale, and the inner one is empty
    // for automatic. value_or strips the outer layer alone, so a chosen automatic scale prints
    // "auto" instead of falling back to the setting, and a chosen 1.5 prints "1.50".
    const auto scale = in_force.render_scale.value_or(
        platform::parse_render_scale(line.text(video::render_scale)));
    line.show(video::render_scale, scale ? strprintf("%.2f", *scale) : "auto");
    line.show_switch(video::dynamic_resolution, mobile);
    line.show(video::aspect,
              platform::aspect_value(platform::parse_aspect(line.lowered(video::aspect))));
    line.show(video::gamma, strprintf("%.2f", parse_gamma(line.text(video::gamma))));
}

void show_effects(SettingsLine& line, bool mobile) {
    namespace video = config::video;
    // These two default to on for desktop and off for mobile; the keys in the loop below take no
    // default from the platform.
    line.show_switch(video::full_car_detail, !mobile);
    line.show_switch(video::showroom_wheels, !mobile);
    for (const ConfigKey* key :
         {&video::sharp_menu_models, &video::car_reflections, &video::car_shadows,
          &video::heat_haze, &video::replay_vignette, &video::replay_trail}) {
        line.show_switch(*key);
    }
    const std::string depth = line.lowered(video::depth_of_field, mobile ? "off" : "high");
    // Any text other than "off" or "standard" counts as "high", so a stored "low" is shown as
    // "high".
    line.show(video::depth_of_field, depth == "off" || depth == "standard" ? depth : "high");
    line.show(video::super_sampled_ps2, line.lowered(video::super_sampled_ps2));
    line.show_switch(video::original_res);
    line.show(video::original_filter,
              line.text(video::original_filter) == "bilinear" ? "bilinear" : "nearest");
}

void show_device(SettingsLine& line) {
    namespace video = config::video;
    const std::string gpu = line.lowered(video::gpu);
    line.show(video::gpu, gpu == "off" ? "0" : gpu);
    line.show_switch(video::gpu_debug);
}

}  // namespace

float parse_gamma(std::string_view text) {
    // strtof needs a terminating null, which a string_view does not promise, hence the copy.
    const std::string terminated(text);
    char* end = nullptr;
    const float gamma = std::strtof(terminated.c_str(), &end);
    // An end still at the start means that no number was read. The finite test has to come before
    // the clamp, which would turn infinity into 2 and let NaN through. So "1.8x" gives 1.8, "9"
    // gives 2, and "abc" or "inf" gives 1.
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
    // Rounded to whole hertz: 59.94 is shown as "60 Hz". Zero or less counts as unknown.
    const std::string refresh =
        refresh_hz > 0 ? strprintf("%.0f Hz", refresh_hz) : "refresh rate unknown";
    // A scale of 0.75 reads "3D at 75% of it". The dynamic mark is left out when there is no 3D.
    const std::string scene = scale > 0
                                  ? strprintf("3D at %d%% of it%s", saturate_round(scale * 100),
                                              dynamic ? " (dynamic)" : "")
                                  : "3D none";
    return strprintf("window %dx%d pixels%s, %s, %s", width, height,
                     fullscreen ? " (full screen)" : "", refresh.c_str(), scene.c_str());
}

ReplayEffects read_replay_effects(const IniDocument& config) {
    return {
        .heat_haze = config.is_on(config::video::heat_haze),
        .vignette = config.is_on(config::video::replay_vignette),
        .trail = config.is_on(config::video::replay_trail),
    };
}

}  // namespace trov::render
