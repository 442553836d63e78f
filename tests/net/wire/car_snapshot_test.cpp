/*
 * Checks the byte layout of a car snapshot and that reading restores what writing stored. The
 * tests start from one sample, alter it, encode it and read it back, or damage the bytes and
 * expect a refusal. Fixed offsets tie them to the format: the fixed part takes 92 bytes, its last
 * byte holds the number of inputs, and the inputs follow.
 */
#include <gtest/gtest.h>

#include "net/wire/car_snapshot.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::net {
namespace {

CarSnapshot sample_snapshot() {
    CarSnapshot s;
    s.player = 0x81;
    s.sequence = 77;
    s.time = -4500;
    // Positions and heading are held as the bits of 32-bit floats: these three are 10, -10 and 1,
    // and the heading below is close to pi.
    s.motion.pos = {0x41200000, 0xC1200000, 0x3F800000};
    s.motion.vel = {1, 2, 3};
    s.motion.heading = 0x40490FDB;
    s.motion.axle_speed = {9, 10};
    s.motion.pitch_rate = -300;
    // Negative and extreme values in the 16-bit fields show up a lost sign or a cut range.
    s.motion.rim_speed = {1, -2, 3, -4};
    s.motion.susp = {100, 200, -300, 32767};
    s.motion.gear = 3;
    s.motion.clutch = 2;
    s.entry = {5, 3, true, false, 1, 9};
    s.laps = 2;
    s.rev_limiter = true;
    return s;
}

Bytes encode(const CarSnapshot& s) {
    Writer writer;
    write_snapshot(writer, s);
    return writer.buf;
}

// Only the first input_count inputs are compared, since slots past the count are not sent. With
// differing counts the loop may also look at slots that were never read.
void expect_same_wire_fields(const CarSnapshot& a, const CarSnapshot& b) {
    EXPECT_EQ(a.player, b.player);
    EXPECT_EQ(a.sequence, b.sequence);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.motion, b.motion);
    EXPECT_EQ(a.entry, b.entry);
    EXPECT_EQ(a.laps, b.laps);
    EXPECT_EQ(a.rev_limiter, b.rev_limiter);
    EXPECT_EQ(a.unchecked, b.unchecked);
    EXPECT_EQ(a.input_count, b.input_count);
    for (int i = 0; i < a.input_count; ++i) {
        EXPECT_EQ(a.inputs[i], b.inputs[i]) << i;
    }
}

TEST(OnlineTransport, ASnapshotWithoutInputsIs92BytesAndReadsBack) {
    const CarSnapshot s = sample_snapshot();
    const Bytes bytes = encode(s);
    ASSERT_EQ(bytes.size(), 92u);
    EXPECT_EQ(bytes[9], 0x01);   // the rev limiter
    // The bits are 5 * 16 + 3 * 4 + 1 = 0x5D; the second option, bit 1, is off.
    EXPECT_EQ(bytes[11], 0x5D);  // pedal 5, wheel 3, first option
    // Control takes the low two bits and the driver those above: 9 * 4 + 1 = 0x25.
    EXPECT_EQ(bytes[12], 0x25);  // control 1, driver 9

    Reader reader(bytes);
    CarSnapshot back;
    ASSERT_TRUE(read_snapshot(reader, back));
    expect_same_wire_fields(s, back);
}

TEST(OnlineTransport, RepeatedInputsTravelAsOneByte) {
    CarSnapshot s = sample_snapshot();
    PadInput pad;
    pad.bytes[0] = 0x15;
    pad.bytes[1] = 0x03;
    pad.bytes[2] = 5;
    pad.bytes[3] = 0xAA;  // not carried
    pad.set_channel(8, 4096);
    pad.set_channel(12, 77);
    s.inputs = {pad, pad, pad};
    s.input_count = 3;
    const Bytes bytes = encode(s);
    // A full input with the byte-12 channel: 1 + 1 + 6 + 2 bytes, then two repeats.
    ASSERT_EQ(bytes.size(), 92u + 10u + 2u);
    // The full input fills bytes 92 to 101, so the two repeats stand at 102 and 103.
    EXPECT_EQ(bytes[102], 0xFF);
    EXPECT_EQ(bytes[103], 0xFF);

    Reader reader(bytes);
    CarSnapshot back;
    ASSERT_TRUE(read_snapshot(reader, back));
    EXPECT_EQ(back.input_count, 3);
    EXPECT_EQ(back.inputs[2].bytes[2], 1);  // only the sign of the shift travels
    EXPECT_EQ(back.inputs[0].bytes[3], 0);
    EXPECT_EQ(back.inputs[0].channel(8), 4096);
    EXPECT_EQ(back.inputs[0].channel(12), 77);
    EXPECT_EQ(back.inputs[0].channel(10), 0);
}

TEST(OnlineTransport, ANegativeShiftReadsBackAsMinusOne) {
    CarSnapshot s = sample_snapshot();
    // Shifts travel as a sign only, so -3 must come back as -1 and not as a large unsigned value.
    s.inputs[0].bytes[2] = static_cast<std::uint8_t>(-3);
    s.input_count = 1;
    const Bytes bytes = encode(s);
    Reader reader(bytes);
    CarSnapshot back;
    ASSERT_TRUE(read_snapshot(reader, back));
    EXPECT_EQ(static_cast<std::int8_t>(back.inputs[0].bytes[2]), -1);
}

TEST(OnlineTransport, EveryFieldOfASnapshotComesBackAsItselfAtTheEdgesOfItsRange) {
    for (const bool unchecked : {false, true}) {
        SCOPED_TRACE(unchecked);
        CarSnapshot s = sample_snapshot();
        // The two flags are kept opposite, so mixing them up in the wire byte would fail in both
        // rounds.
        s.rev_limiter = !unchecked;
        s.unchecked = unchecked;
        s.motion.gear = kMaxWireGear;
        PadInput pad;
        pad.bytes[0] = 0x1F;  // every frame flag
        pad.bytes[1] = 0x0A;
        // Each channel a value of its own, so that none can stand in for another.
        for (const std::size_t channel : {4u, 6u, 8u, 10u, 12u}) {
            // Channel 4 gets 0x4423 and channel 12 gets 0xCC23; both bytes are non-zero, so a
            // dropped or swapped half shows.
            pad.set_channel(channel, static_cast<std::uint16_t>(0x1100 * channel + 0x23));
        }
        PadInput second = pad;
        second.bytes[0] = 0x01;
        second.set_channel(6, 0xFFFF);
        // The second input differs from the first and has to be written in full; the third repeats
        // the second, so a repeat must copy its direct predecessor and not the first input.
        s.inputs = {pad, second, second};
        s.input_count = 3;

        const Bytes bytes = encode(s);
        Reader reader(bytes);
        CarSnapshot back;
        ASSERT_TRUE(read_snapshot(reader, back));
        expect_same_wire_fields(s, back);
    }
}

TEST(OnlineTransport, FixedPointSaturatesAndRoundsAwayFromZero) {
    EXPECT_EQ(to_fixed16(40.0f, kPitchRateScale), 32767);
    EXPECT_EQ(to_fixed16(-40.0f, kPitchRateScale), -32768);
    EXPECT_EQ(to_fixed16(0.01171875f, kRimSpeedScale), 2);
    EXPECT_EQ(to_fixed16(-0.01171875f, kRimSpeedScale), -2);
    // The two ends are not alike: at scale 1, -32767 already gives -32768, while 32767 gives
    // itself.
    EXPECT_EQ(to_fixed16(-32767.0f, 1.0), -32768);
    EXPECT_EQ(to_fixed16(32767.0f, 1.0), 32767);
}

TEST(OnlineTransport, ImpossibleSnapshotsAreRefused) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // Offset 91 is the input count, at most 3, and 92 the first byte of the first input. That
    // input has none before it to repeat, and its flags fill only five bits, so 31 is the highest
    // value. The heading follows six 4-byte words that start at 13, and its top byte is 13 + 24 +
    // 3 = 40.
    const Case cases[] = {
        {"four inputs", 91, 4},
        {"a repeat first", 92, 0xFF},
        {"a first byte above 31", 92, 32},
        {"an infinite heading", 13 + 6 * 4 + 3, 0x7F},
        {"gear 8", 89, 8},
    };
    CarSnapshot s = sample_snapshot();
    s.input_count = 1;
    for (const Case& c : cases) {
        // Each case damages a fresh encoding, so one fault cannot hide behind another.
        Bytes bytes = encode(s);
        bytes[c.offset] = c.value;
        if (c.offset == 13 + 6 * 4 + 3) {
            // The byte below the top one holds the last exponent bit. Without it the heading would
            // still be a finite number.
            bytes[c.offset - 1] = 0x80;  // 0x7F800000: every exponent bit
        }
        Reader reader(bytes);
        CarSnapshot back;
        EXPECT_FALSE(read_snapshot(reader, back)) << c.what;
    }
    Bytes bytes = encode(s);
    // Cuts at each length short of the full one, so a read past the end is caught in the fixed
    // part and in the input alike.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Reader reader(ByteSpan(bytes).first(cut));
        CarSnapshot back;
        EXPECT_FALSE(read_snapshot(reader, back)) << cut;
    }
}

TEST(OnlineTransport, FlagKindsHaveTexts) {
    EXPECT_EQ(flag_text(FlagKind::jumped), "jumped along the track");
    // Values outside the known kinds, below and above, fall back to a general text.
    EXPECT_EQ(flag_text(static_cast<FlagKind>(0)), "unusual driving");
    EXPECT_EQ(flag_text(static_cast<FlagKind>(8)), "unusual driving");
}

}  // namespace
}  // namespace trov::net
