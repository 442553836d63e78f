#include "app/launch/usage.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/launch/environment_switches.h"
#include "app/launch/launch_option_table.h"
#include "app/screen_registry.h"
#include "core/process/app_identity.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr const char* kUsage = R"(Usage: trov [disc.iso|disc.chd] [options]

  disc.iso|disc.chd      a ZV3 disc image (default: the one opened last)
)";

constexpr const char* kPhones = R"(
Android and iOS: one argument per line in args.txt in the user data folder.
)";

/// Where the help's two columns start: a row's name and value from the third, what it does from
/// `meaning`. A name and value that reach within `least_gap` of it are followed by two spaces.
struct Columns {
    std::size_t meaning;
    std::size_t least_gap;
};

constexpr std::size_t kRowIndent = 2;
constexpr Columns kOptionColumns{25, 1};
constexpr Columns kSwitchColumns{31, 2};
/// No line of the help passes the 100th column.
constexpr std::size_t kLineWidth = 100;

/// Ends the line and goes on at the meaning's column of the next; gives that column.
std::size_t continue_meaning(std::FILE* out, const Columns& columns) {
    std::fprintf(out, "\n%*s", static_cast<int>(columns.meaning), "");
    return columns.meaning;
}

/// Prints one line of a meaning from `column`, going on to a new line at a space wherever the
/// next word would pass kLineWidth; gives the column where it ends.
std::size_t print_wrapped_line(std::FILE* out, const Columns& columns, std::size_t column,
                               std::string_view line) {
    bool first_word = true;
    for (const std::string_view word : split(line, ' ')) {
        if (!first_word && column + 1 + word.size() > kLineWidth) {
            column = continue_meaning(out, columns);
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

/// Prints a meaning from `column` of the current line; each of its own lines starts anew at the
/// meaning's column.
void print_meaning(std::FILE* out, const Columns& columns, std::size_t column,
                   std::string_view meaning) {
    bool first_line = true;
    for (const std::string_view line : split(meaning, '\n')) {
        if (!first_line) {
            column = continue_meaning(out, columns);
        }
        column = print_wrapped_line(out, columns, column, line);
        first_line = false;
    }
    std::fputc('\n', out);
}

/// One row: its name and value, then what it does in the second column, or two spaces after a
/// name and value too long for the first.
void print_row(std::FILE* out, const Columns& columns, const std::string& form,
               std::string_view meaning) {
    std::fprintf(out, "%*s%s", static_cast<int>(kRowIndent), "", form.c_str());
    const std::size_t end = kRowIndent + form.size();
    const std::size_t gap = end + columns.least_gap <= columns.meaning ? columns.meaning - end : 2;
    std::fprintf(out, "%*s", static_cast<int>(gap), "");
    print_meaning(out, columns, end + gap, meaning);
}

/// "--screen <id>", "-h, --help".
std::string option_form(const LaunchOption& option) {
    std::string form;
    if (!option.alias.empty()) {
        form = std::string(option.alias) + ", ";
    }
    form += option.name;
    if (option.takes_value()) {
        form += " " + std::string(option.value);
    }
    return form;
}

void print_options(std::FILE* out) {
    std::fputs(kUsage, out);
    for (const LaunchOption& option : launch_options()) {
        print_row(out, kOptionColumns, option_form(option), option.meaning);
    }
    std::fputs(kPhones, out);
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
            const std::string form = std::string(entry.name) + std::string(entry.value);
            print_row(out, kSwitchColumns, form, entry.meaning);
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
    print_options(out);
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
