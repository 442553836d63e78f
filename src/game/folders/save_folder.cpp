/*
 * Keeps the player's choice of save folder, copies saves and replays between folders, and compares
 * paths. The choice is one shared string, reached only under its mutex. A copy runs through one
 * TreeCopier, which lists what it makes so that a failure in either sub-folder can undo both.
 */
#include "game/folders/save_folder.h"

#include <SDL3/SDL_error.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/strings.h"
#include "game/folders/user_data.h"
#include "platform/document_tree.h"

namespace trov::game {
namespace {

std::mutex chosen_mutex;
std::string chosen;

// Returns a copy made under the lock, so no caller reads the string while another thread replaces
// it.
std::string chosen_folder() {
    const std::lock_guard lock(chosen_mutex);
    return chosen;
}

// One sub-folder to copy, the extension that counts as an item in it, and the SaveFolderCopy
// counter to raise.
struct Part {
    const char* folder;
    const char* extension;
    int SaveFolderCopy::*counter;
};

constexpr Part kParts[] = {{"saves", ".sav", &SaveFolderCopy::saves},
                           {"replays", ".zv3replay", &SaveFolderCopy::replays}};

/// Copies trees and remembers what it made, so that a failure can be undone.
class TreeCopier {
public:
    SaveFolderCopy counts;

    /// Copies the files of a folder and, at the top level, those of its sub-folders.
    bool copy(const std::string& from, const std::string& to, const Part& part, bool top_level) {
        if (!host_make_dir(to)) {
            return false;
        }
        created_.push_back(to);
        for (const HostDirEntry& entry : host_dir_entries(from)) {
            const std::string source = join_path(from, entry.name);
            const std::string target = join_path(to, entry.name);
            // Folders below the second level are skipped and count as a success: "saves/x/a.sav"
            // is copied, "saves/x/y/a.sav" is not.
            const bool copied = entry.is_dir ? !top_level || copy(source, target, part, false)
                                             : copy_file(source, target, part);
            if (!copied) {
                return false;
            }
        }
        return true;
    }

    void undo() const {
        // The removals may change SDL's error text, so the reason of the failed copy is put aside
        // and set again afterwards.
        const std::string reason = SDL_GetError();
        // Goes backwards so that files and sub-folders are removed before the folder that holds
        // them.
        for (auto path = created_.rbegin(); path != created_.rend(); ++path) {
            host_remove(*path);
        }
        SDL_SetError("%s", reason.c_str());
    }

private:
    bool copy_file(const std::string& from, const std::string& to, const Part& part) {
        // Noted before the copy starts, so that undo() also removes a file that was only partly
        // written.
        created_.push_back(to);
        // Every file is copied, but only those with the part's extension are counted, in any case.
        // The count goes up before the result is known; a failure discards all counts.
        counts.*part.counter += to_lower(to).ends_with(part.extension);
        return host_copy_file(from, to);
    }

    std::vector<std::string> created_;
};

bool same_on_disk(const std::string& a, const std::string& b) {
    std::error_code error;
    // The overload with an error code returns false for paths that cannot be compared, where the
    // other one would throw.
    return std::filesystem::equivalent(a, b, error);
}

bool same_text(const std::string& a, const std::string& b) {
    return replace_all(a, "\\", "/") == replace_all(b, "\\", "/");
}

}  // namespace

std::string save_folder() {
    const std::string folder = chosen_folder();
    return folder.empty() ? user_data_dir() : folder;
}

bool save_folder_chosen() {
    return !chosen_folder().empty();
}

void set_save_folder(std::string folder) {
    const std::lock_guard lock(chosen_mutex);
    chosen = with_separator(folder);
}

SaveFolderCopy copy_save_folder(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) {
        return {};
    }
    TreeCopier copier;
    bool ok = true;
    for (const Part& part : kParts) {
        const std::string source = join_path(from, part.folder);
        const std::string target = join_path(to, part.folder);
        // A target that already exists is never handed to the copier, so undo() cannot remove what
        // was there before. After one failure the remaining parts are skipped.
        if (ok && host_is_directory(source) && !host_path_exists(target)) {
            ok = copier.copy(source, target, part, true);
        }
    }
    // The target gets a "saves" folder even when the source had none; failing to make it counts as
    // a failed copy.
    if (ok && host_make_dir(join_path(to, "saves"))) {
        return copier.counts;
    }
    copier.undo();
    return {.ok = false};
}

bool same_save_folder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    // Document tree paths are compared as text alone and never reach std::filesystem.
    if (platform::is_document_tree_path(a) || platform::is_document_tree_path(b)) {
        return with_separator(a) == with_separator(b);
    }
    return same_on_disk(a, b) || same_text(with_separator(a), with_separator(b));
}

bool same_save_file(const std::string& a, const std::string& b) {
    // Comparing the text first lets a file that does not exist yet equal its own path. The disk
    // check then finds two spellings of one existing file.
    return !a.empty() && !b.empty() && (same_text(a, b) || same_on_disk(a, b));
}

}  // namespace trov::game
