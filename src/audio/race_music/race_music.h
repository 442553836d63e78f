#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "audio/race_music/music_director.h"
#include "audio/race_music/music_markers.h"
#include "audio/race_music/song_queue.h"

namespace trov {
class AudioEngine;
class Vfs;
}  // namespace trov

namespace trov::race {

/// The music of one race screen: start and finish pieces, songs, menus and replays. The owner
/// calls `cues` every frame and `step_markers` every tick, stores what the `take_` functions
/// report, and calls `stop` before destroying it. Main thread only.
class RaceMusic {
public:
    using Cues = MusicCues;

    RaceMusic();

    /// The song's texts, valid until the song changes.
    struct NowPlaying {
        std::string_view title;
        std::string_view artist;
        bool yours = false;
    };

    // Before the race.
    /// `stored` is the text that `take_playlist_change` last gave.
    void load_playlist(AudioEngine& engine, const Vfs& vfs,
                       const std::optional<std::string>& stored);
    void set_custom(MusicLibrary* library, MusicSource source, bool mix);
    /// Starts with that song, and after every `stop` with the one that was playing.
    void set_first_song(std::string_view text);
    /// Starts with that song, once.
    void play_first(std::string_view text);
    /// The next `cues` are those of a new run, although the music has not been stopped.
    void restart_cues();

    void cues(AudioEngine& engine, const Vfs& vfs, const Cues& state);
    void step_markers(AudioEngine& engine);
    /// To the next song, or back for a negative direction. False when no song is being heard.
    bool skip(AudioEngine& engine, const Vfs& vfs, int direction);
    void stop(AudioEngine& engine);

    /// None unless a race song can be heard.
    std::optional<NowPlaying> now_playing(const AudioEngine& engine) const;
    MusicSource source() const { return songs.source(); }
    bool has_songs() const { return songs.has_songs(); }
    std::optional<std::string> current_song() const;

    // Each reports a change once, in a text that is valid until it is called again.
    std::optional<std::string_view> take_song_change();
    std::optional<std::string_view> take_playlist_change() { return songs.take_playlist_change(); }
    /// True when the library's playlist needs saving.
    bool take_library_change() { return songs.take_library_change(); }

    MusicMarkers markers;

private:
    /// The player's song that is playing, whose gain follows its measured loudness.
    struct Trim {
        std::uint64_t song = 0;
        std::uint32_t generation = 0;
        float gain = 1.0f;
        /// By the game's clock, so that a run on the fixed clock eases alike every time.
        std::uint64_t eased_at_ns = 0;
    };

    /// For starting any piece of the disc's, and following its markers, without new memory.
    void keep_room(AudioEngine& engine, const Vfs& vfs);
    void perform(AudioEngine& engine, const Vfs& vfs, const MusicAction& action);
    void set_level(float wanted);
    void stop_player(AudioEngine& engine);
    void play_race_song(AudioEngine& engine, const Vfs& vfs, bool resume);
    bool play(AudioEngine& engine, const Vfs& vfs, const PlayedSong& song, bool resume);
    bool play_yours(AudioEngine& engine, std::uint64_t id, bool resume);
    void measure_ahead(const PlayedSong& song);
    void follow_piece(AudioEngine& engine);
    void ease_trim(AudioEngine& engine);

    MusicDirector director;
    SongQueue songs;
    Cues last_cues;
    /// `cues` has run since the last `stop`.
    bool active = false;
    /// Once 0, it stays so until the music is stopped.
    float level = 1.0f;
    /// What plays was started here, at `level`; and the markers follow it.
    bool own = false;
    bool follow = false;
    std::uint32_t seen_generation = 0;
    std::optional<Trim> trim;
    /// What the markers follow when the piece has none, made over the last piece's.
    sound::MadsMarkers made_up_markers = fallback_room();
    std::optional<PlayedSong> pending;
    bool first_fixed = false;
    bool played_any = false;
    bool song_changed = false;
    /// What `take_song_change` gives, written over the last song's.
    std::string song_text;
    /// Song after song has failed, so none is tried until the player asks.
    bool gave_up = false;
};

}  // namespace trov::race
