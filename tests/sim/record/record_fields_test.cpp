// A race record whose every field holds a value of its own comes back from its byte form with
// each value in its own field: a replay starts the race on the terms it was driven on.

#include <gtest/gtest.h>

#include "sim/race/start/start_race.h"
#include "sim/record/race_record.h"

namespace trov::sim::exact {
namespace {

/// Counts on from `first`, so that no two fields of a record share a value.
class Values {
public:
    // The count should start above 1, as distinct_record() does with 3, so that the first values
    // differ from the 0 and 1 used for switches and from fields left at zero.
    explicit Values(std::uint32_t first) : next_(first) {}

    template <typename T>
    T next() {
        // The cast keeps just the low bits in a narrow type: a count of 259 would give a
        // std::uint8_t field 3. Wider fields take the count unchanged.
        return static_cast<T>(next_++);
    }

    template <typename Array>
    Array array() {
        // Meant for arrays of fixed size. A container that starts empty would come back empty,
        // with no value drawn.
        Array values{};
        for (auto& value : values) {
            value = next<typename Array::value_type>();
        }
        return values;
    }

private:
    std::uint32_t next_;
};

// Takes the counter by reference, so a second call goes on where the first stopped and two cars'
// records share no count.
EntryRecords distinct_records(Values& v) {
    EntryRecords entry;
    entry.closed = v.next<std::uint32_t>();
    entry.laps = v.next<std::uint32_t>();
    entry.dropped = v.next<std::uint32_t>();
    entry.total = v.next<std::uint32_t>();
    // Values in braces are evaluated from left to right, so the first lap gets the lower count and
    // a swap of the two would be noticed.
    entry.lap_times = {v.next<std::uint32_t>(), v.next<std::uint32_t>()};
    entry.best_sectors = v.array<SectorTimes>();
    entry.best_lap_time = v.next<std::uint32_t>();
    entry.sectors = v.array<SectorTimes>();
    entry.last_lap = v.next<std::uint32_t>();
    entry.best_record = v.next<std::uint32_t>();
    entry.top_speed = v.next<std::uint32_t>();
    entry.overflow = {{v.next<std::uint32_t>(), v.next<std::uint32_t>()}};
    return entry;
}

StartEntry distinct_entry(Values& v, std::int32_t slot) {
    StartEntry entry;
    entry.equipment.car = v.next<std::uint64_t>();
    entry.equipment.part = v.array<decltype(Equipment::part)>();
    entry.equipment.set_words(v.array<Equipment::Words>());
    entry.pad_driven = v.next<std::int32_t>();
    entry.human = 1;
    // Passed in, not counted, because parse refuses a slot above 31 and the counter may be well
    // past that here.
    entry.slot = slot;
    entry.driver_setting = v.next<std::int32_t>();
    entry.spec_choice = v.next<std::int32_t>();
    entry.wheel_steering = v.next<std::int32_t>();
    // The two bytes differ, so storing them the wrong way round would fail the comparison.
    entry.pad_bytes = {0, 1};
    entry.condition_words = v.array<ConditionWords>();
    entry.practice_time = v.next<std::uint32_t>();
    entry.entry_word = v.next<std::uint32_t>();
    entry.overrides = v.array<DriverOverrides>();
    // Marks the overrides filled in above as present, so that the entry is compared with them in
    // use.
    entry.overrides_valid = 1;
    return entry;
}

RaceRecord distinct_record() {
    Values v(3);
    RaceRecord record;
    record.program_fingerprint = v.next<std::uint64_t>();
    record.data_fingerprint = v.next<std::uint64_t>();
    // The behaviour has to be one that parse knows, since an unknown one is refused; a counted
    // value would not do.
    record.behaviour = Behaviour::of(Program::pal, 50);
    record.course_name = "harbour";
    record.course_category = v.next<std::uint8_t>();
    record.mode = Conductor::battle_split;
    record.player_driver = kPlayerByAi;
    record.laps = v.next<std::int32_t>();
    record.start_type = v.next<std::int32_t>();
    record.countdown = v.next<std::int32_t>();
    record.multiplayer_laps = v.next<std::int32_t>();
    record.battle_wear = v.next<std::int32_t>();
    record.battle_handicap = v.next<std::int32_t>();
    record.battle_catch_up = v.next<std::int32_t>();
    // Switches hold just 0 or 1, so these four cannot all differ and a mix-up of two equal ones
    // would pass here. KeepsEachSwitchAlone covers that by trying every combination.
    record.demo_run = 1;
    record.no_grading = 0;
    record.tyre_effects = 0;
    record.open_race = 1;
    record.logger_run = v.next<std::int32_t>();
    record.keep_marks = v.next<std::int32_t>();
    record.reference_times = v.array<decltype(record.reference_times)>();
    record.records = {distinct_records(v), distinct_records(v)};
    record.license_times = v.array<decltype(record.license_times)>();
    record.speed_units = v.next<std::uint8_t>();
    // Negated so that a sign lost on the way through the bytes would show.
    record.draw_word = -v.next<std::int32_t>();
    record.race_config = v.array<RaceConfig>();
    record.image_head = v.next<std::uint32_t>();
    record.image_base = v.next<std::uint32_t>();
    record.image_word_8 = v.next<std::uint32_t>();
    record.slot_variant = v.next<std::uint32_t>();
    // The slots run against the order of the entries, 3 and then 0, so a parse that sorted by slot
    // or replaced it with the position would fail.
    record.entries = {distinct_entry(v, 3), distinct_entry(v, 0)};
    record.made_grid = kMadeGrid;
    record.final_hash = v.next<std::uint64_t>();
    return record;
}

// Compares field by field, not as a whole, so that a failure names the field, with the car's
// number behind it. EXPECT lets the remaining fields be reported too.
void expect_same_records(const EntryRecords& back, const EntryRecords& sent, int car) {
    EXPECT_EQ(back.closed, sent.closed) << car;
    EXPECT_EQ(back.laps, sent.laps) << car;
    EXPECT_EQ(back.dropped, sent.dropped) << car;
    EXPECT_EQ(back.total, sent.total) << car;
    EXPECT_EQ(back.lap_times, sent.lap_times) << car;
    EXPECT_EQ(back.best_sectors, sent.best_sectors) << car;
    EXPECT_EQ(back.best_lap_time, sent.best_lap_time) << car;
    EXPECT_EQ(back.sectors, sent.sectors) << car;
    EXPECT_EQ(back.last_lap, sent.last_lap) << car;
    EXPECT_EQ(back.best_record, sent.best_record) << car;
    EXPECT_EQ(back.top_speed, sent.top_speed) << car;
    EXPECT_EQ(back.overflow, sent.overflow) << car;
}

TEST(RaceRecord, KeepsEachFieldOfItsTermsRecordsAndEntriesApart) {
    const RaceRecord sent = distinct_record();
    const RaceRecord back = RaceRecord::parse(sent.serialize());

    EXPECT_EQ(back.program_fingerprint, sent.program_fingerprint);
    EXPECT_EQ(back.data_fingerprint, sent.data_fingerprint);
    EXPECT_EQ(back.behaviour.program, sent.behaviour.program);
    EXPECT_EQ(back.behaviour.steps, sent.behaviour.steps);
    EXPECT_EQ(back.course_name, sent.course_name);
    EXPECT_EQ(back.course_category, sent.course_category);
    EXPECT_EQ(back.mode, sent.mode);
    EXPECT_EQ(back.player_driver, sent.player_driver);
    EXPECT_EQ(back.laps, sent.laps);
    EXPECT_EQ(back.start_type, sent.start_type);
    EXPECT_EQ(back.countdown, sent.countdown);
    EXPECT_EQ(back.multiplayer_laps, sent.multiplayer_laps);
    EXPECT_EQ(back.battle_wear, sent.battle_wear);
    EXPECT_EQ(back.battle_handicap, sent.battle_handicap);
    EXPECT_EQ(back.battle_catch_up, sent.battle_catch_up);
    EXPECT_EQ(back.demo_run, sent.demo_run);
    EXPECT_EQ(back.no_grading, sent.no_grading);
    EXPECT_EQ(back.tyre_effects, sent.tyre_effects);
    EXPECT_EQ(back.open_race, sent.open_race);
    EXPECT_EQ(back.logger_run, sent.logger_run);
    EXPECT_EQ(back.keep_marks, sent.keep_marks);
    EXPECT_EQ(back.reference_times, sent.reference_times);
    // An ASSERT, because the loop below indexes both lists by the size of the sent one.
    ASSERT_EQ(back.records.size(), sent.records.size());
    for (std::size_t car = 0; car < sent.records.size(); ++car) {
        expect_same_records(back.records[car], sent.records[car], static_cast<int>(car));
    }
    EXPECT_EQ(back.license_times, sent.license_times);
    EXPECT_EQ(back.speed_units, sent.speed_units);
    EXPECT_EQ(back.draw_word, sent.draw_word);
    EXPECT_EQ(back.race_config, sent.race_config);
    EXPECT_EQ(back.image_head, sent.image_head);
    EXPECT_EQ(back.image_base, sent.image_base);
    EXPECT_EQ(back.image_word_8, sent.image_word_8);
    EXPECT_EQ(back.slot_variant, sent.slot_variant);
    // Compares the entries as whole values, so a failure here does not name the field that
    // differs.
    EXPECT_EQ(back.entries, sent.entries);
    EXPECT_EQ(back.made_grid, sent.made_grid);
    EXPECT_EQ(back.final_hash, sent.final_hash);
}

// Each of a record's switches is kept alone, whichever others are set with it.
TEST(RaceRecord, KeepsEachSwitchAlone) {
    // Sixteen rounds give the four switches every combination. With bits = 5, binary 0101,
    // demo_run and tyre_effects are 1 and the other two 0.
    for (int bits = 0; bits < 16; ++bits) {
        RaceRecord sent = distinct_record();
        sent.demo_run = bits & 1;
        sent.no_grading = bits >> 1 & 1;
        sent.tyre_effects = bits >> 2 & 1;
        sent.open_race = bits >> 3 & 1;
        // Reuses the two lowest bits, so the pair goes through all four combinations; bits = 5
        // gives {1, 0}. Shifts bind tighter than &, so bits >> 1 & 1 is the second bit.
        sent.entries[0].pad_bytes = {static_cast<std::uint8_t>(bits & 1),
                                     static_cast<std::uint8_t>(bits >> 1 & 1)};
        const RaceRecord back = RaceRecord::parse(sent.serialize());
        EXPECT_EQ(back.demo_run, sent.demo_run) << bits;
        EXPECT_EQ(back.no_grading, sent.no_grading) << bits;
        EXPECT_EQ(back.tyre_effects, sent.tyre_effects) << bits;
        EXPECT_EQ(back.open_race, sent.open_race) << bits;
        EXPECT_EQ(back.entries[0].pad_bytes, sent.entries[0].pad_bytes) << bits;
    }
}

// Each change keeps its kind, its car and its three figures apart.
TEST(RaceRecord, KeepsEachFigureOfAChangeApart) {
    RaceRecord sent = distinct_record();
    // Gives the record a length without adding pads, so that the changes at frames 1 and 3 fall
    // inside it.
    sent.frames = 4;
    // The figures differ within a change and between the two, so a swap either way would show. The
    // second leaves its car at the default, which has to come back as well and not take over the
    // first one's 1.
    sent.changes = {
        {.frame = 1, .kind = RaceChange::Kind::course_out, .car = 1, .a = 11, .b = 12, .c = 13},
        {.frame = 3, .kind = RaceChange::Kind::engine_condition, .a = 21, .b = 22, .c = 23}};
    const RaceRecord back = RaceRecord::parse(sent.serialize());
    EXPECT_EQ(back.changes, sent.changes);
}

}  // namespace
}  // namespace trov::sim::exact
