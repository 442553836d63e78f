/*
 * Turns a `Tune` into four tracks and builds the bank of instruments they play. For each track,
 * `play` walks the song in eighths and asks a function which keys a pattern character sounds over
 * the bar's chord. The two halves share only the `Program` and `DrumKey` numbers, so the bank's
 * programs must stay in the order of `Program`.
 */
#include "sample/sound/band.h"

#include <cmath>
#include <functional>

#include "sample/sound/synth.h"

namespace trov::sample {
namespace {

using sound::SeqOp;
using Track = std::vector<TimedEvent>;

enum Program : std::uint8_t { kKeys, kBass, kLead, kDrums };
enum DrumKey : std::uint8_t { kKick = 36, kSnare = 38, kHiHat = 42 };

constexpr int kEighth = sound::kTicksPerQuarter / 2;
constexpr int kEighthsInBar = 8;

struct Adsr {
    std::uint16_t first;
    std::uint16_t second;
};

constexpr Adsr kStruck{0x08B7, 0xD0AD};
constexpr Adsr kPlucked{0x049A, 0xD2AA};
constexpr Adsr kBlown{0x20AC, 0x1FEC};

/// One looped tone for every key. Its period in samples decides the pitch it is recorded at.
sound::InstRegion pitched(SampleMemory& memory, int period, std::initializer_list<double> levels,
                          Adsr envelope) {
    const double hertz = static_cast<double>(sound::kSampleRate) / period;
    // The wave is `period * kAdpcmFrameSamples` samples long, a whole number of both cycles and
    // ADPCM frames, so the loop joins without a jump in the tone.
    sound::InstRegion region =
        plain_region(memory.add_loop(harmonics(hertz, levels, period * kAdpcmFrameSamples)));
    // Counts 256ths of a semitone, with A at 440 Hz as key 69: 880 Hz would give 81 * 256 = 20736.
    region.center =
        static_cast<std::uint16_t>(std::lround(256 * (69 + 12 * std::log2(hertz / 440))));
    region.low_key = 0;
    region.high_key = 127;
    region.bend_down = region.bend_up = 2;
    region.adsr1 = envelope.first;
    region.adsr2 = envelope.second;
    return region;
}

/// `degree` counts from 0 at the tonic.
int key_of(const Tune& tune, int degree) {
    // Degree 9 is an octave and two steps up: 12 + 4 = 16 semitones. A negative degree would index
    // before the table.
    constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    return tune.tonic + 12 * (degree / 7) + kMajor[degree % 7];
}

/// Writes one player's track. `keys_for` gives what a character of the pattern sounds over the
/// chord on a degree.
Track play(const Tune& tune, Program program, std::uint8_t pan, std::uint8_t velocity,
           std::string_view pattern, const std::function<std::vector<int>(char, int)>& keys_for) {
    // The loop counts the passes after the first, so three verses give 2.
    const auto repeats =
        static_cast<std::uint8_t>(tune.verses > 0 ? tune.verses - 1 : sound::kEndlessLoop);
    Track track = {{0, {.op = SeqOp::program, .value = program}},
                   {0, {.op = SeqOp::pan, .value = pan}},
                   {0, {.op = SeqOp::loop, .value = repeats}}};
    const std::uint32_t eighths = kEighthsInBar * tune.chords.size();
    const auto step = [&](std::uint32_t at) { return pattern[at % pattern.size()]; };
    for (std::uint32_t at = 0; at < eighths; ++at) {
        if (step(at) == '.' || step(at) == '-') {
            continue;
        }
        std::uint32_t held = 1;
        // A hold may run on into the pattern's next repeat. The search ends at the latest one
        // pattern later, where it meets the note's own character.
        while (step(at + held) == '-') {
            ++held;
        }
        for (const int key : keys_for(step(at), tune.chords[at / kEighthsInBar] - '1')) {
            // A quarter of an eighth is left silent before the next step, so "x--" sounds for 2.75
            // eighths.
            track.push_back({at * kEighth,
                             {.op = SeqOp::note,
                              .key = static_cast<std::uint8_t>(key),
                              .velocity = velocity,
                              .length = held * kEighth - kEighth / 4}});
        }
    }
    // Placed at the song's full length, not after the last note, so that all tracks loop together
    // even when one ends in rests.
    track.push_back({eighths * kEighth, {SeqOp::loop_end}});
    return track;
}

std::vector<int> drum_keys(char drum, int) {
    if (drum == 'h') {
        return {kHiHat};
    }
    return {drum == 'k' ? kKick : kSnare, kHiHat};
}

}  // namespace

sound::InstBank band_instruments() {
    SampleMemory memory;
    const auto drum = [&](const Wave& wave, double volume, DrumKey key) {
        return plain_region(memory.add_one_shot(wave), volume, key);
    };
    const Wave snare =
        mixed(band_noise(2500, 5000, samples_in(0.2), 1), sweep(220, 160, 0.08), 0.5);
    sound::InstBank bank;
    bank.regions = {
        pitched(memory, 150, {1, 0.35, 0.1, 0.12, 0.02}, kStruck),
        pitched(memory, 600, {1, 0.55, 0.3, 0.18, 0.1, 0.05}, kPlucked),
        pitched(memory, 70, {1, 0.15, 0.3, 0.05, 0.1}, kBlown),
        drum(decaying(sweep(130, 38, 0.2), 0.05), 1.0, kKick),
        drum(decaying(snare, 0.035), 0.9, kSnare),
        drum(decaying(band_noise(9000, 3000, samples_in(0.07), 2), 0.012), 0.6, kHiHat),
    };
    bank.programs = {{64, sound::kUnitVolume, {0}},
                     {64, sound::kUnitVolume, {1}},
                     {64, sound::kUnitVolume, {2}},
                     {64, sound::kUnitVolume, {3, 4, 5}}};
    // Taken last, once every region above has added its wave.
    bank.data = memory.data();
    return bank;
}

SequenceDraft arrange(const Tune& tune) {
    const auto chord = [&](char, int root) {
        // Each note is brought into the octave around the tonic, so that the chords lie close.
        std::vector<int> keys;
        for (const int above : {0, 2, 4}) {
            // The result lies from 5 below the tonic to 6 above. The chord on 5 has semitones 7,
            // 11 and 14, which become -5, -1 and 2.
            keys.push_back(tune.tonic - 5 + (key_of(tune, root + above) - tune.tonic + 5) % 12);
        }
        return keys;
    };
    const auto line = [&](int transposed) {
        return [&tune, transposed](char digit, int root) {
            // Chords on 5 to 7 drop an octave to keep the line from climbing with the root: digit
            // 1 over chord 5 gives 7 - 12 = -5 before transposing.
            const int octave_down = root > 3 ? -12 : 0;
            return std::vector{key_of(tune, root + digit - '1') + octave_down + transposed};
        };
    };
    return {static_cast<std::uint32_t>(std::lround(tune.beat_seconds() * 1e6)),
            {play(tune, kKeys, 44, 66, "x--x--x-", chord),
             play(tune, kBass, 64, 100, tune.bass, line(-24)),
             play(tune, kLead, 80, 78, tune.melody, line(12)),
             play(tune, kDrums, 64, 104, tune.drums, drum_keys)}};
}

}  // namespace trov::sample
