#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "audio/files/banks/inst_bank.h"
#include "audio/files/banks/seq_bank.h"
#include "audio/mixer/voice_mixer.h"

namespace trov {

/// Plays one sequence at a time on a mixer's music bus. Any thread may call it; `update` is meant
/// for the mixer's tick hook. Its lock comes after the mixer's mix lock and before its voice lock.
class Sequencer {
public:
    void set_instruments(std::shared_ptr<const sound::InstBank> bank);
    void set_sequences(std::shared_ptr<const sound::SeqBank> bank);
    bool ready() const;

    /// False without banks, or for a number that is not in the bank.
    bool play(VoiceMixer& mixer, int sequence);
    void stop(VoiceMixer& mixer);
    /// One step of time. A track with bad data is logged and stopped; the others play on.
    void update(VoiceMixer& mixer);

    /// 0..0x3FFF.
    void set_master_volume(int volume);
    int master_volume() const;
    /// How often a second `update` is called, 1..48000.
    void set_update_rate(int rate);
    int update_rate() const;

    /// -1 for none. A sequence that has ended stays current until `stop`.
    int current() const;
    bool active() const { return current() >= 0; }
    /// Some track has not ended.
    bool running() const;
    std::uint64_t ticks() const;
    std::uint64_t updates() const;
    /// Passes through the endless loop.
    std::uint32_t loops_completed() const;
    std::uint32_t tempo() const;
    int sounding_notes() const;

private:
    /// What a track sets for its notes, and they follow while they sound.
    struct Controls {
        /// With the sequence's volume in it.
        std::uint16_t volume = 0;
        std::int16_t bend = 0;
        std::uint8_t pan = 0;
    };
    struct Loop {
        std::size_t start = 0;
        std::uint8_t repeats = 0;
    };
    struct Track {
        /// The offset of the next event; 0 once the track has ended.
        std::size_t pos = 0;
        std::int32_t wait = 0;
        std::uint16_t volume = sound::kUnitVolume;
        Controls controls;
        std::uint8_t program = 0;
        std::size_t open_loops = 0;
        std::array<Loop, 4> loops{};
    };
    struct Note {
        VoiceId voice = 0;
        int track = 0;
        sound::InstRegion region;
        std::uint8_t program_pan = 0;
        std::int16_t program_volume = 0;
        std::uint8_t key = 0;
        std::uint8_t velocity = 0;
        Controls controls;
        /// Ticks until its release.
        std::int32_t remaining = 0;

        std::uint16_t pitch() const;
        StereoSum volume() const;
    };
    struct Clock {
        std::uint32_t tempo = 1;
        /// Time not yet turned into ticks, in ticks times microseconds.
        std::int64_t owed = 0;
        /// The ticks of the current update.
        std::int32_t step = 0;
        std::uint64_t ticks = 0;
        std::uint64_t updates = 0;
        std::uint32_t loops = 0;
        /// The track whose endless loop is counted.
        int loop_track = -1;
    };

    // These need the mutex to be held.
    void start(int sequence);
    void release_all(VoiceMixer& mixer);
    void apply_master();
    void advance_clock();
    void run_track(VoiceMixer& mixer, int index);
    void run_event(VoiceMixer& mixer, int index, const sound::SeqEvent& event);
    void end_loop(int index);
    void fail_track(int index, const char* reason);
    void note_on(VoiceMixer& mixer, int index, const sound::SeqEvent& event);
    Note* free_note(const VoiceMixer& mixer);
    void update_note(VoiceMixer& mixer, Note& note);

    mutable std::mutex mutex;
    std::shared_ptr<const sound::InstBank> instruments;
    std::shared_ptr<const sound::SeqBank> sequences;
    int rate = 60;
    int master = sound::kMaxVolume;
    int current_ = -1;
    std::uint32_t sequence_volume = sound::kUnitVolume;
    Clock clock;
    std::array<Track, sound::kSeqTracks> tracks{};
    std::array<Note, 47> notes{};
    std::size_t last_note = 0;
};

}  // namespace trov
