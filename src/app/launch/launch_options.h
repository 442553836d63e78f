#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/ini.h"
#include "net/launch/launch_session.h"
#include "render/gpu/device/gpu_options.h"

namespace trov {

using Arguments = std::vector<std::string>;

/// The lines of "args.txt", which stands in for the command line on phones.
Arguments read_args_file(const std::string& data_dir);

/// Sets the variable of each "--env NAME=value".
void apply_env_arguments(const Arguments& args);

/// What to open at start-up. Options that say how to draw or pace the run are read by their own
/// readers; these steps over their values, by the options' table.
struct LaunchOptions {
    std::string disc_path;
    std::string browse_path;
    std::string shot_path;
    std::string screen_id;
    bool developer_hub = false;
    LaunchSession session;

    static LaunchOptions parse(const Arguments& args);

private:
    /// Keeps the value of `option` where it is one of this struct's.
    void take(std::string_view option, const std::string& value);
};

/// How to draw: the [video] settings with the command line laid over them.
struct VideoOptions {
    bool use_gpu = true;
    render::GpuOptions gpu;
    std::optional<float> render_scale;  ///< nothing for automatic
    bool render_scale_from_args = false;

    static VideoOptions read(const IniDocument& config, const Arguments& command_line);
};

/// Only "0" switches vertical sync off.
bool vsync_setting(const IniDocument& config);

}  // namespace trov
