#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "audio/library/music_library.h"

namespace trov::race {

/// A song of the disc or of the player's library. As text: "disc:1a2b" or "yours:1a2b".
struct PlayedSong {
    /// "yours:" and sixteen digits.
    static constexpr std::size_t kLongestText = 22;

    bool yours = false;
    std::uint64_t id = 0;

    static std::optional<PlayedSong> parse(std::string_view text);
    std::string to_string() const;
    /// The same, written over `text` in the room it has.
    void write_text(std::string& text) const;

    bool operator==(const PlayedSong&) const = default;
};

/// Whether the next song is the player's: by chance, weighted by what is left of each playlist, or
/// without `mix` in turns. `r` is in [0, 1).
bool pick_custom(bool mix, std::size_t disc_left, std::size_t custom_left, bool disc_ok,
                 bool custom_ok, bool last_yours, double r);

/// Which song a race plays next, and which it has played.
class SongQueue {
public:
    SongQueue();

    /// `ids` are those of the disc's race songs, in the disc's order.
    void load_playlist(std::vector<std::uint64_t> ids, const std::optional<std::string>& stored);
    /// `library` may be null, and must outlive the queue.
    void set_custom(MusicLibrary* library, MusicSource source, bool mix);
    MusicLibrary* library() const { return library_; }
    /// `original` for as long as the library has no songs.
    MusicSource source() const;
    bool has_songs() const;
    bool can_play(const PlayedSong& song) const;
    /// The track number of one of the disc's songs.
    int track_of(std::uint64_t id) const;

    std::optional<PlayedSong> current() const;
    /// Moves on: to `wanted` if that can be played, else along the history, else to a new song.
    std::optional<PlayedSong> advance(std::optional<PlayedSong> wanted);
    /// Stays at the oldest song that is remembered.
    std::optional<PlayedSong> step_back();

    /// The disc playlist's text, once after each change; valid until the next call.
    std::optional<std::string_view> take_playlist_change();
    /// True once after each change of the library's playlist.
    bool take_library_change();

private:
    std::optional<PlayedSong> take_next();
    bool next_is_yours();

    RacePlaylist disc_playlist;
    std::vector<std::uint64_t> disc_ids;
    bool disc_playlist_changed = false;
    /// Written over at each change, in room for the longest playlist.
    std::string disc_playlist_text;
    MusicLibrary* library_ = nullptr;
    MusicSource source_ = MusicSource::original;
    bool mix = true;
    bool library_playlist_changed = false;
    bool last_yours = true;
    std::vector<PlayedSong> history;
    /// How many songs of the history have been reached; the last of them is the current one.
    std::size_t reached = 0;
    std::mt19937 rng;
};

}  // namespace trov::race
