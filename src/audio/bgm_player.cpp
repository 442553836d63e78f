/*
 * Starts background music by number and records what it started. `play` sends a sequence number
 * straight to the engine and hands the rest to `play_stream`, which picks an entry of the group,
 * builds its path and has the engine stream it. Each successful start, and `stop`, ends in
 * `remember`, so `tune`, `track`, `identity_` and `generation` change together;
 * `play_if_different` compares a request with that record. The track index is read at first use
 * through `load`, which `tracks`, `files` and `keep_room` depend on.
 */
#include "audio/bgm_player.h"

#include <algorithm>
#include <utility>

#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "core/time/frame_clock.h"
#include "disc/vfs.h"

namespace trov::bgm {
namespace {

constexpr const char* kSequenceNames[kFirstStream] = {
    "arcade01", "battle2p01", "dealer01",    "free01",     "gorace01", "zvmenu01",
    "home01",   "license01",  "license02",   "machtest01", "main01",   "mini01",
    "option01", "theater01",  "timetrial01", "tune01",     "wash01",   "wheelshop01"};

// The sign test must come first: `kRandomTrack` is -1, which has the preview bit set like all the
// others.
bool is_preview(int track) {
    return track >= 0 && (track & kPreviewTrack) != 0;
}

/// None when it leaves the choice to chance.
std::optional<std::size_t> chosen_index(int track, std::size_t count) {
    // The mask drops the preview bit, so 3 and 0x1003 both choose entry 3. An index past the end
    // of the group is left to chance as well.
    const std::size_t index = track & (kPreviewTrack - 1);
    return track >= 0 && index < count ? std::optional(index) : std::nullopt;
}

constexpr std::string_view kFolder = "bgm/";
constexpr std::string_view kPreviewFolder = "bgm/i_";

// Assigning and appending in place reuses the capacity of `path`, which is what makes the room set
// aside by `keep_room` count.
void write_path(const sound::MadsTrack& entry, int track, std::string& path) {
    path.assign(is_preview(track) ? kPreviewFolder : kFolder);
    path.append(entry.file);
}

std::string path_of(const sound::MadsTrack& entry, int track) {
    std::string path;
    write_path(entry, track, path);
    return path;
}

// Asks for no less than the present capacity, so a short entry after a long one leaves the room as
// it was.
void keep_room_for(std::string& room, std::size_t bytes) {
    room.reserve(std::max(room.capacity(), bytes));
}

void keep_room_for(sound::MadsTrack& room, const sound::MadsTrack& track) {
    keep_room_for(room.name, track.name.size());
    keep_room_for(room.file, track.file.size());
    keep_room_for(room.title, track.title.size());
    keep_room_for(room.artist, track.artist.size());
    sound::keep_room_for(room.markers, track.markers);
}

}  // namespace

const char* sequence_name(int tune) {
    return is_sequence(tune) ? kSequenceNames[tune] : nullptr;
}

bool is_sequence(int tune) {
    return tune >= 0 && tune < kFirstStream;
}

bool is_stream(int tune) {
    return tune >= kFirstStream && tune < kFirstStream + static_cast<int>(sound::kMadsGroups);
}

// Saturates before it clamps, so that a huge level ends at the maximum instead of overflowing the
// integer; a negative one gives 0.
int sequence_volume(float level) {
    return std::clamp(saturate_cast(level * sound::kUnitVolume), 0, sound::kMaxVolume);
}

float stream_gain(float level, float volume) {
    return volume * std::max(level, 0.0f);
}

Player::Player() : rng(frame_clock::random_seed()) {}

bool Player::load(const Vfs& vfs) {
    // The flag is set before the read, so a missing or broken index also counts as read and is not
    // tried again at every call. Only `forget_index` allows another try.
    if (!std::exchange(loaded, true)) {
        // Emptied first, so that a failed second read leaves no groups of the old index behind.
        mads = {};
        try {
            if (const std::optional<Bytes> file = vfs.read(sound::kMadsIndexPath)) {
                mads = sound::MadsIndex::parse(*file);
            }
        } catch (const std::exception& error) {
            log_message(LogLevel::error, "bgm: %s", error.what());
        }
    }
    return !mads.groups.empty();
}

// The range test comes first, so a sequence number does not cause a read and the subscript starts
// at 0: number 20 is group 2. The pointer leads into `mads` and does not outlive another read of
// the index.
const std::vector<sound::MadsTrack>* Player::tracks(const Vfs& vfs, int number) {
    return is_stream(number) && load(vfs) ? &mads.groups[number - kFirstStream] : nullptr;
}

std::vector<std::string> Player::files(const Vfs& vfs, int number) {
    std::vector<std::string> names;
    if (const auto* group = tracks(vfs, number)) {
        for (const sound::MadsTrack& entry : *group) {
            names.push_back(entry.file);
        }
    }
    return names;
}

void Player::keep_room(AudioEngine& engine, const Vfs& vfs) {
    if (!load(vfs)) {
        return;
    }
    for (const std::vector<sound::MadsTrack>& group : mads.groups) {
        for (const sound::MadsTrack& entry : group) {
            // Measured with the preview folder, the longer of the two, so that either version of
            // the track fits.
            const std::size_t longest = kPreviewFolder.size() + entry.file.size();
            keep_room_for(path_, longest);
            keep_room_for(identity_, longest);
            keep_room_for(current_, entry);
            write_path(entry, 0, path_);
            engine.keep_music_room(vfs, path_);
        }
    }
}

// Two numbers that lead to the same sequence or file get the same text, and so count as the same
// music.
std::string Player::identity(AudioEngine& engine, const Vfs& vfs, int number, int wanted) {
    if (const char* name = sequence_name(number)) {
        const auto& index = engine.music_index(vfs);
        const auto entry = std::ranges::find(index, name, &sound::MusicEntry::name);
        // A name the engine's index lacks stands for itself, in place of its sequence number.
        return "seq:" + (entry == index.end() ? name : std::to_string(entry->sequence));
    }
    const auto* group = tracks(vfs, number);
    const std::optional<std::size_t> index = chosen_index(wanted, group ? group->size() : 0);
    return index ? path_of((*group)[*index], wanted) : "";
}

bool Player::play(AudioEngine& engine, const Vfs& vfs, int number, int wanted, bool loop,
                  float level, bool resume) {
    if (!is_sequence(number)) {
        return play_stream(engine, vfs, number, wanted, loop, level, resume);
    }
    // A sequence that fails to start leaves the record of the earlier music untouched.
    if (!engine.play_sequence(vfs, sequence_name(number), level)) {
        return false;
    }
    remember(number, wanted, identity(engine, vfs, number, wanted));
    return true;
}

bool Player::play_stream(AudioEngine& engine, const Vfs& vfs, int number, int wanted, bool loop,
                         float level, bool resume) {
    const auto* group = tracks(vfs, number);
    // A number that is no group, or an index that cannot be read, ends the music. An empty group
    // below only returns false and lets the music play on.
    if (!group) {
        stop(engine);
        return false;
    }
    if (group->empty()) {
        return false;
    }
    const std::optional<std::size_t> index = chosen_index(wanted, group->size());
    // The upper bound needs a group with at least one track, or the subtraction would wrap; the
    // test above sees to that.
    std::uniform_int_distribution<std::size_t> any(0, group->size() - 1);
    const sound::MadsTrack& entry = (*group)[index ? *index : any(rng)];
    // The preview bit still counts when the index is out of range: 0x1000 plus too large an index
    // plays the preview of a random entry.
    write_path(entry, wanted, path_);
    if (!vfs.exists(path_)) {
        log_message(LogLevel::warning, "bgm: %s not found", path_.c_str());
        stop(engine);
        return false;
    }
    if (!engine.play_music(vfs, path_, loop, level, resume)) {
        return false;
    }
    // Must come before `current_` is filled, because `remember` clears `has_current`.
    remember(number, wanted, path_);
    if (!is_preview(wanted)) {
        // A copy, so that `current` stays valid when the index is read again.
        current_ = entry;
        has_current = true;
    }
    return true;
}

bool Player::play_if_different(AudioEngine& engine, const Vfs& vfs, int number, int wanted,
                               bool loop, float level) {
    // Random tracks and previews are started every time. The identity comes last, as it costs
    // lookups and new strings. When another number leads to the music already playing, nothing
    // restarts and `tune` keeps the old number.
    const bool same = wanted >= 0 && !is_preview(wanted) && wanted == track &&
                      is_sequence(number) == is_sequence(tune) && playing(engine) &&
                      identity(engine, vfs, number, wanted) == identity_;
    return same || play(engine, vfs, number, wanted, loop, level);
}

bool Player::play_file(AudioEngine& engine, const std::string& path, int number, bool loop,
                       float level, bool resume, float gain) {
    if (!engine.play_music_file(path, loop, level, resume, gain)) {
        stop(engine);
        return false;
    }
    // Track -1 cannot equal a wanted track of 0 or more, so `play_if_different` always replaces
    // such a file.
    remember(number, -1, "file:" + path);
    return true;
}

void Player::stop(AudioEngine& engine) {
    engine.stop_music();
    remember(-1, -1, "");
}

bool Player::playing(const AudioEngine& engine) const {
    return tune >= 0 && engine.music_playing();
}

// Raises `generation` even when nothing was playing, so a repeated `stop` also counts as a change.
void Player::remember(int new_tune, int new_track, std::string_view what) {
    tune = new_tune;
    track = new_track;
    identity_.assign(what);
    has_current = false;
    ++generation;
}

}  // namespace trov::bgm
