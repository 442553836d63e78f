/*
 * Turns a demonstration file into a DemoReplay and hands out its controls step by step. parse runs
 * the stages in order: payload_of unwraps and checks the bytes, read_entry takes the car's
 * settings, and read_frames unpacks the pad stream. A stage that rejects its input throws
 * FormatError, which parse turns into an empty result. Afterwards inputs builds on pad_frame, and
 * that on pad_bytes, so the end of the run is handled in one lookup.
 */
#include "sim/record/demo/demo_replay.h"

#include <algorithm>

#include "core/bytes/byte_reader.h"
#include "sim/record/demo/demo_layout.h"
#include "sim/record/race_record.h"

namespace trov::race {
namespace {

using namespace demo_layout;
using sim::exact::ControlRecorder;
using sim::exact::PadFrame;
using sim::exact::RawPad;

Bytes payload_of(ByteSpan file) {
    if (file.size() < kMinFileSize) {
        throw FormatError("too small");
    }
    const std::uint32_t offset = read_u32(file, 0);
    const std::uint32_t size = read_u32(file, 4);
    if (offset < kMinPayloadOffset || !fits(file, offset, size)) {
        throw FormatError("bad envelope");
    }
    Bytes payload = to_bytes(slice(file, offset, size));
    for (std::uint8_t& byte : payload) {
        // The payload is stored with its bits inverted (0x5A stands for 0xA5), so the magic and
        // version tests have to come after this loop.
        byte = ~byte;
    }
    if (payload.size() < kMinPayloadSize || !has_magic(payload, kMagic, kMagicAt) ||
        read_u16(payload, kVersionAt) != kVersion) {
        throw FormatError("not a version-3 ZV2K replay");
    }
    return payload;
}

void read_entry(ByteSpan payload, DemoReplay& demo) {
    ByteReader in(slice(payload, kCarRecordAt));
    demo.car_record = to_bytes(in.bytes(sim::exact::kEquipmentImageSize));
    demo.condition_words = in.read<decltype(demo.condition_words)>();
    demo.kept_value = in.u32();
    demo.slot = in.u32();
    demo.driver_setting = in.u8();
    demo.spec_choice = in.u8();
    demo.wheel_steering = in.s8();
    demo.pad_byte = in.u8() != 0;
    demo.pad_flag = in.u8() != 0;
    demo.plain_pedals = demo.driver_setting == 0;
}

std::vector<RawPad> read_frames(ByteSpan payload) {
    if (read_u32(payload, kRecorderModeAt) != 0) {
        throw FormatError("recorder mode is not a single input stream");
    }
    const std::uint32_t count = read_u32(payload, kStreamAt);
    // Held in 64 bits so that rounding up to 4 cannot wrap: 0xFFFFFFFF becomes 0x100000000 and
    // fails the fits test.
    const std::uint64_t length = read_u32(payload, kStreamAt + 4);
    if (count > sim::exact::RaceRecord::kMaxFrames || length < ControlRecorder::kHeaderSize ||
        !fits(payload, kStreamAt, align_up(length, 4))) {
        throw FormatError("bad stream length");
    }
    ControlRecorder stream;
    stream.bind(kStreamAt, static_cast<std::uint32_t>(length));
    stream.rewind();
    // One frame fewer than the count: 5 gives 4. The test for 0 keeps the unsigned subtraction
    // from wrapping to 4294967295.
    std::vector<RawPad> frames(count != 0 ? count - 1 : 0);
    for (RawPad& frame : frames) {
        frame = stream.read(payload);
    }
    return frames;
}

// `lowest` is -1 for steering and 0 for the pedals, so a negative pedal channel reads as released.
float fraction(std::int16_t channel, float lowest) {
    return std::clamp(static_cast<float>(channel) / PadFrame::kFullScale, lowest, 1.0f);
}

}  // namespace

std::optional<DemoReplay> DemoReplay::parse(ByteSpan file, std::string* error) {
    try {
        const Bytes payload = payload_of(file);
        DemoReplay demo;
        demo.time_ms = read_u32(payload, kTimeAt);
        read_entry(payload, demo);
        demo.frames = read_frames(payload);
        return demo;
    } catch (const FormatError& failure) {
        if (error) {
            *error = failure.what();
        }
        return std::nullopt;
    }
}

PadFrame DemoReplay::pad_frame(std::size_t step) const {
    return sim::exact::pad_of(pad_bytes(step));
}

RawPad DemoReplay::pad_bytes(std::size_t step) const {
    return step < frames.size() ? frames[step] : RawPad{};
}

sim::ControlInputs DemoReplay::inputs(std::size_t step) const {
    const PadFrame pad = pad_frame(step);
    // Past the last frame the steering counts as buttons, whatever source an empty pad decodes to.
    // The sign of `shift` splits into two flags, so both can't be set at once.
    return {.steer = fraction(pad.steer, -1),
            .steer_kind = step < frames.size() ? pad.source : sim::kSteerButtons,
            .throttle = fraction(pad.throttle, 0),
            .brake = fraction(pad.brake, 0),
            .shift_up = pad.shift > 0,
            .shift_down = pad.shift < 0,
            .automatic = plain_pedals};
}

}  // namespace trov::race
