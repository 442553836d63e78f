/*
 * Checks a bit-packed recorder of pad frames by writing frames into a byte store and reading them
 * back. The recorder holds positions and coding state, while the bytes belong to the caller and
 * are passed in, so a test can read one stream from stores with different surroundings. A round
 * trip binds, rewinds, writes, closes, rewinds again and reads; the last frame written is not
 * among those read back. Other tests pin the exact bytes, the limits set by capacity and store,
 * and the offsets that the manager binds.
 */
#include <gmock/gmock.h>

#include <random>
#include <tuple>
#include <vector>

#include "sim/record/stream/control_manager.h"

namespace trov::sim::exact {
namespace {

using Memory = std::vector<std::uint8_t>;

// The header sits at offset 0 and `capacity` leaves out its eight bytes, so a store of 256 bytes
// takes a capacity of 248, and a capacity of 100 may fill bytes 0 to 107.
ControlRecorder fresh(std::uint32_t capacity) {
    ControlRecorder recorder;
    recorder.bind(0, capacity);
    recorder.rewind();
    return recorder;
}

TEST(ControlRecorder, WritesTheGamesBytes) {
    Memory store(12, 0xEE);
    ControlRecorder recorder = fresh(1000);
    recorder.write(store, {});
    recorder.write(store, {});
    recorder.write(store, {1});
    recorder.close(store);
    // The first word is the count of frames. None of the filler may remain, so the stream ends
    // exactly at byte 12.
    EXPECT_THAT(store, testing::ElementsAre(3, 0, 0, 0, 11, 0, 0, 0, 0x4F, 0xF0, 0x08, 0x40));
}

TEST(ControlRecorder, ReadsBackAllButTheLastFrame) {
    std::mt19937 random(5);
    std::vector<PadFrame> frames(2000);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        PadFrame& frame = frames[i] = frames[i - 1];
        // The right shift by 0 to 11 bits makes small values frequent, so that deltas of many
        // sizes come up.
        const auto value =
            static_cast<std::int16_t>(static_cast<std::int16_t>(random()) >> random() % 12);
        // Eight of the sixteen outcomes change one field; the rest repeat the previous frame,
        // which gives the coder runs as well as changes.
        switch (random() % 16) {
        case 0:
            frame.flags = static_cast<std::uint8_t>(value);
            break;
        case 1:
            frame.source = static_cast<std::uint8_t>(value);
            break;
        case 2:
            frame.shift = static_cast<std::int8_t>(value);
            break;
        case 3:
            frame.steer = value;
            break;
        case 4:
            frame.throttle = value;
            break;
        case 5:
            frame.brake = value;
            break;
        case 6:
            frame.fourth = value;
            break;
        case 7:
            frame.third = value;
            break;
        default:
            break;
        }
    }
    // The step from -32768 to 32767 is 65535, more than a signed sixteen-bit delta can hold, and
    // must still read back exactly.
    frames[10].brake = INT16_MIN;
    frames[11].brake = INT16_MAX;

    Memory store(kRunStoreSize);
    ControlRecorder recorder = fresh(kRunStoreSize - 8);
    for (const PadFrame& frame : frames) {
        recorder.write(store, raw_pad(frame));
    }
    recorder.close(store);
    recorder.rewind();
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        ASSERT_EQ(pad_of(recorder.read(store)), frames[i]) << i;
    }
    EXPECT_EQ(recorder.read(store), RawPad{});
    EXPECT_TRUE(recorder.closed);

    // The first seek counts from the start, even on a recorder that has been read to its end and
    // closed. The second counts on from there: 700 + 50 = 750.
    recorder.seek(store, 700, false);
    recorder.seek(store, 50, true);
    EXPECT_EQ(pad_of(recorder.read(store)), frames[750]);
}

TEST(ControlRecorder, ASteadyTurnCostsNothing) {
    Memory store(256);
    ControlRecorder recorder = fresh(248);
    // The 199 frames from 20 to 3980 rise by the same step, which the predictor foresees. Even one
    // bit a frame would fill 24 bytes.
    for (std::int16_t steer = 20; steer < 4000; steer += 20) {
        recorder.write(store, raw_pad({.steer = steer}));
    }
    EXPECT_LE(recorder.pos - recorder.data_start, 2u);
}

TEST(ControlRecorder, ClosesItselfBeforeItIsFull) {
    Memory store(400, 0xEE);
    ControlRecorder recorder = fresh(100);
    for (std::int16_t i = 0; i < 500; ++i) {
        // The throttle swings between 0 and 4096, so no frame extends a run and the stream
        // outgrows its 100 bytes.
        recorder.write(store, raw_pad({.throttle = static_cast<std::int16_t>(i % 2 * 4096)}));
    }
    EXPECT_TRUE(recorder.closed);
    // Nothing here calls close, so the recorder has written the header itself, and the writes that
    // follow must not move the count away from it.
    EXPECT_EQ(recorder.header_frames(store), recorder.count);
    EXPECT_THAT(std::span(store).subspan(108), testing::Each(0xEE));
}

// A stream that runs past the end of its store loses the bytes beyond it: it neither writes
// them nor reads them, whatever lies there.
TEST(ControlRecorder, KeepsWithinItsStore) {
    constexpr std::size_t kStore = 40;
    Memory memory(64, 0xEE);
    const auto store = std::span(memory).first(kStore);
    // The capacity exceeds the 40 bytes of the store, so it does not stop the writer, whose
    // position runs on past the end.
    ControlRecorder writer = fresh(1000);
    for (std::int16_t i = 0; i < 200; ++i) {
        writer.write(store, raw_pad({.throttle = static_cast<std::int16_t>(i % 2 * 4096)}));
    }
    writer.close(store);
    ASSERT_GT(writer.pos, kStore);
    EXPECT_THAT(std::span(memory).subspan(kStore), testing::Each(0xEE));

    Memory zeros(64, 0);
    std::copy_n(memory.begin(), kStore, zeros.begin());
    ControlRecorder beside_fill = fresh(1000);
    ControlRecorder beside_zeros = fresh(1000);
    // The readers share 40 bytes and differ in what follows them. Comparing the coding state too
    // catches a stray byte that has been fetched but has not yet shown in a frame.
    const auto state = [](const ControlRecorder& r) {
        return std::tuple(r.pos, r.bits, r.bit_count, r.run, r.last, r.closed);
    };
    for (int i = 0; i < 199; ++i) {
        ASSERT_EQ(beside_fill.read(store), beside_zeros.read(std::span(zeros).first(kStore))) << i;
        ASSERT_EQ(state(beside_fill), state(beside_zeros)) << i;
    }
}

TEST(ControlRecorder, SurvivesAStreamOfOnesThatEndsEarly) {
    const Memory store(64, 0xFF);
    ControlRecorder recorder = fresh(1000);
    recorder.read(store);
    EXPECT_EQ(recorder.run, 0xFFFFFFFEu);
    // With no run and no bits left, the reader must fetch from beyond the 64 bytes; it then
    // repeats the last frame.
    recorder.pos = 5000;
    recorder.run = recorder.bit_count = 0;
    recorder.last = {7};
    EXPECT_EQ(recorder.read(store), RawPad{7});
}

TEST(ControlRecorder, ClosesOnTheFrameThatReachesItsReserve) {
    constexpr std::uint32_t kReserve = 64;
    const auto frame = [](int i) {
        return raw_pad({.throttle = static_cast<std::int16_t>(i % 2 * 4096)});
    };
    Memory store(400);
    ControlRecorder probe = fresh(1000);
    for (int i = 0; i < 20; ++i) {
        probe.write(store, frame(i));
    }
    // The probe measures what 20 frames take. A capacity of that plus 64 must close on the 20th
    // write, and one byte more must leave the recorder open; the check before each write rules out
    // closing sooner.
    const std::uint32_t used = probe.pos - probe.data_start;
    for (const std::uint32_t capacity : {used + kReserve, used + kReserve + 1}) {
        ControlRecorder recorder = fresh(capacity);
        for (int i = 0; i < 20; ++i) {
            ASSERT_FALSE(recorder.closed) << i;
            recorder.write(store, frame(i));
        }
        EXPECT_EQ(recorder.closed, capacity == used + kReserve) << capacity;
    }
}

/// Frames at the coder's edges: the steering predictor's dead zone and its limit, and deltas at
/// the start of every class, at the largest that is coded as it is and just past it, either way.
std::vector<PadFrame> edge_frames() {
    std::vector<PadFrame> frames(1);
    // Each frame starts as a copy of the one before, so one field moves at a time and the others
    // keep their values.
    const auto add = [&](auto change) {
        PadFrame frame = frames.back();
        change(frame);
        frames.push_back(frame);
    };
    for (const int steer :
         {15, 15, 16, 16, -15, -15, -16, -16, 4000, 4090, 4096, -4096, -4000, 0}) {
        add([steer](PadFrame& frame) { frame.steer = static_cast<std::int16_t>(steer); });
    }
    // From 9 on, the numbers pair the end of a class with the start of the next. A start is four
    // times the one before plus two: 2, 10, 42, up to 10922. Going back to 0 gives the same delta
    // with the other sign.
    for (const int start : {1, 2, 9, 10, 41, 42, 169, 170, 681, 682, 2729, 2730, 10921, 10922}) {
        add([start](PadFrame& frame) { frame.throttle = static_cast<std::int16_t>(start); });
        add([](PadFrame& frame) { frame.throttle = 0; });
        add([start](PadFrame& frame) { frame.brake = static_cast<std::int16_t>(-start); });
        add([](PadFrame& frame) { frame.brake = 0; });
    }
    add([](PadFrame& frame) { frame.fourth = INT16_MIN; });
    add([](PadFrame& frame) { frame.fourth = INT16_MAX; });
    add([](PadFrame& frame) { frame.fourth = -10'000; });
    add([](PadFrame& frame) { frame.fourth = 32'000; });
    // 32000 + 11689 = 43689 is the largest delta coded as it is; 43690, which is 4 * 10922 + 2,
    // lies just past it.
    for (const int from : {-11'689, -11'690}) {
        add([from](PadFrame& frame) { frame.fourth = static_cast<std::int16_t>(from); });
        add([](PadFrame& frame) { frame.fourth = 32'000; });
    }
    add([](PadFrame& frame) { frame.shift = -1; });
    add([](PadFrame& frame) { frame.shift = 1; });
    return frames;
}

// The bytes are those this coder writes today (a failure prints their new digest); every frame
// reads back but the last.
TEST(ControlRecorder, CodesTheEdgesOfItsClassesAndItsPredictorAsItDid) {
    const std::vector<PadFrame> frames = edge_frames();
    Memory store(4096);
    ControlRecorder recorder = fresh(4000);
    for (const PadFrame& frame : frames) {
        recorder.write(store, raw_pad(frame));
    }
    recorder.close(store);
    // This is FNV-1a over the whole store. The unused tail counts too, so another store size
    // changes the digest even if the stream stays the same.
    std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
    for (const std::uint8_t byte : store) {
        digest = (digest ^ byte) * 0x100'0000'01B3;
    }
    EXPECT_EQ(digest, 0x2464'e901'4a14'd68au) << std::hex << digest;
    recorder.rewind();
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        ASSERT_EQ(pad_of(recorder.read(store)), frames[i]) << i;
    }
}

TEST(ControlManager, BindsEachKindAndLayout) {
    ControlManager manager;
    manager.restart();
    EXPECT_TRUE(manager.recorder.closed);
    manager.bind_pool(0);
    EXPECT_EQ(manager.recorder.capacity, 131064u);

    manager.kind = ControlManager::kPoolSameStore;
    manager.bind_store(2);
    manager.restart();
    EXPECT_EQ(manager.recorder.header, 2 * 32768u + 6912);
    // 32768 - 6912 - 8 = 25848: the capacity is what the store has left after the header's offset
    // and its eight bytes.
    EXPECT_EQ(manager.recorder.capacity, 25848u);

    manager.kind = ControlManager::kPoolFromFirst;
    manager.later = later_store(Behaviour::of(Program::vexlin1));
    manager.restart();
    // The header lies four bytes further into its store than before, so the capacity falls by
    // four, to 25844.
    EXPECT_EQ(manager.recorder.pos, 6916u + 8);
    EXPECT_EQ(manager.recorder.capacity, 25844u);
}

}  // namespace
}  // namespace trov::sim::exact
