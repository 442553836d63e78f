/*
 * Checks how ProgramData::load identifies a program from its image, finds its tables and rules,
 * and falls back where it can't. The fixture makes a sample program and editable copies of the
 * site rows; a test damages one or the other, calls load() and looks at the data, its notes and
 * the log. Code that matches a row gives a table's address or a rule's release. Without such a
 * match a table may still be found beside its neighbour or by its content, and failing that the
 * common tables take built-in values. The last tests use synthetic data to check reads and the
 * choice of behaviour.
 */
#include "sim/program/program_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/files/host_files.h"
#include "disc/disc.h"
#include "disc/files/core_image.h"
#include "sample/program/program.h"
#include "sample/program/site_rows.h"
#include "sim/program/builtin_tables.h"
#include "sim/program/search/code_index.h"
#include "sim/program/table_defs.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov::sim::exact {
namespace {

using sample::make_program;
using sample::SampleProgram;
using Table = ProgramData::Table;
using Located = ProgramData::Located;
using testing::Contains;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A sample program and the site rows, both open to editing.
class Loading : public testing::Test {
protected:
    // Each call loads afresh from the members as they stand, so a test can edit, load and compare
    // with an earlier result. The base serves as the entry address too.
    ProgramData load() const {
        return ProgramData::load(program.image, program.base, program.base, table_sites,
                                 rule_sites);
    }

    // The table must have a row, since the result of the search is used unchecked. Where a table
    // has several rows, this is the first.
    TableSite& site_of(Table table) {
        return *std::ranges::find(table_sites, table, &TableSite::table);
    }

    // With its hash at 0 the row matches no code, so load() has to find the table some other way
    // or do without it.
    void forget_site(Table table) { site_of(table).hash = 0; }

    /// A row that matches this program, whichever releases it claims.
    RuleSite matching_rule(Rule rule, ReleaseMask releases, std::uint8_t variant) {
        // The row borrows the hash and length of the static physics block's site, which the sample
        // program's code is known to match.
        const TableSite& site = site_of(Table::static_physics);
        return {rule, site.hash, site.words, releases, variant};
    }

    test::LogCapture log;
    SampleProgram program = make_program(Program::ntsc_u);
    std::vector<TableSite> table_sites{kTableSites.begin(), kTableSites.end()};
    std::vector<RuleSite> rule_sites{kRuleSites.begin(), kRuleSites.end()};
};

TEST(SiteRows, AreCurrent) {
    const auto text = read_host_text(test::source_path("src/sim/program/search/site_rows.cpp"));
    // The rows in the source tree have to equal the text generated from the sample programs, so a
    // change to either side fails here until both agree.
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, sample::site_rows_source());
}

TEST(BuiltinTables, PassTheirValidators) {
    for (std::size_t t = 0; t < ProgramData::kCommonTableCount; ++t) {
        for (const Program program : {Program::ntsc_u, Program::pal}) {
            const ByteSpan bytes = zv3_table(static_cast<Table>(t), program);
            // The size is asserted first because the checks read at fixed offsets. A table without
            // a check passes.
            ASSERT_EQ(bytes.size(), kTableDefs[t].size) << kTableDefs[t].text;
            EXPECT_TRUE(!kTableDefs[t].check || kTableDefs[t].check(bytes)) << kTableDefs[t].text;
        }
    }
}

TEST(SampleDiscs, CarryAKnownProgram) {
    const std::pair<const char*, Program> discs[] = {{"sample.iso", Program::ntsc_u},
                                                     {"sample-pal.iso", Program::pal}};
    for (const auto& [name, release] : discs) {
        const auto disc = Disc::open(test::sample_disc_path(name));
        // The capture starts after the disc is opened, so the empty log speaks for reading,
        // decoding and loading the program alone.
        const test::LogCapture log;
        const ProgramData data = ProgramData::load(CoreImage::decode(disc->read_core_zv3()));
        EXPECT_TRUE(data.known) << name;
        EXPECT_EQ(data.program, release);
        EXPECT_EQ(log.text(), "");
    }
}

TEST_F(Loading, IdentifiesEveryReleaseAtAnyBase) {
    for (std::size_t p = 0; p < kProgramCount; ++p) {
        // At the second base, some addresses have a low half that borrows from the upper one.
        for (const std::uint32_t base : {0x00100000u, 0x00237800u}) {
            const auto release = static_cast<Program>(p);
            SCOPED_TRACE(program_name(release));
            // For example 0x00238000, 0x800 bytes into the second image, has a low half that
            // counts as -0x8000, so the code forms it from an upper half of 0x0024.
            program = make_program(release, base);
            const ProgramData data = load();
            EXPECT_TRUE(data.known);
            EXPECT_FALSE(data.changed());
            EXPECT_EQ(data.behaviour, Behaviour::of(release));
            for (std::size_t t = 0; t < ProgramData::kTableCount; ++t) {
                EXPECT_EQ(data.tables[t].address, program.addresses[t]) << t;
                // A table that a release lacks has address 0 and no bytes, and the program is
                // known all the same.
                EXPECT_EQ(data.tables[t].bytes.empty(), program.addresses[t] == 0) << t;
            }
            EXPECT_EQ(data.reference[Table::hud_messages] == Program::pal, release == Program::pal);
        }
    }
    EXPECT_EQ(log.text(), "");
}

TEST_F(Loading, KeepsAnEditedTableUntilAskedForTheBuiltInOne) {
    const ProgramData original = load();
    // The value 99 keeps within the block's limits and the code is untouched, so the program stays
    // known and the edit is kept.
    program.byte(Table::static_physics, 3) = 99;
    const ProgramData edited = load();
    EXPECT_THAT(log.warnings(),
                HasSubstr("CORE.ZV3: the static physics block: changed on this disc"));
    EXPECT_TRUE(edited.known && edited.changed());
    EXPECT_EQ(edited.b(Table::static_physics, 3), 99);
    EXPECT_NE(edited.fingerprint(), original.fingerprint());

    const ProgramData restored = edited.zv3_tables();
    EXPECT_FALSE(restored.changed());
    // The fingerprint follows the tables' contents, so putting the built-in values back brings
    // back the original's.
    EXPECT_EQ(restored.fingerprint(), original.fingerprint());
}

TEST_F(Loading, RefusesAnEditThatBreaksATablesLimit) {
    // Byte 11 is the count of points, which may be 1 to 8 in an edited block. With 9 the whole
    // block is refused and ZV3's is used, not just the one byte.
    program.byte(Table::static_physics, 11) = 9;
    const ProgramData data = load();
    EXPECT_THAT(data.notes,
                Contains("the static physics block: not found on this disc; ZV3's values"));
    EXPECT_LE(data.b(Table::static_physics, 11), 8);
}

TEST_F(Loading, FallsBackOnAProgramWithoutKnownCode) {
    program.image.assign(0x2000, 0);
    const ProgramData data = load();
    EXPECT_FALSE(data.known);
    EXPECT_THAT(log.warnings(), HasSubstr("not a known release's program; nearest NTSC-U"));
    EXPECT_THAT(data.notes,
                Contains("the rubber band: not a known release's code; NTSC-U's rules"));
    // One note for each rule and one for each common table: nothing was found in the blank image.
    EXPECT_EQ(data.notes.size(), kRuleCount + ProgramData::kCommonTableCount);
    program = make_program(Program::ntsc_u);
    // The fallback is the same data as an intact NTSC-U program's, and an empty image leads to it
    // too.
    EXPECT_EQ(data.fingerprint(), load().fingerprint());
    EXPECT_EQ(data.fingerprint(), ProgramData::load({}, 0, 0).fingerprint());
}

TEST_F(Loading, FindsATableBesideItsNeighbourEvenWhenEdited) {
    forget_site(Table::spec_lock_curve);
    // The edit rules out a search by content, so the table can only have been placed from its
    // neighbour, and its value is read from the disc.
    program.byte(Table::spec_lock_curve, 0) = 7;
    const ProgramData data = load();
    EXPECT_TRUE(data.known);
    EXPECT_EQ(data.located[Table::spec_lock_curve], Located::derived);
    EXPECT_EQ(data.b(Table::spec_lock_curve, 0), 7);
}

TEST_F(Loading, SitesInConflictLeaveATableToItsContent) {
    TableSite wrong = site_of(Table::stick_curve);
    // Both rows match the same code but put the table 4 bytes apart, so neither is believed.
    wrong.displacement = 4;
    table_sites.push_back(wrong);
    ProgramData data = load();
    EXPECT_FALSE(data.known);
    EXPECT_EQ(data.address(Table::stick_curve, 0), program.addresses[Table::stick_curve]);
    EXPECT_THAT(data.notes, Contains(HasSubstr("found by its content")));

    // Values that no code vouches for are not taken, and two candidates are none.
    program.byte(Table::stick_curve, 128) = 129;
    EXPECT_THAT(load().notes, Contains(HasSubstr("unlike every release's on this disc")));
    // The edited table still counts as a candidate, so even an exact copy beside it leaves the
    // choice open.
    const ByteSpan twin = zv3_table(Table::stick_curve, Program::ntsc_u);
    program.image.insert(program.image.end(), twin.begin(), twin.end());
    EXPECT_EQ(load().located[Table::stick_curve], Located::no);
}

TEST_F(Loading, ReadsAnAddressFormedThroughTheGlobalPointer) {
    const std::uint32_t gp = CodeIndex(program.image, program.base, program.base, {}).gp();
    const std::uint32_t element = program.addresses[Table::effect_params] + 8;
    const std::uint32_t use = program.stubs[Table::effect_params].address - program.base + 8;
    // This is addiu v0, gp, offset, with a signed 16-bit offset, so the element has to lie within
    // 32 KiB of the global pointer.
    store_le<std::uint32_t>(program.image, use, 0x27820000 | ((element - gp) & 0xFFFF));

    // The index is made after the store because the row's hash has to cover the new instruction.
    const CodeIndex index(program.image, program.base, program.base, {});
    // The window is this one instruction, and the final 8 says that the address it forms is that
    // of the table's byte 8.
    site_of(Table::effect_params) = {
        Table::effect_params, index.hash(use / 4, 1), 1, 0, 0, 0xFF, 8};
    EXPECT_EQ(load().address(Table::effect_params, 8), element);
}

TEST_F(Loading, ARuleWithAnotherReleasesCodeFollowsThatRelease) {
    // The mask 0x24 claims two releases, and the rule follows the lower, NTSC-J. The next row
    // claims NTSC-U but names variant 4, so its rule follows Vexlin 2 instead.
    rule_sites.push_back(matching_rule(Rule::lap_time, 0x24, RuleSite::kOwnVariant));
    rule_sites.push_back(matching_rule(Rule::ascc, 0x01, 4));
    ProgramData data = load();
    EXPECT_FALSE(data.known);
    EXPECT_EQ(data.program, Program::ntsc_u);
    EXPECT_EQ(data.behaviour.follows(Rule::lap_time), Program::ntsc_j);
    EXPECT_EQ(data.behaviour.follows(Rule::ascc), Program::vexlin2);

    // Asking for the default behaviour gives this program the rules found in its code, not plain
    // NTSC-U's, so its fingerprint stays apart from the fallback's.
    data.set_behaviour({});
    EXPECT_EQ(data.behaviour, data.found_rules);
    EXPECT_NE(data.fingerprint(), ProgramData::load({}, 0, 0).fingerprint());
}

TEST_F(Loading, ATiedVoteGoesToTheLowerRelease) {
    // These two rows replace all the others, so each release gets a single vote.
    rule_sites = {matching_rule(Rule::lap_time, 0x04, RuleSite::kOwnVariant),
                  matching_rule(Rule::ascc, 0x02, RuleSite::kOwnVariant)};
    EXPECT_EQ(load().program, Program::pal);
    EXPECT_THAT(log.warnings(), HasSubstr("nearest PAL"));
}

TEST_F(Loading, AVexlinProgramWithATableMissingStillRaces) {
    program = make_program(Program::vexlin1);
    forget_site(Table::special1_moods);
    const ProgramData data = load();
    // The missing table costs one note and nothing else. An intact Vexlin program loads without a
    // word in the log.
    EXPECT_THAT(data.notes,
                testing::ElementsAre("special car 1's mood tables: not found on this disc"));
    EXPECT_THAT(log.text(), HasSubstr("Vexlin 1's program; it races on ZV3's core"));
}

TEST_F(Loading, SurvivesDamagedImages) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1);
    for (int round = 0; round < 60; ++round) {
        // A fresh program each round keeps the damage from adding up.
        program = make_program(Program::vexlin3);
        for (int i = 0; i < 200; ++i) {
            program.image[random() % program.image.size()] = static_cast<std::uint8_t>(random());
        }
        program.image.resize(random() % program.image.size());
        // Every fourth round puts the base just below 2^32, where addresses inside the image wrap
        // round to 0.
        program.base = round % 4 == 0 ? 0xFFFFFF00 + round : program.base;
        const ProgramData data = load();
        // The common tables keep their full size whatever the damage, since built-in values stand
        // in for those not found.
        for (std::size_t t = 0; t < ProgramData::kCommonTableCount; ++t) {
            ASSERT_EQ(data.tables[t].bytes.size(), kTableDefs[t].size);
        }
    }
}

TEST(ProgramData, ReadsNameTheTableTheyMiss) {
    const ProgramData data = ProgramData::synthetic(Program::vexlin3);
    // The table has 128 bytes: byte 127 is the last, and a half word there would need byte 128.
    EXPECT_EQ(data.b(Table::hud_messages, 127), 0);
    EXPECT_THAT([&] { data.h(Table::hud_messages, 127); },
                ThrowsMessage<std::out_of_range>("ProgramData: the HUD messages: past its end"));
    EXPECT_THAT(
        [&] { data.w(Table::special_labels, 0); },
        ThrowsMessage<std::out_of_range>("ProgramData: the special cars' labels: not found"));
}

TEST(ProgramData, FollowsOnlyItsOwnRulesOrNtscU) {
    ProgramData pal = ProgramData::synthetic(Program::pal);
    EXPECT_TRUE(pal.can_behave({}));
    EXPECT_TRUE(pal.can_behave(Behaviour::of(Program::pal, 50)));
    EXPECT_FALSE(pal.can_behave(Behaviour::of(Program::ntsc_j)));
    // NTSC-U's rules are open to a PAL program, but not at 50 steps a second. The refusal comes
    // before anything is stored, so the behaviour stays as it was.
    EXPECT_THAT([&] { pal.set_behaviour(Behaviour::of(Program::ntsc_u, 50)); },
                ThrowsMessage<std::invalid_argument>(
                    HasSubstr("NTSC-U rules at 50 steps a second on the PAL program")));
    EXPECT_EQ(pal.behaviour, Behaviour::of(Program::pal));
}

}  // namespace
}  // namespace trov::sim::exact
