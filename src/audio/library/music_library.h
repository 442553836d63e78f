#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "audio/files/race_playlist.h"
#include "audio/library/loudness_queue.h"
#include "audio/library/music_scan.h"
#include "audio/library/song_list.h"

namespace trov::race {

/// The player's music folder: its songs, their race playlist and how loud each is. Scanning and
/// measuring run on threads of their own and report through `poll`. Main thread only.
class MusicLibrary {
public:
    ~MusicLibrary();

    /// Starts a scan; false when it is the folder already in use. Empty means no folder.
    bool set_folder(std::string path);
    /// A scan that is running is given up for the new one.
    void rescan();
    /// Once a frame. True when `songs` has changed.
    bool poll();
    /// Stops both threads and saves what has been measured.
    void cancel();
    bool scanning() const { return scan.valid(); }

    const CustomSong* find(std::uint64_t id) const;
    const CustomSong* find_path(const std::string& path) const;
    /// For whoever has changed `playlist`.
    void save_playlist() const;

    /// The disc's race songs, to whose loudness the player's are matched, and a text that tells
    /// them from another disc's. Both are empty when there is no disc.
    void set_disc_songs(std::string fingerprint, std::vector<SongOpener> openers);
    /// The song is about to be heard.
    void want_measured(std::uint64_t id);
    /// 1 until both the song and the disc have been measured.
    float gain(const CustomSong& song) const;
    /// Every frame of a race, to keep the disc's songs from being read meanwhile.
    void racing() { loudness.racing(); }
    void set_background(bool on) { loudness.background = on; }
    bool measuring() const { return loudness.busy(); }
    std::size_t measured() const;

    /// Where the playlist and the song list are saved; empty for nowhere.
    std::string playlist_path;
    std::string songs_path;
    RacePlaylist playlist{.capacity = kMostSongs};

    // To be read.
    std::string folder;
    std::vector<CustomSong> songs;
    ScanInfo info;
    /// Goes up whenever `songs` changes.
    std::uint32_t revision = 0;
    /// In LUFS.
    std::optional<float> disc_average;

private:
    void stop_scan();
    bool take_scan(MusicScan result);
    bool replace_songs(MusicScan result);
    void sync_playlist();
    void take_measured();
    void average_disc_songs();
    void read_song_list();
    void save_song_list();

    std::atomic<bool> scan_cancel = false;
    std::future<MusicScan> scan;
    bool playlist_loaded = false;
    bool song_list_read = false;
    /// What the song list file held, or was last saved with.
    std::optional<SongList> stored;
    bool folder_seen = false;
    bool changed = false;
    /// The song list file is out of date.
    bool dirty = false;

    std::string disc;
    std::size_t disc_songs_left = 0;
    std::vector<float> disc_loudness;
    LoudnessQueue loudness;
};

}  // namespace trov::race
