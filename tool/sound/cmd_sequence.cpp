/*
 * Lists, renders and checks the disc's sequenced music. The commands all start from load_music,
 * which parses the title index, the sequence bank and the instrument bank. Listing prints a table
 * of the sequences or the decoded tracks of one; rendering applies its options word by word, runs
 * the sequence through the mixer and saves a WAV file. The survey decodes the tracks of all
 * sequences, follows their loops and program changes, and compares them with the instruments to
 * set its exit code.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "audio/files/music_index.h"
#include "audio/mixer/sequence_render.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "tool/command.h"
#include "tool/sound/wav_files.h"

namespace trov::tool {
namespace {

using sound::SeqEvent;
using sound::SeqOp;

// The index refers to sequences by their position in `bank`. The two banks are shared pointers
// because render_sequence is handed the pointers themselves.
struct MusicData {
    std::vector<sound::MusicEntry> index;
    std::shared_ptr<const sound::SeqBank> bank;
    std::shared_ptr<const sound::InstBank> instruments;

    // Takes the first index entry for the sequence, or "?" when there is none. The pointer leads
    // into `index`, so it is good only as long as this object is alive and unchanged.
    const char* title_of(std::size_t sequence) const {
        const auto entry = std::ranges::find(index, sequence, &sound::MusicEntry::sequence);
        return entry == index.end() ? "?" : entry->title.c_str();
    }

    // Several entries may name the same sequence, so all their names are joined; with no entry the
    // result is empty.
    std::string names_of(std::size_t sequence) const {
        std::vector<std::string> names;
        for (const sound::MusicEntry& entry : index) {
            if (entry.sequence == sequence) {
                names.push_back(entry.name);
            }
        }
        return join(names, " ");
    }
};

MusicData load_music(Disc& disc) {
    const auto read = [&](const char* path) { return read_needed(disc.volume(), path); };
    return {sound::parse_music_index(read(sound::kMusicIndexPath)),
            std::make_shared<sound::SeqBank>(sound::SeqBank::parse(read(sound::kSequenceBankPath))),
            std::make_shared<sound::InstBank>(
                sound::InstBank::parse(read(sound::kMusicInstrumentsPath)))};
}

// Minutes and seconds with a padded second part: 125.5 gives "2:05.50".
std::string duration(double seconds) {
    return strprintf("%d:%05.2f", saturate_cast(seconds / 60), std::fmod(seconds, 60));
}

// Counts frames, not samples: a caller with interleaved stereo halves its sample count first.
std::string frames_duration(std::size_t frames) {
    return duration(static_cast<double>(frames) / VoiceMixer::kRate);
}

void list_music(const MusicData& music) {
    std::printf("music.inf: %zu entries\n", music.index.size());
    for (const sound::MusicEntry& e : music.index) {
        std::printf("  group %2u  %-12s -> sequence %u  \"%s\" (%s, %s)\n", e.group,
                    shown(e.name).c_str(), e.sequence, shown(e.title).c_str(),
                    shown(e.subtitle).c_str(), shown(e.alt_name).c_str());
    }
    std::printf("music.seq: %zu sequences\n", music.bank->sequences.size());
    std::puts("  #  tempo     bpm   length   loop at   notes tracks  title / names");
    for (std::size_t i = 0; i < music.bank->sequences.size(); ++i) {
        const sound::Sequence& sequence = music.bank->sequences[i];
        const sound::SequenceSummary summary = sound::summarize_sequence(*music.bank, i);
        // A negative loop start means that the sequence has no loop, and is shown as "-" instead
        // of a time.
        const std::string loop =
            summary.loop_start < 0 ? "-" : duration(sequence.seconds(summary.loop_start));
        // The tempo is in microseconds per beat, so 60e6 over it gives beats per minute: 500000 is
        // shown as 120.00.
        std::printf("  %zu %8u %6.2f %9s %9s %6u %4u    %s / %s\n", i, sequence.tempo,
                    60e6 / sequence.tempo, duration(sequence.seconds(summary.length)).c_str(),
                    loop.c_str(), summary.notes, summary.tracks, shown(music.title_of(i)).c_str(),
                    shown(music.names_of(i)).c_str());
    }
}

// Gives the text behind the event's name in a track dump. Events with fields of their own are
// spelled out, the two end marks have nothing to show, and the rest print the plain `value`.
std::string operands(const SeqEvent& event) {
    switch (event.op) {
    case SeqOp::note:
        return strprintf(" key %3u vel %3u len %u", event.key, event.velocity, event.length);
    case SeqOp::bend:
        return strprintf(" %+d", event.bend);
    case SeqOp::loop:
        // One value of the count is reserved for a loop without end; others are shown as a number,
        // such as "x3".
        return event.value == sound::kEndlessLoop ? " endless" : strprintf(" x%u", event.value);
    case SeqOp::tempo:
        return strprintf(" %u", event.tempo);
    case SeqOp::loop_end:
    case SeqOp::end:
        return "";
    default:
        return strprintf(" %u", event.value);
    }
}

/// A negative `only_track` lists every track, without its events.
void list_tracks(const sound::SeqBank& bank, std::size_t number, int only_track) {
    // at() throws for a number outside the bank. A negative number from the command line becomes a
    // huge unsigned one on the way in, and so is caught here too.
    const sound::Sequence& sequence = bank.sequences.at(number);
    std::printf("sequence %zu: volume 0x%X tempo %u\n", number, sequence.volume, sequence.tempo);
    for (int track = 0; track < std::ssize(sequence.tracks); ++track) {
        const std::uint32_t start = sequence.tracks[track];
        // A start of 0 marks an unused track slot, which survey_sequences skips as well.
        if (start == 0 || (only_track >= 0 && track != only_track)) {
            continue;
        }
        const auto events = sound::decode_seq_track(*bank.data, start);
        std::printf("track %d @0x%X: %zu events\n", track, start, events.size());
        // The track test is part of the loop condition: with `only_track` at -1 it never holds, so
        // just the summary line above is printed.
        for (std::size_t i = 0; track == only_track && i < events.size(); ++i) {
            const auto& [time, offset, event] = events[i];
            std::printf("  %7u  @%06X  %-8s%s\n", time, offset, sound::seq_op_name(event.op),
                        operands(event).c_str());
        }
    }
}

int list_sequences(Disc& disc, const Args& args) {
    const MusicData music = load_music(disc);
    if (args.empty()) {
        list_music(music);
    } else {
        // "seq 12" lists the tracks of sequence 12, and "seq 12 3" dumps the events of its track
        // 3.
        list_tracks(*music.bank, leading_int(args[0]), args.size() > 1 ? leading_int(args[1]) : -1);
    }
    return 0;
}

// Changes one field of `options` and returns false for an unknown word. Options are applied in
// order, so of "--dry" and "--reverb=4" the later one decides the reverb mode.
bool apply_option(const std::string& option, SequenceRenderOptions& options) {
    // Without a "=", find gives npos, and adding 1 wraps to 0, so `value` is the whole word. The
    // options without a value do not use it.
    const std::string value = option.substr(option.find('=') + 1);
    if (option == "--cubic") {
        options.interpolation = Interpolation::cubic;
    } else if (option == "--dry") {
        options.reverb_mode = 0;
    } else if (option.starts_with("--reverb=")) {
        options.reverb_mode = leading_int(value);
    } else if (option.starts_with("--depth=")) {
        // Base 0 lets the depth be written in decimal or in hex, so "0x4000" and "16384" are the
        // same. The cast keeps the low 16 bits, so 0x8000 becomes -32768.
        options.reverb_depth = static_cast<std::int16_t>(std::strtol(value.c_str(), nullptr, 0));
    } else if (option.starts_with("--loops=")) {
        options.loops = leading_int(value);
    } else if (option.starts_with("--rate=")) {
        options.update_rate = leading_int(value);
    } else if (option.starts_with("--trim=")) {
        options.master_volume = static_cast<float>(leading_double(value));
    } else {
        return false;
    }
    return true;
}

int render(Disc& disc, const Args& args) {
    const MusicData music = load_music(disc);
    const int number = leading_int(args[0]);
    SequenceRenderOptions options;
    // Skips the sequence and the output path. The command is registered with 2 for this reason:
    // with fewer words, both subspan and args[1] would go out of bounds.
    for (const std::string& option : std::span(args).subspan(2)) {
        if (!apply_option(option, options)) {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 1;
        }
    }
    const SequenceRender result = render_sequence(music.instruments, music.bank, number, options);
    // An empty render is taken to mean that the number names no sequence, and no file is written.
    if (result.samples.empty()) {
        std::fprintf(stderr, "no sequence %d\n", number);
        return 1;
    }
    // The samples are stereo pairs, hence the halving for the duration. The peak is set against
    // 32768: 16384 gives -6.0 dBFS. Silence is raised to 1, about -90.3 dBFS, because the
    // logarithm of 0 is not finite.
    std::printf(
        "sequence %d \"%s\": %s rendered, stopped at %s, %d voices max, peak %d (%.1f dBFS), %zu "
        "clipped\n",
        number, shown(music.title_of(number)).c_str(),
        frames_duration(result.samples.size() / 2).c_str(),
        frames_duration(result.main_frames).c_str(), result.peak_voices, result.peak,
        20 * std::log10(std::max(result.peak, 1) / 32768.0),
        static_cast<std::size_t>(result.clipped));
    for (std::size_t i = 0; i < result.loop_frames.size(); ++i) {
        std::printf("  loop end %zu at %s (frame %zu)\n", i + 1,
                    frames_duration(result.loop_frames[i]).c_str(), result.loop_frames[i]);
    }
    return save_mix(args[1], result.samples) ? 0 : 1;
}

/// Checks tracks against the instruments that they will be played on.
class Survey {
public:
    explicit Survey(const sound::InstBank& instruments) : instruments(instruments) {}

    // The current program and the loop depth start afresh for each track, while the counters add
    // up over all tracks added.
    void add_track(const std::vector<sound::SeqTrackEvent>& track) {
        ++tracks;
        events += track.size();
        // Notes that come before a program change are checked against program 0.
        std::size_t program = 0;
        int depth = 0;
        for (const auto& [time, offset, event] : track) {
            ++tally[sound::seq_op_name(event.op)];
            if (event.op == SeqOp::note) {
                add_note(event, program);
            } else if (event.op == SeqOp::loop) {
                ++depth;
            } else if (event.op == SeqOp::loop_end) {
                // The comparison sees the depth before it is lowered, so a loop end at depth 0,
                // with no loop open, counts as unbalanced.
                unbalanced += depth-- <= 0;
            } else if (event.op == SeqOp::nop) {
                // Events decoded as nop are the ones printed as undefined event bytes.
                ++undefined;
            } else if (event.op == SeqOp::program) {
                program = event.value;
                programs.insert(program);
                // Programs count from 0, so in a bank of 40 the value 40 is already out of range.
                // It stays the current program, and the notes that follow count as silent.
                bad_programs += program >= instruments.programs.size();
            }
        }
        // Loops still open at the end of the track add one in all, however many there are.
        unbalanced += depth > 0;
    }

    void print(std::size_t sequences) const {
        std::printf("%zu sequences, %zu tracks, %zu events, %zu notes\n", sequences, tracks, events,
                    notes);
        for (const auto& [name, count] : tally) {
            std::printf("  %-9s %zu\n", name.c_str(), count);
        }
        std::printf("programs used: %zu of %zu; out of range: %zu\n", programs.size(),
                    instruments.programs.size(), bad_programs);
        std::printf(
            "notes with no region for their key: %zu; max velocity %d; max bend range %d "
            "semitones\n",
            silent_notes, max_velocity, max_bend);
        std::printf("undefined event bytes: %zu; unbalanced loops: %zu\n", undefined, unbalanced);
    }

    // Only loops and program numbers decide the result. Silent notes and undefined bytes are
    // printed but do not fail the survey.
    bool passed() const { return unbalanced == 0 && bad_programs == 0; }

private:
    // A note is silent when its program is out of range or none of the program's regions plays its
    // key. Two regions playing the same key still make one sounding note.
    void add_note(const SeqEvent& note, std::size_t program) {
        ++notes;
        max_velocity = std::max<int>(max_velocity, note.velocity);
        bool sounds = false;
        if (program < instruments.programs.size()) {
            for (const std::uint8_t number : instruments.programs[program].regions) {
                const sound::InstRegion& region = instruments.regions[number];
                // The bend range is gathered from all regions of the program, whether or not they
                // play this key.
                max_bend = std::max<int>({max_bend, region.bend_down, region.bend_up});
                sounds |= region.plays(note.key);
            }
        }
        silent_notes += !sounds;
    }

    // Held by reference, so the bank must outlive the survey; in survey_sequences it belongs to
    // `music`, which is declared first.
    const sound::InstBank& instruments;
    std::size_t tracks = 0;
    std::size_t events = 0;
    std::size_t notes = 0;
    // Keyed by name, so print gives the event counts in alphabetical order.
    std::map<std::string, std::size_t> tally;
    std::set<std::size_t> programs;
    std::size_t bad_programs = 0;
    std::size_t silent_notes = 0;
    int max_velocity = 0;
    int max_bend = 0;
    std::size_t undefined = 0;
    std::size_t unbalanced = 0;
};

// Tracks are decoded and added one at a time, and the printed figures cover the whole bank. The
// exit code is 1 if passed() finds a fault.
int survey_sequences(Disc& disc, const Args&) {
    const MusicData music = load_music(disc);
    Survey survey(*music.instruments);
    for (const sound::Sequence& sequence : music.bank->sequences) {
        for (const std::uint32_t start : sequence.tracks) {
            if (start != 0) {
                survey.add_track(sound::decode_seq_track(*music.bank->data, start));
            }
        }
    }
    survey.print(music.bank->sequences.size());
    return survey.passed() ? 0 : 1;
}

const Registration kCommands({
    {"seq", "[sequence [track]]", "list the sequenced music; dump a track's events", 0,
     list_sequences, FileWords::none()},
    {"seq-wav",
     "<sequence> <out.wav> [--loops=N] [--dry] [--reverb=MODE] [--depth=EVOL] [--cubic] "
     "[--rate=HZ]",
     "render a sequenced music track through the sequencer and voice mixer", 2, render,
     FileWords::writes({1})},
    {"seq-survey", "", "decode every sequence and check it against music.ins", 0, survey_sequences,
     FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
