/*
 * Checks the replay file, the recorder that fills a replay and the player that reads it back.
 * Inputs are stored as whole numbers, so all three must agree on the quantized values, and
 * comparisons go through quantize and not to the raw inputs. The recorder's set calls change the
 * tick last recorded, so record comes first in each tick. Damaged files are made by changing the
 * bytes of a good one.
 */
#include <gtest/gtest.h>

#include "race/replay/replay.h"
#include "race/replay/replay_player.h"
#include "race/replay/replay_recorder.h"
#include "sim/record/race_record.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/format_error_of.h"

namespace trov::race {
namespace {

using test::format_error_of;

// Parsing refuses a replay without a race record, so even these small replays carry one.
std::shared_ptr<const sim::exact::RaceRecord> a_record() {
    auto record = std::make_shared<sim::exact::RaceRecord>();
    record->course_name = "crestpark";
    record->entries.resize(1);
    return record;
}

sim::ControlInputs inputs(float steer, float throttle, bool automatic = true) {
    return {.steer = steer,
            .steer_kind = sim::kSteerStick,
            .throttle = throttle,
            .automatic = automatic};
}

Replay two_player_replay() {
    // The round trip relies on the uneven values here: two reverse flags and one second input for
    // three ticks, a steer of 1.5, and a colour for slot 9 with just three opponents.
    Replay replay{.course = "crestpark",
                  .car = "zv_a",
                  .paint = 3,
                  .event = "ev1",
                  .opponents = {"A", "B", "C"},
                  .opponent_paints = {1, -1, 5}};
    replay.inputs = {inputs(0.25f, 1), inputs(-1, 0.5f), inputs(1.5f, 0)};
    replay.driver_kinds = {0, 5, 8};
    replay.reverse = {0, 1};
    replay.second_car = "zv_b";
    replay.second_inputs = {inputs(0.5f, 1)};
    replay.battle = ReplayBattle{.laps = 3,
                                 .boost = 1,
                                 .handicap = -15,
                                 .tire_damage = true,
                                 .model = "m",
                                 .wheel = "w",
                                 .paint = 2};
    replay.setup_flag = true;
    replay.colors = {{.slot = 9, .car = "zv_x", .rgb = 0x123456, .paint_index = 7}};
    replay.record = a_record();
    return replay;
}

TEST(ReplayFile, RoundTripsWithTicksAtFilePrecision) {
    const Replay original = two_player_replay();
    const Replay back = Replay::parse(original.serialize());
    EXPECT_EQ(back.course, "crestpark");
    EXPECT_EQ(back.opponents, original.opponents);
    EXPECT_EQ(back.opponent_paints, original.opponent_paints) << "slot 9 names no opponent";
    EXPECT_EQ(back.colors, original.colors);
    EXPECT_EQ(back.battle, original.battle);
    EXPECT_EQ(back.setup_flag, true);
    ASSERT_EQ(back.inputs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.inputs[i], quantize(original.inputs[i])) << i;
    }
    EXPECT_EQ(back.inputs[2].steer, 1.0f) << "1.5 is stored as 32767";
    EXPECT_EQ(back.driver_kinds, (std::vector<std::uint8_t>{0, 5, 8}));
    // The missing third flag is filled with 0, so the list is as long as the inputs.
    EXPECT_EQ(back.reverse, (std::vector<std::uint8_t>{0, 1, 0}));
    ASSERT_EQ(back.second_inputs.size(), 3u) << "padded to the player's length";
    EXPECT_EQ(back.second_inputs[2].throttle, 0);
    EXPECT_TRUE(back.second_inputs[2].automatic);
    EXPECT_EQ(back.record->course_name, "crestpark");

    // Quantizing twice must change nothing, or a replay that is loaded and saved again would
    // drift. NaN has to become a number on the way, since NaN never equals itself.
    for (const float x : {0.1f, -0.7f, 0.333f, 0.5f, std::nanf("")}) {
        const sim::ControlInputs once = quantize(inputs(x, x));
        EXPECT_EQ(quantize(once), once);
    }
    // Throttle uses the whole unsigned 16-bit range: 0.5 * 65535 = 32767.5 goes up to 32768. Steer
    // is signed and ends at 32767.
    EXPECT_EQ(quantize(inputs(-1, 0.5f)).throttle, 32768.0f / 65535);
    EXPECT_EQ(quantize(inputs(std::nanf(""), 0)).steer, 0);
}

/// The bytes of `replay` with the version word replaced.
Bytes with_version(const Replay& replay, std::uint32_t version) {
    Bytes bytes = replay.serialize();
    store_le<std::uint32_t>(bytes, 8, version);
    return bytes;
}

TEST(ReplayFile, DamagedFilesGiveTheirTexts) {
    const Replay good = two_player_replay();
    const Bytes bytes = good.serialize();
    const auto error_of = [](const Bytes& file) {
        return format_error_of([&] { Replay::parse(file); });
    };
    // The type of the value sets how many bytes are overwritten: the doubles below replace eight,
    // the unsigned number four.
    const auto patched = [&](std::size_t at, auto value) {
        Bytes copy = bytes;
        store_le<decltype(value)>(copy, at, value);
        return copy;
    };
    // The expected text comes from the exception itself, so a change of its wording does not break
    // these checks.
    const std::string too_old = ReplayTooOld().what();
    EXPECT_EQ(error_of(to_bytes("TROVRPL")), "not a Trovale replay");
    // Versions 15 and 0 are unknown, while 11 is known but too old to play. Version 12 is still
    // read further down.
    EXPECT_EQ(error_of(with_version(good, 15)), "unsupported replay version 15");
    EXPECT_EQ(error_of(with_version(good, 0)), "unsupported replay version 0");
    EXPECT_EQ(error_of(with_version(good, 11)), too_old);
    EXPECT_EQ(error_of(Replay{}.serialize()), too_old) << "no race record";
    EXPECT_EQ(error_of(patched(16, 1.0)), "bad replay tick rate");
    EXPECT_EQ(error_of(patched(16, 10000.0)), "bad replay tick rate");
    // The word at 12 becomes 16777215, far more than the remaining bytes can supply, so parsing
    // has to notice the end and not read past it.
    EXPECT_EQ(error_of(patched(12, 0xFFFFFFu)), "replay truncated");
    EXPECT_EQ(error_of(Bytes(bytes.begin(), bytes.end() - 1)), "replay truncated");

    // Older versions lack the paints and the colours.
    Replay plain = good;
    plain.opponent_paints.clear();
    plain.colors.clear();
    const Bytes newest = plain.serialize();
    // Drop the two empty counts (paints, colours) that follow the battle record.
    const std::size_t record_at = newest.size() - 6 * 8 - plain.record->serialize().size() - 4;
    // Behind the two counts lie four bytes, the record and 48 bytes more, so record_at is the
    // first byte after the counts. An empty count takes one byte, hence the 2.
    Bytes older(newest.begin(), newest.begin() + record_at - 2);
    older.insert(older.end(), newest.begin() + record_at, newest.end());
    // The version tells the parser not to look for the two counts. Under the newest number it
    // would take the bytes that follow for them.
    store_le<std::uint32_t>(older, 8, 12);
    const Replay twelve = Replay::parse(older);
    EXPECT_TRUE(twelve.opponent_paints.empty());
    EXPECT_EQ(twelve.inputs.size(), 3u);

    Bytes trailing = bytes;
    trailing.push_back(7);
    EXPECT_EQ(Replay::parse(trailing).inputs.size(), 3u) << "trailing bytes are ignored";
}

TEST(ReplayFile, OverFullReplaysAreCut) {
    Replay full = two_player_replay();
    full.opponents.assign(70, "x");
    full.colors.assign(70, {.slot = 1});
    // The title is cut at 65535, the largest 16-bit number. A length of 70000 squeezed into 16
    // bits would wrap round to 4464.
    full.title = std::string(70000, 't');
    const Replay back = Replay::parse(full.serialize());
    EXPECT_EQ(back.opponents.size(), 64u);
    EXPECT_EQ(back.colors.size(), 66u);
    EXPECT_EQ(back.title.size(), 65535u);
    EXPECT_STREQ(replay_kind_name(ReplayKind::license), "License");
    EXPECT_STREQ(replay_kind_name(static_cast<ReplayKind>(0)), "-");
}

// The frame makes room before its ticks, so that a tick's recording never allocates, for both
// players and over a race longer than any one step of room.
TEST(ReplayRecorder, ATickRecordsIntoRoomItsFrameMade) {
    ReplayRecorder recorder;
    recorder.begin("c", "car", true, 2, {}, 60, "", {"A"});
    constexpr int kTicksAFrame = 2;
    std::size_t allocations = 0;
    // Twenty minutes at 60 ticks a second are 72000 ticks, in 36000 frames of two.
    for (int frame = 0; frame < 20 * 60 * 60 / kTicksAFrame; ++frame) {
        // Room is made before the counter is read, so what this call allocates stays out of the
        // sum.
        recorder.make_room(kTicksAFrame);
        const std::size_t before = trov::test::allocation_count();
        for (int tick = 0; tick < kTicksAFrame; ++tick) {
            // The order matters: record adds the tick, and the calls after it fill in that tick's
            // reverse flag and driver kind.
            recorder.record(inputs(0.25f, 1));
            recorder.set_reverse(frame % 3 == 0);
            recorder.set_driver_kind(6);
            recorder.record_second(inputs(-0.5f, 0.5f));
            recorder.set_second_reverse(false);
        }
        // The second player's lists start with its first tick.
        allocations += frame == 0 ? 0 : trov::test::allocation_count() - before;
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(recorder.replay.inputs.size(), 72000u);
    EXPECT_EQ(recorder.replay.second_reverse.size(), 72000u);
    // The stored number differs from the one set: 6 is kept as 5, and the next test shows 2 kept
    // as 0.
    EXPECT_EQ(recorder.replay.driver_kinds.back(), 5);
}

TEST(ReplayRecorder, RecordsQuantizedTicksAndPlaysThemBack) {
    ReplayRecorder recorder;
    // The quantized inputs are returned even when nothing is stored. A caller that drives with
    // them uses the same values that playback will give.
    EXPECT_EQ(recorder.record(inputs(0.3f, 1)), quantize(inputs(0.3f, 1)));
    EXPECT_TRUE(recorder.replay.inputs.empty()) << "nothing before begin";
    recorder.begin("c", "car", true, 2, {}, 60, "", {"A"});
    // There is no tick yet that the kind could belong to, so it is dropped.
    recorder.set_driver_kind(1);
    EXPECT_TRUE(recorder.replay.driver_kinds.empty());
    for (int i = 0; i < 3; ++i) {
        recorder.record(inputs(0.1f * i, 0.5f));
    }
    recorder.set_driver_kind(6);
    recorder.set_reverse(true);
    // The kind was first set on the third tick, so the two ticks before it are filled with 0.
    EXPECT_EQ(recorder.replay.driver_kinds, (std::vector<std::uint8_t>{0, 0, 5}));
    // A second call in the same tick replaces the entry and does not add another.
    recorder.set_driver_kind(2);
    EXPECT_EQ(recorder.replay.driver_kinds.back(), 0);
    // A time of 0 is not taken as a lap. If it were, 61.5 could not beat it and the best lap would
    // start at 1.
    recorder.lap(0, 1, 2);
    recorder.lap(61.5, 10, 20);
    recorder.lap(61.5, 30, 40);
    EXPECT_EQ(recorder.replay.best_lap_start, 10u) << "an equal lap keeps the first";

    // The player only points at the recorder's replay, so the recorder has to outlive it.
    ReplayPlayer player{.replay = &recorder.replay};
    // No second player was recorded, so the player answers with neutral inputs.
    EXPECT_EQ(player.second_inputs(), sim::ControlInputs{});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(player.next_inputs(), recorder.replay.inputs[i]);
    }
    // Past the end the inputs are neutral and the tick stays at 3, so more calls do not run off
    // the list.
    EXPECT_EQ(player.next_inputs(), sim::ControlInputs{});
    EXPECT_EQ(player.tick, 3u);
    EXPECT_EQ(player.driver_kind(), 0) << "the last kind was overwritten by 2";
}

}  // namespace
}  // namespace trov::race
