/*
 * Holds the command line's options as one constant table and finds rows in it by name or alias.
 * The help walks the rows through launch_options(), while LaunchOptions::parse asks
 * find_launch_option() whether an argument is followed by a value. Both hand out views of the same
 * static array, so what they return stays valid for the whole run.
 */
#include "app/launch/launch_option_table.h"

#include <algorithm>

namespace trov {
namespace {

// The value text does more than fill the help: where it is not empty, the parser steps over the
// next argument. Were it empty in the "--browse" row, the path after that option would be taken
// for the disc.
constexpr LaunchOption kOptions[] = {
    {"--screen", "<id>", "open a screen instead of the game (ids below)"},
    {"--hub", "", "start in Developer options ([app] start = hub)"},
    {"--host", "",
     "start in Online battle hosting a session; its code is printed\n"
     "(Host (IP) when no relay server is set)"},
    {"--join", "<code>", "start in Online battle joining the session with this code"},
    {"--browse", "<vol path>", "open the asset browser on a file in ZV3.VOL"},
    {"--shot", "<out.png>", "save frame 30 (TROV_SHOT_FRAME) as a PNG and quit"},
    {"--visible", "", "show the window in a scripted run (--shot, the TROV_* scripts)"},
    {"--headless", "", "no window, sound or input from the player, in any run"},
    {"--pace", "<n>|display|off",
     "windowless runs: n frames a second (default 60), the display's rate, or unpaced"},
    {"--msaa", "<n>", "MSAA sample count ([video] msaa)"},
    {"--render-scale", "<s>", "auto or 0.5..4.0 ([video] render_scale)"},
    {"--no-gpu", "", "the 2D renderer only, no 3D ([video] gpu = 0)"},
    {"--gles", "", "OpenGL ES before SDL_GPU for 3D, Windows and Linux ([video] gpu = gles)"},
    {"--gles-driver", "",
     "Windows: --gles with the driver's, not ANGLE ([video] gpu = gles_driver)"},
    {"--no-vr", "", "VR builds: the window, not the headset ([vr] enabled = off)", {}, false},
    {"--probe-3d", "gles|gles_driver",
     "for launchers: exit 0 when 3D through OpenGL ES would open,\n"
     "1 when not, and open nothing"},
    {"--env", "NAME=value", "set one of the variables below"},
    {"--help", "", "this text", "-h"},
};

}  // namespace

std::span<const LaunchOption> launch_options() {
    return kOptions;
}

const LaunchOption* find_launch_option(std::string_view arg) {
    // An empty alias is not compared, or an empty argument would match the first row without one,
    // "--screen".
    const auto named = [arg](const LaunchOption& option) {
        return option.name == arg || (!option.alias.empty() && option.alias == arg);
    };
    const auto found = std::ranges::find_if(kOptions, named);
    return found == std::end(kOptions) ? nullptr : &*found;
}

}  // namespace trov
