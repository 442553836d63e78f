/*
 * Installs mods from an archive so that a failure or a kill does not cost the user an installed
 * mod. The files are first unpacked into a temporary staging folder, and only then does each mod's
 * folder change places with the installed one or move into a vacant place. Steps that fail throw
 * Refusal inside the guarded call of install_mod_archive, which then puts back old mods that were
 * moved aside. Staging folders that a killed install left are swept before the next one starts.
 * Removing a mod is a separate, direct deletion.
 */
#include "disc/archive/mod_install.h"

#include <SDL3/SDL_error.h>

#include <filesystem>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/files/temporary_place.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/archive/refusal.h"
#include "disc/mods/host_tree.h"

namespace trov {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMebibyte = 1 << 20;
constexpr std::uint64_t kSpareBytes = 16 * kMebibyte;
/// Marks an installed mod that waits in the staging folder while its replacement moves in.
constexpr std::string_view kOldPrefix = ".old-";

// Rounds up, so that a single byte reads as "1 MB" and 1,048,577 bytes as "2 MB"; 0 stays "0 MB".
std::string mb(std::uint64_t bytes) {
    return std::to_string(bytes / kMebibyte + (bytes % kMebibyte != 0)) + " MB";
}

/// A dangling link counts.
bool occupied(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

/// Why the folder did not move; empty when it did, flushed to the disk with the folder it joined.
std::string move(const std::string& from, const std::string& to) {
    return rename_into_place(from, to).reason;
}

/// Puts back every old mod in an install's staging folder whose place is vacant, and then removes
/// the folder when asked. Returns the path of one that would not go back, and then removes nothing.
std::string put_back_old_mods(const std::string& staging_dir, const std::string& mods_dir,
                              bool remove) {
    for (const std::string& name : list_host_dir(staging_dir)) {
        // What lacks the prefix is a newly unpacked mod or an old one that an exchange left here
        // under its plain name; neither is to go back.
        if (!name.starts_with(kOldPrefix)) {
            continue;
        }
        const std::string old = staging_dir + '/' + name;
        const std::string place = mods_dir + '/' + name.substr(kOldPrefix.size());
        // An occupied place means that the replacement arrived, so the old mod is no longer needed
        // and may go with the folder.
        if (!occupied(place) && !move(old, place).empty()) {
            return old;
        }
    }
    if (remove) {
        std::error_code ignored;
        fs::remove_all(staging_dir, ignored);
    }
    return {};
}

void log_installed(const ArchiveMod& mod, bool replacing) {
    log_message(LogLevel::info, "Installed mod '%s' (%s): %zu files, %llu bytes%s",
                mod.name.c_str(), mod.folder.c_str(), mod.files.size(),
                static_cast<unsigned long long>(mod.bytes),
                replacing ? ", replacing the installed one" : "");
}

std::string previous_version_at(const std::string& path) {
    return "the previous version is kept in " + path;
}

void check_free_space(const std::string& staging_dir, std::uint64_t needed) {
    std::error_code unknown;
    const std::uint64_t available = fs::space(staging_dir, unknown).available;
    // Where the free space cannot be found out, the install goes ahead, and a full disk shows up
    // as a failed write.
    if (unknown) {
        return;
    }
    if (std::string shortfall = free_space_shortfall(needed, available); !shortfall.empty()) {
        throw Refusal(std::move(shortfall));
    }
}

void stop_if_cancelled(const ModInstallProgress& progress) {
    // Relaxed order is enough, as the flag hands over no other data.
    if (progress.cancel.load(std::memory_order_relaxed)) {
        throw Refusal("the install was cancelled");
    }
}

// Streams one entry into its file and sorts out afterwards what stopped it: a cancel, the disk or
// the archive, in that order.
void unpack_file(const ZipArchive& archive, const ZipArchive::Entry& entry,
                 const std::string& folder, const std::string& relative,
                 ModInstallProgress& progress) {
    stop_if_cancelled(progress);
    const std::string target = folder + '/' + relative;
    host_make_dir(std::string(path_parent(target)));
    HostStream file = host_open_write(target);
    if (!file) {
        throw Refusal("cannot write " + relative + ": " + SDL_GetError());
    }
    bool written = true;
    // Refuses further bytes after a cancel or a failed write. Only the failed write clears
    // `written`, which is how the two are told apart below.
    const ZipArchive::Sink write = [&](const std::uint8_t* bytes, std::size_t count) {
        if (progress.cancel.load(std::memory_order_relaxed)) {
            return false;
        }
        written = host_write(file, {bytes, count});
        progress.done += count;
        return written;
    };
    std::string error;
    const bool read = archive.read(entry, write, &error);
    const bool closed = host_close(file);
    // Asked again before the results are judged, since a cancel in the sink also ends the read
    // early and would otherwise be reported as a fault of the archive.
    stop_if_cancelled(progress);
    // A failed close counts only after a full read; if the read failed, its own error says more.
    if (!written || (read && !closed)) {
        throw Refusal("cannot write " + relative + " (is the storage full?)");
    }
    if (!read) {
        throw Refusal(error);
    }
}

void unpack_mod(const ZipArchive& archive, const ArchiveMod& mod, const std::string& staging_dir,
                ModInstallProgress& progress) {
    const std::string folder = staging_dir + '/' + mod.folder;
    host_make_dir(folder);
    for (const ZipArchive::Entry* entry : mod.files) {
        // Every entry's name must begin with the mod's root. With the root "pack/foo/",
        // "pack/foo/Mod.INI" gives "Mod.INI", which is then written as "mod.ini" so that it has
        // one spelling on hosts that tell case apart.
        const std::string relative = entry->name.substr(mod.root.size());
        unpack_file(archive, *entry, folder,
                    equals_ignore_case(relative, "mod.ini") ? "mod.ini" : relative, progress);
    }
}

/// An installed mod and its new version exchange names in one step, so a kill leaves the one or
/// the other; the old one then waits in the staging folder, which goes with it. False where the
/// file system cannot exchange names.
bool exchange_with_installed(const std::string& staged, const std::string& place) {
    bool unsupported = false;
    const WriteResult exchanged = exchange_into_place(staged, place, unsupported);
    if (!exchanged && !unsupported) {
        throw Refusal("cannot replace " + std::string(path_file_name(place)) + ": " +
                      exchanged.reason);
    }
    return !unsupported;
}

/// Where names cannot be exchanged, the old mod moves aside first: when this fails half-way,
/// clearing the staging folder puts the old mod back.
void move_into_place(const ArchiveMod& mod, const std::string& mods_dir,
                     const std::string& staging_dir) {
    const std::string place = mods_dir + '/' + mod.folder;
    // Noted before anything moves, because the place is vacant for a while when the old mod is
    // moved aside.
    const bool replacing = occupied(place);
    const std::string staged = staging_dir + '/' + mod.folder;
    if (replacing && exchange_with_installed(staged, place)) {
        log_installed(mod, true);
        return;
    }
    if (replacing) {
        if (const std::string failure =
                move(place, staging_dir + '/' + std::string(kOldPrefix) + mod.folder);
            !failure.empty()) {
            throw Refusal("cannot replace " + mod.folder + ": " + failure);
        }
    }
    if (const std::string failure = move(staged, place); !failure.empty()) {
        throw Refusal("cannot install " + mod.folder + ": " + failure);
    }
    log_installed(mod, replacing);
}

void install_unguarded(const ZipArchive& archive, const ModArchivePlan& plan,
                       const std::string& mods_dir, const std::string& staging_dir,
                       ModInstallProgress& progress) {
    check_free_space(staging_dir, plan.total_bytes);
    progress.done = 0;
    progress.total = plan.total_bytes;
    // All mods are unpacked before the first one moves, so a cancel, a bad entry or a full disk up
    // to here leaves the mods folder as it was.
    for (const ArchiveMod& mod : plan.mods) {
        unpack_mod(archive, mod, staging_dir, progress);
    }
    // A cancel is no longer looked at from here on. If one mod fails to move, those before it stay
    // installed.
    for (const ArchiveMod& mod : plan.mods) {
        move_into_place(mod, mods_dir, staging_dir);
    }
}

}  // namespace

std::string free_space_shortfall(std::uint64_t needed, std::uint64_t available) {
    // The spare comes on top of the need: mods of 100 MB ask for 116 MB free.
    if (range_fits(available, needed, kSpareBytes)) {
        return {};
    }
    return "not enough free space: the mods need " + mb(needed) + " and " + mb(kSpareBytes) +
           " are kept spare, " + mb(available) + " is free";
}

// Clears staging folders whose install died, after returning their old mods. Stops at the first
// mod that will not go back and returns its path, leaving that folder and the ones after it for a
// later sweep; empty means that nothing is stuck.
std::string sweep_dead_installs(const std::string& staging_root, const std::string& mods_dir) {
    for (const std::string& name : list_host_dir(staging_root)) {
        const std::string folder = staging_root + '/' + name;
        // Passes over foreign names and the staging folders of installs that are still running.
        if (!is_temporary_name(name) || !is_abandoned(folder)) {
            continue;
        }
        if (std::string stuck = put_back_old_mods(folder, mods_dir, true); !stuck.empty()) {
            return stuck;
        }
        log_message(LogLevel::info, "Removed what an interrupted mod install left: %s",
                    folder.c_str());
    }
    return {};
}

bool install_mod_archive(const ZipArchive& archive, const ModArchivePlan& plan,
                         const std::string& mods_dir, const std::string& staging_root,
                         ModInstallProgress* progress, std::string* error) {
    host_make_dir(mods_dir);
    // Comes before the new staging folder is made, so that this install finds the old mods back in
    // their places and replaces them in the usual way. A mod that is stuck stops the install here.
    if (const std::string stuck = sweep_dead_installs(staging_root, mods_dir); !stuck.empty()) {
        return report(error, "cannot undo an interrupted install: " + previous_version_at(stuck));
    }
    if (!host_make_dir(staging_root)) {
        return report(error, "cannot create " + staging_root + ": " + SDL_GetError());
    }
    std::string failure;
    std::unique_ptr<TemporaryPlace> staging = TemporaryPlace::make(
        join_path(staging_root, "install"), TemporaryPlace::Kind::folder, &failure);
    if (!staging) {
        return report(error, failure);
    }
    // Takes the counts when the caller passes no progress, so that the steps need no null checks.
    ModInstallProgress unwatched;
    const bool installed = attempt(&failure, "cannot unpack the archive", [&] {
        install_unguarded(archive, plan, mods_dir, staging->path(),
                          progress ? *progress : unwatched);
    });
    // Runs after success too, when the places are occupied and nothing moves. It matters when an
    // old mod was moved aside and its replacement failed to follow. The folder itself is left to
    // `staging`, hence false.
    const std::string stuck = put_back_old_mods(staging->path(), mods_dir, false);
    if (!stuck.empty()) {
        staging->keep();  // It holds the only copy of a mod, which the message names.
    }
    return installed ||
           report(error, stuck.empty() ? failure : failure + "; " + previous_version_at(stuck));
}

bool remove_mod_folder(const std::string& mods_dir, const std::string& name, std::string* error) {
    // The host would cut the name at a zero byte, which could leave the mods folder itself.
    constexpr std::string_view kForbidden{"/:\\\0", 4};
    // Keeps the path to a direct child of the mods folder: an empty name or "." would delete that
    // folder itself, and ".." or a separator would lead out of it or deeper in.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(kForbidden) != name.npos) {
        return report(error, "not a mod folder name: " + name);
    }
    std::error_code failure;
    // A folder that does not exist is no error here, so removing it twice succeeds both times.
    fs::remove_all(mods_dir + '/' + name, failure);
    if (failure) {
        return report(error, "cannot remove " + name + ": " + failure.message());
    }
    log_message(LogLevel::info, "Removed mod folder %s", name.c_str());
    return true;
}

}  // namespace trov
