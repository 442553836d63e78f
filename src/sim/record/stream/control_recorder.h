#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "sim/program/pad_frame.h"

namespace trov::sim::exact {

/// A pad frame in the 16-byte form that the game's recordings carry.
using RawPad = std::array<std::uint8_t, 16>;

RawPad raw_pad(const PadFrame& frame);
PadFrame pad_of(const RawPad& raw);

/// One bit-packed stream of pad frames in the game's own format. It owns no memory: each call is
/// given the whole store, and bytes outside that are never written and read as 0.
///
/// A stream is a header (frame count, length in bytes) and then records of a repeat count, a mask
/// of the channels that changed, and their deltas. Steering is extrapolated, so a steady turn is
/// free.
struct ControlRecorder {
    using Store = std::span<std::uint8_t>;
    using ConstStore = std::span<const std::uint8_t>;

    static constexpr std::uint32_t kHeaderSize = 8;

    std::uint32_t data_start = 0;
    std::uint32_t pos = 0;  ///< Of the byte being filled, or of the next one to fetch.
    std::uint8_t bits = 0;
    std::uint32_t bit_count = 0;  ///< Bits filled in `bits`, or still unread there.
    std::int32_t prev_steer = 0;  ///< Of the frame before `last`.
    RawPad last{};
    bool closed = false;
    bool written = false;
    std::uint32_t count = 0;  ///< Frames written, or reads made, since the last rewind.
    std::uint32_t run = 0;
    bool bound = false;
    std::uint32_t header = 0;
    std::uint32_t capacity = 0;

    /// Gives the stream its place in the store. It does not rewind.
    void bind(std::uint32_t header_position, std::uint32_t byte_capacity);

    /// A stream without a place ends up closed.
    void rewind();

    /// Appends a frame. A stream that is nearly full closes itself.
    void write(Store store, const RawPad& frame);

    /// Ends a stream that has been written to and stores its header.
    void close(Store store);

    std::uint32_t header_frames(ConstStore store) const;

    /// The next frame. As in the game, n written frames read back as n - 1, and then zero frames.
    RawPad read(ConstStore store);

    /// Skips frames, from the start unless `from_here`.
    void seek(ConstStore store, std::uint32_t frames, bool from_here);

private:
    void predict_steering();
    void put_bits(Store store, std::uint32_t value, int width);
    void put_count(Store store, std::uint32_t value);
    void put_delta(Store store, int delta);
    std::uint32_t get_bits(ConstStore store, int width);
    std::uint32_t get_count(ConstStore store);
    int get_delta(ConstStore store);
};

}  // namespace trov::sim::exact
