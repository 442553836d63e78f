/*
 * Puts race records, and the pieces their byte form is made of, through encoding and decoding, and
 * checks both what survives and what is refused with a FormatError. Pad runs and varints are tried
 * alone first; most later tests take a record from sample_record() or marked_record(), alter it,
 * serialize it and parse it back. Refusals are provoked by damaging a byte, cutting the tail or
 * setting a value one past its limit. The helpers build a fresh record at each call, so a test may
 * change its own without touching another's.
 */
#include <gmock/gmock.h>

#include <functional>

#include "core/bytes/format_error.h"
#include "sim/course/ai_course.h"
#include "sim/race/solo/solo_recorders.h"
#include "sim/race/start/start_race.h"
#include "sim/record/pad_runs.h"
#include "sim/record/race_playback.h"
#include "sim/record/race_record.h"
#include "sim/record/record_bytes.h"

namespace trov::sim::exact {
namespace {

using testing::ElementsAre;

// The flag is set together with the steer so that even pressed(0) differs from an idle PadFrame{}.
// Going from idle to a steer other than 0 therefore changes two fields, which gives the tag 0x01 |
// 0x08 = 0x09.
PadFrame pressed(std::int16_t steer) {
    return {.flags = 1, .steer = steer};
}

/// Two cars, one of them idle throughout, with changes, an extra step and a free run's stores.
RaceRecord sample_record() {
    RaceRecord record;
    record.course_name = "crestpark";
    record.mode = Conductor::free_run;
    record.made_grid = 2;
    record.entries.resize(2);
    // The highest slot that parse accepts; TakesEachListUpToItsLimit shows 32 refused.
    record.entries[1].slot = 31;
    record.entries[1].pad_bytes = {1, 1};
    record.records.resize(1);
    record.records[0].lap_times = {61000, 60500};
    record.records[0].overflow = {{4, 9}, {7, 1}};
    auto recorders = std::make_shared<SoloRecorders>(true, false);
    // The two values lie 64 places apart, so the pool's stored form has to bring back where a
    // value stood as well as the value.
    recorders->pool[100] = 5;
    recorders->pool[100 + 64] = 6;
    record.solo_recorders = recorders;
    for (std::int16_t step = 0; step < 40; ++step) {
        // step / 8 holds each steer from 0 to 4 for eight frames, so car 0 has both changes and
        // repeats to encode. Car 1 is idle in all 40 frames.
        const PadFrame pads[] = {pressed(static_cast<std::int16_t>(step / 8)), {}};
        record.add_frame(pads);
        // The step's frame has already been added, so a change made here belongs to the next one:
        // frame 11 after step 10, frame 13 after step 12.
        if (step == 10 || step == 12) {
            record.add_change({.kind = RaceChange::Kind::drive_on, .car = 1, .a = 7});
        }
    }
    // Pushed directly because add_change would stamp it with the current frame. Frame 2 now stands
    // behind frame 13, an order that add_change does not produce.
    record.changes.push_back({.frame = 2, .kind = RaceChange::Kind::start_countdown});
    record.nested.push_back({.frame = 30, .pads = {pressed(9), {}}});
    record.final_hash = 0x0123456789ABCDEF;
    return record;
}

TEST(PadRuns, CodeRepeatsAndChangedFields) {
    const std::vector<PadFrame> frames = {
        {}, {}, {}, pressed(0x0102), pressed(0x0102), pressed(0x0102)};
    // Encoding starts from an idle pad, so the first three frames are a repeat: 0x00, then the
    // count 3. The fourth frame changes flags and steer: tag 0x09, flags 0x01, steer 0x0102 with
    // its low byte first. The last two repeat it: 0x00, 0x02. A changed frame stands for itself
    // alone, so 3 + 1 + 2 makes the 6 frames.
    EXPECT_THAT(encode_pad_runs(frames, 6),
                ElementsAre(0x00, 0x03, 0x09, 0x01, 0x02, 0x01, 0x00, 0x02));
    // An idle car costs a repeat, and frames past the end of its pads are idle.
    EXPECT_THAT(encode_pad_runs({}, 300), ElementsAre(0x00, 0xAC, 0x02));
    EXPECT_TRUE(encode_pad_runs({}, 0).empty());

    PadFrame odd = pressed(5);
    // The reserved byte is not a stored channel, so a frame that differs in nothing else counts as
    // a repeat: the code ends in 0x00, 0x01 and the 7 is lost.
    odd.reserved = 7;
    const std::vector<PadFrame> same = {pressed(5), odd};
    EXPECT_THAT(encode_pad_runs(same, 2), ElementsAre(0x09, 0x01, 0x05, 0x00, 0x00, 0x01));
}

/// The frames of a stream of runs, one after another.
std::vector<PadFrame> expanded(const std::vector<PadRun>& runs) {
    std::vector<PadFrame> frames;
    for (const PadRun& run : runs) {
        frames.insert(frames.end(), run.frames, run.pad);
    }
    return frames;
}

// Every channel that a record stores comes back as it was driven, each alone and all at once,
// and each under its own tag: the hand brake is never the fourth channel, which selects reverse.
TEST(PadRuns, EveryChannelComesBackAsItWasDriven) {
    const struct {
        const char* name;
        PadFrame pad;
        std::uint8_t tag;
    } cases[] = {
        {"flags", {.flags = 0x1F}, 0x01},       {"source", {.source = 4}, 0x02},
        {"shift", {.shift = -1}, 0x04},         {"steer", {.steer = -2047}, 0x08},
        {"throttle", {.throttle = 4096}, 0x10}, {"brake", {.brake = 1234}, 0x20},
        {"fourth", {.fourth = 4095}, 0x40},     {"third", {.third = 3001}, 0x80},
    };
    std::vector<PadFrame> frames = {{}};
    PadFrame all;
    for (const auto& c : cases) {
        // The leading idle frame encodes as 0x00, 0x01, which puts the tag of the changed frame at
        // code[2]. The trailing idle frame makes the same channel change back to 0, so a return to
        // rest is covered too.
        const std::vector<PadFrame> alone = {{}, c.pad, c.pad, {}};
        const Bytes code = encode_pad_runs(alone, 4);
        ASSERT_GE(code.size(), 4u) << c.name;
        EXPECT_EQ(code[2], c.tag) << c.name;
        EXPECT_EQ(expanded(decode_pad_runs(code, 4)), alone) << c.name;
        frames.push_back(c.pad);
        // Each case sets one channel and leaves the others 0, so OR gathers the values without
        // mixing them. The casts are needed because | works in int and braces refuse to narrow it.
        all = {.flags = static_cast<std::uint8_t>(all.flags | c.pad.flags),
               .source = static_cast<std::uint8_t>(all.source | c.pad.source),
               .shift = static_cast<std::int8_t>(all.shift | c.pad.shift),
               .steer = static_cast<std::int16_t>(all.steer | c.pad.steer),
               .throttle = static_cast<std::int16_t>(all.throttle | c.pad.throttle),
               .brake = static_cast<std::int16_t>(all.brake | c.pad.brake),
               .fourth = static_cast<std::int16_t>(all.fourth | c.pad.fourth),
               .third = static_cast<std::int16_t>(all.third | c.pad.third)};
    }
    frames.push_back(all);
    // Neighbouring cases change two channels at once: from flags to source, one returns to 0 while
    // the other is set. The last frame then restores the other seven together.
    const auto count = static_cast<std::uint32_t>(frames.size());
    EXPECT_EQ(expanded(decode_pad_runs(encode_pad_runs(frames, count), count)), frames);
}

TEST(PadRuns, RefuseCodesOfTheWrongLength) {
    // The code is a repeat of three idle frames and fits a length of 3 exactly. With 2 the run
    // overshoots, with 4 the code ends a frame short, and with 0 bytes are left although no frame
    // is wanted.
    const Bytes code = {0x00, 0x03};
    EXPECT_EQ(decode_pad_runs(code, 3).size(), 1u);
    for (const std::uint32_t frames : {2u, 4u, 0u}) {
        EXPECT_THROW(decode_pad_runs(code, frames), FormatError) << frames;
    }
    // A run must cover at least one frame; a count of 0 is refused, not skipped.
    const Bytes empty_run = {0x00, 0x00};
    EXPECT_THROW(decode_pad_runs(empty_run, 1), FormatError);
}

TEST(RecordBytes, NumbersTakeAByteForEachSevenBits) {
    const struct {
        std::uint32_t value;
        std::size_t size;
    } cases[] = {{0, 1},     {127, 1},        {128, 2},        {129, 2},       {16383, 2},
                 {16384, 3}, {0x0FFFFFFF, 4}, {0x10000000, 5}, {0xFFFFFFFF, 5}};
    // The sizes sit on both sides of each step: 127 fits seven bits and takes one byte, 128 needs
    // an eighth bit and takes two. at_end() shows that the reader consumes exactly what the writer
    // made.
    for (const auto& c : cases) {
        ByteWriter out;
        write_varint(out, c.value);
        const Bytes bytes = out.take();
        EXPECT_EQ(bytes.size(), c.size) << c.value;
        ByteReader in(bytes, kRecordTruncated);
        EXPECT_EQ(read_varint(in), c.value);
        EXPECT_TRUE(in.at_end()) << c.value;
    }
    // Five bytes hold every number; one that goes on into a sixth is damaged.
    const Bytes six = {0x80, 0x80, 0x80, 0x80, 0x80, 0x00};
    ByteReader in(six, kRecordTruncated);
    EXPECT_THROW(read_varint(in), FormatError);
}

TEST(RaceRecord, SurvivesItsByteForm) {
    const RaceRecord record = sample_record();
    const Bytes bytes = record.serialize();
    EXPECT_EQ(bytes[4], 8);  // A made grid of 2 needs the newest version.

    const RaceRecord back = RaceRecord::parse(bytes);
    // Equal bytes alone would not reveal a field that serialize leaves out both times, so the
    // fields are compared as well.
    EXPECT_EQ(back.serialize(), bytes);
    EXPECT_EQ(back.frames, 40u);
    EXPECT_EQ(back.shadow_index, -1);
    EXPECT_TRUE(back.pads[1].empty());
    // Frame 40 is one past the last, and cars -1 and 2 do not exist. pad() has to answer for them
    // too, and alike on both sides.
    for (std::uint32_t frame = 0; frame < 41; ++frame) {
        for (const int car : {-1, 0, 1, 2}) {
            ASSERT_EQ(back.pad(car, frame), record.pad(car, frame)) << car << " " << frame;
        }
    }
    ASSERT_EQ(back.changes.size(), 3u);
    EXPECT_EQ(back.changes[1].frame, 13u);
    EXPECT_EQ(back.changes[2].frame, 13u);  // Added out of order, so it keeps the last frame.
    EXPECT_EQ(back.nested, record.nested);
    EXPECT_EQ(back.entries[1].pad_bytes, record.entries[1].pad_bytes);
    EXPECT_EQ(back.records[0].lap_times, record.records[0].lap_times);
    EXPECT_EQ(back.records[0].overflow, record.records[0].overflow);
    EXPECT_EQ(back.records[0].best_lap_time, kNoTime);
    ASSERT_TRUE(back.solo_recorders);
    EXPECT_EQ(back.solo_recorders->pool, record.solo_recorders->pool);
    EXPECT_EQ(back.final_hash, record.final_hash);

    // The version written depends on what the record holds: with a made grid of 1 the same record
    // goes out as version 7.
    RaceRecord older = record;
    older.made_grid = 1;
    EXPECT_EQ(older.serialize()[4], 7);
}

TEST(RaceRecord, KeepsEveryRaceMode) {
    RaceRecord record = sample_record();
    for (const Conductor mode : {Conductor::free_run, Conductor::licence_pace_car}) {
        record.mode = mode;
        EXPECT_EQ(RaceRecord::parse(record.serialize()).mode, mode);
    }
}

// A record made before the game's recording was kept gives it from the player's pads: one frame
// of the recording for each of the record's.
TEST(RaceRecord, GivesTheRunRecordingOfItsPlayersPads) {
    RaceRecord record = sample_record();
    const Bytes recording = run_recording_of(record);
    ASSERT_GE(recording.size(), 4u);
    EXPECT_EQ(read_u32(recording, 0), record.frames);
    // A recording that the record already holds is returned as it is, whatever its pads would
    // give.
    record.run_recording = {1, 2, 3};
    EXPECT_EQ(run_recording_of(record), record.run_recording);
}

// A record's lists are held to the most that a race makes; one more is damage.
TEST(RaceRecord, TakesEachListUpToItsLimit) {
    // Only a FormatError counts as a refusal. Any other exception escapes and fails the test.
    const auto parses = [](const RaceRecord& record) {
        try {
            RaceRecord::parse(record.serialize());
            return true;
        } catch (const FormatError&) {
            return false;
        }
    };
    for (const bool over : {false, true}) {
        RaceRecord records = sample_record();
        records.records.resize(over ? 9 : 8);
        EXPECT_EQ(parses(records), !over);

        RaceRecord steps = sample_record();
        steps.nested[0].pads.resize(over ? 9 : 8);
        EXPECT_EQ(parses(steps), !over);

        RaceRecord points = sample_record();
        // The limit of 64 applies to a single list, and an empty list beside a full one is
        // accepted.
        points.spark_points = {{}, std::vector<SparkPoint>(over ? 65 : 64)};
        EXPECT_EQ(parses(points), !over);

        RaceRecord slots = sample_record();
        slots.entries[1].slot = over ? 32 : 31;
        EXPECT_EQ(parses(slots), !over);
    }
}

TEST(RaceRecord, KeepsOnlyThePadsOfItsOwnCars) {
    RaceRecord record;
    record.entries.resize(2);
    // Three pads are given for two entries. The third is dropped, and asking for car 2 afterwards
    // yields an idle pad.
    const PadFrame pads[] = {pressed(1), pressed(2), pressed(3)};
    record.add_frame(pads);
    ASSERT_EQ(record.pads.size(), 2u);
    EXPECT_EQ(record.pad(1, 0), pressed(2));
    EXPECT_EQ(record.pad(2, 0), PadFrame{});
}

/// A record of one car with words easy to find in its bytes, and one entry's records.
RaceRecord marked_record() {
    RaceRecord record;
    record.course_name = "crestpark";
    record.made_grid = kOlderMadeGrid;
    record.slot_variant = 0xA1B2C3D4;
    record.entries.resize(1);
    record.entries[0].entry_word = 0xE17A0001;
    record.records.resize(1);
    record.records[0].top_speed = 0xCAFEF00D;
    record.final_hash = 0x0123456789ABCDEF;
    return record;
}

std::size_t after_word(const Bytes& bytes, std::uint32_t word) {
    // Tries every byte offset, since fields of varying length come before the words and leave them
    // unaligned. The first match wins, so the word must not occur earlier by chance.
    for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
        if (read_u32(bytes, at) == word) {
            return at + 4;
        }
    }
    ADD_FAILURE() << std::hex << word << " is not in the record";
    return bytes.size();
}

// Bytes behind the cut move down by `count`, so any offset worked out beforehand is stale
// afterwards. That is why marked_record_bytes() finds its place anew for each cut.
void cut(Bytes& bytes, std::size_t at, std::size_t count) {
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
}

/// The marked record as `version` wrote it: each version has the fields of the one before it and
/// some more, and a record that needs neither a made grid of the newest kind, a snapshot nor a
/// free run's stores differs in nothing else.
Bytes marked_record_bytes(std::uint32_t version) {
    Bytes bytes = marked_record().serialize();
    // From the end: the final hash, the made grid, the spark points' count, then the solo block's
    // four bytes of no stores, no shadow, a ghost and no recording.
    const auto from_end = [&](std::size_t back) { return bytes.size() - back; };
    // The hash takes the last 8 bytes, so the made grid is the ninth from the end. Once it is gone
    // the spark count slides into that place, which is why the next cut also uses 9. The tail cuts
    // must keep this order, newest field first.
    if (version < kRecordWithMadeGrid) {
        cut(bytes, from_end(9), 1);
    }
    if (version < kRecordWithSparks) {
        cut(bytes, from_end(9), 1);
    }
    // With the two bytes above gone, the solo block ends right before the hash. Offsets 11 to 9
    // are its last three bytes; its first then becomes the ninth from the end and goes with the
    // laps cut below.
    if (version < kRecordWithStores) {
        cut(bytes, from_end(11), 3);
    }
    if (version < kRecordWithLaps) {
        cut(bytes, from_end(9), 1);
    }
    if (version < kRecordWithOverrides) {
        cut(bytes, after_word(bytes, 0xE17A0001), 1);
    }
    if (version < kRecordWithLaps) {
        // after_word() points past the word, so stepping back 4 removes the slot variant itself.
        // The other cuts that use it keep the marker and remove the byte behind it.
        cut(bytes, after_word(bytes, 0xA1B2C3D4) - 4, 4);
        cut(bytes, after_word(bytes, 0xCAFEF00D), 1);
    }
    // serialize() stamped the version it chose itself, so the one asked for is written over it.
    store_le<std::uint32_t>(bytes, 4, version);
    return bytes;
}

TEST(RaceRecord, ReadsEveryOlderVersion) {
    for (std::uint32_t version = kRecordFirst; version <= kRecordWithMadeGrid; ++version) {
        SCOPED_TRACE(version);
        const RaceRecord record = RaceRecord::parse(marked_record_bytes(version));
        EXPECT_EQ(record.course_name, "crestpark");
        ASSERT_EQ(record.entries.size(), 1u);
        EXPECT_EQ(record.entries[0].entry_word, 0xE17A0001);
        ASSERT_EQ(record.records.size(), 1u);
        EXPECT_EQ(record.records[0].top_speed, 0xCAFEF00D);
        // Fields that a version lacks come back as defaults: 0 for the slot variant, and
        // kCourseGrid, not kOlderMadeGrid, for the made grid. The hash is read last, so a
        // misplaced cut would show there.
        EXPECT_EQ(record.slot_variant, version >= kRecordWithLaps ? 0xA1B2C3D4 : 0);
        EXPECT_EQ(record.made_grid, version >= kRecordWithMadeGrid ? kOlderMadeGrid : kCourseGrid);
        EXPECT_EQ(record.final_hash, 0x0123456789ABCDEFu);
    }
}

TEST(RaceRecord, RefusesEveryCutAndAnyExtraByte) {
    const Bytes bytes = sample_record().serialize();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        ASSERT_THROW(RaceRecord::parse(ByteSpan(bytes).first(size)), FormatError) << size;
    }
    Bytes longer = bytes;
    longer.push_back(0);
    try {
        RaceRecord::parse(longer);
        FAIL();
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "race record: bytes past the end");
    }
}

TEST(RaceRecord, RefusesASnapshotThatPointsOutsideItsTables) {
    RaceRecord record = sample_record();
    // Works on a copy that the record then shares, so the later writes through `recorders` reach
    // the record without assigning it again.
    auto recorders = std::make_shared<SoloRecorders>(*record.solo_recorders);
    recorders->snapshots[SoloRecorders::kBest].car.p.tire_index[3] = kTireRecords;
    record.solo_recorders = recorders;
    EXPECT_THROW(RaceRecord::parse(record.serialize()), FormatError);

    // Puts the tyre index back in range first, so that the gear is the one thing left to refuse.
    recorders->snapshots[SoloRecorders::kBest].car.p.tire_index[3] = kTireRecords - 1;
    recorders->snapshots[SoloRecorders::kLap].car.gear = kMaxGears + 1;
    EXPECT_THROW(RaceRecord::parse(record.serialize()), FormatError);
}

// Each index a snapshot holds, at the last value that points inside its table and the first that
// does not, either way.
TEST(RaceRecord, TakesASnapshotUpToTheEndOfEachTableAndNoFurther) {
    using Change = std::function<void(Snapshot&, int)>;
    struct Case {
        const char* what;
        // `last` must parse and `beyond` must not. They are not always upper ends: the steering
        // point count is tried at 0 and -1, and a wall of -1 is accepted while -2 is not. Gear
        // numbers may equal kMaxGears, whereas the table indices stop one short of their size.
        int last, beyond;
        Change change;
    };
    const Case cases[] = {
        {"tyre index", kTireRecords - 1, kTireRecords,
         [](Snapshot& s, int v) { s.car.p.tire_index[1] = static_cast<std::uint8_t>(v); }},
        {"gears", kMaxGears, kMaxGears + 1,
         [](Snapshot& s, int v) { s.car.p.d.gears = static_cast<decltype(s.car.p.d.gears)>(v); }},
        {"driven axle", kAxles - 1, kAxles,
         [](Snapshot& s, int v) {
             s.car.p.d.driven_axle = static_cast<decltype(s.car.p.d.driven_axle)>(v);
         }},
        {"gear", kMaxGears, kMaxGears + 1,
         [](Snapshot& s, int v) { s.car.gear = static_cast<decltype(s.car.gear)>(v); }},
        {"line", AiCourse::kLineCount - 1, AiCourse::kLineCount,
         [](Snapshot& s, int v) { s.car.ai.line = static_cast<decltype(s.car.ai.line)>(v); }},
        {"surface", kSurfaceClasses - 1, kSurfaceClasses,
         [](Snapshot& s, int v) {
             s.car.w[2].surface = static_cast<decltype(s.car.w[2].surface)>(v);
         }},
        {"steering points", 0, -1, [](Snapshot& s, int v) { s.car.p.steer_a.n = v; }},
        {"wall", -1, -2,
         [](Snapshot& s, int v) {
             s.has_body = 1;
             s.body[3].hold.wall = v;
         }},
        {"body", collide::exact::kMaxBodies - 1, collide::exact::kMaxBodies,
         [](Snapshot& s, int v) {
             s.has_body = 1;
             s.body[3].hold.contact_body = v;
         }},
        {"edge", collide::exact::kCorners - 1, collide::exact::kCorners,
         [](Snapshot& s, int v) {
             s.has_body = 1;
             s.body[3].hold.contact_edge = v;
         }},
    };
    for (const Case& c : cases) {
        for (const bool inside : {true, false}) {
            RaceRecord record = sample_record();
            auto recorders = std::make_shared<SoloRecorders>(*record.solo_recorders);
            c.change(recorders->snapshots[SoloRecorders::kBest], inside ? c.last : c.beyond);
            record.solo_recorders = recorders;
            // Serialized outside the expectations, so writing an index out of range has to succeed
            // and the refusal has to come from parse.
            const Bytes bytes = record.serialize();
            if (inside) {
                EXPECT_NO_THROW(RaceRecord::parse(bytes)) << c.what;
            } else {
                EXPECT_THROW(RaceRecord::parse(bytes), FormatError) << c.what;
            }
        }
    }
}

TEST(RaceRecord, HoldsAFieldOfUpTo32Cars) {
    RaceRecord record = sample_record();
    record.entries.resize(kMaxCars);
    EXPECT_EQ(RaceRecord::parse(record.serialize()).entries.size(), std::size_t{kMaxCars});
    record.entries.resize(kMaxCars + 1);
    EXPECT_THROW(RaceRecord::parse(record.serialize()), FormatError);
}

TEST(RaceRecord, NamesWhatIsWrong) {
    const Bytes good = sample_record().serialize();
    // Takes the bytes by value and returns "parsed" when nothing is thrown, so a missing refusal
    // shows up as a wrong text.
    const auto message = [](Bytes bytes) {
        try {
            RaceRecord::parse(bytes);
        } catch (const FormatError& error) {
            return std::string(error.what());
        }
        return std::string("parsed");
    };
    Bytes bad = good;
    bad[0] = 'Y';
    EXPECT_EQ(message(bad), "not a race record");
    bad = good;
    // One more than version 8, the newest that these tests see written.
    bad[4] = 9;
    EXPECT_EQ(message(bad), "race record version 9 is not supported");
    bad = good;
    // The behaviour occupies bytes 24 and 25, and a bad value in either one gives the same
    // message.
    bad[24] = 8;
    EXPECT_EQ(message(bad), "race record: unknown behaviour");
    bad = good;
    bad[25] = 59;
    EXPECT_EQ(message(bad), "race record: unknown behaviour");
}

}  // namespace
}  // namespace trov::sim::exact
