#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "disc/archive/mod_plan.h"

// Neither call throws; a failure replaces `*error`, if given, with a message for the player.
namespace trov {

/// In bytes. Written by the installing thread, for any other to read.
struct ModInstallProgress {
    std::atomic<std::uint64_t> done = 0;
    std::atomic<std::uint64_t> total = 0;
};

/// Unpacks every mod of the archive's plan into `staging_dir`, and only then moves each into
/// `mods_dir`, keeping the installed one until its replacement is in place. The staging folder,
/// which should lie beside the mods folder, is removed afterwards, unless it holds the only copy
/// of a mod. `progress` may be null.
bool install_mod_archive(const ZipArchive& archive, const ModArchivePlan& plan,
                         const std::string& mods_dir, const std::string& staging_dir,
                         ModInstallProgress* progress, std::string* error);

/// Succeeds also when there is no such mod.
bool remove_mod_folder(const std::string& mods_dir, const std::string& name, std::string* error);

}  // namespace trov
