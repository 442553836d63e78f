#include "app/launch/argument_check.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "app/screen_registry.h"

namespace trov {
namespace {

constexpr std::string_view kSwitches[] = {
    "--hub",  "--host",  "--visible",     "--headless", "--no-gpu",
    "--gles", "--no-vr", "--gles-driver", "-h",         "--help",
};

constexpr std::string_view kWithValue[] = {
    "--screen", "--join",         "--browse", "--shot",     "--pace",
    "--msaa",   "--render-scale", "--env",    "--probe-3d",
};

bool listed(std::span<const std::string_view> names, std::string_view arg) {
    return std::ranges::find(names, arg) != names.end();
}

/// The launcher of older macOS versions adds a process number of its own.
bool from_the_system(std::string_view arg) {
    return arg.starts_with("-psn_");
}

}  // namespace

std::optional<std::string> launch_usage_error(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with('-') || listed(kSwitches, arg) || from_the_system(arg)) {
            continue;
        }
        if (!listed(kWithValue, arg)) {
            return "unknown option " + arg;
        }
        if (i + 1 == args.size()) {
            return arg + " needs a value";
        }
        const std::string& value = args[++i];
        if (arg == "--screen" && !find_screen(value)) {
            return "no screen is called " + value;
        }
    }
    return std::nullopt;
}

}  // namespace trov
