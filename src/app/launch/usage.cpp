#include "app/launch/usage.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/launch/environment_switches.h"
#include "app/screen_registry.h"
#include "core/process/app_identity.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr const char* kOptions = R"(Usage: trov [disc.iso|disc.chd] [options]

  disc.iso|disc.chd      a ZV3 disc image (default: the one opened last)
  --screen <id>          open a screen instead of the game (ids below)
  --hub                  start in Developer options ([app] start = hub)
  --host                 start in Online battle hosting a session; its code is printed
                         (Host (IP) when no relay server is set)
  --join <code>          start in Online battle joining the session with this code
  --browse <vol path>    open the asset browser on a file in ZV3.VOL
  --shot <out.png>       save frame 30 (TROV_SHOT_FRAME) as a PNG and quit
  --visible              show the window in a scripted run (--shot, the TROV_* scripts)
  --headless             no window, sound or input from the player, in any run
  --pace <n>|display|off windowless runs: n frames a second (default 60), the display's rate, or unpaced
  --msaa <n>             MSAA sample count ([video] msaa)
  --render-scale <s>     auto or 0.5..4.0 ([video] render_scale)
  --no-gpu               the 2D renderer only, no 3D ([video] gpu = 0)
  --gles                 OpenGL ES before SDL_GPU for 3D, Windows and Linux ([video] gpu = gles)
  --gles-driver          Windows: --gles with the driver's, not ANGLE ([video] gpu = gles_driver)
  --no-vr                VR builds: the window, not the headset ([vr] enabled = off)
  --probe-3d gles|gles_driver  for launchers: exit 0 when 3D through OpenGL ES would open,
                         1 when not, and open nothing
  --env NAME=value       set one of the variables below
  -h, --help             this text

Android and iOS: one argument per line in args.txt in the user data folder.
)";

/// The help's columns: a switch's name and value from the third, what it does from the 32nd, and
/// no line past the 100th.
constexpr std::size_t kSwitchIndent = 2;
constexpr std::size_t kMeaningColumn = 31;
constexpr std::size_t kLineWidth = 100;

/// Ends the line and goes on at kMeaningColumn of the next; gives that column.
std::size_t continue_meaning(std::FILE* out) {
    std::fprintf(out, "\n%*s", static_cast<int>(kMeaningColumn), "");
    return kMeaningColumn;
}

/// Prints one line of a meaning from `column`, going on to a new line at a space wherever the
/// next word would pass kLineWidth; gives the column where it ends.
std::size_t print_wrapped_line(std::FILE* out, std::size_t column, std::string_view line) {
    bool first_word = true;
    for (const std::string_view word : split(line, ' ')) {
        if (!first_word && column + 1 + word.size() > kLineWidth) {
            column = continue_meaning(out);
        } else if (!first_word) {
            std::fputc(' ', out);
            ++column;
        }
        std::fwrite(word.data(), 1, word.size(), out);
        column += word.size();
        first_word = false;
    }
    return column;
}

/// Prints a meaning from `column` of the current line; each of its own lines starts anew at
/// kMeaningColumn.
void print_meaning(std::FILE* out, std::size_t column, std::string_view meaning) {
    bool first_line = true;
    for (const std::string_view line : split(meaning, '\n')) {
        if (!first_line) {
            column = continue_meaning(out);
        }
        column = print_wrapped_line(out, column, line);
        first_line = false;
    }
    std::fputc('\n', out);
}

/// One switch: its name and value, then what it does in the second column, or two spaces after
/// a name and value too long for the first.
void print_switch(std::FILE* out, const EnvironmentSwitch& entry) {
    const std::string form = std::string(entry.name) + std::string(entry.value);
    std::fprintf(out, "%*s%s", static_cast<int>(kSwitchIndent), "", form.c_str());
    const std::size_t end = kSwitchIndent + form.size();
    const std::size_t gap = end + 1 < kMeaningColumn ? kMeaningColumn - end : 2;
    std::fprintf(out, "%*s", static_cast<int>(gap), "");
    print_meaning(out, end + gap, entry.meaning);
}

void print_environment_switches(std::FILE* out) {
    std::fputs("\nTesting variables (in the environment, or --env NAME=value):\n", out);
    for (const SwitchGroup& group : environment_switch_groups()) {
        std::fprintf(out, "\n %.*s", static_cast<int>(group.title.size()), group.title.data());
        if (!group.docs.empty()) {
            std::fprintf(out, " (%.*s)", static_cast<int>(group.docs.size()), group.docs.data());
        }
        std::fputc('\n', out);
        for (const EnvironmentSwitch& entry : group.switches) {
            print_switch(out, entry);
        }
    }
}

void print_screens(std::FILE* out, bool home) {
    for (const ScreenEntry* entry : listed_screens(home)) {
        std::fprintf(out, "  %-12s %s%s\n", entry->id, entry->description,
                     entry->needs_disc ? "" : " *");
    }
}

void print_options_and_screens(std::FILE* out) {
    std::fputs(kOptions, out);
    std::fputs("\nScreens (--screen <id>; * needs no disc):\n On the home menu\n", out);
    print_screens(out, true);
    std::fputs(" Developer options\n", out);
    print_screens(out, false);
}

}  // namespace

bool wants_launch_help(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (const std::string_view arg = argv[i]; arg == "--help" || arg == "-h") {
            return true;
        }
    }
    return false;
}

void print_launch_help() {
    std::printf("%s %s\n\n", app_identity().name.c_str(), app_identity().version.c_str());
    print_options_and_screens(stdout);
    print_environment_switches(stdout);
    std::fflush(stdout);
}

void print_usage_error(const std::string& error) {
    std::fprintf(stderr, "trov: %s\n\n", error.c_str());
    print_options_and_screens(stderr);
    std::fflush(stderr);
}

}  // namespace trov
