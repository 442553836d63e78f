// zv3tool: runs one registered command against one disc image.

#include <algorithm>
#include <cstdio>

#include "core/files/file_size_signal.h"
#include "core/files/input_clash.h"
#include "tool/command.h"
#include "tool/outputs.h"
#include "tool/standard_output.h"

namespace trov::tool {
namespace {

/// The status of a tool built with two commands of one name; no command returns it.
constexpr int kRepeatedNames = 2;

std::string_view name_of(const Command& command) {
    return command.name;
}

/// The usage text, for a wrong command line (status 1) or for --help and -h (status 0).
int usage(int status = 1) {
    std::puts("usage: zv3tool <command> <disc.iso|disc.chd> [args]\n");
    std::vector<Command> sorted = commands();
    std::ranges::sort(sorted, {}, name_of);
    for (const Command& command : sorted) {
        const std::string call = std::string(command.name) + " <iso> " + command.args;
        std::printf("  %-44s %s\n", call.c_str(), command.help);
    }
    std::printf("\n%s\n", kOutputRule);
    return status;
}

/// A command that shares its name with another could never be run, so the tool does not start
/// with one.
bool names_are_unique() {
    const std::vector<std::string> repeated = repeated_command_names();
    for (const std::string& name : repeated) {
        std::fprintf(stderr, "zv3tool: more than one command is named %s\n", name.c_str());
    }
    return repeated.empty();
}

bool asks_for_help(std::string_view word) {
    return word == "--help" || word == "-h";
}

/// A word that names no command is said on standard error before the usage, which lists them.
int unknown_command(std::string_view name) {
    std::fprintf(stderr, "error: no command is named %s\n", shown(name).c_str());
    return usage();
}

/// Whether the command line's outputs leave its inputs alone: one that is an input, by any name,
/// is refused before anything is read. The run's outputs then keep every file written, also
/// those named from the disc inside an output folder, off the inputs.
bool leaves_its_inputs_alone(const std::string& disc_path, const NamedFiles& files) {
    std::vector<std::string> inputs = files.reads;
    inputs.insert(inputs.begin(), disc_path);
    if (const std::optional<InputClash> clash = output_naming_an_input(files.writes, inputs)) {
        std::fprintf(stderr, "error: %s\n", shown(clash->message()).c_str());
        return false;
    }
    Outputs::of_this_run().guard(inputs);
    return true;
}

int run(std::string_view name, const std::string& disc_path, const Args& args) {
    const auto command = std::ranges::find(commands(), name, name_of);
    if (command == commands().end()) {
        return unknown_command(name);
    }
    if (args.size() < command->min_args) {
        return usage();
    }
    try {
        const NamedFiles files = command->files.of(args);
        if (!leaves_its_inputs_alone(disc_path, files)) {
            return 1;
        }
        keep_printed_lines_out_of(files.writes);
        // A command that fails keeps nothing of what it wrote.
        const int status = command->run(*Disc::open(disc_path), args);
        return Outputs::of_this_run().finish(status == 0) ? status : 1;
    } catch (const std::exception& error) {
        const std::string message = Outputs::of_this_run().in_final_names(error.what());
        Outputs::of_this_run().finish(false);
        std::fprintf(stderr, "error: %s\n", shown(message).c_str());
        return 1;
    }
}

}  // namespace
}  // namespace trov::tool

int main(int argc, char** argv) {
    using namespace trov::tool;
    trov::fail_writes_past_the_file_size_limit();
    if (!names_are_unique()) {
        return kRepeatedNames;
    }
    if (argc >= 2 && asks_for_help(argv[1])) {
        return usage(0);
    }
    return argc < 3 ? usage() : run(argv[1], argv[2], Args(argv + 3, argv + argc));
}
