/*
 * Checks which HUD rows are in force for a mode, how rows read from a disc replace the built-in
 * ones, and how the mode itself is chosen. Two helpers build the bytes of the tables: one table
 * lists row ids by mode, the other gives an id its place, and the id hash joins them. Tables once
 * set outlive a test, so the fixture clears them after each one.
 */
#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"
#include "disc/db/id_hash.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "race/hud/data/hud_builtin_rows.h"
#include "race/hud/data/hud_rows.h"
#include "race/hud/draw/split_layout.h"
#include "sample/disc/content.h"
#include "sample/disc/db_writer.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov::race {
namespace {

constexpr int kChase = 1;
constexpr int kInCar = 0;

// The id hash is at byte 0, the mode at 8 and the listed ids from 16, eight bytes each. 272 bytes
// leave (272 - 16) / 8 = 32 places, one of them for the closing "(Null)" id, so at most 31 ids
// fit.
Bytes mode_record(std::uint8_t mode, const std::vector<std::uint64_t>& ids) {
    ByteWriter out;
    out.u64(db::id_hash("mode"));
    out.u8(mode);
    out.pad_to(16, 0);
    for (const std::uint64_t id : ids) {
        out.u64(id);
    }
    out.u64(db::id_hash("(Null)"));
    out.pad_to(272, 0);
    return out.take();
}

// The part is at byte 8, the slot at 10, the condition at 24, and x, y, w and h follow from 26 in
// two bytes each. The label is hashed just as the ids in a mode record are, which is how the two
// meet.
Bytes detail_record(std::string_view label, std::uint8_t part, std::int16_t x, std::int16_t y,
                    std::uint8_t slot = 0, std::int16_t w = 50) {
    ByteWriter out;
    out.u64(db::id_hash(label));
    out.u8(part);
    out.pad_to(10, 0);
    out.u8(slot);
    out.pad_to(24, 0);
    out.u8(HudRow::kAnyCondition);
    out.pad_to(26, 0);
    out.s16(x);
    out.s16(y);
    out.s16(w);
    out.s16(0);
    return out.take();
}

class HudTables : public testing::Test {
protected:
    void TearDown() override { clear_hud_tables(); }
};

TEST_F(HudTables, BuiltInRowsAndLookups) {
    EXPECT_EQ(hud_layout(hud_modes::kBattle).size(), 16u);
    EXPECT_TRUE(hud_layout(3).empty());
    EXPECT_TRUE(hud_layout(16).empty());
    const HudRow* chase = hud_row(hud_modes::kRace, hud_part::kMeters, 1, kChase);
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(chase->cond, 1);
    EXPECT_EQ(hud_row(hud_modes::kRace, hud_part::kMeters, 0, kChase), nullptr);
    EXPECT_NE(hud_row(hud_modes::kRace, hud_part::kMeters, 0, kInCar), nullptr);
    // Slot -1 accepts the part in whichever slot it has, here slot 8.
    const HudRow* any_slot = hud_row(hud_modes::kFreeRun, hud_part::kTimeLine, -1, kChase);
    ASSERT_NE(any_slot, nullptr);
    EXPECT_EQ(any_slot->slot, 8);
}

TEST_F(HudTables, DiscRowsReplaceTheModesTheyName) {
    // Mode 0 lists nothing and so gets an empty layout, not the built-in rows. Mode 7 lists four
    // ids but keeps two: "short" has a part of zero and "unknown" has no detail record.
    const Bytes modes = sample::write_table(
        272, {mode_record(0, {}), mode_record(7, {db::id_hash("rank"), db::id_hash("short"),
                                                  db::id_hash("unknown"), db::id_hash("lap")})});
    const Bytes details = sample::write_table(
        40, {detail_record("rank", hud_part::kRank, 30, 50), detail_record("lap", 2, 600, 30),
             detail_record("short", 0, 0, 0), detail_record("rank", hud_part::kRank, 31, 51)});
    ASSERT_TRUE(set_hud_tables(modes, details));
    EXPECT_TRUE(hud_layout(hud_modes::kRace).empty());
    ASSERT_EQ(hud_layout(hud_modes::kBattle).size(), 2u);
    // A later record of the same id wins; one whose bytes 8..9 are zero is no row.
    EXPECT_EQ(hud_layout(hud_modes::kBattle)[0].x, 31);
    EXPECT_EQ(hud_layout(hud_modes::kBattle)[1].part, 2);
    // The built-in row can still be looked up while disc rows are in force: x is 24 here although
    // the layout now has 31.
    EXPECT_EQ(hud_builtin_row(hud_modes::kBattle, hud_part::kRank, -1, kChase)->x, 24);
    // The mode table does not name time trial, so its built-in rows stay.
    EXPECT_EQ(hud_layout(hud_modes::kTimeTrial).size(), 10u);

    // A damaged table leaves the store as it was.
    EXPECT_FALSE(set_hud_tables(sample::write_table(100, {Bytes(100)}), details));
    // Each of these two calls passes one good table, so a single bad one is enough to refuse the
    // pair.
    EXPECT_FALSE(set_hud_tables(modes, to_bytes("ZVDT")));
    EXPECT_EQ(hud_layout(hud_modes::kBattle).size(), 2u);

    clear_hud_tables();
    EXPECT_EQ(hud_layout(hud_modes::kBattle).size(), 16u);
}

TEST_F(HudTables, OnlyTheVexlinEditionBringsItsOwn) {
    sample::DiscContent content(sample::vexlin_variant());
    content.add_file("database/racemode.db", sample::write_table(272, {mode_record(2, {})}));
    content.add_file("database/racedetail.db",
                     sample::write_table(40, {detail_record("rank", hud_part::kRank, 1, 2)}));
    const std::unique_ptr<Disc> disc = content.open();
    const Vfs vfs(&disc->volume());
    load_hud_tables(vfs, false);
    EXPECT_EQ(hud_layout(hud_modes::kLicense).size(), 10u);
    load_hud_tables(vfs, true);
    EXPECT_TRUE(hud_layout(hud_modes::kLicense).empty());

    const std::unique_ptr<Disc> bare = sample::DiscContent(sample::vexlin_variant()).open();
    const Vfs without(&bare->volume());
    // Capture starts after the earlier loads, so the warning compared below comes from this load
    // alone.
    const test::LogCapture log;
    load_hud_tables(without, true);
    // The load before left this mode empty, so ten rows show that a failed load returns to the
    // built-in ones, whereas a refused set_hud_tables() keeps what was there.
    EXPECT_EQ(hud_layout(hud_modes::kLicense).size(), 10u);
    EXPECT_EQ(log.warnings(), "Race: the disc's display tables could not be read\n");
}

// The sample Vexlin disc brings both tables, read without a word, and lays its HUD out as the
// program's own rows do.
TEST_F(HudTables, TheSampleVexlinDiscBringsTablesOfTheProgramsRows) {
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path("sample-vexlin.iso"));
    const Vfs vfs(&disc->volume());
    const test::LogCapture log;
    load_hud_tables(vfs, true);
    EXPECT_EQ(log.warnings(), "");
    for (HudMode mode = 0; mode <= hud_modes::kLogger; ++mode) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::span<const HudRow> own = builtin_hud_rows(mode);
        const std::span<const HudRow> read = hud_layout(mode);
        // Has to end the test on a mismatch, since the loop below indexes read by the size of own.
        ASSERT_EQ(read.size(), own.size());
        for (std::size_t k = 0; k < own.size(); ++k) {
            const auto fields = [](const HudRow& row) {
                return std::tuple(row.part, row.slot, row.cond, row.x, row.y, row.w, row.h,
                                  row.x_anchor, row.y_anchor);
            };
            EXPECT_EQ(fields(read[k]), fields(own[k])) << "row " << k;
        }
    }
}

TEST_F(HudTables, DiscRowsMoveTheSplitLayoutByTheirDistanceFromTheBuiltInOnes) {
    // Mode 7 feeds the stacked layout and mode 8 the wide one. The built-in battle rank row has x
    // 24, so the disc's 30 is a shift of 6 from the base place.
    const Bytes modes =
        sample::write_table(272, {mode_record(7, {db::id_hash("rank"), db::id_hash("fastest")}),
                                  mode_record(8, {db::id_hash("map"), db::id_hash("messages")})});
    const Bytes details =
        sample::write_table(40, {detail_record("rank", hud_part::kRank, 30, 50),
                                 detail_record("fastest", hud_part::kTimeLine, 600, 70, 13),
                                 detail_record("map", hud_part::kMap, 20, 115),
                                 detail_record("messages", hud_part::kMessages, 213, 165, 0, 200)});
    ASSERT_TRUE(set_hud_tables(modes, details));

    // Filled in by each call: 320 when the mode has no messages row from the disc, 200 when the
    // row's w says so.
    float width = 0;
    const SplitLayout stacked = split_layout(true, width);
    EXPECT_EQ(std::tuple(stacked.rank_x, stacked.rank_y), std::tuple(30.0f, 50.0f));
    EXPECT_EQ(std::tuple(stacked.times_x, stacked.fastest_y), std::tuple(600.0f, 70.0f));
    // Rows the disc leaves out keep their base places, and its lack of a messages row the width.
    EXPECT_EQ(std::tuple(stacked.last_y, stacked.speed_x), std::tuple(88.0f, 438.0f));
    EXPECT_EQ(width, 320);

    const SplitLayout wide = split_layout(false, width);
    EXPECT_EQ(std::tuple(wide.map_x, wide.map_y), std::tuple(20.0f, 115.0f));
    // Mode 8 names no rank row, so the shift made for mode 7 does not reach this layout.
    EXPECT_EQ(wide.rank_x, 16);
    EXPECT_EQ(width, 200);
}

TEST(HudMode, ChosenByRunLapsAndReplay) {
    struct Case {
        HudModeSelect select;
        HudMode mode;
    };
    // A replay wins over the kind of run, except that a side-by-side battle with replay_split
    // keeps its wide mode. A time limit turns even a time trial into endurance, while 20 laps
    // leave free practice as it is.
    const Case cases[] = {
        {{.run = HudRun::race, .laps = 3}, hud_modes::kRace},
        {{.run = HudRun::race, .laps = 12}, hud_modes::kEndurance},
        {{.run = HudRun::time_trial, .time_limit = 5}, hud_modes::kEndurance},
        {{.run = HudRun::time_trial, .laps = 3}, hud_modes::kTimeTrial},
        {{.run = HudRun::free_practice, .laps = 20}, hud_modes::kFreePractice},
        {{.run = HudRun::free_practice, .replay = 1}, hud_modes::kReplay},
        {{.run = HudRun::license, .replay = 2}, hud_modes::kDemo},
        {{.run = HudRun::machine_speed}, hud_modes::kMachineSpeed},
        {{.run = HudRun::battle, .side_by_side = 0}, hud_modes::kBattle},
        {{.run = HudRun::battle, .side_by_side = 1, .replay = 1}, hud_modes::kReplay},
        {{.run = HudRun::battle, .side_by_side = 1, .replay = 1, .replay_split = 1},
         hud_modes::kBattleWide},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hud_mode(c.select), c.mode) << int(c.select.run) << " " << c.select.laps;
    }
}

TEST(HudMode, LapLinesAndLabels) {
    // Zero gives the full three lines, and four is cut to three.
    EXPECT_EQ(lap_list_lines(0), 3);
    EXPECT_EQ(lap_list_lines(2), 2);
    EXPECT_EQ(lap_list_lines(4), 3);
    EXPECT_STREQ(time_line_label(TimeLine::lap_list), "");
    // EXPECT_STREQ tells null from an empty string, so a value without a label must still give a
    // real pointer.
    EXPECT_STREQ(time_line_label(static_cast<TimeLine>(15)), "");
    EXPECT_STREQ(time_line_label(TimeLine::pole), "P.P.");
}

}  // namespace
}  // namespace trov::race
