#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/bytes/bytes.h"

// Sequenced music. A track is a delay in ticks, then events that are each followed by the delay to
// the next, up to an end event. Every failure is a FormatError.

namespace trov::sound {

constexpr std::size_t kSeqTracks = 16;
constexpr int kTicksPerQuarter = 480;
/// The count of a loop that never ends.
constexpr std::uint8_t kEndlessLoop = 255;

enum class SeqOp : std::uint8_t {
    note,
    bend,
    loop,
    loop_end,
    program,
    volume,
    pan,
    tempo,
    nop,
    end
};

struct SeqEvent {
    SeqOp op = SeqOp::end;
    std::uint8_t key = 0;
    std::uint8_t velocity = 0;
    /// A loop's count, a program, volume or pan, or the byte of a nop.
    std::uint8_t value = 0;
    /// -8192..8191.
    std::int32_t bend = 0;
    /// A note's, in ticks.
    std::uint32_t length = 0;
    std::uint32_t tempo = 0;

    bool operator==(const SeqEvent&) const = default;
};

struct SeqTrackEvent {
    std::uint32_t time = 0;
    std::uint32_t offset = 0;
    SeqEvent event;
};

struct Sequence {
    std::uint32_t volume = 0;
    /// Microseconds to a quarter note.
    std::uint32_t tempo = 0;
    /// File offsets; 0 for an unused track.
    std::array<std::uint32_t, kSeqTracks> tracks{};

    /// How long that many ticks last at the starting tempo.
    double seconds(double ticks) const { return ticks * tempo / (kTicksPerQuarter * 1e6); }
};

/// A "SEQG" file.
struct SeqBank {
    /// The whole file.
    std::shared_ptr<const Bytes> data;
    std::vector<Sequence> sequences;

    static SeqBank parse(ByteSpan file);
};

struct SequenceSummary {
    /// Of the first track, in ticks.
    std::uint32_t length = 0;
    /// Where that track's endless loop starts, or -1.
    std::int64_t loop_start = -1;
    std::uint32_t notes = 0;
    /// Those that have notes.
    std::uint32_t tracks = 0;
};

/// Both move `position` past what they read.
std::uint32_t read_seq_number(ByteSpan data, std::size_t& position);
SeqEvent read_seq_event(ByteSpan data, std::size_t& position);

std::vector<SeqTrackEvent> decode_seq_track(ByteSpan data, std::uint32_t offset);
/// Throws std::out_of_range for a sequence that the bank lacks.
SequenceSummary summarize_sequence(const SeqBank& bank, std::size_t sequence);
const char* seq_op_name(SeqOp op);

}  // namespace trov::sound
