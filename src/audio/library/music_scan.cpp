#include "audio/library/music_scan.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

#include "audio/music/music_tags.h"
#include "core/files/paths.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"

namespace trov::race {
namespace {

namespace fs = std::filesystem;

constexpr int kDeepest = 32;

/// Letters of a title or an artist kept: the longest a real one has, about a hundred, fits.
constexpr std::size_t kSongTextLetters = 160;

fs::path to_path(const std::string& text) {
    return std::u8string(text.begin(), text.end());
}

std::string to_text(const fs::path& path) {
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

struct Entry {
    bool link;
    std::string sort_name;
    fs::path path;
};

/// Links come last, so that a song is listed under its real path. None when it cannot be listed.
std::optional<std::vector<Entry>> list_folder(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator item(folder, error);
    if (error) {
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (; !error && item != fs::directory_iterator(); item.increment(error)) {
        std::error_code ignored;
        const std::string name = to_lower(to_text(item->path().filename()));
        if (!name.starts_with('.')) {
            entries.push_back({item->is_symlink(ignored), name, item->path()});
        }
    }
    std::ranges::sort(entries, {},
                      [](const Entry& e) { return std::tie(e.link, e.sort_name, e.path); });
    return entries;
}

/// Collects files by their names and sizes, without opening any.
class Walk {
public:
    Walk(fs::path root, const std::atomic<bool>& cancel, std::size_t limit)
        : root(std::move(root)), cancel(cancel), limit(limit) {}

    MusicScan run() {
        scan.info.found = folder(root, 0);
        return std::move(scan);
    }

private:
    bool folder(const fs::path& path, int depth) {
        const auto entries =
            depth <= kDeepest && first_visit(path) ? list_folder(path) : std::nullopt;
        if (!entries) {
            return false;
        }
        for (const Entry& entry : *entries) {
            if (cancel || scan.info.most_kept) {
                break;
            }
            std::error_code error;
            if (fs::is_directory(entry.path, error)) {
                folder(entry.path, depth + 1);
            } else if (fs::is_regular_file(entry.path, error)) {
                file(entry.path);
            } else if (music_file_type(to_text(entry.path.filename())) != MusicFileType::none) {
                scan.skipped.push_back(to_text(entry.path) + ": not a regular file");
            }
        }
        return true;
    }

    void file(const fs::path& path) {
        const std::string name = to_text(path.filename());
        if (music_file_type(name) == MusicFileType::none) {
            scan.info.unplayable += unplayable_music_file(name);
            return;
        }
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        if (error || !first_visit(path)) {
            return;
        }
        if (scan.songs.size() >= limit) {
            scan.info.most_kept = true;
            return;
        }
        // The first kind of id survives moving the music folder and rearranging what is in it.
        const std::string relative = to_text(path.lexically_relative(root));
        for (const std::string& key :
             {to_text(path.parent_path().filename()) + "/" + name, relative}) {
            if (const std::uint64_t id = custom_song_id(key, size); used_ids.insert(id).second) {
                scan.songs.push_back({id, to_text(path), relative});
                return;
            }
        }
    }

    /// Links can lead to the same place twice, or round in a circle.
    bool first_visit(const fs::path& path) {
        std::error_code error;
        const fs::path real = fs::canonical(path, error);
        return !error && visited.insert(real).second;
    }

    const fs::path root;
    const std::atomic<bool>& cancel;
    const std::size_t limit;
    MusicScan scan;
    std::set<fs::path> visited;
    std::set<std::uint64_t> used_ids;
};

/// A file's tags and name come from anyone, and the menus, the song box and the log show them: no
/// line break, terminal code or reversing mark of theirs is kept, and no page of text.
std::string song_text(std::string_view text) {
    return std::string(utf8::prefix(outside_text(text), kSongTextLetters));
}

void read_names(CustomSong& song) {
    const MusicTags tags = read_music_tags(song.path, music_file_type(song.path));
    song.title = song_text(tags.title);
    if (song.title.empty()) {
        song.title = song_text(path_stem(song.path));
    }
    song.artist = song_text(tags.artist);
}

}  // namespace

MusicScan scan_music_folder(const std::string& folder, const std::atomic<bool>& cancel,
                            std::size_t limit) {
    if (folder.empty()) {
        return {};
    }
    MusicScan scan = Walk(to_path(folder).lexically_normal(), cancel, limit).run();
    std::vector<CustomSong> files = std::move(scan.songs);
    scan.songs.clear();
    std::ranges::stable_sort(files, {}, [](const CustomSong& s) { return to_lower(s.rel_path); });
    for (auto song = files.begin(); song != files.end() && !cancel; ++song) {
        if (std::string why; music_file_decodes(song->path, &why, &cancel)) {
            read_names(scan.songs.emplace_back(std::move(*song)));
        } else {
            ++scan.info.broken;
            scan.skipped.push_back(song->path + ": " + why);
        }
    }
    return cancel ? MusicScan() : scan;
}

}  // namespace trov::race
