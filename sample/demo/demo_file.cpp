/*
 * Packs a demo run into a replay file. demo_file fills a payload of generous size at fixed
 * offsets, lets write_stream append the pads as a control stream, and cuts the payload to the
 * length which that returns. Only then is the envelope written, because it holds the final length,
 * followed by the complemented payload.
 */
#include "sample/demo/demo_file.h"

#include <algorithm>

#include "sim/record/stream/control_recorder.h"

namespace trov::sample {
namespace {

using sim::exact::ControlRecorder;

// The envelope: the payload's offset and length, then the payload with every byte complemented.
constexpr std::uint32_t kPayloadAt = 64;

// The payload.
constexpr std::size_t kMagicAt = 4;
constexpr std::size_t kVersionAt = 10;
constexpr std::uint16_t kVersion = 3;
constexpr std::size_t kTimeAt = 120;
constexpr std::size_t kCarAt = 1304;
constexpr std::size_t kConditionAt = 1768;
constexpr std::size_t kSlotAt = 1804;
constexpr std::size_t kDriverSettingAt = 1808;
constexpr std::size_t kSpecChoiceAt = 1809;
constexpr std::size_t kWheelAt = 1810;
constexpr std::size_t kPadByteAt = 1811;
constexpr std::size_t kPadFlagAt = 1812;
constexpr std::size_t kRecorderModeAt = 6428;
constexpr std::size_t kStreamAt = 6432;  // the stream's header, then its bits
constexpr std::size_t kSmallestPayload = 6444;
constexpr std::uint32_t kStreamRoom = 128 * 1024;

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
std::size_t rounded_to_words(std::size_t size) {
    return (size + 3) & ~std::size_t{3};
}

void write_entry(Bytes& payload, const race::DemoReplay& replay) {
    // The copy is not bounded here: the record must fit in the 464 bytes before the condition
    // words, which in turn have room for nine words before the slot.
    std::ranges::copy(replay.car_record, payload.begin() + kCarAt);
    for (std::size_t i = 0; i < replay.condition_words.size(); ++i) {
        store_le<std::uint32_t>(payload, kConditionAt + 4 * i, replay.condition_words[i]);
    }
    store_le<std::uint32_t>(payload, kSlotAt, replay.slot);
    payload[kDriverSettingAt] = replay.driver_setting;
    payload[kSpecChoiceAt] = replay.spec_choice;
    payload[kWheelAt] = static_cast<std::uint8_t>(replay.wheel_steering);
    payload[kPadByteAt] = replay.pad_byte;
    payload[kPadFlagAt] = replay.pad_flag;
}

/// A reader gets back one frame fewer than were written, so an idle one ends the run. Gives the
/// payload's length, which keeps the stream's last, partly filled byte.
std::size_t write_stream(Bytes& payload, std::span<const sim::exact::PadFrame> pads) {
    ControlRecorder stream;
    stream.bind(kStreamAt, kStreamRoom);
    stream.rewind();
    for (const sim::exact::PadFrame& pad : pads) {
        stream.write(payload, sim::exact::raw_pad(pad));
    }
    stream.write(payload, {});
    stream.close(payload);
    const std::uint32_t length = read_u32(payload, kStreamAt + 4);
    // A stream length of 101 becomes 102, then 104, which gives 6,536 bytes. A length of 5 would
    // give 6,440, so the minimum of 6,444 applies.
    return std::max(kSmallestPayload, kStreamAt + rounded_to_words(length + 1));
}

}  // namespace

Bytes demo_file(const DemoRun& run) {
    // Holds the stream's full room from the start, since the fields and the stream are written in
    // place by offset.
    Bytes payload(kStreamAt + ControlRecorder::kHeaderSize + kStreamRoom);
    std::ranges::copy(std::string_view("ZV2K"), payload.begin() + kMagicAt);
    store_le<std::uint16_t>(payload, kVersionAt, kVersion);
    store_le<std::uint32_t>(payload, kTimeAt, run.replay.time_ms);
    write_entry(payload, run.replay);
    store_le<std::uint32_t>(payload, kRecorderModeAt, 0);
    payload.resize(write_stream(payload, run.pads));

    Bytes file(kPayloadAt);
    store_le<std::uint32_t>(file, 0, kPayloadAt);
    store_le<std::uint32_t>(file, 4, static_cast<std::uint32_t>(payload.size()));
    for (const std::uint8_t byte : payload) {
        // The cast is needed because ~ works on an int: 0x00 becomes 0xFF. The 64 envelope bytes
        // stay as they are.
        file.push_back(static_cast<std::uint8_t>(~byte));
    }
    return file;
}

}  // namespace trov::sample
