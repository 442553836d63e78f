/*
 * Sends each output of a run through a staging folder and moves the results into place at the end.
 * staged() tidies and routes the name, checks it against held data folders and guarded inputs, and
 * returns either the stream itself or a path in staging. The map `staging_` is keyed by the
 * nearest existing folder, so outputs that share that folder share a staging place. Inputs and
 * routes must be registered before staged() is called, since it checks only what is known by then.
 * finish() ends the cycle by moving or dropping everything.
 */
#include "tool/outputs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/files/data_folder_lock.h"
#include "core/files/host_files.h"
#include "core/files/input_clash.h"
#include "core/files/paths.h"
#include "core/text/strings.h"

namespace trov::tool {
namespace {

namespace fs = std::filesystem;

/// The nearest folder on the way to `path` that exists, and the rest of the way from it; nothing
/// when something that is not a folder stands in the way.
std::optional<std::pair<std::string, std::string>> existing_part(const std::string& path,
                                                                 std::string* refusal) {
    fs::path folder = fs::absolute(path).parent_path();
    fs::path rest = fs::path(path).filename();
    std::error_code failure;
    // Climbs until a folder exists, moving each missing name over to `rest`. With only /a there,
    // "/a/b/c.txt" gives "/a" and "b/c.txt". The loop also stops at the root, which has no
    // relative part left.
    while (!fs::is_directory(folder, failure) && folder.has_relative_path()) {
        // The status is that of the link itself, so a link that leads nowhere counts as something
        // in the way and is not taken for a missing folder.
        if (fs::exists(fs::symlink_status(folder, failure))) {
            *refusal = folder.string() + " is not a folder, and is not written over";
            return std::nullopt;
        }
        rest = folder.filename() / rest;
        folder = folder.parent_path();
    }
    return std::pair(folder.string(), rest.string());
}

/// A command that writes a folder of files writes into a folder: never over a file, a pipe or a
/// device. Said before anything is made, so that the command stops before it starts.
std::string folder_output_refusal(const std::string& path, bool stream) {
    std::error_code failure;
    const fs::file_status status = fs::status(path, failure);
    // A path with nothing there yet is accepted, as its folder will be made in staging.
    if (failure || !fs::exists(status) || fs::is_directory(status)) {
        return {};
    }
    if (stream) {
        return path + " is a pipe or a device, and this command writes a folder of files";
    }
    return path + " is not a folder, and is not written over";
}

}  // namespace

const char* const kOutputRule =
    "Every file a command writes appears whole, and only once the command has done: until then\n"
    "it waits in a hidden folder \".trov-XXXXXXXX.tmp\" on its way, so a command that fails or\n"
    "is killed leaves nothing under its names (the next one writing there removes what it left).\n"
    "A file there already is replaced and keeps its permissions, and a link to a file writes\n"
    "that file; a read-only file, a link that leads nowhere or a folder in the way is not\n"
    "written over, and a pipe or a device (such as /dev/stdout) is written as it goes; when\n"
    "that is the standard output, the command's own lines go to standard error. No command\n"
    "writes over the disc or another file it reads, by any name or link: it stops before it\n"
    "starts. A command that writes into the game's user data folder stops while the game\n"
    "holds it.";

bool may_write_in_data_folder(const std::string& path, std::string* refusal) {
    if (const std::optional<std::string> data_folder = enclosing_data_folder(path)) {
        const FolderClaim claim = claim_data_folder(*data_folder, "zv3tool");
        if (claim.in_use()) {
            *refusal = "the user data folder " + *data_folder + " is in use by " + claim.holder +
                       ": close it first";
            return false;
        }
    }
    // A game holds its folder by the folder's own lock too, which a lock file removed by hand
    // leaves in force.
    if (const std::optional<std::string> held = folder_held_elsewhere(path)) {
        *refusal = "the folder " + *held + " is in use by another program: close it first";
        return false;
    }
    return true;
}

Outputs& Outputs::of_this_run() {
    static Outputs outputs;
    return outputs;
}

TemporaryPlace* Outputs::staging_in(const std::string& folder, std::string* refusal) {
    // Indexing creates the entry, and it stays null when making the place fails. A later call then
    // tries again, and the loops over `staging_` have to skip null entries.
    std::unique_ptr<TemporaryPlace>& place = staging_[folder];
    if (!place) {
        // The sweep comes before this run's own folder is made, and is not repeated once the run
        // has a staging place here.
        remove_leftover_temporaries(folder);
        place = TemporaryPlace::make(join_path(folder, "staging"), TemporaryPlace::Kind::folder,
                                     refusal);
    }
    return place.get();
}

void Outputs::guard(std::span<const std::string> inputs) {
    for (const std::string& input : inputs) {
        // Inputs are remembered by file identity, not by name, so an output that reaches the same
        // file through a link or another spelling is still recognised. An input without an
        // identity is left out.
        if (const std::optional<HostFileId> id = host_file_id(input)) {
            inputs_.emplace_back(*id, input);
        }
    }
}

void Outputs::route(const std::string& name, std::string place) {
    routes_[name] = std::move(place);
}

std::string Outputs::routed(const std::string& path) const {
    const auto route = routes_.find(path);
    return route == routes_.end() ? path : route->second;
}

const std::string* Outputs::input_at(const std::string& path) const {
    const std::optional<HostFileId> id = host_file_id(path);
    for (const auto& [input_id, input] : inputs_) {
        // An output that does not exist yet has an empty id, and an empty optional never equals a
        // value, so it matches no input.
        if (id == input_id) {
            return &input;
        }
    }
    return nullptr;
}

bool Outputs::is_stream(const std::string& path) const {
    struct stat info {};
    // stat follows links, so a link to a pipe counts as a pipe. When nothing is there the call
    // fails and the answer is false.
    return ::stat(path.c_str(), &info) == 0 &&
           (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode));
}

std::string Outputs::place_of(const std::string& path, TemporaryPlace::Kind kind) const {
    return kind == TemporaryPlace::Kind::file ? replace_target(path).path : path;
}

bool Outputs::may_write(const std::string& given, const std::string& path,
                        TemporaryPlace::Kind kind, std::string* refusal) const {
    if (!may_write_in_data_folder(place_of(path, kind), refusal)) {
        return false;
    }
    if (const std::string* input = input_at(path)) {
        *refusal = InputClash{given, *input}.message();
        return false;
    }
    return true;
}

std::optional<std::string> Outputs::staged(const std::string& given, TemporaryPlace::Kind kind,
                                           std::string* refusal) {
    std::string path = given;
    // Trailing separators go first: "out/" has an empty file name, which existing_part could not
    // use, and would not match a route for "out". A lone "/" is kept.
    while (path.size() > 1 && is_separator(path.back())) {
        path.pop_back();
    }
    path = routed(path);
    if (!may_write(given, path, kind, refusal)) {
        return std::nullopt;
    }
    if (kind == TemporaryPlace::Kind::folder) {
        *refusal = folder_output_refusal(path, is_stream(path));
        if (!refusal->empty()) {
            return std::nullopt;
        }
    }
    // Streams leave here, before replace_target is asked and before any staging folder is made.
    if (is_stream(path)) {
        return path;
    }
    if (const ReplaceTarget target = replace_target(path);
        kind == TemporaryPlace::Kind::file && !target.refusal.empty()) {
        *refusal = target.refusal;
        return std::nullopt;
    }
    return staged_place(place_of(path, kind), kind, refusal);
}

std::optional<std::string> Outputs::staged_place(const std::string& path, TemporaryPlace::Kind kind,
                                                 std::string* refusal) {
    const auto way = existing_part(path, refusal);
    if (!way) {
        return std::nullopt;
    }
    const auto& [folder, rest] = *way;
    const TemporaryPlace* staging = staging_in(folder, refusal);
    if (!staging) {
        return std::nullopt;
    }
    const std::string staged = join_path(staging->path(), rest);
    // Only the folders are made here. For a folder output that is the staged path itself; for a
    // file it is the parent, and the caller creates the file.
    host_make_dir(kind == TemporaryPlace::Kind::folder ? staged : std::string(path_parent(staged)));
    return staged;
}

std::string Outputs::in_final_names(std::string text) const {
    for (const auto& [folder, staging] : staging_) {
        if (staging) {
            // Swapping the staging path for the real folder is enough, because staged_place keeps
            // the rest of the path unchanged below it.
            text = replace_all(text, staging->path(), folder);
        }
    }
    return text;
}

// The result speaks of failed moves only: a run that is dropped on purpose names its outputs and
// still returns true. One failed move does not stop the others.
bool Outputs::finish(bool whole) {
    bool all = true;
    const bool keep = whole && !spoiled_;
    for (auto& [folder, staging] : staging_) {
        if (!staging) {
            continue;
        }
        std::error_code ignored;
        // Only the top level is walked. For "b/c.txt" staged under /a the entry is "b", which
        // moves to /a/b with everything in it.
        for (const auto& entry : fs::directory_iterator(staging->path(), ignored)) {
            const std::string place = (fs::path(folder) / entry.path().filename()).string();
            if (!keep) {
                std::fprintf(stderr, "%s is not written: the command did not succeed\n",
                             place.c_str());
                continue;
            }
            const WriteResult moved = move_into_place(entry.path().string(), place);
            if (!moved) {
                std::fprintf(stderr, "failed to write %s\n", moved.reason.c_str());
                all = false;
            }
        }
    }
    // Destroys the staging places, so it must come after the moves out of them. A second call to
    // finish() then finds nothing to do.
    staging_.clear();
    return all;
}

}  // namespace trov::tool
