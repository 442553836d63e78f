/*
 * Resolves a path, tests the resolved place against the folder and reads it up to a size limit,
 * handing back either the bytes or a reason.
 */
#include "disc/mods/inside_read.h"

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/log/log.h"
#include "disc/mods/host_tree.h"

namespace trov {

InsideRead read_inside_folder(const std::string& folder, const std::string& path,
                              std::uint64_t most_bytes) {
    // The place that was checked is the one read.
    const std::optional<std::string> real = host_real_path(path);
    if (!real) {
        // A link that leads nowhere also ends here, so `leads_out` stays false and nothing is
        // logged.
        return {.reason = "no such file"};
    }
    if (!resolves_inside(*real, folder)) {
        log_message(LogLevel::warning, "Left out: %s leads out of %s", path.c_str(),
                    folder.c_str());
        return {.reason = "it leads out of " + folder, .leads_out = true};
    }
    HostRead read = read_bounded_host_file(*real, most_bytes);
    return {.bytes = std::move(read.bytes), .reason = std::move(read.reason)};
}

}  // namespace trov
