/*
 * Keeps replays as files whose names end in a local time stamp, and lists, reads, retitles,
 * deletes and copies them. Listing goes from directory entries to names sorted by stamp, and then,
 * for the detailed list, to parsed entries sorted again by recording time. Saving and retitling
 * both write what Replay::serialize gives. Failures come back as empty results, false or a count,
 * with a log line or an error text in some cases.
 */
#include "race/replay/replay_storage.h"

#include <SDL3/SDL_error.h>

#include <algorithm>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "core/time/local_time.h"

namespace trov::race {
namespace {

constexpr std::string_view kExtension = ".zv3replay";
// The stamp format used in free_path gives 8 digits, a hyphen and 6 digits, 15 characters in all.
constexpr std::size_t kStampedEnding = 15 + kExtension.size();

/// A name that is taken moves on by a second, so many times.
constexpr int kNamesTried = 60;

/// A replay that was loaded may name anything as its course and car.
std::string name_prefix(const Replay& replay) {
    std::string prefix = replay.course + "_" + replay.car + "_";
    // Without this a course such as "a/b" would put the file into another folder. It becomes
    // "a_b".
    std::ranges::replace_if(
        prefix, [](char c) { return is_separator(c) || c == ':' || c == '\0'; }, '_');
    return prefix;
}

/// A file that vanished since the listing is passed over in silence, one too large is not.
std::optional<Bytes> listed_replay_bytes(const ReplayFile& file) {
    const HostRead read = read_bounded_host_file(file.path, kLargestReplayFile);
    if (!read.bytes && !read.missing) {
        log_message(LogLevel::warning, "Replays: %s: %s", file.name.c_str(), read.reason.c_str());
    }
    return read.bytes;
}

// Tries the stamps for now, now + 1 and so on up to now + 59 seconds. The name may therefore run
// some seconds ahead of the recording time that save_replay stores, which stays at now.
std::optional<std::string> free_path(const std::string& prefix, std::int64_t now) {
    for (int later = 0; later < kNamesTried; ++later) {
        std::string path = prefix + format_local_time(now + later, "%Y%m%d-%H%M%S");
        path += kExtension;
        if (!host_path_exists(path)) {
            return path;
        }
    }
    return std::nullopt;
}

// The stamp has a fixed width with the largest unit first, so comparing these endings as text
// compares the times, whatever course and car precede them. The min keeps a short name from
// wrapping the subtraction around.
std::string_view stamp_of(const ReplayFile& file) {
    const std::string_view name = file.name;
    return name.substr(name.size() - std::min(name.size(), kStampedEnding));
}

// Assigning fresh lists gives their memory back, where clear() would keep the capacity. A long
// list of replays would otherwise hold the ticks of them all.
template <typename... List>
void release(List&... lists) {
    ((lists = List()), ...);
}

/// Throws whatever a damaged file makes the parser throw.
ReplayEntry entry_of(const ReplayFile& file, ByteSpan bytes) {
    ReplayEntry entry = {file, bytes.size()};
    try {
        entry.replay = Replay::parse(bytes);
    } catch (const ReplayTooOld&) {
        entry.too_old = true;
    }
    Replay& replay = entry.replay;
    // The count has to be taken before the inputs are released.
    entry.ticks = replay.inputs.size();
    release(replay.inputs, replay.driver_kinds, replay.reverse, replay.second_reverse,
            replay.second_inputs, replay.record);
    return entry;
}

}  // namespace

std::string replay_dir(const std::string& save_folder, std::string_view key) {
    const std::string replays = join_path(save_folder, "replays");
    // One region's replays lie directly in "replays", and the other folders lie inside it.
    // list_replays passes over directories, so they don't show up among its files.
    return key == region_key(Region::ntsc_u) ? replays : join_path(replays, key);
}

std::string replay_dir(const std::string& save_folder, Region region) {
    return replay_dir(save_folder, region_key(region));
}

std::optional<std::string> save_replay(const Replay& replay, const std::string& folder) {
    host_make_dir(folder);
    const std::int64_t now = unix_time();
    const std::optional<std::string> path = free_path(join_path(folder, name_prefix(replay)), now);
    // The caller's replay is const, so the missing time goes into a copy. A time that is already
    // set is kept.
    Replay stamped = replay;
    if (stamped.recorded_at == 0) {
        stamped.recorded_at = now;
    }
    if (!path || !write_host_file(*path, stamped.serialize())) {
        return std::nullopt;
    }
    const auto ticks = static_cast<unsigned>(replay.inputs.size());
    log_message(LogLevel::info, "Replay saved: %s (%u ticks, %.1f s)", path->c_str(), ticks,
                ticks / replay.tick_rate);
    return path;
}

std::vector<ReplayFile> list_replays(const std::string& folder) {
    std::vector<ReplayFile> files;
    for (const HostDirEntry& entry : host_dir_entries(folder)) {
        // The size test leaves out a file that is named by the extension alone.
        if (!entry.is_dir && entry.name.size() > kExtension.size() &&
            entry.name.ends_with(kExtension)) {
            files.push_back({join_path(folder, entry.name), entry.name});
        }
    }
    std::ranges::stable_sort(files, std::greater(), stamp_of);
    return files;
}

std::vector<ReplayEntry> list_replay_entries(const std::string& folder) {
    std::vector<ReplayEntry> entries;
    for (const ReplayFile& file : list_replays(folder)) {
        // The try stands inside the loop so that one damaged file costs just its own entry.
        try {
            if (const std::optional<Bytes> bytes = listed_replay_bytes(file)) {
                entries.push_back(entry_of(file, *bytes));
            }
        } catch (const std::exception& failure) {
            log_message(LogLevel::warning, "Replays: %s: %s", file.name.c_str(), failure.what());
        }
    }
    // The sort is stable, so entries with equal times keep the order by name that list_replays
    // gave them.
    std::ranges::stable_sort(entries, std::greater(),
                             [](const ReplayEntry& entry) { return entry.replay.recorded_at; });
    return entries;
}

std::optional<Bytes> read_replay_bytes(const std::string& path, std::string* error) {
    HostRead read = read_bounded_host_file(path, kLargestReplayFile);
    if (!read.bytes && error) {
        *error = "cannot read " + path + (read.missing ? "" : ": " + read.reason);
    }
    return std::move(read.bytes);
}

std::optional<Replay> read_replay_file(const std::string& path, std::string* error) {
    try {
        std::string why;
        const std::optional<Bytes> bytes = read_replay_bytes(path, &why);
        if (!bytes) {
            // Thrown so that a failed read and a failed parse end in the same handler, which fills
            // in the error.
            throw std::runtime_error(why);
        }
        return Replay::parse(*bytes);
    } catch (const std::exception& failure) {
        if (error) {
            *error = failure.what();
        }
        return std::nullopt;
    }
}

// Parses the whole file and writes it anew, so a file that cannot be parsed is not touched. The
// file's name and the recording time do not change, and so neither does its place in the lists.
bool rename_replay_file(const std::string& path, const std::string& title) {
    std::optional<Replay> replay = read_replay_file(path);
    if (!replay) {
        return false;
    }
    replay->title = title;
    return write_host_file(path, replay->serialize());
}

bool delete_replay_file(const std::string& path) {
    if (host_remove(path)) {
        return true;
    }
    log_message(LogLevel::warning, "Replays: could not delete %s: %s", path.c_str(),
                SDL_GetError());
    return false;
}

int seed_replay_dir(const std::string& save_folder, std::string_view key, Region region) {
    // For the region's own key, source and target would be the same folder.
    if (key.empty() || key == region_key(region)) {
        return 0;
    }
    const std::string source = replay_dir(save_folder, region);
    const std::string target = replay_dir(save_folder, key);
    // The order matters: the target is made last, once the source is known to exist. An empty
    // folder made too early would count as seeded and stop the copying later. A target that exists
    // is left alone even when empty, so deleted replays do not return.
    if (host_is_directory(target) || !host_is_directory(source) || !host_make_dir(target)) {
        return 0;
    }
    int copied = 0;
    for (const ReplayFile& file : list_replays(source)) {
        copied += host_copy_file(file.path, join_path(target, file.name));
    }
    if (copied != 0) {
        log_message(LogLevel::info, "Replays: %d copied from %s into %s", copied, source.c_str(),
                    target.c_str());
    }
    return copied;
}

}  // namespace trov::race
