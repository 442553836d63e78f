#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/files/host_files.h"
#include "core/files/temporary_place.h"

// What one run of `zv3tool` writes appears whole and only once its command has done: every file
// goes into a staging folder of the run's own (".trov-XXXXXXXX.tmp", locked while the run lives)
// in the nearest folder that exists on its way, and moves to its place when the command ends
// well. A run that fails or is killed leaves nothing under the names it meant; the next writer in
// that folder sweeps what a killed one left. What is there already follows the durable writer's
// rule (`replace_target`). A place inside a game's user data folder is written only while no one
// else holds that folder. Nothing is written over a file that the command reads. A pipe or a
// device is written as it goes. Main thread only.

namespace trov::tool {

class Outputs {
public:
    /// The one set of the run.
    static Outputs& of_this_run();

    /// The files that the command reads: nothing is written over them, whatever name it is
    /// given.
    void guard(std::span<const std::string> inputs);
    /// What the command writes to `name` goes to `place`: the standard output, named before the
    /// command's printed lines left it.
    void route(const std::string& name, std::string place);

    /// Where to write what is meant for `path` (a file, or a folder to fill) now, its folders
    /// made; nothing, with the reason, when it may not be written there.
    std::optional<std::string> staged(const std::string& path, TemporaryPlace::Kind kind,
                                      std::string* refusal);
    /// Whether what `staged` gave is a pipe or a device, written directly rather than staged.
    bool is_stream(const std::string& path) const;
    /// Whether an output, as the command line names it, is the standard output or another
    /// stream: what is there is not the player's file to keep.
    bool writes_as_it_goes(const std::string& path) const {
        return routes_.contains(path) || is_stream(routed(path));
    }

    /// A write into the staging failed: the run's outputs are not whole, and none will be kept.
    void spoil() { spoiled_ = true; }

    /// A message about a staged file, as it reads with the file's own name.
    std::string in_final_names(std::string text) const;

    /// Moves everything staged into place, when `whole` and nothing spoiled the run; otherwise
    /// drops it, and names on standard error what is not written. Says on standard error what
    /// could not go, and returns false then.
    bool finish(bool whole);

private:
    /// The staging folder for the existing folder `folder`, made on first use.
    TemporaryPlace* staging_in(const std::string& folder, std::string* refusal);

    /// Where the command line's `path` leads now that the printed lines may have left the standard
    /// output.
    std::string routed(const std::string& path) const;
    /// The place of a file: through a link, the file it leads to.
    std::string place_of(const std::string& path, TemporaryPlace::Kind kind) const;
    /// The input that `path` is, if it is one.
    const std::string* input_at(const std::string& path) const;
    /// Whether `path` (the command line's `given`, routed) may be written: outside a held data
    /// folder, and none of the inputs.
    bool may_write(const std::string& given, const std::string& path, TemporaryPlace::Kind kind,
                   std::string* refusal) const;
    /// Where in a staging folder to write what is meant for the file or folder `path`.
    std::optional<std::string> staged_place(const std::string& path, TemporaryPlace::Kind kind,
                                            std::string* refusal);

    std::map<std::string, std::unique_ptr<TemporaryPlace>> staging_;
    std::vector<std::pair<HostFileId, std::string>> inputs_;
    std::map<std::string, std::string> routes_;
    bool spoiled_ = false;
};

/// Whether this run may write at `path`: when it lies in a game's user data folder, only while no
/// one else holds the folder, which this run then holds to its end; and never in a folder that
/// another program holds by its own lock, its lock file gone. The reason when not.
bool may_write_in_data_folder(const std::string& path, std::string* refusal);

/// The usage text's paragraph on how files are written.
extern const char* const kOutputRule;

}  // namespace trov::tool
