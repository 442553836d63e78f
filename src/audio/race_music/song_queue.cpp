/*
 * Decides the order of a race's songs by drawing from two playlists, the disc's and the player's,
 * and keeping what was drawn in one shared history. `source` settles which playlists count,
 * `next_is_yours` picks between them, and `take_next` draws a song and marks that playlist as
 * changed for the `take_` functions. `advance` and `step_back` move `reached` through the history,
 * so going back and forward again repeats the same songs.
 */
#include "audio/race_music/song_queue.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <utility>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "core/time/frame_clock.h"

namespace trov::race {
namespace {

constexpr std::size_t kLongestHistory = 200;

}  // namespace

std::optional<PlayedSong> PlayedSong::parse(std::string_view text) {
    PlayedSong song{.yours = text.starts_with("yours:")};
    if (!song.yours && !text.starts_with("disc:")) {
        return std::nullopt;
    }
    const char* end = text.data() + text.size();
    // The digits must fill the rest of the text: "disc:1a2b" gives 0x1a2b, while no digits, a "0x"
    // in front or more than 64 bits give nothing.
    const auto result = std::from_chars(text.data() + text.find(':') + 1, end, song.id, 16);
    return result.ec == std::errc() && result.ptr == end ? std::optional(song) : std::nullopt;
}

std::string PlayedSong::to_string() const {
    std::string text;
    write_text(text);
    return text;
}

void PlayedSong::write_text(std::string& text) const {
    text.clear();
    append_printf(text, "%s:%" PRIx64, yours ? "yours" : "disc", id);
}

bool pick_custom(bool mix, std::size_t disc_left, std::size_t custom_left, bool disc_ok,
                 bool custom_ok, bool last_yours, double r) {
    // With one playlist used up the other is taken; with both used up the answer is the disc.
    if (!disc_ok || !custom_ok) {
        return custom_ok;
    }
    const auto left = static_cast<double>(disc_left + custom_left);
    // With 30 disc songs and 10 of the player's left, an `r` of 0.2 gives 8, below 10, so the
    // player's; 0.25 gives 10, so the disc's.
    return mix && left > 0 ? r * left < static_cast<double>(custom_left) : !last_yours;
}

SongQueue::SongQueue() : rng(frame_clock::random_seed()) {
    // One more than the history holds, for the moment before the oldest goes.
    history.reserve(kLongestHistory + 1);
    disc_playlist_text.reserve(RacePlaylist::largest_text(kDiscPlaylistCapacity));
}

void SongQueue::load_playlist(std::vector<std::uint64_t> ids,
                              const std::optional<std::string>& stored) {
    if (stored && !RacePlaylist::from_text(*stored, kDiscPlaylistCapacity)) {
        log_message(LogLevel::warning,
                    "race music: the stored playlist is not valid; a new one is made");
    }
    disc_ids = std::move(ids);
    disc_playlist = RacePlaylist::stored_or_new(stored, disc_ids, kDiscPlaylistCapacity);
    // Loading is not a change, so nothing is reported until a song is drawn.
    disc_playlist_changed = false;
}

void SongQueue::set_custom(MusicLibrary* library, MusicSource source, bool mixed) {
    library_ = library;
    source_ = source;
    mix = mixed;
}

MusicSource SongQueue::source() const {
    // The other methods use `library_` only after this has given something other than `original`,
    // so the null test here serves them too.
    return library_ && !library_->songs.empty() ? source_ : MusicSource::original;
}

bool SongQueue::has_songs() const {
    return (source() != MusicSource::custom && !disc_playlist.exhausted) ||
           (source() != MusicSource::original && !library_->playlist.exhausted);
}

bool SongQueue::can_play(const PlayedSong& song) const {
    if (song.yours) {
        return source() != MusicSource::original && library_->find(song.id) &&
               library_->playlist.has_enabled(song.id);
    }
    return source() != MusicSource::custom && std::ranges::count(disc_ids, song.id) > 0 &&
           disc_playlist.has_enabled(song.id);
}

int SongQueue::track_of(std::uint64_t id) const {
    return static_cast<int>(RacePlaylist::track_index(id, disc_ids));
}

std::optional<PlayedSong> SongQueue::current() const {
    return reached > 0 ? std::optional(history[reached - 1]) : std::nullopt;
}

// With A, B, C in the history and A current, a call without `wanted` gives B, while a playable D
// cuts off B and C and leaves A, D. A `wanted` that cannot be played is treated as none.
std::optional<PlayedSong> SongQueue::advance(std::optional<PlayedSong> wanted) {
    if (wanted && can_play(*wanted)) {
        history.resize(reached);
        history.push_back(*wanted);
    } else if (reached == history.size()) {
        const std::optional<PlayedSong> song = take_next();
        if (!song) {
            return std::nullopt;
        }
        history.push_back(*song);
    }
    if (history.size() > kLongestHistory) {
        // Dropping the oldest moves the new song down to the place `reached` already counts, so
        // raising it as well would point past the end.
        history.erase(history.begin());
    } else {
        ++reached;
    }
    return current();
}

std::optional<PlayedSong> SongQueue::step_back() {
    reached -= reached > 1;
    return current();
}

bool SongQueue::next_is_yours() {
    if (source() != MusicSource::both) {
        return source() == MusicSource::custom;
    }
    const RacePlaylist& yours = library_->playlist;
    return pick_custom(mix, disc_playlist.remaining(), yours.remaining(), !disc_playlist.exhausted,
                       !yours.exhausted, last_yours, std::generate_canonical<double, 53>(rng));
}

std::optional<PlayedSong> SongQueue::take_next() {
    const bool yours = next_is_yours();
    RacePlaylist& playlist = yours ? library_->playlist : disc_playlist;
    const std::optional<std::size_t> index = playlist.next();
    if (!index) {
        return std::nullopt;
    }
    (yours ? library_playlist_changed : disc_playlist_changed) = true;
    // Only drawn songs count for taking turns; one asked for through `advance` leaves this alone.
    last_yours = yours;
    return PlayedSong{yours, playlist.songs[*index].id};
}

std::optional<std::string_view> SongQueue::take_playlist_change() {
    if (!std::exchange(disc_playlist_changed, false)) {
        return std::nullopt;
    }
    disc_playlist.write_text(disc_playlist_text);
    return disc_playlist_text;
}

bool SongQueue::take_library_change() {
    return std::exchange(library_playlist_changed, false);
}

}  // namespace trov::race
