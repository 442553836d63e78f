/*
 * Checks write_psu, read_psu, the directory entry's time and valid_name against bytes worked out
 * by hand. sample_dir gives one folder whose three files have 1, 1024 and 0 bytes, so padding, an
 * exact block and no data are met together. The round trip reads back what the writer made, while
 * the damage tests change a few bytes of that good output and compare the text of the format
 * error.
 */
#include "memcard/psu.h"

#include <gtest/gtest.h>

#include "core/time/local_time.h"
#include "memcard/dir_entry.h"
#include "tests/support/format_error_of.h"

namespace trov::ps2 {
namespace {

// 2024-03-05 06:07:08 UTC.
constexpr std::int64_t kTime = 1709618828;

McDir sample_dir() {
    return {"BUTEST-00001SAVE", {{"a", Bytes(1, 7)}, {"b", Bytes(1024, 9)}, {"c", {}}}, kTime};
}

TEST(Psu, WritesTheLayoutAndReadsItBack) {
    const Bytes psu = write_psu(sample_dir());
    // Three header entries, then each file's entry and its data padded to 1024.
    EXPECT_EQ(psu.size(), 1536u + (512 + 1024) + (512 + 1024) + 512);
    EXPECT_EQ(read_u16(psu, 0), kDirMode);
    // The folder's count takes in the two dot entries: 3 files + 2 = 5.
    EXPECT_EQ(read_u32(psu, 4), 5u);
    EXPECT_EQ(entry_name(ByteSpan(psu).subspan(512, 512)), ".");
    EXPECT_EQ(read_u16(psu, 1024), kParentMode);
    EXPECT_EQ(read_u16(psu, 1536), kFileMode);

    const McDir back = read_psu(psu);
    EXPECT_EQ(back.name, "BUTEST-00001SAVE");
    EXPECT_EQ(back.time, kTime);
    ASSERT_EQ(back.files.size(), 3u);
    EXPECT_EQ(back.files[0].bytes, Bytes(1, 7));
    EXPECT_EQ(back.files[1].bytes, Bytes(1024, 9));
    EXPECT_TRUE(back.files[2].bytes.empty());
    EXPECT_EQ(back.files[2].name, "c");
}

TEST(Psu, AFolderWithoutFilesOrATimeReadsBackStampedNow) {
    const std::int64_t before = unix_time();
    // A time of 0 stands for no time and is replaced by the moment of writing, so the clock is
    // read on both sides of the call.
    const Bytes psu = write_psu({"BUTEST-00001SAVE", {}, 0});
    const std::int64_t after = unix_time();
    EXPECT_EQ(psu.size(), 1536u);
    const McDir back = read_psu(psu);
    EXPECT_EQ(back.name, "BUTEST-00001SAVE");
    EXPECT_TRUE(back.files.empty());
    // The entry keeps whole seconds.
    EXPECT_GE(back.time, before - 1);
    EXPECT_LE(back.time, after + 1);
}

TEST(Psu, KeepsTheConsolesJapanTime) {
    Bytes entry(512);
    put_entry(entry, 0, {kDirMode, 2, kTime, 0, 0, "x"});
    // 15:07:08 on the 5th in Japan.
    EXPECT_EQ(entry[24 + 1], 8);
    EXPECT_EQ(entry[24 + 2], 7);
    EXPECT_EQ(entry[24 + 3], 15);
    EXPECT_EQ(entry[24 + 4], 5);
    EXPECT_EQ(entry[24 + 5], 3);
    EXPECT_EQ(read_u16(entry, 24 + 6), 2024);
    EXPECT_EQ(get_time(entry), kTime);

    // Offsets 29 and 28 hold the month and the day; a zero in either makes the whole time read as
    // 0.
    for (const auto& [at, value] : {std::pair{24 + 5, 0}, {24 + 4, 0}}) {
        Bytes unset = entry;
        unset[at] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(get_time(unset), 0);
    }
    Bytes old = entry;
    store_le<std::uint16_t>(old, 30, 1969);
    EXPECT_EQ(get_time(old), 0);
    // The year takes bytes 30 and 31, so 31 bytes cut it in half and the read must throw instead
    // of giving 0.
    EXPECT_EQ(test::format_error_of([&] { get_time(ByteSpan(entry).first(31)); }),
              "read past end of buffer");
}

TEST(Psu, NameRules) {
    // The longest good name has 31 characters; with one more digit, 32, it is refused.
    for (const char* good :
         {"a", "BUTROV-00001GAMEDATA", "icon.sys", "...", "0123456789012345678901234567890"}) {
        EXPECT_TRUE(valid_name(good)) << good;
    }
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "01234567890123456789012345678901"}) {
        EXPECT_FALSE(valid_name(bad)) << bad;
    }
}

TEST(Psu, ReadsWithoutTheDotEntries) {
    // The walk takes the first entries after the header as they come.
    McDir dir = sample_dir();
    Bytes psu = write_psu(dir);
    // Bytes 512 to 1535 are the two dot entries. The count has to drop from 5 to 3 with them, or
    // the reader would look for entries past the last file.
    psu.erase(psu.begin() + 512, psu.begin() + 1536);
    store_le<std::uint32_t>(psu, 4, 3);
    EXPECT_EQ(read_psu(psu).files.size(), 3u);
}

TEST(Psu, RefusesDamage) {
    const Bytes good = write_psu(sample_dir());
    const auto error = [](Bytes psu) { return test::format_error_of([&] { read_psu(psu); }); };
    EXPECT_EQ(error(Bytes(1535)), "psu: too short");

    Bytes file_entry = good;
    store_le<std::uint16_t>(file_entry, 0, kFileMode);
    EXPECT_EQ(error(file_entry), "psu: not a save directory");
    Bytes deleted = good;
    store_le<std::uint16_t>(deleted, 0, kDirMode & ~kModeExists);
    EXPECT_EQ(error(deleted), "psu: not a save directory");

    Bytes long_name = good;
    std::fill_n(long_name.begin() + 64, 32, 'A');
    EXPECT_EQ(error(long_name), "psu: bad directory name");

    Bytes more_entries = good;
    store_le<std::uint32_t>(more_entries, 4, 6);
    EXPECT_EQ(error(more_entries), "psu: truncated");

    Bytes long_file = good;
    store_le<std::uint32_t>(long_file, 1536 + 4, 1 << 30);
    EXPECT_EQ(error(long_file), "psu: truncated file a");

    McDir slash = sample_dir();
    // The writer takes the slash as it is; the refusal comes from the reader.
    slash.files[0].name = "a/b";
    EXPECT_EQ(error(write_psu(slash)), "psu: bad file name");
}

}  // namespace
}  // namespace trov::ps2
