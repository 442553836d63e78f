// A disc whose program carries tables of its own, unlike the built-in ones: its runs race on
// them, and the player's own run plays back on them behind the menu that follows it.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/bytes/compression.h"
#include "core/files/host_files.h"
#include "disc/disc.h"
#include "disc/files/core_image.h"
#include "sample/disc/iso_writer.h"
#include "sample/disc/program_writer.h"
#include "sim/program/program_data.h"
#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using sim::exact::ProgramData;

/// A file of the image's root, as it is stored.
Bytes root_file(const Disc& disc, ByteSpan image, const std::string& name) {
    const auto found = disc.find_file(name);
    if (!found) {
        throw std::runtime_error("the image has no " + name);
    }
    const std::uint64_t at = found->first->offset_of(found->second.sector);
    const ByteSpan bytes = image.subspan(at, found->second.size);
    return {bytes.begin(), bytes.end()};
}

/// Where console memory at `address` lies in an unpacked program: after its 268-byte header,
/// each segment is its address and size, then its bytes.
std::size_t program_offset(ByteSpan program, std::uint32_t address) {
    constexpr std::size_t kSegmentCountAt = 260;
    constexpr std::size_t kSegmentsAt = 268;
    std::size_t at = kSegmentsAt;
    for (std::uint32_t i = 0; i < read_u32(program, kSegmentCountAt); ++i) {
        const std::uint32_t start = read_u32(program, at);
        const std::uint32_t size = read_u32(program, at + 4);
        at += 8;
        if (address >= start && address - start < size) {
            return at + (address - start);
        }
        at += size;
    }
    throw std::runtime_error("the program does not hold the address");
}

/// The program with one byte of a table that no run of a licence test reads made different.
Bytes program_with_a_table_of_its_own(ByteSpan core_file) {
    constexpr std::size_t kHeaderSize = 6;
    const ProgramData found = ProgramData::load(CoreImage::decode(core_file));
    const std::uint32_t address = found.tables[ProgramData::Table::machine_sectors].address;
    Bytes program = inflate_raw(core_file.subspan(kHeaderSize), read_u32(core_file, 2));
    program.at(program_offset(program, address)) ^= 1;
    return sample::pack_program(program);
}

/// The sample disc with that program in place of its own.
std::string disc_with_tables_of_its_own(const TempDir& dir) {
    const std::string path = sample_disc_path();
    const std::optional<Bytes> image = read_host_file(path);
    if (!image) {
        throw std::runtime_error("cannot read " + path);
    }
    const std::unique_ptr<Disc> disc = Disc::open(path);
    sample::IsoFiles files;
    for (const char* name : {"SYSTEM.CNF", "ZV3.VOL"}) {
        files[name] = root_file(*disc, *image, name);
    }
    files["CORE.ZV3"] = program_with_a_table_of_its_own(root_file(*disc, *image, "CORE.ZV3"));
    return dir.write("own_tables.iso", sample::write_iso("TROVALE", files));
}

TEST(OwnTables, APreviewOfThePlayersOwnRunPlaysOnTheDiscsTables) {
    const Game game;
    const std::string disc = disc_with_tables_of_its_own(game.data);
    const ProgramData tables =
        ProgramData::load(CoreImage::decode(Disc::open(disc)->read_core_zv3()));
    ASSERT_TRUE(tables.known && tables.changed());

    // A licence test driven to its end; the medal's page is passed, and the test's menu shows the
    // run behind it.
    game.shot({disc, "--screen", "race", "--msaa", "1", "--render-scale", "0.5"},
              {{"TROV_RACE", "tt_event=L0B0001,auto=1,warp=78"},
               {"TROV_KEY_SCRIPT", "wait:500;tap:Return"},
               {"TROV_SHOT_FRAME", "640"}});
    const std::string log = game.log();
    ASSERT_NE(log.find("Licence L0B0001: finished in "), std::string::npos) << log;
    EXPECT_NE(log.find("Replay: crestpark / arden_coupe_99, "), std::string::npos)
        << "the run plays behind the menu";
    EXPECT_EQ(log.find("recorded with another version"), std::string::npos)
        << log.substr(log.find("Race result: "), 1000);
}

}  // namespace
}  // namespace trov::test
