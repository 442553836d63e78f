#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "audio/files/mads_index.h"

namespace trov {
class AudioEngine;
class Vfs;
}  // namespace trov

/// The game asks for background music by number: 0..17 are the sequenced tunes, and 18..34 the
/// groups of streamed tracks.
namespace trov::bgm {

constexpr int kFirstStream = 18;
constexpr int kRaceSongs = 20;

/// A track is an index into its group. This bit added to it selects the short "i_" version.
constexpr int kPreviewTrack = 0x1000;
constexpr int kRandomTrack = -1;

/// Null for a number that is not a sequenced tune.
const char* sequence_name(int tune);
bool is_sequence(int tune);
bool is_stream(int tune);
int sequence_volume(float level);
float stream_gain(float level, float volume);

/// Plays music by number and remembers what it is, so that asking again need not restart it.
/// Main thread only.
class Player {
public:
    Player();

    /// Reads the index of the streamed tracks, once. False when there is none.
    bool load(const Vfs& vfs);
    /// Has the index read again at its next use.
    void forget_index() { loaded = false; }
    /// The file names of a group, without their "bgm/".
    std::vector<std::string> files(const Vfs& vfs, int tune);
    /// Null for a number that is no group.
    const std::vector<sound::MadsTrack>* tracks(const Vfs& vfs, int tune);
    /// Room for starting any track of every group, later, without new memory: its path, its facts
    /// and the blocks of its stream.
    void keep_room(AudioEngine& engine, const Vfs& vfs);
    /// What `identity_` would be with that track playing.
    std::string identity(AudioEngine& engine, const Vfs& vfs, int tune, int track);

    /// `resume` also ends a pause of the music.
    bool play(AudioEngine& engine, const Vfs& vfs, int tune, int track, bool loop, float level,
              bool resume = true);
    bool play_if_different(AudioEngine& engine, const Vfs& vfs, int tune, int track, bool loop,
                           float level);
    /// One of the player's own files, which then counts as `tune`.
    bool play_file(AudioEngine& engine, const std::string& path, int tune, bool loop, float level,
                   bool resume, float gain);
    void stop(AudioEngine& engine);
    bool playing(const AudioEngine& engine) const;

    // To be read.
    /// -1 for none.
    int tune = -1;
    /// As it was asked for.
    int track = -1;
    /// The streamed track of the disc that plays, unless it is a preview; null for none. Valid
    /// until the music changes.
    const sound::MadsTrack* current() const { return has_current ? &current_ : nullptr; }
    /// Goes up whenever the music starts or stops.
    std::uint32_t generation = 0;

private:
    bool play_stream(AudioEngine& engine, const Vfs& vfs, int tune, int track, bool loop,
                     float level, bool resume);
    void remember(int new_tune, int new_track, std::string_view what);

    bool loaded = false;
    sound::MadsIndex mads;
    /// "seq:3", "bgm/a.ads" or "file:" and a path.
    std::string identity_;
    /// The path of the track that starts, written over the last one's.
    std::string path_;
    /// Copied over the last track, in its room.
    sound::MadsTrack current_;
    bool has_current = false;
    std::mt19937 rng;
};

}  // namespace trov::bgm
