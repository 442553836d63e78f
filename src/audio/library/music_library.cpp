/*
 * Keeps the player's song list in step with the folder, using a saved list until a scan has
 * finished. `set_folder` shows the saved songs, if they are of that folder, and starts a scan on
 * another thread. `poll` then collects the measurements and the finished scan on the caller's
 * thread, so `songs` needs no lock. A finished scan passes through `take_scan`, which carries old
 * measurements over, and `replace_songs`, which also brings the playlist up to date. Measurements
 * mark the song list file as `dirty`, and it is written later, by `poll`, at a scan's end or by
 * `cancel`.
 */
#include "audio/library/music_library.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "core/time/frame_clock.h"

namespace trov::race {
namespace {

/// One of the library's own files; one that is there but is refused is said in the log.
std::optional<std::string> read_music_text(const std::string& path, std::uint64_t most_bytes) {
    const HostRead read = read_bounded_host_file(path, most_bytes);
    if (!read.bytes && !read.missing) {
        log_message(LogLevel::warning, "%s is not read: %s", path.c_str(), read.reason.c_str());
    }
    return read.bytes ? std::optional<std::string>(as_text(*read.bytes)) : std::nullopt;
}

void save_text(const std::string& path, const std::string& text) {
    if (!path.empty() && !write_host_text(path, text)) {
        log_message(LogLevel::warning, "Could not save %s", path.c_str());
    }
}

// Loudness is not compared, so new measurements alone do not count as a change of the list.
bool same_listing(const CustomSong& a, const CustomSong& b) {
    return std::tie(a.id, a.title, a.artist, a.path) == std::tie(b.id, b.title, b.artist, b.path);
}

void carry_measurements(const std::vector<CustomSong>& from, std::vector<CustomSong>& to) {
    std::unordered_map<std::uint64_t, const CustomSong*> known;
    for (const CustomSong& song : from) {
        known.emplace(song.id, &song);
    }
    for (CustomSong& song : to) {
        // Indexing adds a null entry for an id not seen before, hence the test of `old`. The path
        // must match too, so a file that has moved is measured again.
        if (const CustomSong* old = known[song.id]; old && old->path == song.path) {
            song.measured = old->measured;
            song.lufs = old->lufs;
            song.peak = old->peak;
        }
    }
}

/// A folder of thousands of broken files says so in a few lines.
constexpr std::size_t kSkippedFilesLogged = 20;

/// Said after every scan, so that a song that does not show can be told why.
void log_skipped_files(const std::vector<std::string>& skipped) {
    const std::size_t logged = std::min(skipped.size(), kSkippedFilesLogged);
    for (std::size_t i = 0; i < logged; ++i) {
        log_message(LogLevel::warning, "Music folder: skipped %s", skipped[i].c_str());
    }
    if (skipped.size() > logged) {
        log_message(LogLevel::warning, "Music folder: skipped %zu files more",
                    skipped.size() - logged);
    }
}

}  // namespace

MusicLibrary::~MusicLibrary() {
    stop_scan();
}

bool MusicLibrary::set_folder(std::string path) {
    path = with_separator(path);
    // `revision` is still 0 if no song has ever been listed, so setting the same folder again then
    // scans it again.
    if (path == folder && (scanning() || revision != 0)) {
        return false;
    }
    folder = std::move(path);
    read_song_list();
    const bool first = !std::exchange(folder_seen, true);
    if (first && stored && !folder.empty() && stored->folder == folder && !stored->songs.empty()) {
        // The folder is taken to be there until the scan says otherwise, so that the playlist is
        // synced with the saved songs.
        changed = replace_songs({std::move(stored->songs), {.found = true}});
    }
    rescan();
    return true;
}

void MusicLibrary::rescan() {
    if (scanning()) {
        scan_cancel = true;  // `poll` starts the new one
        return;
    }
    scan_cancel = false;
    // The thread gets its own copy of the path, as `folder` can change while an abandoned scan
    // still runs.
    scan = std::async(std::launch::async,
                      [this, path = folder] { return scan_music_folder(path, scan_cancel); });
}

void MusicLibrary::stop_scan() {
    scan_cancel = true;
    scan = {};  // waits for the thread
}

bool MusicLibrary::poll() {
    take_measured();
    // A race's frames write no file: what is measured meanwhile is written once it is over.
    if (dirty && !loudness.raced()) {
        save_song_list();
    }
    if (scanning() && scan.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // `get` leaves the future invalid, so `rescan` sees no scan running and starts one. A scan
        // cancelled after it had finished is dropped too.
        MusicScan result = scan.get();
        if (scan_cancel) {
            rescan();
        } else {
            changed |= take_scan(std::move(result));
        }
    }
    return std::exchange(changed, false);
}

// Results are taken only after the measuring thread has ended, so none can arrive behind the save.
// The destructor saves nothing, so this has to be called before it to keep the latest
// measurements.
void MusicLibrary::cancel() {
    stop_scan();
    loudness.stop();
    take_measured();
    if (dirty) {
        save_song_list();
    }
}

bool MusicLibrary::take_scan(MusicScan result) {
    log_skipped_files(result.skipped);
    // Has to come before `replace_songs`, which discards the old list and its measurements.
    carry_measurements(songs, result.songs);
    const bool differs = replace_songs(std::move(result));
    if (differs) {
        log_message(
            LogLevel::info,
            "Music folder %s: %s%zu songs%s, %zu files in formats that don't play, %zu that "
            "don't open",
            folder.c_str(), info.found ? "" : "not found, ", songs.size(),
            info.most_kept ? " (the most kept)" : "", info.unplayable, info.broken);
    }
    if (differs || dirty || !stored || stored->folder != folder) {
        save_song_list();
    }
    return differs;
}

bool MusicLibrary::replace_songs(MusicScan result) {
    const bool differs = !std::ranges::equal(songs, result.songs, same_listing);
    // Pointers from `find` and `find_path` are invalid from here on, even if the listing is the
    // same.
    songs = std::move(result.songs);
    info = result.info;
    revision += differs;
    sync_playlist();
    return differs;
}

void MusicLibrary::sync_playlist() {
    std::vector<std::uint64_t> ids;
    for (const CustomSong& song : songs) {
        ids.push_back(song.id);
    }
    bool is_new = false;
    if (!std::exchange(playlist_loaded, true)) {
        const std::optional<std::string> text =
            read_music_text(playlist_path, RacePlaylist::largest_text(kMostSongs));
        const std::optional<RacePlaylist> saved =
            RacePlaylist::from_text(text.value_or(""), kMostSongs);
        is_new = !saved;
        playlist =
            saved ? *saved
                  : RacePlaylist::with_songs(ids, frame_clock::random_seed() & 0x7FFF, kMostSongs);
    }
    // A folder on a drive that is unplugged must not cost the player the playlist.
    if (info.found && (playlist.sync(ids) || is_new)) {
        save_playlist();
    }
}

void MusicLibrary::save_playlist() const {
    save_text(playlist_path, playlist.to_text() + "\n");
}

const CustomSong* MusicLibrary::find(std::uint64_t id) const {
    const auto found = std::ranges::find(songs, id, &CustomSong::id);
    return found == songs.end() ? nullptr : &*found;
}

const CustomSong* MusicLibrary::find_path(const std::string& path) const {
    const auto found = std::ranges::find(songs, path, &CustomSong::path);
    return found == songs.end() ? nullptr : &*found;
}

void MusicLibrary::read_song_list() {
    // The file is read at most once, and an empty `songs_path` uses up that one try, so the path
    // has to be set before `set_folder` or `set_disc_songs` is first called.
    if (std::exchange(song_list_read, true) || songs_path.empty()) {
        return;
    }
    const std::optional<std::string> text = read_music_text(songs_path, kLargestSongList);
    stored = text ? parse_song_list(*text) : std::nullopt;
    if (text && !stored) {
        log_message(LogLevel::warning, "%s is not a song list; the folder is scanned anew",
                    songs_path.c_str());
    }
}

void MusicLibrary::save_song_list() {
    // Until the folder has been found, `songs` says nothing about its files, and saving it would
    // wipe the measurements in the file. `dirty` stays set for a later try.
    if (folder.empty() || !info.found) {
        return;
    }
    save_text(songs_path, song_list_text({folder, songs, disc, disc_average}));
    stored = SongList{folder, {}, disc, disc_average};
    dirty = false;
}

void MusicLibrary::set_disc_songs(std::string fingerprint, std::vector<SongOpener> openers) {
    // A known disc is left alone while its songs are being measured or once it has an average; if
    // every song failed, it is tried again.
    if (!fingerprint.empty() && fingerprint == disc && (disc_average || disc_songs_left > 0)) {
        return;
    }
    read_song_list();
    disc = std::move(fingerprint);
    disc_average = stored && stored->disc == disc ? stored->disc_average : std::nullopt;
    if (disc_average) {
        openers.clear();
    }
    disc_songs_left = openers.size();
    disc_loudness.clear();
    // A song measured before a race is taken in one of its frames.
    disc_loudness.reserve(openers.size());
    // Called even with no openers, to drop the songs and results of the former disc, which would
    // otherwise be counted in `disc_songs_left`.
    loudness.set_disc_songs(std::move(openers));
}

void MusicLibrary::want_measured(std::uint64_t id) {
    if (const CustomSong* song = find(id); song && !song->measured) {
        loudness.want(id, song->path);
    }
}

void MusicLibrary::take_measured() {
    for (const auto& [job, result] : loudness.take_results()) {
        const Loudness level = result.value_or(Loudness());
        if (job.disc_song) {
            if (result) {
                disc_loudness.push_back(static_cast<float>(level.lufs));
            }
            // Failed songs count down as well, or the average would never be reached.
            if (--disc_songs_left == 0) {
                average_disc_songs();
            }
        } else if (const auto song = std::ranges::find(songs, job.id, &CustomSong::id);
                   song != songs.end() && song->path == job.path) {
            // A song without a result is marked as well, so that `want_measured` does not queue it
            // again. The path was compared because a scan may have replaced the list since the
            // request.
            song->measured = dirty = true;
            song->lufs = static_cast<float>(level.lufs);
            song->peak = level.peak;
        }
    }
}

void MusicLibrary::average_disc_songs() {
    if (disc_loudness.empty()) {
        return;
    }
    const auto count = static_cast<int>(disc_loudness.size());
    disc_average = std::accumulate(disc_loudness.begin(), disc_loudness.end(), 0.0) / count;
    dirty = true;
    log_message(LogLevel::info, "Disc race songs: %d measured, %.1f LUFS on average", count,
                *disc_average);
}

float MusicLibrary::gain(const CustomSong& song) const {
    if (!disc_average || !song.measured || song.peak <= 0) {
        return 1.0f;
    }
    // With the disc at -12 LUFS and the song at -18, this is 10^(6/20), about 2.0. A peak of 0.9
    // then limits the gain to 1 / 0.63, about 1.59.
    const float matched = std::pow(10.0f, (*disc_average - song.lufs) / 20);
    // Race songs play at a level of at most 0.7, so this much never clips.
    return std::min(std::clamp(matched, 0.1f, 4.0f), 1 / (song.peak * 0.7f));
}

std::size_t MusicLibrary::measured() const {
    return std::ranges::count_if(songs, &CustomSong::measured);
}

}  // namespace trov::race
