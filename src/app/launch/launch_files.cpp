/*
 * Collects the paths that a run will read and write, from the disc, the launch options and the
 * environment. A single picture is listed whether or not it exists, while numbered output is
 * looked up in its folder and listed only where a file is already there.
 */
#include "app/launch/launch_files.h"

#include <charconv>

#include "app/loop/script/shot_run.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/process/environment.h"
#include "core/text/strings.h"

namespace trov {
namespace {

/// The variables whose values name files that the run reads.
constexpr const char* kReadSwitches[] = {"TROV_ZVMODE_SAVE", "TROV_MOD_ZIP", "TROV_PCSX2_PACK"};

/// A file written under numbered names, "<stem>-<k><extension>" for k from 0 below `count`.
struct Numbered {
    std::string path;
    // Zero or less matches no name at all.
    long long count = 0;
};

/// Whether `name` is one of the numbered names of `numbered`.
bool is_numbered_name(std::string_view name, const Numbered& numbered) {
    const std::string stem = std::string(path_stem(path_file_name(numbered.path))) + "-";
    const std::string_view extension = path_extension(numbered.path);
    // The size check leaves room for at least one digit and keeps the stem and extension from
    // overlapping, so the length taken below cannot wrap around.
    if (name.size() <= stem.size() + extension.size() || !name.starts_with(stem) ||
        !name.ends_with(extension)) {
        return false;
    }
    const std::string_view digits =
        name.substr(stem.size(), name.size() - stem.size() - extension.size());
    long long number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Writing the number back must give the same digits. For shot.png with a count of 3,
    // shot-2.png matches, but shot-02.png and shot-3.png do not.
    return error == std::errc() && end == digits.data() + digits.size() && number >= 0 &&
           number < numbered.count && std::to_string(number) == digits;
}

/// The numbered names that exist now: only those can be an input already.
void add_numbered(const Numbered& numbered, std::vector<std::string>& writes) {
    const std::string folder(path_parent(numbered.path));
    for (const HostDirEntry& entry : host_dir_entries(folder.empty() ? "." : folder)) {
        if (is_numbered_name(entry.name, numbered)) {
            writes.push_back(join_path(folder, entry.name));
        }
    }
}

void add_shot_pictures(const std::string& shot_path, std::vector<std::string>& writes) {
    if (shot_path.empty()) {
        return;
    }
    const ShotRun run = ShotRun::from_environment();
    // One picture keeps the path as given; otherwise the names are numbered.
    if (run.count == 1) {
        writes.push_back(shot_path);
    } else {
        add_numbered({shot_path, run.count}, writes);
    }
}

/// "TROV_CAPTURE3D=<first>,<count>,<png>": the png's name, numbered.
void add_captures(std::vector<std::string>& writes) {
    // The fields are views into this string, so it has to outlive them.
    const std::string value = env("TROV_CAPTURE3D").value_or("");
    const std::vector<std::string_view> fields = split(value, ',');
    if (fields.size() >= 3) {
        // A comma in the file name splits it too, so the rest is joined again: "0,2,a,b.png" gives
        // a,b.png with a count of 2.
        const std::string path = join(std::span(fields).subspan(2), ",");
        add_numbered({path, leading_int(fields[1])}, writes);
    }
}

void add_switch(const char* name, std::vector<std::string>& files) {
    // A variable set to nothing names no file.
    if (const std::optional<std::string> path = env(name); path && !path->empty()) {
        files.push_back(*path);
    }
}

}  // namespace

LaunchFiles launch_files(const LaunchOptions& options, const std::string& disc) {
    LaunchFiles files;
    if (!disc.empty()) {
        files.reads.push_back(disc);
    }
    for (const char* name : kReadSwitches) {
        add_switch(name, files.reads);
    }
    add_shot_pictures(options.shot_path, files.writes);
    add_captures(files.writes);
    add_switch("TROV_RACE_TRACE", files.writes);
    return files;
}

}  // namespace trov
