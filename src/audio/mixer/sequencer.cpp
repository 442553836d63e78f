/*
 * Plays a sequence by turning time into ticks, running each track's events as they fall due and
 * steering the mixer voices that the notes start. `play` sets up the tracks, and each `update`
 * then advances the clock, runs the tracks and last refreshes the sounding notes. Tracks and notes
 * meet in `Controls`: events change the track's copy, and `update_note` passes differences on to
 * the voices. Public methods take the mutex, which is not recursive, so the private helpers must
 * not call them.
 */
#include "audio/mixer/sequencer.h"

#include <algorithm>
#include <utility>

#include "audio/mixer/fixed_point.h"
#include "core/log/log.h"

namespace trov {
namespace {

using Lock = std::lock_guard<std::mutex>;
using sound::SeqOp;

// Divided by the update rate, this is the time one update adds to `Clock::owed`. Dividing that by
// the tempo gives ticks.
constexpr std::int64_t kTickMicroseconds = sound::kTicksPerQuarter * 1'000'000;
constexpr int kMostEventsInStep = 65536;

/// From 0..127, rounded.
std::uint16_t volume_of(std::uint8_t level) {
    // Adding 63, just under half of 127, rounds to the nearest value. Levels above 127 count as
    // 127, so the result stays within `kUnitVolume`.
    return static_cast<std::uint16_t>((std::min<int>(level, 127) * sound::kUnitVolume + 63) / 127);
}

}  // namespace

std::uint16_t Sequencer::Note::pitch() const {
    const int range = controls.bend < 0 ? region.bend_down : region.bend_up;
    // There are 256 steps to a key. A bend of 8192 with a range of 2 adds 16384 >> 5 = 512 steps,
    // or two keys.
    const int note = key * 256 + ((controls.bend * range) >> 5);
    return static_cast<std::uint16_t>(sound::note_to_pitch(note, region.center));
}

StereoSum Sequencer::Note::volume() const {
    int left = 0;
    int right = 0;
    // Taking off 128 removes two centres of 64, so three pans of 64 give 64 again.
    sound::pan_gains(program_pan + controls.pan + region.pan - 128, left, right);
    const std::int64_t level =
        mul14(mul14(volume_of(velocity), mul14(program_volume, controls.volume)), region.volume);
    const auto side = [&](int gain) {
        // The level is squared: half of unity, 0x2000, comes out as a quarter, 0x1000. The upper
        // limit also lets callers narrow the result to 16 bits.
        return std::min<int>(mul14(mul14(level, level), gain), sound::kMaxVolume);
    };
    return {side(left), side(right)};
}

void Sequencer::set_instruments(std::shared_ptr<const sound::InstBank> bank) {
    const Lock lock(mutex);
    instruments = std::move(bank);
}

void Sequencer::set_sequences(std::shared_ptr<const sound::SeqBank> bank) {
    const Lock lock(mutex);
    sequences = std::move(bank);
}

bool Sequencer::ready() const {
    const Lock lock(mutex);
    return instruments && sequences;
}

bool Sequencer::play(VoiceMixer& mixer, int sequence) {
    const Lock lock(mutex);
    // These checks come before anything is released, so a refused call leaves the current sequence
    // playing.
    if (!instruments || !sequences || sequence < 0 ||
        sequence >= std::ssize(sequences->sequences)) {
        return false;
    }
    release_all(mixer);
    start(sequence);
    return true;
}

void Sequencer::start(int sequence) {
    const sound::Sequence& record = sequences->sequences[sequence];
    current_ = sequence;
    sequence_volume = record.volume;
    // A fresh clock also clears the loop count and the choice of counted track. One update's time
    // is owed from the start, so the first update already moves the tracks.
    clock = {.tempo = std::max(record.tempo, 1u), .owed = kTickMicroseconds / rate};
    last_note = 0;
    tracks = {};
    // This has to follow the reset of the tracks, whose new controls have a volume of 0 until the
    // product is filled in.
    apply_master();
    for (int index = 0; index < std::ssize(tracks); ++index) {
        Track& track = tracks[index];
        track.pos = record.tracks[index];
        try {
            // Track data starts with a wait before the first event. An offset of 0 marks a track
            // that is not there.
            track.wait = track.pos ? sound::read_seq_number(*sequences->data, track.pos) : 0;
        } catch (const FormatError& error) {
            fail_track(index, error.what());
        }
    }
}

void Sequencer::stop(VoiceMixer& mixer) {
    const Lock lock(mutex);
    release_all(mixer);
    current_ = -1;
    tracks = {};
}

void Sequencer::release_all(VoiceMixer& mixer) {
    for (Note& note : notes) {
        // Forgetting the voice keeps `update_note` from applying a new sequence's controls to a
        // note of the old one while it fades.
        mixer.key_off(std::exchange(note.voice, 0));
    }
}

void Sequencer::update(VoiceMixer& mixer) {
    const Lock lock(mutex);
    if (current_ < 0 || !sequences) {
        return;
    }
    advance_clock();
    for (int index = 0; index < std::ssize(tracks); ++index) {
        try {
            run_track(mixer, index);
        } catch (const FormatError& error) {
            fail_track(index, error.what());
        }
    }
    // Runs after the tracks so that their events reach sounding notes in the same update. Notes
    // started just now are counted down here as well, which `note_on` allows for.
    for (Note& note : notes) {
        if (note.voice != 0) {
            update_note(mixer, note);
        }
    }
}

void Sequencer::advance_clock() {
    // Rounds up and lets the debt go below zero, which later updates make good. With 1200 added
    // per update and a tempo of 500, the steps are 3, 2, 3, 2, 2: 12 ticks in five updates,
    // exactly 5 * 1200 / 500.
    const std::int64_t step = clock.owed > 0 ? (clock.owed + clock.tempo - 1) / clock.tempo : 0;
    clock.owed += kTickMicroseconds / rate - step * clock.tempo;
    clock.step = static_cast<std::int32_t>(step);
    clock.ticks += step;
    ++clock.updates;
}

void Sequencer::run_track(VoiceMixer& mixer, int index) {
    Track& track = tracks[index];
    if (track.pos == 0) {
        return;
    }
    track.wait -= clock.step;
    for (int handled = 0; track.wait <= 0; ++handled) {
        // Without this limit, a loop whose waits are all zero would never leave this function, and
        // the mutex would stay locked.
        if (handled == kMostEventsInStep) {
            return fail_track(index, "no time passes in its loop; stopped");
        }
        run_event(mixer, index, sound::read_seq_event(*sequences->data, track.pos));
        // An ended or failed track has no wait to read, and offset 0 must not be taken for data.
        if (track.pos == 0) {
            return;
        }
        // Adding keeps the overshoot, so tracks do not drift. A wait of 2 less a step of 3 leaves
        // -1; a following wait of 4 then gives 3.
        track.wait +=
            static_cast<std::int32_t>(sound::read_seq_number(*sequences->data, track.pos));
    }
}

void Sequencer::run_event(VoiceMixer& mixer, int index, const sound::SeqEvent& event) {
    Track& track = tracks[index];
    switch (event.op) {
    case SeqOp::note:
        note_on(mixer, index, event);
        break;
    case SeqOp::bend:
        track.controls.bend = static_cast<std::int16_t>(event.bend);
        break;
    case SeqOp::loop:
        if (track.open_loops < track.loops.size()) {
            // The position is already past the loop event, so each pass begins by reading the wait
            // that follows it.
            track.loops[track.open_loops++] = {track.pos, event.value};
        }
        break;
    case SeqOp::loop_end:
        end_loop(index);
        break;
    case SeqOp::program:
        track.program = event.value;
        break;
    case SeqOp::volume:
        track.volume = volume_of(event.value);
        apply_master();
        break;
    case SeqOp::pan:
        track.controls.pan = event.value;
        break;
    case SeqOp::tempo:
        // The tempo is a divisor in `advance_clock`, so it may not be 0. Time already owed stays
        // valid, since its unit does not depend on the tempo.
        clock.tempo = std::max(event.tempo, 1u);
        break;
    case SeqOp::end:
        track.pos = 0;
        break;
    case SeqOp::nop:
        break;
    }
}

void Sequencer::end_loop(int index) {
    Track& track = tracks[index];
    if (track.open_loops == 0) {
        return;
    }
    Loop& loop = track.loops[track.open_loops - 1];
    // The count is of passes still to come after the first: a value of 2 jumps back twice, and the
    // third arrival here closes the loop, so its body plays three times.
    if (loop.repeats == 0) {
        --track.open_loops;
        return;
    }
    track.pos = loop.start;
    if (loop.repeats != sound::kEndlessLoop) {
        --loop.repeats;
    } else if (clock.loop_track < 0 || clock.loop_track == index) {
        clock.loop_track = index;
        ++clock.loops;
    }
}

void Sequencer::fail_track(int index, const char* reason) {
    log_message(LogLevel::error, "sequence %d track %d: %s", current_, index, reason);
    tracks[index].pos = 0;
}

// Starts one voice for each region of the program that covers the key, so regions can be layered.
// The wait is zero or less here and shortens a note that starts late, so that it still ends on
// time. For length 4, wait -1 and step 3, `remaining` is 4 - 1 + 6 = 9, and the same update's
// `update_note` brings it down to 6.
void Sequencer::note_on(VoiceMixer& mixer, int index, const sound::SeqEvent& event) {
    const Track& track = tracks[index];
    if (!instruments || track.program >= instruments->programs.size()) {
        return;
    }
    const sound::InstProgram& program = instruments->programs[track.program];
    for (const std::uint8_t number : program.regions) {
        const sound::InstRegion& region = instruments->regions[number];
        Note* note = region.plays(event.key) ? free_note(mixer) : nullptr;
        if (!note) {
            // With no slot left, this region is dropped and sounding notes are left alone.
            continue;
        }
        // The step counts twice, as on the console: even a note of no length sounds for an update.
        const auto length = static_cast<std::int32_t>(event.length) + track.wait + 2 * clock.step;
        *note = {.track = index,
                 .region = region,
                 .program_pan = program.pan,
                 .program_volume = program.volume,
                 .key = event.key,
                 .velocity = event.velocity,
                 .controls = track.controls,
                 .remaining = length};
        const StereoSum volume = note->volume();
        VoiceParams params = region_voice(instruments->data, region);
        params.pitch = note->pitch();
        params.left = static_cast<std::int16_t>(volume.left);
        params.right = static_cast<std::int16_t>(volume.right);
        params.bus = VoiceBus::music;
        note->voice = mixer.key_on(params);
    }
}

Sequencer::Note* Sequencer::free_note(const VoiceMixer& mixer) {
    // The search starts after the slot used last and comes to that slot only at the end. A
    // released note keeps its slot until the mixer has finished its voice.
    for (std::size_t ahead = 1; ahead <= notes.size(); ++ahead) {
        const std::size_t index = (last_note + ahead) % notes.size();
        if (!mixer.playing(notes[index].voice)) {
            last_note = index;
            return &notes[index];
        }
    }
    return nullptr;
}

void Sequencer::update_note(VoiceMixer& mixer, Note& note) {
    if (!mixer.playing(note.voice)) {
        note.voice = 0;
        return;
    }
    // At 0 or below the key is already off, so it is not sent twice. The note stays here while its
    // release sounds and still follows the track's controls.
    if (note.remaining > 0) {
        note.remaining -= clock.step;
        if (note.remaining <= 0) {
            mixer.key_off(note.voice);
        }
    }
    // Takes over the track's present controls and keeps the old ones, so the mixer is called only
    // for what has changed.
    const Controls before = std::exchange(note.controls, tracks[note.track].controls);
    if (note.controls.bend != before.bend) {
        mixer.set_pitch(note.voice, note.pitch());
    }
    if (note.controls.volume != before.volume || note.controls.pan != before.pan) {
        const auto [left, right] = note.volume();
        mixer.set_volume(note.voice, static_cast<std::int16_t>(left),
                         static_cast<std::int16_t>(right));
    }
}

void Sequencer::set_master_volume(int volume) {
    const Lock lock(mutex);
    master = std::clamp(volume, 0, sound::kMaxVolume);
    apply_master();
}

// Must run after a change to the master, sequence or track volume, as `controls.volume` holds the
// product of all three. Sounding notes pick it up at the next update.
void Sequencer::apply_master() {
    const auto volume = static_cast<std::uint16_t>(mul14(master, sequence_volume));
    for (Track& track : tracks) {
        track.controls.volume = static_cast<std::uint16_t>(mul14(volume, track.volume));
    }
}

int Sequencer::master_volume() const {
    const Lock lock(mutex);
    return master;
}

void Sequencer::set_update_rate(int updates_per_second) {
    const Lock lock(mutex);
    // The lower limit keeps divisions by the rate valid; the upper one leaves at least one frame
    // to an update.
    rate = std::clamp(updates_per_second, 1, VoiceMixer::kRate);
}

int Sequencer::update_rate() const {
    const Lock lock(mutex);
    return rate;
}

int Sequencer::current() const {
    const Lock lock(mutex);
    return current_;
}

bool Sequencer::running() const {
    const Lock lock(mutex);
    // This can be false while notes still sound, so a caller waiting for silence must also ask
    // `sounding_notes`.
    return std::ranges::any_of(tracks, [](const Track& track) { return track.pos != 0; });
}

std::uint64_t Sequencer::ticks() const {
    const Lock lock(mutex);
    return clock.ticks;
}

std::uint64_t Sequencer::updates() const {
    const Lock lock(mutex);
    return clock.updates;
}

std::uint32_t Sequencer::loops_completed() const {
    const Lock lock(mutex);
    return clock.loops;
}

std::uint32_t Sequencer::tempo() const {
    const Lock lock(mutex);
    return clock.tempo;
}

int Sequencer::sounding_notes() const {
    const Lock lock(mutex);
    // A voice that has finished is still counted until the next `update` clears its slot.
    return static_cast<int>(
        std::ranges::count_if(notes, [](const Note& note) { return note.voice != 0; }));
}

}  // namespace trov
