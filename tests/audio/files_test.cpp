/*
 * Checks the parsers of the sound banks, sequences and music indexes against small files built in
 * memory. Most tests write a valid structure with the sample writers or a ByteWriter, parse it
 * back, then damage one field and compare the exact error text. Those texts show which check
 * fired, so a reworded message or a changed order of checks fails here. Others pin the arithmetic
 * of pitch, pan and packed numbers, and the limits that keep small files from expanding into huge
 * results.
 */
#include <gmock/gmock.h>

#include "audio/files/banks/engine_bank.h"
#include "audio/files/banks/inst_bank.h"
#include "audio/files/banks/seq_bank.h"
#include "audio/files/mads_index.h"
#include "audio/files/music_index.h"
#include "core/bytes/byte_writer.h"
#include "sample/sound/writers.h"
#include "tests/support/format_error_of.h"

namespace trov::sound {
namespace {

using test::format_error_of;

// Two regions that split the keys at 60, a program that uses both and one that uses none, over 32
// bytes of data. The tests below break one field of it at a time.
InstBank small_bank() {
    return {.regions = {{.address = 0, .low_key = 60, .high_key = 72},
                        {.address = 16, .low_key = 40, .high_key = 59}},
            .programs = {{.regions = {0, 1}}, {}},
            .data = std::make_shared<const Bytes>(32, 0)};
}

std::string inst_error(const Bytes& file) {
    return format_error_of([&] { InstBank::parse(file); });
}

TEST(InstBank, ReadsWhatIsWrittenAndNamesWhatIsWrong) {
    const Bytes good = sample::write_inst_bank(small_bank());
    const InstBank bank = InstBank::parse(good);
    ASSERT_EQ(bank.regions.size(), 2u);
    EXPECT_EQ(bank.regions[1].address, 16u);
    EXPECT_EQ(bank.programs[0].regions, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_TRUE(bank.programs[1].regions.empty());

    // A file cut to 39 bytes is turned away as a whole, before any table in it is looked at.
    EXPECT_EQ(inst_error(Bytes(good.begin(), good.begin() + 39)), "not an INST bank");
    Bytes many = good;
    // The region count is little-endian at byte 24: 0x01 and then 0x10 make 0x1001.
    many[24] = 0x01;
    many[25] = 0x10;  // 4097 regions
    EXPECT_EQ(inst_error(many), "INST: bad region table");

    InstBank past_end = small_bank();
    // The data is 32 bytes long, so 32 is the first address past its end.
    past_end.regions[1].address = 32;
    EXPECT_EQ(inst_error(sample::write_inst_bank(past_end)), "INST: region address out of range");
    InstBank missing = small_bank();
    // Regions are numbered from zero and there are two, so 2 is the first number that names none.
    missing.programs[1].regions = {2};
    EXPECT_EQ(inst_error(sample::write_inst_bank(missing)),
              "INST: program references missing region");

    // A bank without data still parses, and its data pointer is set and leads to an empty buffer,
    // so readers need no null check.
    const InstBank empty =
        InstBank::parse(sample::write_inst_bank({.data = std::make_shared<const Bytes>()}));
    ASSERT_NE(empty.data, nullptr);
    EXPECT_TRUE(empty.data->empty());
}

TEST(NoteMaths, PitchesFollowTheNoteAndPansKeepThePower) {
    // Notes count 256 steps to a semitone, so 3072 is an octave and doubles the 4096 of the
    // original pitch. One semitone up gives 4096 * 2^(1/12) = 4339.6, cut to 4339. Four octaves up
    // would be 65536, one more than 16 bits hold, and comes out as 0.
    const std::pair<int, int> pitches[] = {{0, 4096},    {3072, 8192}, {-3072, 2048}, {256, 4339},
                                           {-256, 3866}, {12288, 0},   {-6144, 1024}};
    for (const auto& [offset, pitch] : pitches) {
        EXPECT_EQ(note_to_pitch(72 * 256 + offset, 72 * 256), pitch) << offset;
    }
    // Pan, left and right; the fourth number is only filler for the binding. In the middle, 11513²
    // + 11657² is within a thousand of 16384², so the power stays level where a linear fade would
    // dip. Pans outside 0 to 127 act as the nearest end.
    const std::array<int, 4> pans[] = {
        {0, 16384, 0}, {127, 0, 16384}, {64, 11513, 11657}, {-5, 16384, 0}, {300, 0, 16384}};
    for (const auto& [pan, left, right, unused] : pans) {
        int l = -1;
        int r = -1;
        pan_gains(pan, l, r);
        EXPECT_EQ(l, left) << pan;
        EXPECT_EQ(r, right) << pan;
    }
}

TEST(SeqBank, NumbersAndEventsReadAsWritten) {
    const auto number = [](Bytes bytes) {
        std::size_t at = 0;
        return read_seq_number(bytes, at);
    };
    // Each byte carries seven bits and a high bit that says more follow: 1 shifted left by 21 is
    // 2097152. A fourth byte with its high bit still set is refused.
    EXPECT_EQ(number({0x81, 0x80, 0x80, 0x00}), 2097152u);
    EXPECT_EQ(format_error_of([&] {
                  number({0x80, 0x80, 0x80, 0x80});
              }),
              "SEQG: variable-length number longer than 4 bytes");
    EXPECT_EQ(format_error_of([&] { number({0x81}); }), "SEQG: track runs off the end of the file");

    const auto event = [](Bytes bytes) {
        std::size_t at = 0;
        const SeqEvent read = read_seq_event(bytes, at);
        // The reader must stop exactly behind the event, or the next one in a track would be read
        // from the wrong byte.
        EXPECT_EQ(at, bytes.size());
        return read;
    };
    EXPECT_EQ(event({0x25}).value, 6);
    EXPECT_EQ(event({0x01, 0xFF}).value, kEndlessLoop);
    // The low 14 bits of the two bytes, less 8192, are the bend: 0x4000 gives 0 - 8192, 0x6000
    // gives 8192 - 8192 and 0x7FFF gives 16383 - 8192.
    EXPECT_EQ(event({0x40, 0x00}).bend, -8192);
    EXPECT_EQ(event({0x60, 0x00}).bend, 0);
    EXPECT_EQ(event({0x7F, 0xFF}).bend, 8191);
    // Three bytes, highest first: 0x07A120 is 500000.
    EXPECT_EQ(event({0x06, 0x07, 0xA1, 0x20}).tempo, 500000u);
    // The key is the first byte without its high bit, 0x90 - 0x80 = 16. The length is a
    // variable-length number: 3 * 128 + 0x60 = 480.
    const SeqEvent note = event({0x90, 0x64, 0x83, 0x60});
    EXPECT_EQ(note.op, SeqOp::note);
    EXPECT_EQ(note.key, 16);
    EXPECT_EQ(note.velocity, 100);
    EXPECT_EQ(note.length, 480u);
    EXPECT_STREQ(seq_op_name(static_cast<SeqOp>(10)), "?");
    EXPECT_STREQ(seq_op_name(SeqOp::loop_end), "loop-end");
}

TEST(SeqBank, ChecksOffsetsBeforeTheTempo) {
    ByteWriter out;
    out.text("SEQG");
    out.u32(0);
    out.u32(1);
    out.u32(0x4000);
    out.u32(0);  // tempo 0
    // The track's offset: 24 bytes of fields and 60 zeros put its two bytes at 84, in a file of
    // 86.
    out.u32(12 + 72);
    out.zeros(60);
    out.u8(0x00);
    out.u8(0x00);
    Bytes file = out.take();
    EXPECT_EQ(format_error_of([&] { SeqBank::parse(file); }), "SEQG: zero tempo");
    // An offset equal to the file's size is just past the end. The tempo is still zero here, so
    // getting the offset's error proves that offsets are checked first.
    file[20] = static_cast<std::uint8_t>(file.size());
    EXPECT_EQ(format_error_of([&] { SeqBank::parse(file); }), "SEQG: track offset out of range");
    file[20] = 12 + 72;
    file[16] = 1;
    // The track ends at once, so the summary has no length, no loop and counts no track.
    const SeqBank bank = SeqBank::parse(file);
    const SequenceSummary summary = summarize_sequence(bank, 0);
    EXPECT_EQ(summary.length, 0u);
    EXPECT_EQ(summary.loop_start, -1);
    EXPECT_EQ(summary.tracks, 0u);
    EXPECT_THROW(summarize_sequence(bank, 1), std::out_of_range);
}

/// An index whose records all share one marker block, whose 32 lists share one run of values.
Bytes mads_sharing_markers(std::uint32_t tracks, std::uint32_t markers) {
    constexpr std::uint32_t kHeader = 16 + 8 * kMadsGroups;
    const std::uint32_t table = kHeader;
    // Records are 20 bytes: four text offsets and the offset of a marker block. The single name
    // follows the table, and the block follows the name's 8 bytes.
    const std::uint32_t name = table + 20 * tracks;
    const std::uint32_t block = name + 8;
    ByteWriter out;
    out.fixed_string("MADS", kHeader);
    for (std::size_t group = 0; group < kMadsGroups; ++group) {
        // All groups point at the same table, which multiplies the records again without adding to
        // the file.
        out.patch_u32(16 + 8 * group, table);
        out.patch_u32(20 + 8 * group, tracks);
    }
    for (std::uint32_t i = 0; i < tracks; ++i) {
        for (int text = 0; text < 4; ++text) {
            out.u32(name);
        }
        out.u32(block);
    }
    out.fixed_string("a.ads", 8);
    out.u32(0);
    out.u32(1000);
    out.u32(1000);
    for (std::size_t list = 0; list < kMarkerLists; ++list) {
        out.u32(markers);
    }
    for (std::size_t list = 0; list < kMarkerLists; ++list) {
        // Counted from the block's start: three words, 32 counts and 32 offsets take 12 + 128 +
        // 128 = 268 bytes, so the shared values begin there.
        out.u32(268);
    }
    out.zeros(4 * markers);
    return out.take();
}

TEST(MusicIndexes, SharedRecordsCannotAskForGigabytes) {
    const MadsIndex small = MadsIndex::parse(mads_sharing_markers(2, 3));
    EXPECT_EQ(small.groups.size(), kMadsGroups);
    EXPECT_EQ(small.groups[16][1].markers.tracks[31].size(), 3u);
    EXPECT_EQ(small.groups[16][1].file, "a.ads");
    // The values take 256 KiB in the file, but copied for 32 lists and 256 records they would fill
    // 2 GiB for a single group.
    EXPECT_EQ(format_error_of([] { MadsIndex::parse(mads_sharing_markers(256, 65536)); }),
              "MADS: marker track out of range");

    constexpr std::uint32_t kGroups = 1024;
    constexpr std::uint32_t kRecords = 1024;
    // The same trick with text: 1024 groups share 1024 records, whose four strings are one name of
    // 100000 bytes. Copied out in full, that would be about 419 GB.
    constexpr std::uint32_t kTable = 20 + 8 * kGroups;
    ByteWriter out;
    out.fixed_string("MSEQ", 20);
    out.patch_u32(12, kGroups);
    for (std::uint32_t group = 0; group < kGroups; ++group) {
        out.u32(kTable);
        out.u32(kRecords);
    }
    for (std::uint32_t i = 0; i < kRecords; ++i) {
        for (int text = 0; text < 4; ++text) {
            out.u32(kTable + 20 * kRecords);
        }
        out.u32(0);
    }
    out.fixed_string("a long name", 100000, 'x');
    out.u8(0);
    EXPECT_EQ(format_error_of([&] { parse_music_index(out.take()); }),
              "MSEQ: string offset out of range");
}

TEST(MusicIndexes, TheToleratedScanFindsTracksByTheirShape) {
    MadsIndex index;
    index.groups.resize(kMadsGroups);
    // "abc.ads" stands here three times and is found once, and "X.ADS" is not found at all, which
    // leaves two tracks of the five. The title of 300 letters is cut to 256.
    index.groups[0] = {{.name = "abc", .file = "abc.ads"}, {.name = "abd", .file = "abc.ads"}};
    index.groups[3] = {{.name = "x", .file = "X.ADS"}, {.name = "abc", .file = "abc.ads"}};
    index.groups[5] = {{.name = "r", .file = "race_r.ads", .title = std::string(300, 't')}};
    const std::vector<BgmTrack> tracks = parse_bgm_index(sample::write_mads_index(index));
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].file, "abc.ads");
    EXPECT_EQ(tracks[1].file, "race_r.ads");
    EXPECT_EQ(tracks[1].title.size(), 256u);
    EXPECT_EQ(format_error_of([] { MadsIndex::parse(Bytes(151)); }), "not a MADS index");
}

TEST(EngineBank, LayersRunToTheNextOne) {
    const EngineBank written{
        .layers = {{.base_rpm = 1000, .offset = 0}, {.base_rpm = 3000, .offset = 32}},
        .data = std::make_shared<const Bytes>(80, 0)};
    const EngineBank bank = EngineBank::parse(sample::write_engine_bank(written));
    ASSERT_EQ(bank.layers.size(), 2u);
    EXPECT_EQ(bank.layers[0].length, 32u);
    EXPECT_EQ(bank.layers[1].length, 48u);
    EXPECT_EQ(format_error_of([] {
                  EngineBank::parse(
                      sample::write_engine_bank({.data = std::make_shared<const Bytes>(16, 0)}));
              }),
              "ENGN: bad layer table");
}

}  // namespace
}  // namespace trov::sound
