#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/files/durable_write.h"

namespace trov {

/// A file or a folder made under a temporary name in the folder of its final place and renamed
/// to that name once it is complete, so that the final name only ever shows something whole. It
/// is locked while it lives, so that other writers' sweeps pass over it, and removed when it is
/// dropped without being put in place. Its owner sweeps what killed programs left in the folder
/// (`remove_leftover_temporaries`) when it sees fit. One thread at a time.
class TemporaryPlace {
public:
    enum class Kind : std::uint8_t { file, folder };

    /// Null, with the reason in `error`, when it cannot be made.
    static std::unique_ptr<TemporaryPlace> make(const std::string& final_path, Kind kind,
                                                std::string* error);
    ~TemporaryPlace();
    TemporaryPlace(const TemporaryPlace&) = delete;
    TemporaryPlace& operator=(const TemporaryPlace&) = delete;

    /// Where to write now. A file is written in place (opened for writing): a file renamed over
    /// it would not be the one that holds the lock.
    const std::string& path() const { return path_; }
    const std::string& final_path() const { return final_path_; }

    /// Renames it to its final name: a file replaces what is there by the durable writer's rule
    /// (`replace_target`), a folder goes only where nothing is. On failure it stays temporary.
    WriteResult put_in_place();
    /// A folder's contents join the folder at its final name in one step, as `move_into_place`
    /// does; what could not go is dropped.
    WriteResult merge_in_place();
    /// Leaves it under its temporary name when it is dropped, for what it holds cannot go.
    void keep() { kept_ = true; }

private:
    TemporaryPlace(std::string path, std::string final_path, Kind kind, int lock);

    std::string path_;
    std::string final_path_;
    Kind kind_;
    int lock_ = -1;
    bool in_place_ = false;
    bool kept_ = false;
};

/// Exchanges the names of `from` and `to` in one step that a power cut cannot undo: what moves in
/// is flushed to the disk before, and the folder that holds both after. Where the file system
/// cannot exchange names, `unsupported` is set and nothing changes.
WriteResult exchange_into_place(const std::string& from, const std::string& to, bool& unsupported);

/// Renames the file or folder at `from` to `to` so that a power cut cannot undo it: what moves is
/// flushed to the disk before, and the folder that it joins after. Nothing else is checked.
WriteResult rename_into_place(const std::string& from, const std::string& to);

/// Moves the file or folder at `from` to `to`: a file replaces what is there by the durable
/// writer's rule, and a folder goes whole where nothing is. A folder joins a folder that is there
/// in one step: it takes in what that one holds and it lacks, with its permission bits, and then
/// the two exchange names, so that a kill shows the old folder or the whole new one. Where names
/// cannot be exchanged, or the old folder holds what cannot be carried over, and into a link to a
/// folder, it joins entry by entry instead, each file whole. Moves all it can; the reason of the
/// last that could not go.
WriteResult move_into_place(const std::string& from, const std::string& to);

}  // namespace trov
