/*
 * Encodes pad frames into a bit stream and decodes them again. Writer and reader both keep the
 * last frame, replace its steering with a prediction and then code or apply only the differences,
 * so the two must predict at the same moment and in the same way. A frame that matches just
 * lengthens the current run. After `bind`, `rewind` must come before the first frame, and `close`
 * finishes a written stream with its header. Both directions share the position, the bit buffer
 * and the frame count, so a recorder needs a rewind between writing and reading.
 */
#include "sim/record/stream/control_recorder.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace trov::sim::exact {
namespace {

// One field of the pad: its bit in the stream's mask, its first byte in the raw form and how to
// read it. Halves are stored low byte first.
struct Channel {
    enum Kind { unsigned_byte, signed_byte, signed_half };

    std::uint32_t mask;
    int at;
    Kind kind;

    int get(const RawPad& pad) const {
        switch (kind) {
        case unsigned_byte:
            return pad[at];
        case signed_byte:
            return static_cast<std::int8_t>(pad[at]);
        default:
            return static_cast<std::int16_t>(pad[at] | pad[at + 1] << 8);
        }
    }

    // Only the low 8 or 16 bits are kept, so a sum that overflows wraps round. `put_delta` relies
    // on this.
    void set(RawPad& pad, int value) const {
        pad[at] = static_cast<std::uint8_t>(value);
        if (kind == signed_half) {
            pad[at + 1] = static_cast<std::uint8_t>(value >> 8);
        }
    }
};

constexpr Channel kFlags{0x100, 0, Channel::unsigned_byte};
constexpr Channel kSource{0x080, 1, Channel::unsigned_byte};
constexpr Channel kShift{0x010, 2, Channel::signed_byte};
constexpr Channel kSteer{0x002, 4, Channel::signed_half};
constexpr Channel kSpare{0x001, 6, Channel::signed_half};
constexpr Channel kThrottle{0x004, 8, Channel::signed_half};
constexpr Channel kBrake{0x008, 10, Channel::signed_half};
constexpr Channel kReverse{0x040, 12, Channel::signed_half};
constexpr Channel kHandbrake{0x020, 14, Channel::signed_half};
// The deltas of a record follow in this order, so it is part of the stream format.
constexpr Channel kChannels[] = {kFlags,    kSource, kShift,   kSteer,    kSpare,
                                 kThrottle, kBrake,  kReverse, kHandbrake};

/// The smallest magnitude of each class of delta; class c has 2c + 1 bits of remainder.
constexpr int kClassStart[] = {0, 2, 10, 42, 170, 682, 2730, 10922};
// The last class starts at 10922 and has 15 bits of remainder, so it reaches 10922 + 32767 =
// 43689.
constexpr int kLargestDelta = 43689;
constexpr int kClassBits = 3;

constexpr std::uint32_t kReservedBytes = 64;

std::uint8_t load(ControlRecorder::ConstStore store, std::uint32_t position) {
    return position < store.size() ? store[position] : 0;
}

void save(ControlRecorder::Store store, std::uint32_t position, std::uint8_t byte) {
    if (position < store.size()) {
        store[position] = byte;
    }
}

void save_word(ControlRecorder::Store store, std::uint32_t position, std::uint32_t word) {
    for (std::uint32_t i = 0; i < 4; ++i) {
        save(store, position + i, static_cast<std::uint8_t>(word >> (8 * i)));
    }
}

std::uint32_t changed_channels(const RawPad& a, const RawPad& b) {
    std::uint32_t mask = 0;
    for (const Channel& channel : kChannels) {
        if (channel.get(a) != channel.get(b)) {
            mask |= channel.mask;
        }
    }
    return mask;
}

}  // namespace

// Bytes 3, 6 and 7 stay 0. `fourth` goes to bytes 12 and 13, ahead of `third` at 14 and 15, and
// `pad_of` must mirror that.
RawPad raw_pad(const PadFrame& frame) {
    RawPad raw{};
    kFlags.set(raw, frame.flags);
    kSource.set(raw, frame.source);
    kShift.set(raw, frame.shift);
    kSteer.set(raw, frame.steer);
    kThrottle.set(raw, frame.throttle);
    kBrake.set(raw, frame.brake);
    kReverse.set(raw, frame.fourth);
    kHandbrake.set(raw, frame.third);
    return raw;
}

PadFrame pad_of(const RawPad& raw) {
    PadFrame frame;
    frame.flags = static_cast<std::uint8_t>(kFlags.get(raw));
    frame.source = static_cast<std::uint8_t>(kSource.get(raw));
    frame.shift = static_cast<std::int8_t>(kShift.get(raw));
    frame.steer = static_cast<std::int16_t>(kSteer.get(raw));
    frame.throttle = static_cast<std::int16_t>(kThrottle.get(raw));
    frame.brake = static_cast<std::int16_t>(kBrake.get(raw));
    frame.fourth = static_cast<std::int16_t>(kReverse.get(raw));
    frame.third = static_cast<std::int16_t>(kHandbrake.get(raw));
    return frame;
}

void ControlRecorder::bind(std::uint32_t header_position, std::uint32_t byte_capacity) {
    header = header_position;
    data_start = header + kHeaderSize;
    capacity = byte_capacity;
    bound = true;
}

void ControlRecorder::rewind() {
    pos = data_start;
    bits = 0;
    bit_count = 0;
    prev_steer = 0;
    last = {};
    count = 0;
    run = 0;
    written = false;
    closed = !bound;
}

void ControlRecorder::write(Store store, const RawPad& frame) {
    if (closed) {
        last = frame;
        return;
    }
    predict_steering();
    written = true;
    const std::uint32_t mask = changed_channels(frame, last);
    // The first frame is coded even when it equals the zeroed `last`, because the stream has to
    // begin with a record.
    if (count++ != 0 && mask == 0) {
        ++run;
        last = frame;
        return;
    }

    // A run's length is known only when it ends, so it is written after the deltas it belongs to.
    // It includes the frame that had those deltas.
    if (run != 0) {
        put_count(store, run);
    }
    // `put_count` has no code for 0, so the mask goes out one higher: a change of steering alone,
    // 0x002, is stored as 3.
    put_count(store, mask + 1);
    for (const Channel& channel : kChannels) {
        if (mask & channel.mask) {
            put_delta(store, channel.get(frame) - channel.get(last));
        }
    }
    // The reserve leaves room for one more record and for the counts that `close` adds.
    if (pos - data_start + kReservedBytes >= capacity) {
        close(store);
    }
    run = 1;
    last = frame;
}

void ControlRecorder::close(Store store) {
    if (!closed && written) {
        put_count(store, run);
        // A count of 1 stands for an empty mask.
        put_count(store, 1);
        save_word(store, header, count);
        save_word(store, header + 4, pos - data_start + kHeaderSize);
    }
    closed = true;
}

std::uint32_t ControlRecorder::header_frames(ConstStore store) const {
    std::uint32_t frames = 0;
    for (std::uint32_t i = 0; i < 4; ++i) {
        frames |= std::uint32_t{load(store, header + i)} << (8 * i);
    }
    return frames;
}

RawPad ControlRecorder::read(ConstStore store) {
    if (closed) {
        return last;
    }
    // A header of 0 closes the stream at the first read, so a store of zeros plays back as zero
    // frames.
    if (++count >= header_frames(store)) {
        last = {};
        closed = true;
        return last;
    }
    predict_steering();
    if (run != 0) {
        --run;
        return last;
    }
    const std::uint32_t mask = get_count(store) - 1;
    for (const Channel& channel : kChannels) {
        if (mask & channel.mask) {
            channel.set(last, channel.get(last) + get_delta(store));
        }
    }
    // The stored run includes the frame just decoded, so one fewer is left to repeat.
    run = get_count(store) - 1;
    return last;
}

void ControlRecorder::seek(ConstStore store, std::uint32_t frames, bool from_here) {
    if (!from_here) {
        rewind();
    }
    // Each frame builds on the one before, so skipping means decoding everything in between.
    for (std::uint32_t i = 0; i < frames && !closed; ++i) {
        read(store);
    }
}

void ControlRecorder::predict_steering() {
    constexpr int kDeadZone = 15;
    const int steer = kSteer.get(last);
    // Steering is expected to keep changing at the same rate: 100 and then 110 predict 120. Within
    // 15 of the centre it is expected to stay put.
    if (std::abs(steer) > kDeadZone) {
        kSteer.set(last,
                   std::clamp(2 * steer - prev_steer, -PadFrame::kFullScale, PadFrame::kFullScale));
    }
    prev_steer = steer;
}

void ControlRecorder::put_bits(Store store, std::uint32_t value, int width) {
    for (int bit = width - 1; bit >= 0; --bit) {
        bits |= ((value >> bit) & 1) << (7 - bit_count % 8);
        if (++bit_count >= 8) {
            save(store, pos++, bits);
            bits = 0;
            bit_count = 0;
        }
    }
    // The unfinished byte is stored too, so the store is up to date after each call. The next call
    // writes over it.
    save(store, pos, bits);
}

/// As many ones as the value has bits after its first, a zero, and those bits.
void ControlRecorder::put_count(Store store, std::uint32_t value) {
    // 5 has width 2 and is written as 110 and then 01. `value | 1` keeps the width at 0 for a
    // value of 0, which reads back as 1.
    const int width = std::bit_width(value | 1) - 1;
    put_bits(store, ~1u, width + 1);
    put_bits(store, value, width);
}

void ControlRecorder::put_delta(Store store, int delta) {
    // Channels wrap at 16 bits, so a step too large to code can go the other way round.
    if (std::abs(delta) > kLargestDelta) {
        // A step of 60000 becomes -5536. Both lead to the same 16 bits once the reader has added
        // them.
        delta = static_cast<std::int16_t>(delta);
    }
    const int size = std::abs(delta);
    // For -50 the level is 3, as 42 <= 50 < 170. That gives 011, a sign bit of 1 and the remainder
    // 8 in 7 bits.
    const int level =
        static_cast<int>(std::ranges::upper_bound(kClassStart, size) - kClassStart) - 1;
    put_bits(store, level, kClassBits);
    put_bits(store, delta < 0, 1);
    put_bits(store, size - kClassStart[level], 2 * level + 1);
}

std::uint32_t ControlRecorder::get_bits(ConstStore store, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        if (bit_count == 0) {
            bits = load(store, pos++);
            bit_count = 8;
        }
        value = value << 1 | bits >> 7;
        bits <<= 1;
        --bit_count;
    }
    return value;
}

std::uint32_t ControlRecorder::get_count(ConstStore store) {
    constexpr int kWidest = 31;
    int width = 0;
    // The limit keeps the shift below 32 even if the data is a long row of ones.
    while (get_bits(store, 1) != 0 && width < kWidest) {
        ++width;
    }
    return (1u << width) + get_bits(store, width);
}

int ControlRecorder::get_delta(ConstStore store) {
    const int level = static_cast<int>(get_bits(store, kClassBits));
    const bool is_negative = get_bits(store, 1) != 0;
    const int size = kClassStart[level] + static_cast<int>(get_bits(store, 2 * level + 1));
    return is_negative ? -size : size;
}

}  // namespace trov::sim::exact
