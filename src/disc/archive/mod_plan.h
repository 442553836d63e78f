#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disc/archive/zip_archive.h"

namespace trov {

/// One mod found in an archive.
struct ArchiveMod {
    std::string folder;  ///< its name in the mods folder
    std::string root;    ///< inside the archive: empty, or ending in '/'
    std::string name;
    std::string version;
    std::vector<const ZipArchive::Entry*> files;  ///< the archive must outlive these
    std::uint64_t bytes = 0;
    bool replaces = false;
    std::string installed_name;
    std::string installed_version;
};

struct ModArchivePlan {
    std::vector<ArchiveMod> mods;
    std::uint64_t total_bytes = 0;
};

/// Whether a path may be unpacked at all, on any host.
bool safe_archive_path(std::string_view path);

/// A folder name that is safe on any host, made from any text; may be empty.
std::string mod_id_from(std::string_view text);

/// Works out which mods an archive holds and where they would go, without writing anything. One
/// unsafe path refuses the whole archive. Never throws; `error` may be null.
std::optional<ModArchivePlan> plan_mod_install(const ZipArchive& archive,
                                               std::string_view archive_name,
                                               const std::string& mods_dir, std::string* error);

}  // namespace trov
