#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "disc/archive/mod_plan.h"

// Neither call throws; a failure replaces `*error`, if given, with a message for the player.
namespace trov {

/// In bytes. Written by the installing thread, for any other to read; any thread may set
/// `cancel`, which the install sees within one piece of an entry while it unpacks. Once the mods
/// move into place it is no longer looked at, since those few renames end soon.
struct ModInstallProgress {
    std::atomic<std::uint64_t> done = 0;
    std::atomic<std::uint64_t> total = 0;
    std::atomic<bool> cancel = false;
};

/// Unpacks every mod of the archive's plan into a staging folder of this install's own inside
/// `staging_root`, and only then moves each into `mods_dir`, keeping the installed one until its
/// replacement is in place: the two exchange names in one step where the file system can. Installs
/// that run at once each have their own, locked while it is in use, so none removes another's. The
/// staging root should lie beside the mods folder; this install's folder is removed afterwards,
/// unless it holds the only copy of a mod. The root stays, since another install may be about to
/// use it. `progress` may be null.
bool install_mod_archive(const ZipArchive& archive, const ModArchivePlan& plan,
                         const std::string& mods_dir, const std::string& staging_root,
                         ModInstallProgress* progress, std::string* error);

/// Puts back the installed mods that installs which died (a crash, a kill) had moved aside, and
/// removes what they left in `staging_root`; an install in progress is passed over. Returns the
/// path of an old mod that cannot go back (its place is taken), which then stays where it is.
std::string sweep_dead_installs(const std::string& staging_root, const std::string& mods_dir);

/// Why `needed` bytes of mods cannot be unpacked where `available` bytes are free, when they
/// cannot: an install keeps some room spare for the system, and the message counts it. Empty when
/// they fit.
std::string free_space_shortfall(std::uint64_t needed, std::uint64_t available);

/// Succeeds also when there is no such mod.
bool remove_mod_folder(const std::string& mods_dir, const std::string& name, std::string* error);

}  // namespace trov
