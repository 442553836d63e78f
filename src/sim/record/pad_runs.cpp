/*
 * Packs a car's pads into tagged changes and repeat counts, and unpacks them again. Encoder and
 * decoder both start from an idle PadFrame and carry the last pad forward, so a tag makes sense
 * only after the ones before it, and decoding can't start midway. Both go through kFields, which
 * settles the order of the stored bytes.
 */
#include "sim/record/pad_runs.h"

#include <cstddef>

#include "sim/record/record_bytes.h"

namespace trov::sim::exact {
namespace {

// Ties a tag bit to a field's bytes in PadFrame. They are copied as they lie in memory, so the
// record takes on the machine's byte order.
struct Field {
    std::uint8_t tag;
    std::size_t offset;
    std::size_t size;

    ByteSpan of(const PadFrame& pad) const {
        return {reinterpret_cast<const std::uint8_t*>(&pad) + offset, size};
    }

    void read(ByteReader& in, PadFrame& pad) const {
        std::memcpy(reinterpret_cast<std::uint8_t*>(&pad) + offset, in.bytes(size).data(), size);
    }
};

// Table order is storage order, with `fourth` ahead of `third`. A full frame takes 3 * 1 + 5 * 2 =
// 13 bytes.
constexpr Field kFields[] = {
    {0x01, offsetof(PadFrame, flags), 1},    {0x02, offsetof(PadFrame, source), 1},
    {0x04, offsetof(PadFrame, shift), 1},    {0x08, offsetof(PadFrame, steer), 2},
    {0x10, offsetof(PadFrame, throttle), 2}, {0x20, offsetof(PadFrame, brake), 2},
    {0x40, offsetof(PadFrame, fourth), 2},   {0x80, offsetof(PadFrame, third), 2},
};

constexpr std::uint8_t kRepeat = 0x00;
constexpr std::uint8_t kAllFields = 0xFF;

std::uint8_t changed_fields(const PadFrame& a, const PadFrame& b) {
    std::uint8_t tag = 0;
    for (const Field& field : kFields) {
        if (as_text(field.of(a)) != as_text(field.of(b))) {
            tag |= field.tag;
        }
    }
    return tag;
}

void write_fields(ByteWriter& out, const PadFrame& pad, std::uint8_t tag) {
    for (const Field& field : kFields) {
        if (tag & field.tag) {
            out.bytes(field.of(pad));
        }
    }
}

void read_fields(ByteReader& in, PadFrame& pad, std::uint8_t tag) {
    for (const Field& field : kFields) {
        if (tag & field.tag) {
            field.read(in, pad);
        }
    }
}

void write_repeats(ByteWriter& out, std::uint32_t repeats) {
    if (repeats != 0) {
        out.u8(kRepeat);
        write_varint(out, repeats);
    }
}

}  // namespace

bool same_controls(const PadFrame& a, const PadFrame& b) {
    PadFrame other = b;
    other.reserved = a.reserved;
    return a == other;
}

void write_pad(ByteWriter& out, const PadFrame& pad) {
    write_fields(out, pad, kAllFields);
}

PadFrame read_pad(ByteReader& in) {
    PadFrame pad;
    read_fields(in, pad, kAllFields);
    return pad;
}

Bytes encode_pad_runs(std::span<const PadFrame> pads, std::uint32_t frames) {
    ByteWriter out;
    // Idle frames at the start count as repeats of this one. Three of them and then a change of
    // steering alone give 0x00, the count 3, 0x08 and the two bytes of `steer`.
    PadFrame previous;
    std::uint32_t repeats = 0;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const PadFrame pad = frame < pads.size() ? pads[frame] : PadFrame{};
        if (same_controls(pad, previous)) {
            ++repeats;
            continue;
        }
        write_repeats(out, std::exchange(repeats, 0));
        // The tag must not be 0 here, since 0 marks a repeat, so kFields has to cover whatever
        // same_controls compares.
        const std::uint8_t tag = changed_fields(pad, previous);
        out.u8(tag);
        write_fields(out, pad, tag);
        previous = pad;
    }
    write_repeats(out, repeats);
    return out.take();
}

std::vector<PadRun> decode_pad_runs(ByteSpan code, std::uint32_t frames) {
    ByteReader in(code, kRecordTruncated);
    std::vector<PadRun> runs;
    PadFrame pad;
    for (std::uint32_t missing = frames; missing != 0; missing -= runs.back().frames) {
        const std::uint8_t tag = in.u8();
        read_fields(in, pad, tag);
        const std::uint32_t count = tag == kRepeat ? read_varint(in) : 1;
        // A count of 0 would make no headway, and one above `missing` would wrap the unsigned
        // subtraction in the loop header.
        if (count == 0 || count > missing) {
            throw FormatError("race record: bad frame run");
        }
        runs.push_back({pad, count});
    }
    if (!in.at_end()) {
        throw FormatError("race record: frames past the end");
    }
    return runs;
}

}  // namespace trov::sim::exact
