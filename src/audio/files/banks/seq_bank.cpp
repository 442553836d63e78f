/*
 * Decodes SEQG sequences in two stages. `SeqBank::parse` checks the sequence table and keeps a
 * copy of the file, without looking at the events; `decode_seq_track` later walks one track in
 * that copy, alternating `read_seq_number` for delays with `read_seq_event`. All readers share a
 * `position` that moves forward through `next_byte`, where the end of the data is checked.
 */
#include "audio/files/banks/seq_bank.h"

#include <algorithm>
#include <utility>

#include "audio/files/checks.h"
#include "core/bytes/byte_reader.h"

namespace trov::sound {
namespace {

constexpr std::size_t kMostEvents = 0x400000;

// The first bytes of events. From kShortLoop on, the low bits hold an operand.
enum : std::uint8_t {
    kEnd,
    kLoop,
    kLoopEnd,
    kProgram,
    kVolume,
    kPan,
    kTempo,
    kShortLoop = 0x20,
    kBend = 0x40,
    kNote = 0x80,
};

std::uint8_t next_byte(ByteSpan data, std::size_t& position) {
    require(position < data.size(), "SEQG: track runs off the end of the file");
    return data[position++];
}

SeqEvent read_control_event(std::uint8_t code, ByteSpan data, std::size_t& position) {
    switch (code) {
    case kEnd:
        return {SeqOp::end};
    case kLoop:
        return {.op = SeqOp::loop, .value = next_byte(data, position)};
    case kLoopEnd:
        return {SeqOp::loop_end};
    case kProgram:
        return {.op = SeqOp::program, .value = next_byte(data, position)};
    case kVolume:
        return {.op = SeqOp::volume, .value = next_byte(data, position)};
    case kPan:
        return {.op = SeqOp::pan, .value = next_byte(data, position)};
    case kTempo: {
        SeqEvent event{SeqOp::tempo};
        for (int i = 0; i < 3; ++i) {
            // Most significant byte first: 07 A1 20 makes 500000.
            event.tempo = event.tempo << 8 | next_byte(data, position);
        }
        return event;
    }
    default:
        // Unassigned codes, 7 to 0x1F, take no operand bytes; the code itself is kept as the
        // value.
        return {.op = SeqOp::nop, .value = code};
    }
}

// Finite loops are passed over; the time returned is that of the first endless one.
std::int64_t endless_loop_time(const std::vector<SeqTrackEvent>& events) {
    for (const auto& [time, offset, event] : events) {
        if (event.op == SeqOp::loop && event.value == kEndlessLoop) {
            return time;
        }
    }
    return -1;
}

}  // namespace

SeqBank SeqBank::parse(ByteSpan file) {
    require_header(file, "SEQG", 12, "not an SEQG bank");
    const Table records{12, read_u32(file, 8), 72};
    records.check(file, 1024, "SEQG: bad sequence count");
    SeqBank bank;
    // Track offsets count from the start of the file, so the whole file is kept and not just the
    // events.
    bank.data = std::make_shared<const Bytes>(to_bytes(file));
    for (std::size_t i = 0; i < records.count; ++i) {
        ByteReader in(records.record(file, i));
        Sequence sequence{in.u32(), in.u32()};
        for (std::uint32_t& track : sequence.tracks) {
            track = in.u32();
            // An unused track's 0 passes this check too, and has to be skipped by whoever decodes.
            require(track < file.size(), "SEQG: track offset out of range");
        }
        require(sequence.tempo != 0, "SEQG: zero tempo");
        bank.sequences.push_back(sequence);
    }
    return bank;
}

// Seven bits a byte, high bits first, with the top bit set on all but the last byte. 83 60 gives 3
// * 128 + 96 = 480, one quarter note.
std::uint32_t read_seq_number(ByteSpan data, std::size_t& position) {
    std::uint32_t number = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t byte = next_byte(data, position);
        number = number << 7 | (byte & 0x7F);
        if (byte < 0x80) {
            return number;
        }
    }
    throw FormatError("SEQG: variable-length number longer than 4 bytes");
}

// The ranges are tested from the highest code down, so each test needs only a lower bound. Braced
// initialisers run left to right, which is what reads a note's velocity before its length.
SeqEvent read_seq_event(ByteSpan data, std::size_t& position) {
    const std::uint8_t code = next_byte(data, position);
    if (code >= kNote) {
        return {.op = SeqOp::note,
                .key = static_cast<std::uint8_t>(code - kNote),
                .velocity = next_byte(data, position),
                .length = read_seq_number(data, position)};
    }
    if (code >= kBend) {
        // Six bits of the code and eight of the next byte make 0..16383, centred on 8192: 60 00 is
        // no bend.
        return {.op = SeqOp::bend,
                .bend = ((code - kBend) << 8 | next_byte(data, position)) - 8192};
    }
    if (code >= kShortLoop) {
        // The count is stored less one, so 0x20 to 0x3F mean 1 to 32 passes.
        return {.op = SeqOp::loop, .value = static_cast<std::uint8_t>(code - kShortLoop + 1)};
    }
    return read_control_event(code, data, position);
}

std::vector<SeqTrackEvent> decode_seq_track(ByteSpan data, std::uint32_t offset) {
    std::vector<SeqTrackEvent> events;
    std::size_t position = offset;
    std::uint32_t time = 0;
    do {
        time += read_seq_number(data, position);
        require(events.size() <= kMostEvents, "SEQG: track has no end");
        // The order inside the braces matters: `position` is recorded before `read_seq_event`
        // moves it, so `offset` points at the event's code, past its delay. `time` is the sum of
        // all delays so far.
        events.push_back(
            {time, static_cast<std::uint32_t>(position), read_seq_event(data, position)});
    } while (events.back().event.op != SeqOp::end);
    return events;
}

SequenceSummary summarize_sequence(const SeqBank& bank, std::size_t sequence) {
    SequenceSummary summary;
    bool first = true;
    for (const std::uint32_t offset : bank.sequences.at(sequence).tracks) {
        if (offset == 0) {
            continue;
        }
        const std::vector<SeqTrackEvent> events = decode_seq_track(*bank.data, offset);
        const auto notes = std::ranges::count_if(
            events, [](const SeqTrackEvent& e) { return e.event.op == SeqOp::note; });
        summary.notes += notes;
        summary.tracks += notes > 0;
        // The first track in use sets the length and loop start, even if it has no notes.
        if (std::exchange(first, false)) {
            summary.length = events.back().time;
            summary.loop_start = endless_loop_time(events);
        }
    }
    return summary;
}

const char* seq_op_name(SeqOp op) {
    // In the order of `SeqOp`, whose values index this list; a new operation needs its name at the
    // same place.
    constexpr const char* kNames[] = {"note",   "bend", "loop",  "loop-end", "program",
                                      "volume", "pan",  "tempo", "nop",      "end"};
    return op <= SeqOp::end ? kNames[static_cast<int>(op)] : "?";
}

}  // namespace trov::sound
