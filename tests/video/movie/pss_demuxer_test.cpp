/*
 * Feeds PssDemuxer streams put together byte by byte and checks the packets, times, offsets and
 * read sizes that result. The small builders make packs, PES packets and time stamps, the tests
 * join them into one buffer, and walk() runs the demuxer over it to the end. The expected values
 * follow from the lengths of the joined pieces, so a change to a builder can shift them.
 */
#include "video/movie/pss_demuxer.h"

#include <gtest/gtest.h>

namespace trov::video {
namespace {

void append(Bytes& to, std::initializer_list<std::uint8_t> bytes) {
    to.insert(to.end(), bytes);
}

// 14 bytes: the top bits 01 of 0x44 mark the MPEG-2 form, and the low three bits of the last byte
// say that no stuffing follows.
Bytes mpeg2_pack() {
    return {0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 1, 0x89, 0xC3, 0xF8};
}

// The MPEG-1 form is 12 bytes long and is told apart by the top bits 0010 of 0x21.
Bytes mpeg1_pack() {
    return {0, 0, 1, 0xBA, 0x21, 0, 1, 0, 1, 0x80, 0, 1};
}

/// An MPEG-2 PES packet; `header` is its header data (PTS and DTS fields).
Bytes pes(std::uint8_t stream, std::uint8_t flags, const Bytes& header, const Bytes& payload) {
    // The length field counts what follows it: three fixed bytes, the header data and the payload.
    // It has 16 bits, so header data and payload together may take at most 65532 bytes.
    const std::size_t length = 3 + header.size() + payload.size();
    Bytes packet = {0,
                    0,
                    1,
                    stream,
                    static_cast<std::uint8_t>(length >> 8),
                    static_cast<std::uint8_t>(length),
                    0x81,
                    flags,
                    static_cast<std::uint8_t>(header.size())};
    packet.insert(packet.end(), header.begin(), header.end());
    packet.insert(packet.end(), payload.begin(), payload.end());
    return packet;
}

// Splits a 33-bit time into 3, 15 and 15 bits with a marker bit after each part. With prefix 2,
// 90000 becomes 21 00 05 BF 21 in hex: 2 << 15 is 65536, 0xBF << 7 adds 24448 and the last seven
// bits add 16.
Bytes timestamp(std::uint8_t prefix, std::int64_t t) {
    return {static_cast<std::uint8_t>((prefix << 4) | (((t >> 30) & 7) << 1) | 1),
            static_cast<std::uint8_t>(t >> 22),
            static_cast<std::uint8_t>((((t >> 15) & 0x7F) << 1) | 1),
            static_cast<std::uint8_t>(t >> 7), static_cast<std::uint8_t>(((t & 0x7F) << 1) | 1)};
}

// The payloads are copies, because the data pointers in packets come from a demuxer that is gone
// once walk() returns. reads lists the size of each read in the order made.
struct Walk {
    std::vector<PssPacket> packets;
    std::vector<Bytes> payloads;
    std::uint64_t skipped = 0;
    std::vector<std::size_t> reads;
};

Walk walk(const Bytes& stream) {
    Walk result;
    PssDemuxer demuxer(
        [&](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
            result.reads.push_back(count);
            std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(offset), count, out);
        },
        stream.size());
    PssPacket packet;
    while (demuxer.next(packet)) {
        result.packets.push_back(packet);
        result.payloads.emplace_back(packet.data, packet.data + packet.size);
    }
    result.skipped = demuxer.skipped();
    return result;
}

TEST(PssDemuxer, PacksOfBothKindsGarbageAndEndCodesAreSteppedOver) {
    Bytes stream = {0x12, 0x34};
    const Bytes one = mpeg1_pack();
    stream.insert(stream.end(), one.begin(), one.end());
    // An MPEG-1 video packet with a PTS.
    const Bytes pts = timestamp(2, 90000);
    // An MPEG-1 packet has no flag bytes: the time stamp follows the length directly, and the
    // length is 5 + 3 = 8.
    Bytes video1 = {0, 0, 1, 0xE0, 0, static_cast<std::uint8_t>(pts.size() + 3)};
    video1.insert(video1.end(), pts.begin(), pts.end());
    append(video1, {7, 8, 9});
    stream.insert(stream.end(), video1.begin(), video1.end());
    // An end code in the middle must not stop the walk, since two more packets follow.
    append(stream, {0, 0, 1, 0xB9});
    const Bytes two = mpeg2_pack();
    stream.insert(stream.end(), two.begin(), two.end());
    // With both times present the PTS carries prefix 3 and the DTS prefix 1, matching the flags
    // 0xC0.
    Bytes both = timestamp(3, 9000);
    const Bytes dts = timestamp(1, 6000);
    both.insert(both.end(), dts.begin(), dts.end());
    const Bytes video2 = pes(0xE1, 0xC0, both, {1, 2});
    stream.insert(stream.end(), video2.begin(), video2.end());
    const Bytes audio = pes(0xC0, 0x00, {}, {5});
    stream.insert(stream.end(), audio.begin(), audio.end());

    const Walk result = walk(stream);
    ASSERT_EQ(result.packets.size(), 3u);
    // Only the two garbage bytes count as skipped; packs and the end code do not.
    EXPECT_EQ(result.skipped, 2u);
    EXPECT_EQ(result.packets[0].pts, 90000);
    // 2 garbage bytes and the 12 of the pack come before the packet's start code.
    EXPECT_EQ(result.packets[0].offset, 14u);
    EXPECT_EQ(result.payloads[0], (Bytes{7, 8, 9}));
    EXPECT_EQ(result.packets[1].stream_id, 0xE1);
    EXPECT_EQ(result.packets[1].pts, 9000);
    EXPECT_EQ(result.packets[1].dts, 6000);
    EXPECT_EQ(result.packets[2].stream_id, 0xC0);
    // -1 stands for a packet without a time.
    EXPECT_EQ(result.packets[2].pts, -1);
}

TEST(PssDemuxer, PrivateStreamHeadersAndShortHeaderDataAreHandled) {
    Bytes stream = mpeg2_pack();
    for (const Bytes& packet :
         {pes(0xBD, 0, {}, {0x00, 1, 2}), pes(0xBD, 0, {}, {0x03, 0, 0, 0, 42}),
          pes(0xE0, 0x80, {0x21, 0, 1, 0}, {9})}) {
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    const Walk result = walk(stream);
    // The first private packet has three bytes of payload, fewer than the four-byte header taken
    // off the second one, and is not returned.
    ASSERT_EQ(result.packets.size(), 2u);
    EXPECT_EQ(result.packets[0].substream, 3);
    EXPECT_EQ(result.payloads[0], (Bytes{42}));
    EXPECT_EQ(result.packets[1].pts, -1);  // PTS flags without room for it
}

TEST(PssDemuxer, APacketCutByTheEndIsNeverReturned) {
    Bytes stream = mpeg2_pack();
    const Bytes whole = pes(0xE0, 0, {}, {1, 2, 3});
    stream.insert(stream.end(), whole.begin(), whole.end());
    // The packet states 100 bytes of payload and would be 109 bytes long, but the stream ends
    // after 50 of them.
    Bytes cut = pes(0xE0, 0, {}, Bytes(100, 7));
    cut.resize(50);
    stream.insert(stream.end(), cut.begin(), cut.end());
    EXPECT_EQ(walk(stream).packets.size(), 1u);
}

TEST(PssDemuxer, ALargePacketIsReadInOneWindowOfItsSize) {
    Bytes stream = mpeg2_pack();
    const Bytes big = pes(0xE0, 0, {}, Bytes(65532, 1));  // the longest packet there is
    stream.insert(stream.end(), big.begin(), big.end());
    // Without this tail the packet would end with the stream, and a read of the packet's size
    // would look the same as a read of all that is left.
    stream.resize(stream.size() + 6000, 0xFF);
    const Walk result = walk(stream);
    ASSERT_EQ(result.packets.size(), 1u);
    EXPECT_EQ(result.packets[0].size, 65532u);
    EXPECT_EQ(result.reads.front(), 65536u);
    ASSERT_GE(result.reads.size(), 2u);
    // The packet starts at byte 14 and is 65541 bytes long, so it does not fit in the first 65536.
    // The second read must cover exactly the packet.
    EXPECT_EQ(result.reads[1], big.size());
    EXPECT_TRUE(PssDemuxer::probe(stream));
    // One byte further in, the data no longer starts with a pack code, and probe() does not search
    // for one.
    EXPECT_FALSE(PssDemuxer::probe(ByteSpan(stream).subspan(1)));
}

}  // namespace
}  // namespace trov::video
