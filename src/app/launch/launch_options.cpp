/*
 * Turns the program's arguments into what to open (LaunchOptions) and how to draw (VideoOptions).
 * The arguments may come from the command line or, one to a line, from args.txt; both readers walk
 * the same list and pass over what is not theirs. For drawing, the settings file is read first and
 * the arguments are laid over it, so an argument wins over a setting.
 */
#include "app/launch/launch_options.h"

#include "app/launch/launch_option_table.h"
#include "core/config/video_keys.h"
#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "core/process/host.h"
#include "core/text/strings.h"
#include "platform/render_scale.h"

namespace trov {
namespace {

/// One option a line: every option there is, with its value, fits in a few kilobytes.
constexpr std::uint64_t kLargestArgsFile = 1 << 20;

// The one gpu setting fills three fields. "0" and "off" clear use_gpu, "gles" and "gles_driver"
// set gles, and the second also clears gles_default_driver; other text leaves 3D on without asking
// for OpenGL ES.
VideoOptions configured_video(const IniDocument& config) {
    VideoOptions video;
    const std::string gpu = to_lower(config.get_or(config::video::gpu));
    video.use_gpu = gpu != "0" && gpu != "off";
    video.gpu.gles = gpu == "gles" || gpu == "gles_driver";
    video.gpu.gles_default_driver = gpu != "gles_driver";
    const auto msaa = config.get(config::video::msaa);
    // The platform's default stands in only for a missing setting; one that is present counts even
    // when its number is 0.
    video.gpu.msaa = msaa ? leading_int(*msaa) : platform::default_msaa(platform::is_mobile());
    video.gpu.anisotropy = leading_int(config.get_or(config::video::anisotropy));
    video.gpu.vsync = vsync_setting(config);
    video.gpu.debug = config.is_on(config::video::gpu_debug);
    video.render_scale = platform::parse_render_scale(config.get_or(config::video::render_scale));
    return video;
}

}  // namespace

// A value that belongs to no field here is dropped on purpose: parse has to step over it all the
// same.
void LaunchOptions::take(std::string_view option, const std::string& value) {
    if (option == "--browse") {
        browse_path = value;
    } else if (option == "--shot") {
        shot_path = value;
    } else if (option == "--screen") {
        screen_id = value;
    }
}

// A line is one argument, inner spaces included, so an option and its value need two lines:
// "--msaa", then "4". A file that cannot be read gives no arguments.
Arguments read_args_file(const std::string& data_dir) {
    const std::optional<Bytes> file =
        read_regular_host_file(data_dir + "args.txt", kLargestArgsFile);
    const std::string text(file ? as_text(*file) : std::string_view());
    Arguments args;
    for (const std::string_view line : split(text, '\n')) {
        if (!trim(line).empty()) {
            args.emplace_back(trim(line));
        }
    }
    return args;
}

void apply_env_arguments(const Arguments& args) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--env") {
            continue;
        }
        // Moving on to the assignment keeps it from being looked at as an option itself. The
        // loop's bound leaves out a last "--env" with nothing after it.
        const std::string& assignment = args[++i];
        const std::size_t equals = assignment.find('=');
        // The first '=' divides: "A=b=c" sets A to "b=c" and "A=" sets it to empty text, while
        // "=b" and "A" set nothing.
        if (equals != 0 && equals != assignment.npos) {
            set_env(assignment.substr(0, equals), assignment.substr(equals + 1));
        }
    }
}

LaunchOptions LaunchOptions::parse(const Arguments& args) {
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (read_launch_session(args, i, options.session)) {
            continue;
        }
        const std::string& arg = args[i];
        // Whatever has no leading dash and was not stepped over as a value is the disc; of
        // several, the last one stays.
        if (!arg.starts_with('-')) {
            options.disc_path = arg;
            continue;
        }
        const LaunchOption* option = find_launch_option(arg);
        // Options without a field here, unknown ones and a last option that lacks its value pass
        // without an error.
        if (arg == "--hub") {
            options.developer_hub = true;
        } else if (option && option->takes_value() && i + 1 < args.size()) {
            options.take(arg, args[++i]);
        }
    }
    return options;
}

VideoOptions VideoOptions::read(const IniDocument& config, const Arguments& command_line) {
    VideoOptions video = configured_video(config);
    // Arguments apply from left to right, so the later of two wins: "--gles --gles-driver" ends
    // with gles_default_driver false.
    for (std::size_t i = 0; i < command_line.size(); ++i) {
        const std::string& arg = command_line[i];
        const bool has_value = i + 1 < command_line.size();
        if (arg == "--gles" || arg == "--gles-driver") {
            video.gpu.gles = true;
            video.gpu.gles_default_driver = arg == "--gles";
        } else if (arg == "--no-gpu") {
            video.use_gpu = false;
        } else if (arg == "--msaa" && has_value) {
            video.gpu.msaa = leading_int(command_line[++i]);
        } else if (arg == "--render-scale" && has_value) {
            video.render_scale = platform::parse_render_scale(command_line[++i]);
            video.render_scale_from_args = true;
        }
    }
    return video;
}

bool vsync_setting(const IniDocument& config) {
    return config.is_on(config::video::vsync);
}

}  // namespace trov
