/*
 * Carries out the music director's actions on the audio engine, picks the race's songs and keeps
 * markers, level and loudness trim in step with what plays. Each call of `cues` asks the director
 * for actions and performs them in order; a changed player generation then shows that another
 * piece must be followed. `own` marks music that the race asked for itself, and `follow` the
 * pieces among it whose markers count, which are race songs and the replay's piece.
 */
#include "audio/race_music/race_music.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/audio_engine.h"
#include "core/time/frame_clock.h"
#include "disc/db/id_hash.h"

namespace trov::race {
namespace {

constexpr int kMostAttempts = 8;
constexpr float kTrimDecibelsASecond = 6;

}  // namespace

RaceMusic::RaceMusic() {
    song_text.reserve(PlayedSong::kLongestText);
}

void RaceMusic::load_playlist(AudioEngine& engine, const Vfs& vfs,
                              const std::optional<std::string>& stored) {
    std::vector<std::uint64_t> ids;
    for (const std::string& file : engine.bgm.files(vfs, piece::kRaceSong)) {
        ids.push_back(db::id_hash(file));
    }
    songs.load_playlist(std::move(ids), stored);
    // A new list may hold songs that can be played, so the director may ask again.
    gave_up = false;
    keep_room(engine, vfs);
}

void RaceMusic::keep_room(AudioEngine& engine, const Vfs& vfs) {
    engine.bgm.keep_room(engine, vfs);
    for (int piece = bgm::kFirstStream; bgm::is_stream(piece); ++piece) {
        const std::vector<sound::MadsTrack>* tracks = engine.bgm.tracks(vfs, piece);
        if (!tracks) {
            return;
        }
        for (const sound::MadsTrack& track : *tracks) {
            markers.keep_room_for(track.markers);
        }
    }
}

void RaceMusic::set_custom(MusicLibrary* library, MusicSource source, bool mix) {
    songs.set_custom(library, source, mix);
}

// Text that does not parse clears the pending song here, whereas `play_first` then keeps the one
// it had.
void RaceMusic::set_first_song(std::string_view text) {
    first_fixed = true;
    pending = PlayedSong::parse(text);
}

void RaceMusic::play_first(std::string_view text) {
    if (const std::optional<PlayedSong> song = PlayedSong::parse(text)) {
        pending = song;
    }
}

void RaceMusic::restart_cues() {
    director.restart();
    gave_up = false;
}

void RaceMusic::cues(AudioEngine& engine, const Vfs& vfs, const Cues& state) {
    active = true;
    // Stored before any action is performed, because `set_level` reads it.
    last_cues = state;
    Cues decided_on = state;
    // After a failed round of attempts the director is told that there are no songs, or it would
    // ask for one again at every decision.
    decided_on.songs &= !gave_up;
    for (const MusicAction& action : director.decide(decided_on, engine.bgm.playing(engine))) {
        perform(engine, vfs, action);
        follow_piece(engine);
    }
    if (own && state.menu == 0) {
        // Sets the level at each call, so switching the music off or on is heard at once while
        // `level` keeps its value.
        engine.set_stream_level(state.music_on ? level : 0.0f);
    }
    ease_trim(engine);
}

void RaceMusic::perform(AudioEngine& engine, const Vfs& vfs, const MusicAction& action) {
    switch (action.kind) {
    case MusicAction::Kind::play:
        set_level(action.level);
        own = true;
        follow = action.piece == piece::kRaceSong || action.piece == piece::kReplay;
        if (action.piece == piece::kRaceSong) {
            play_race_song(engine, vfs, true);
        } else {
            engine.bgm.play(engine, vfs, action.piece, bgm::kRandomTrack, action.loop, level);
        }
        break;
    case MusicAction::Kind::play_if_different:
        own = follow = false;
        engine.bgm.play_if_different(engine, vfs, action.piece, 0, action.loop, action.level);
        break;
    case MusicAction::Kind::stop:
        own = follow = false;
        stop_player(engine);
        break;
    case MusicAction::Kind::pause:
        engine.pause_music();
        break;
    case MusicAction::Kind::resume:
        engine.resume_music();
        break;
    }
}

// Once `level` is 0 it stays 0 for the songs that follow, until `stop_player` puts it back to 1.
void RaceMusic::set_level(float wanted) {
    level = last_cues.music_on && level != 0.0f ? wanted : 0.0f;
}

void RaceMusic::stop_player(AudioEngine& engine) {
    engine.bgm.stop(engine);
    level = 1.0f;
}

void RaceMusic::stop(AudioEngine& engine) {
    // Without cues since the last stop, the player is left alone.
    if (std::exchange(active, false)) {
        stop_player(engine);
    }
    restart_cues();
    own = follow = false;
    follow_piece(engine);
    // With a fixed first song, the song current at the stop opens the next race. `played_any` is
    // tested first so that it is cleared in either case.
    if (std::exchange(played_any, false) && first_fixed) {
        pending = songs.current();
    }
}

bool RaceMusic::skip(AudioEngine& engine, const Vfs& vfs, int direction) {
    // After giving up nothing plays, yet a skip may still try again if a song is due.
    const bool retrying = gave_up && director.wants_song(last_cues);
    if (direction == 0 || (!retrying && !now_playing(engine))) {
        return false;
    }
    set_level(last_cues.song_level());
    own = follow = true;
    gave_up = false;
    // A skip during a pause changes the song without asking for playback to resume.
    const bool resume = !last_cues.paused;
    const std::optional<PlayedSong> earlier = direction < 0 ? songs.step_back() : std::nullopt;
    // With no earlier song, or one that will not start, a step back moves on to the next song
    // instead.
    if (!earlier || !play(engine, vfs, *earlier, resume)) {
        play_race_song(engine, vfs, resume);
    }
    follow_piece(engine);
    return true;
}

void RaceMusic::play_race_song(AudioEngine& engine, const Vfs& vfs, bool resume) {
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        // The pending song is used only until one has played, and by a single attempt: if it
        // fails, the next turn takes the playlist's own choice.
        const std::optional<PlayedSong> song =
            songs.advance(played_any ? std::nullopt : std::exchange(pending, std::nullopt));
        if (!song) {
            return stop_player(engine);
        }
        if (play(engine, vfs, *song, resume)) {
            return;
        }
    }
    // Reached only when all eight attempts fail. It stays set until a restart, a stop, a skip or a
    // newly loaded playlist.
    gave_up = true;
}

bool RaceMusic::play(AudioEngine& engine, const Vfs& vfs, const PlayedSong& song, bool resume) {
    // Cleared before the start, so that neither a failed song nor one without a trim is eased by
    // the last song's.
    trim.reset();
    const bool started = song.yours
                             ? play_yours(engine, song.id, resume)
                             : engine.bgm.play(engine, vfs, piece::kRaceSong,
                                               songs.track_of(song.id), false, level, resume);
    if (started) {
        song_changed = played_any = true;
        measure_ahead(song);
    }
    return started;
}

bool RaceMusic::play_yours(AudioEngine& engine, std::uint64_t id, bool resume) {
    const CustomSong* song = songs.library() ? songs.library()->find(id) : nullptr;
    if (!song) {
        return false;
    }
    const float gain = songs.library()->gain(*song);
    if (!engine.bgm.play_file(engine, song->path, piece::kRaceSong, false, level, resume, gain)) {
        return false;
    }
    // The generation is read after the start, which ties the trim to this piece: `ease_trim`
    // ignores it once another one plays.
    trim = Trim{id, engine.bgm.generation, gain, frame_clock::now_ns()};
    return true;
}

void RaceMusic::measure_ahead(const PlayedSong& song) {
    // Past this check the code relies on a library being set.
    if (source() == MusicSource::original) {
        return;
    }
    MusicLibrary& library = *songs.library();
    if (const std::optional<std::size_t> next = library.playlist.peek()) {
        library.want_measured(library.playlist.songs[*next].id);
    }
    if (song.yours) {
        library.want_measured(song.id);
    }
}

void RaceMusic::ease_trim(AudioEngine& engine) {
    const bool still_playing = trim && songs.library() && trim->generation == engine.bgm.generation;
    const CustomSong* song = still_playing ? songs.library()->find(trim->song) : nullptr;
    if (!song) {
        return;
    }
    const std::uint64_t now = frame_clock::now_ns();
    // Time is capped at 0.1 s, so a stall moves the gain by at most 0.6 dB.
    const float seconds = std::min((now - std::exchange(trim->eased_at_ns, now)) / 1e9f, 0.1f);
    const float step = std::pow(10.0f, seconds * kTrimDecibelsASecond / 20);
    // Moves towards the library's gain by no more than one step either way. After 0.1 s the step
    // is about 1.072, so a gain of 1.0 on its way to 0.5 becomes about 0.933.
    trim->gain = std::clamp(songs.library()->gain(*song), trim->gain / step, trim->gain * step);
    engine.set_stream_trim(trim->gain);
}

void RaceMusic::follow_piece(AudioEngine& engine) {
    const bgm::Player& player = engine.bgm;
    if (std::exchange(seen_generation, player.generation) == player.generation) {
        return;
    }
    // The piece's own markers come first. A race song without them gets made-up ones, seeded with
    // its id so that its phrases stay the same each time it plays; other pieces follow nothing.
    if (follow && player.current() && player.current()->markers.any()) {
        markers.start(&player.current()->markers);
    } else if (follow && player.tune == piece::kRaceSong) {
        fill_fallback_markers(engine.music_length(), songs.current().value_or(PlayedSong()).id,
                              made_up_markers);
        markers.start(&made_up_markers);
    } else {
        markers.start(nullptr);
    }
}

void RaceMusic::step_markers(AudioEngine& engine) {
    // The piece may have changed since the last cues, and the position must not be applied to the
    // old piece's markers.
    follow_piece(engine);
    markers.step(engine.music_audible_position());
}

std::optional<RaceMusic::NowPlaying> RaceMusic::now_playing(const AudioEngine& engine) const {
    const bgm::Player& player = engine.bgm;
    const std::optional<PlayedSong> song = songs.current();
    if (!active || !own || !follow || !song || !last_cues.music_on || level == 0.0f ||
        player.tune != piece::kRaceSong || !player.playing(engine)) {
        return std::nullopt;
    }
    if (!song->yours) {
        const sound::MadsTrack* track = player.current();
        // A missing track gives empty texts and not nothing, because `skip` takes nothing to mean
        // that no song is playing.
        return track ? NowPlaying{track->title, track->artist} : NowPlaying();
    }
    const CustomSong* yours = songs.library() ? songs.library()->find(song->id) : nullptr;
    return yours ? std::optional(NowPlaying{yours->title, yours->artist, true}) : std::nullopt;
}

std::optional<std::string> RaceMusic::current_song() const {
    const std::optional<PlayedSong> song = songs.current();
    return song ? std::optional(song->to_string()) : std::nullopt;
}

// Reports each change once. The view points into `song_text`, which the next reported change
// writes over.
std::optional<std::string_view> RaceMusic::take_song_change() {
    const std::optional<PlayedSong> song = songs.current();
    if (!std::exchange(song_changed, false) || !song) {
        return std::nullopt;
    }
    song->write_text(song_text);
    return song_text;
}

}  // namespace trov::race
