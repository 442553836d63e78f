/*
 * Manages one folder of saves: listing, naming, creating, renaming, copying and bringing in older
 * ones. Each save has a shown name, kept inside the career, and a file name derived from it; the
 * two are made unique separately, by unique_name() and path_for(). The folder is read afresh on
 * each listing, so no cached list can go stale. With tracking on, "current.txt" remembers one save
 * by its file name, and renaming a save moves that mark along.
 */
#include "game/folders/save_library.h"

#include <algorithm>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "game/folders/save_files.h"
#include "game/folders/save_folder.h"
#include "game/folders/user_data.h"

namespace trov::game {
namespace {

/// "current.txt" holds a file name, of at most 255 bytes, and a line break.
constexpr std::uint64_t kLargestCurrentFile = 4096;

constexpr int kMaxNumber = 999;
constexpr std::size_t kShownNameLetters = 40;
constexpr std::string_view kExtension = ".sav";
constexpr std::string_view kBadCharacters = "/\\:*?\"<>|";

// Accepts both kinds of slash on any platform. A path without one is all file name, and a path
// that ends in one gives an empty name.
std::string_view after_last_separator(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool ends_with_save_extension(std::string_view name) {
    return name.size() >= kExtension.size() &&
           to_lower(name.substr(name.size() - kExtension.size())) == kExtension;
}

std::string stem_of(const std::string& path) {
    std::string_view name = after_last_separator(path);
    // The name must be longer than the extension, so a file called just ".sav" keeps its name and
    // does not end up with an empty stem.
    if (name.size() > kExtension.size() && ends_with_save_extension(name)) {
        name.remove_suffix(kExtension.size());
    }
    return std::string(name);
}

/// Cut to `limit` bytes; a UTF-8 character at the cut is dropped whole.
std::string cut_name(const std::string& name, std::size_t limit) {
    if (name.size() <= limit) {
        return name;
    }
    std::string cut = name.substr(0, limit);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so they go first and their lead byte
    // after them. "abc" and a two-byte letter, cut to 4 bytes, ends in a lone lead byte; dropping
    // it leaves "abc".
    while (!cut.empty() && (static_cast<std::uint8_t>(cut.back()) & 0xC0) == 0x80) {
        cut.pop_back();
    }
    if (!cut.empty() && static_cast<std::uint8_t>(cut.back()) >= 0xC0) {
        cut.pop_back();
    }
    return cut;
}

// Windows does not keep dots and spaces at the end of a file name, and a leading dot hides the
// file on Unix systems. A stem of nothing else comes back empty.
std::string trimmed_stem(std::string stem) {
    const auto dot_or_space = [](char c) { return c == ' ' || c == '.'; };
    while (!stem.empty() && dot_or_space(stem.back())) {
        stem.pop_back();
    }
    const auto first = std::find_if_not(stem.begin(), stem.end(), dot_or_space);
    return std::string(first, stem.end());
}

/// `path` with "_2" before the extension of its file name.
std::string second_legacy_path(const std::string& path) {
    const std::size_t name_at = path.size() - after_last_separator(path).size();
    const std::size_t dot = path.rfind('.');
    // A dot before the file name belongs to a folder: "a.b/game" becomes "a.b/game_2", while
    // "a.b/game.sav" becomes "a.b/game_2.sav".
    if (dot == std::string::npos || dot < name_at) {
        return path + "_2";
    }
    return path.substr(0, dot) + "_2" + path.substr(dot);
}

void set_error(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

/// A folder entry is a save when its name ends in ".sav", in any case.
bool is_save_file_name(std::string_view name) {
    return ends_with_save_extension(name);
}

}  // namespace

// File paths are built as dir_ plus a name, so the separator has to be in place from the start.
SaveLibrary::SaveLibrary(std::string folder, bool tracks_current)
    : dir_(folder.empty() ? folder : with_separator(folder)), tracks_current_(tracks_current) {}

std::string SaveLibrary::user_dir(std::string_view key) {
    std::string dir = save_folder() + "saves/";
    // One region uses "saves/" itself and the others a sub-folder of it. Their saves do not mix,
    // because list() skips folders.
    if (key != region_key(Region::ntsc_u)) {
        dir += std::string(key) + "/";
    }
    return dir;
}

std::string SaveLibrary::user_dir(Region region) {
    return user_dir(region_key(region));
}

std::string SaveLibrary::legacy_path() {
    return user_data_dir() + "zvmode.sav";
}

std::string shown_save_name(std::string_view name) {
    return std::string(utf8::prefix(outside_text(name), kShownNameLetters));
}

std::string SaveLibrary::display_name(const GameState& state, const std::string& path) {
    // A career without a name of its own is shown under its file name, without the extension.
    return shown_save_name(state.fcomment.empty() ? stem_of(path) : state.fcomment);
}

std::string SaveLibrary::file_stem(const std::string& name) {
    std::string stem;
    for (const char c : name) {
        // The cast matters where char is signed: the bytes of a multi-byte character would be
        // negative there and count as control characters. With it they are kept, while "a/b:c"
        // becomes "a_b_c".
        const bool bad =
            static_cast<std::uint8_t>(c) < 0x20 || kBadCharacters.find(c) != std::string_view::npos;
        stem += bad ? '_' : c;
    }
    stem = trimmed_stem(std::move(stem));
    // A name made only of dots and spaces is trimmed to nothing, and the file still needs a stem.
    return stem.empty() ? "save" : stem;
}

int SaveLibrary::migrate(const std::string& legacy) {
    // Old saves are brought in only while this folder does not exist. Making it here means that a
    // later call returns 0 and cannot write over newer saves.
    if (host_path_exists(dir_) || !host_make_dir(dir_)) {
        return 0;
    }
    int copied = 0;
    for (const std::string& source : {legacy, second_legacy_path(legacy)}) {
        if (!host_path_exists(source) || host_is_directory(source)) {
            continue;
        }
        const std::string target = dir_ + std::string(after_last_separator(source));
        if (!host_copy_file(source, target)) {
            continue;
        }
        // The first file that was really copied becomes the current one: the legacy save or, if
        // that is absent or fails, its "_2" companion.
        if (tracks_current_ && copied == 0) {
            set_current(target);
        }
        copied += 1;
    }
    return copied;
}

int SaveLibrary::copy_library(const std::string& folder) {
    if (host_path_exists(dir_) || !host_make_dir(dir_)) {
        return 0;
    }
    // Opened with tracking on, whatever this library's own setting, because current() gives
    // nothing without it.
    const SaveLibrary other(folder, true);
    const std::string other_current = other.current();
    std::string new_current;
    int copied = 0;
    for (const HostDirEntry& entry : host_dir_entries(other.dir())) {
        if (entry.is_dir || !is_save_file_name(entry.name)) {
            continue;
        }
        const std::string source = other.dir() + entry.name;
        const std::string target = dir_ + entry.name;
        if (!host_copy_file(source, target)) {
            continue;
        }
        copied += 1;
        // The mark is carried over only when the marked save itself was copied, so it cannot name
        // a file that failed to arrive.
        if (!other_current.empty() && same_save_file(source, other_current)) {
            new_current = target;
        }
    }
    if (!new_current.empty() && tracks_current_) {
        set_current(new_current);
    }
    return copied;
}

bool SaveLibrary::set_current(const std::string& path) {
    // Having nothing to record is a success, so callers need not ask whether the library tracks.
    if (!tracks_current_) {
        return true;
    }
    host_make_dir(dir_);
    // Only the file name is stored; current() puts the folder in front again, so the mark still
    // holds after the whole folder has moved.
    return write_host_text(current_file(), std::string(after_last_separator(path)) + "\n");
}

std::string SaveLibrary::current() const {
    if (!tracks_current_) {
        return {};
    }
    const std::optional<Bytes> file = read_regular_host_file(current_file(), kLargestCurrentFile);
    if (!file) {
        return {};
    }
    std::optional<std::string> name(as_text(*file));
    // Removes the line break that set_current() writes, along with carriage returns and spaces at
    // the end.
    while (!name->empty() &&
           (name->back() == '\n' || name->back() == '\r' || name->back() == ' ')) {
        name->pop_back();
    }
    // A name with a separator could lead out of this folder, so it counts as no mark at all.
    if (name->empty() || name->find_first_of("/\\") != std::string::npos) {
        return {};
    }
    const std::string path = dir_ + *name;
    // The marked file may have been removed since, so a mark without its file gives an empty path.
    return host_path_exists(path) ? path : std::string();
}

std::vector<SaveInfo> SaveLibrary::list() const {
    std::vector<SaveInfo> saves;
    for (const HostDirEntry& entry : host_dir_entries(dir_)) {
        if (entry.is_dir || !is_save_file_name(entry.name)) {
            continue;
        }
        SaveInfo info;
        info.path = dir_ + entry.name;
        info.modified = entry.mtime;
        info.size = entry.size;
        // A save that cannot be read stays in the list, with its reason in `error` and a name
        // taken from the file.
        info.state = read_save(info.path, &info.error);
        info.name =
            info.state ? display_name(*info.state, info.path) : shown_save_name(stem_of(info.path));
        saves.push_back(std::move(info));
    }
    std::sort(saves.begin(), saves.end(), [](const SaveInfo& a, const SaveInfo& b) {
        // Newest first. The path settles equal times, since std::sort promises no order for equal
        // elements and the list could otherwise change between calls.
        return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
    });
    return saves;
}

std::string SaveLibrary::unique_name(const std::string& name, std::size_t limit,
                                     const std::string& except) const {
    std::vector<std::string> taken;
    for (const SaveInfo& save : list()) {
        // The save at `except` does not block its own name. An empty `except` matches no file, so
        // every save counts.
        if (!same_save_file(save.path, except)) {
            taken.push_back(save.name);
        }
    }
    const auto is_taken = [&taken](const std::string& candidate) {
        return std::find(taken.begin(), taken.end(), candidate) != taken.end();
    };
    const std::string base = cut_name(name.empty() ? "GAME" : name, limit);
    if (!is_taken(base)) {
        return base;
    }
    for (int n = 2; n <= kMaxNumber; ++n) {
        const std::string suffix = " " + std::to_string(n);
        // The base is shortened to make room for the number: with a limit of 16,
        // "ABCDEFGHIJKLMNOP" becomes "ABCDEFGHIJKLMN 2".
        const std::size_t room = suffix.size() < limit ? limit - suffix.size() : 0;
        const std::string candidate = cut_name(base, room) + suffix;
        if (!is_taken(candidate)) {
            return candidate;
        }
    }
    // With every number taken the name repeats. The files still stay apart, because path_for()
    // looks for a free path by itself.
    return base;
}

std::string SaveLibrary::path_for(const std::string& name, const std::string& reusable,
                                  std::string* error) const {
    const std::string stem = file_stem(name);
    for (int n = 1; n <= kMaxNumber; ++n) {
        const std::string number = n == 1 ? std::string() : " " + std::to_string(n);
        const std::string candidate = dir_ + stem + number + std::string(kExtension);
        // The save's own file at `reusable` counts as free, so a rename can keep its path. For
        // "Bob" the order is "Bob.sav", "Bob 2.sav", "Bob 3.sav".
        if (same_save_file(candidate, reusable) || !host_path_exists(candidate)) {
            return candidate;
        }
    }
    // Every name is taken; handing one out would write over another career.
    set_error(error, "no free name for " + stem);
    return {};
}

bool SaveLibrary::create(GameState state, const std::string& name, std::string* out_path,
                         std::string* error) {
    host_make_dir(dir_);
    // The state is a copy, so naming it here leaves the caller's career as it was.
    state.fcomment = name;
    const std::string path = path_for(name, {}, error);
    if (path.empty() || !write_save(path, state, error)) {
        return false;
    }
    if (out_path) {
        *out_path = path;
    }
    return true;
}

bool SaveLibrary::rename(const std::string& path, const std::string& name, std::string* out_path,
                         const GameState* state, std::string* error) {
    // A state passed in is written in place of what the file holds, and the old file is then not
    // read at all.
    std::optional<GameState> career = state ? std::optional(*state) : read_save(path, error);
    if (!career) {
        return false;
    }
    career->fcomment = name;
    // Has to be asked before the old file goes, because current() returns nothing once the marked
    // file is missing.
    const bool was_current = same_save_file(path, current());
    const std::string new_path = path_for(name, path, error);
    // The new file is written before the old one is removed, so a failure up to here leaves the
    // old save in its place.
    if (new_path.empty() || !write_save(new_path, *career, error)) {
        return false;
    }
    // Different names can lead to one file: "a:b" and "a?b" both give "a_b.sav". Removing the old
    // path would then delete the save just written.
    if (!same_save_file(new_path, path)) {
        host_remove(path);
    }
    if (was_current) {
        set_current(new_path);
    }
    if (out_path) {
        *out_path = new_path;
    }
    return true;
}

bool SaveLibrary::remove(const std::string& path) {
    // The mark in "current.txt" is left as it is; once the file is gone, current() no longer
    // reports it.
    return host_remove(path);
}

bool SaveLibrary::copy(const std::string& path, std::string* out_path, std::string* error) {
    const std::optional<GameState> career = read_save(path, error);
    if (!career) {
        return false;
    }
    const std::string name = display_name(*career, path);
    // The copy's name is held to 16 bytes, number included, and no save is excepted, so the
    // original's own name counts as taken.
    return create(*career, unique_name(name, 16, {}), out_path, error);
}

}  // namespace trov::game
