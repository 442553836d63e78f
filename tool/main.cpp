// zv3tool: runs one registered command against one disc image.

#include <algorithm>
#include <cstdio>

#include "core/files/file_size_signal.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

/// A wrong command line, which ends with the usage.
constexpr int kUsageError = 1;

std::string_view name_of(const Command& command) {
    return command.name;
}

bool asks_for_help(std::string_view word) {
    return word == "-h" || word == "--help";
}

void print_call(const Command& command) {
    const std::string call = std::string(command.name) + " <iso> " + command.args;
    std::printf("  %-44s %s\n", call.c_str(), command.help);
}

/// Every command, by name.
int usage(int status) {
    std::puts("usage: zv3tool <command> <disc.iso|disc.chd> [args]\n");
    std::vector<Command> sorted = commands();
    std::ranges::sort(sorted, {}, name_of);
    for (const Command& command : sorted) {
        print_call(command);
    }
    return status;
}

/// One command's own line, for its --help or a call without the arguments it needs.
int command_usage(const Command& command, int status) {
    std::puts("usage: zv3tool <command> <disc.iso|disc.chd> [args]\n");
    print_call(command);
    return status;
}

int run(std::string_view name, const std::vector<std::string>& words) {
    const auto command = std::ranges::find(commands(), name, name_of);
    if (command == commands().end()) {
        std::fprintf(stderr, "zv3tool: no command is called '%s'\n", shown(name).c_str());
        return usage(kUsageError);
    }
    if (!words.empty() && asks_for_help(words.front())) {
        return command_usage(*command, 0);
    }
    if (words.empty() || words.size() - 1 < command->min_args) {
        std::fprintf(stderr, "zv3tool: too few arguments for %s\n", command->name);
        return command_usage(*command, kUsageError);
    }
    try {
        const Args args(words.begin() + 1, words.end());
        return command->run(*Disc::open(words.front()), args);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", shown(error.what()).c_str());
        return 1;
    }
}

}  // namespace
}  // namespace trov::tool

int main(int argc, char** argv) {
    using namespace trov::tool;
    trov::fail_writes_past_the_file_size_limit();
    if (argc < 2) {
        return usage(kUsageError);
    }
    if (asks_for_help(argv[1])) {
        return usage(0);
    }
    return run(argv[1], std::vector<std::string>(argv + 2, argv + argc));
}
