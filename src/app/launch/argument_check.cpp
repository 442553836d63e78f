#include "app/launch/argument_check.h"

#include <cstdlib>
#include <string_view>

#include "app/launch/launch_option_table.h"
#include "app/screen_registry.h"
#include "core/text/strings.h"

namespace trov {
namespace {

/// The launcher of older macOS versions adds a process number of its own.
bool from_the_system(std::string_view arg) {
    return arg.starts_with("-psn_");
}

/// A variable as this run will see it, with the command line's "--env NAME=value" laid over the
/// environment.
std::optional<std::string> run_variable(const std::vector<std::string>& args,
                                        std::string_view name) {
    const std::string assignment = std::string(name) + "=";
    std::optional<std::string> value;
    if (const char* from_environment = std::getenv(std::string(name).c_str())) {
        value = from_environment;
    }
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--env" && args[i + 1].starts_with(assignment)) {
            value = args[i + 1].substr(assignment.size());
        }
    }
    return value;
}

bool has_item(std::string_view preset, std::string_view key) {
    const std::string text = "," + std::string(preset);
    return text.find("," + std::string(key) + "=") != std::string::npos;
}

/// Whether a script of key presses, pointer moves or menu pads drives the run: it may start a race
/// from the menus, as a player would.
bool scripted_input(const std::vector<std::string>& args) {
    for (const char* name : {"TROV_KEY_SCRIPT", "TROV_POINTER_SCRIPT", "TROV_ZV3MENU_SCRIPT"}) {
        if (run_variable(args, name)) {
            return true;
        }
    }
    return false;
}

/// Whether the run starts a race without a key press of the player's: on the race screen, through
/// a quick race or an online session that the command line or the environment sets up, or from
/// the menus by a script.
bool starts_a_race(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool race_screen =
            args[i] == "--screen" && i + 1 < args.size() && args[i + 1] == "race";
        if (race_screen || args[i] == "--host" || args[i] == "--join") {
            return true;
        }
    }
    return run_variable(args, "TROV_QUICKRACE") || run_variable(args, "TROV_ONLINE") ||
           scripted_input(args);
}

}  // namespace

std::optional<std::string> race_preset_usage_error(const std::vector<std::string>& args) {
    const std::optional<std::string> preset = run_variable(args, "TROV_RACE");
    if (!preset || starts_a_race(args)) {
        return std::nullopt;
    }
    for (const char* key : {"quit", "exit_laps"}) {
        if (has_item(*preset, key)) {
            return "TROV_RACE's " + std::string(key) +
                   "= ends a race, and nothing starts one: add --screen race";
        }
    }
    return std::nullopt;
}

std::optional<std::string> launch_usage_error(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with('-') || from_the_system(arg)) {
            continue;
        }
        const LaunchOption* option = find_launch_option(arg);
        if (!option) {
            return "unknown option " + arg;
        }
        if (!option->takes_value()) {
            continue;
        }
        if (i + 1 == args.size()) {
            return arg + " needs a value";
        }
        const std::string& value = args[++i];
        if (arg == "--screen" && !find_screen(value)) {
            return "no screen is called " + value;
        }
        // Any whole number is a sample count: the GPU context takes the nearest it has. The other
        // values are read as the settings read them, where a bad one means the default.
        if (arg == "--msaa" && !parse_int(value)) {
            return "--msaa takes a whole number, not \"" + value + "\"";
        }
    }
    return std::nullopt;
}

}  // namespace trov
