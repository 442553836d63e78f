#include "memcard/card_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "memcard/card_ecc.h"
#include "memcard/dir_entry.h"
#include "tests/support/format_error_of.h"

namespace trov::ps2 {
namespace {

constexpr std::int64_t kTime = 1709618828;
constexpr std::size_t kStride = 528;
constexpr std::uint64_t kAllocOffset = 41;
constexpr std::uint64_t kFatAt = 9 * 1024;

/// Where a byte of the card's data lies in an image of 528-byte pages.
std::size_t image_at(std::uint64_t logical) {
    return logical / 512 * kStride + logical % 512;
}

/// The image offset of entry `j` of the folder block at relative cluster `cluster`.
std::size_t entry_at(std::uint64_t cluster, std::uint64_t j) {
    return image_at((kAllocOffset + cluster) * 1024 + j * 512);
}

void put_u32(Bytes& image, std::uint64_t logical, std::uint32_t value) {
    store_le<std::uint32_t>(image, image_at(logical), value);
}

Bytes pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return bytes;
}

std::vector<McDir> sample_dirs() {
    return {
        {"BUTROV-00001GAMEDATA",
         {{"icon.sys", pattern(964, 1)},
          {"BUTROV-00001GAMEDATA", pattern(70464, 2)},
          {"empty", {}}},
         kTime - 3600},
        {"OTHER", {{"data", pattern(1024, 3)}}, 0},
    };
}

std::string error_of(const Bytes& image) {
    return test::format_error_of([&] { read_card(image); });
}

TEST(CardImage, WritesAndReadsBackItsFolders) {
    const Bytes image = make_card(sample_dirs(), kTime);
    ASSERT_EQ(image.size(), kCardImageSize);
    EXPECT_EQ(image.size(), 8650752u);
    EXPECT_EQ(card_page_stride(image), 528u);

    const std::vector<McDir> dirs = read_card(image);
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[0].name, "BUTROV-00001GAMEDATA");
    EXPECT_EQ(dirs[0].time, kTime - 3600);
    EXPECT_EQ(dirs[1].time, kTime);
    ASSERT_EQ(dirs[0].files.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dirs[0].files[i].name, sample_dirs()[0].files[i].name);
        EXPECT_EQ(dirs[0].files[i].bytes, sample_dirs()[0].files[i].bytes);
    }
    EXPECT_EQ(dirs[1].files[0].bytes, pattern(1024, 3));
    // The empty file owns no cluster.
    EXPECT_EQ(read_u32(image, entry_at(2, 4) + kEntryClusterAt), 0u);
}

TEST(CardImage, CodesTheSparesOfTheBlocksInUse) {
    const Bytes image = make_card(sample_dirs(), kTime);
    // An erased page of the format's own area: all 0xFF, so its code is not the zero chunk's.
    const ByteSpan page_0(image.data(), 512);
    const auto spare = page_spare(page_0);
    EXPECT_TRUE(std::equal(spare.begin(), spare.end(), image.begin() + 512));
    EXPECT_EQ(image[512 + 12], 0);
    // Past the last block in use the spares stay erased.
    EXPECT_EQ(image[image.size() - 1], 0xFF);
    EXPECT_EQ(image[image.size() - 16], 0xFF);
}

TEST(CardImage, EveryPageThatHoldsDataCarriesItsCode) {
    const Bytes image = make_card(sample_dirs(), kTime);
    std::size_t coded = 0;
    for (std::size_t at = 0; at + kStride <= image.size(); at += kStride) {
        const ByteSpan page(image.data() + at, 512);
        if (std::all_of(page.begin(), page.end(), [](std::uint8_t b) { return b == 0xFF; })) {
            continue;
        }
        const auto spare = page_spare(page);
        EXPECT_TRUE(std::equal(spare.begin(), spare.end(), image.begin() + at + 512))
            << "page " << at / kStride;
        ++coded;
    }
    EXPECT_GT(coded, 150u);
}

TEST(CardImage, AFolderOfAsManyEntriesAsACardAllowsReadsBack) {
    // 4094 files and the folder's two own entries.
    McDir many{"MANY", {}, kTime};
    for (int i = 0; i < 4094; ++i) {
        many.files.push_back({"f" + std::to_string(i), {}});
    }
    const std::vector<McDir> back = read_card(make_card({many}, kTime));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].files.size(), 4094u);
    EXPECT_EQ(back[0].files.back().name, "f4093");
}

TEST(CardImage, ChunkCodes) {
    // An all-zero chunk has the code's starting values; one set bit at index 0 flips the column
    // parities of its three groups and line parity 0 by NOT 0.
    const Bytes zero(128, 0);
    EXPECT_EQ(chunk_ecc(zero), (std::array<std::uint8_t, 3>{0x77, 0x7F, 0x7F}));
    Bytes one(128, 0);
    one[0] = 1;
    EXPECT_EQ(chunk_ecc(one), (std::array<std::uint8_t, 3>{0x70, 0x00, 0x7F}));
}

TEST(CardImage, ReadsPagesWithoutSpareBytes) {
    const Bytes image = make_card(sample_dirs(), kTime);
    Bytes bare;
    for (std::size_t at = 0; at < image.size(); at += kStride) {
        bare.insert(bare.end(), image.begin() + at, image.begin() + at + 512);
    }
    ASSERT_EQ(bare.size(), 8192u * 1024);
    EXPECT_EQ(card_page_stride(bare), 512u);
    const std::vector<McDir> dirs = read_card(bare);
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[0].files[1].bytes, pattern(70464, 2));
}

TEST(CardImage, RecognisesOnlyWholeImages) {
    Bytes image = make_card({}, kTime);
    EXPECT_TRUE(is_card_image(image));
    EXPECT_TRUE(read_card(image).empty());
    image.push_back(0);
    EXPECT_FALSE(is_card_image(image));
    EXPECT_EQ(error_of(image), "memory card: not a formatted card image");
    EXPECT_EQ(error_of(Bytes(8388608, 0)), "memory card: not a formatted card image");
}

TEST(CardImage, SkipsFilesAndDeletedFoldersInTheRoot) {
    Bytes image = make_card(sample_dirs(), kTime);
    store_le<std::uint16_t>(image, entry_at(0, 2), kFileMode);
    store_le<std::uint16_t>(image, entry_at(0, 3), kDirMode & ~kModeExists);
    EXPECT_TRUE(read_card(image).empty());
}

TEST(CardImage, RefusesDamagedFileSystems) {
    const Bytes good = make_card(sample_dirs(), kTime);
    // The root takes relative clusters 0 and 1, the first folder's block 2 to 4, its icon.sys 5,
    // and its big file starts at 6.
    const std::uint64_t data_cluster = 6;

    Bytes pages = good;
    store_le<std::uint16_t>(pages, 40, 1024);
    EXPECT_EQ(error_of(pages), "memory card: unsupported page layout");

    Bytes root = good;
    store_le<std::uint32_t>(root, entry_at(0, 0) + kEntryLengthAt, 1);
    EXPECT_EQ(error_of(root), "memory card: bad root directory");

    Bytes folder = good;
    store_le<std::uint32_t>(folder, entry_at(0, 2) + kEntryLengthAt, 4097);
    EXPECT_EQ(error_of(folder), "memory card: bad directory BUTROV-00001GAMEDATA");

    Bytes ends = good;
    put_u32(ends, kFatAt + 4 * (data_cluster + 3), 0xFFFFFFFF);
    EXPECT_EQ(error_of(ends), "memory card: chain ends early");

    // A link to the next cluster that the table does not mark in use ends the chain.
    Bytes unmarked = good;
    put_u32(unmarked, kFatAt + 4 * (data_cluster + 3), data_cluster + 4);
    EXPECT_EQ(error_of(unmarked), "memory card: chain ends early");

    Bytes loop = good;
    put_u32(loop, kFatAt + 4 * (data_cluster + 3), 0x80000000 | (data_cluster + 3));
    EXPECT_EQ(error_of(loop), "memory card: FAT loop");

    // The card's clusters are numbered up to 8191, which is relative cluster 8150.
    for (const std::uint32_t past : {8151u, 9000u}) {
        Bytes far = good;
        put_u32(far, kFatAt + 4 * data_cluster, 0x80000000 | past);
        EXPECT_EQ(error_of(far), "memory card: cluster out of range") << past;
    }

    Bytes huge = good;
    store_le<std::uint32_t>(huge, entry_at(2, 3) + kEntryLengthAt, 0xFFFFFFF0);
    EXPECT_EQ(error_of(huge), "memory card: bad file size");
}

TEST(CardImage, FilesSharingClustersCannotReadMoreThanTheCard) {
    // One file of 1 MiB, and nine empty ones turned into 1 MiB files over the same chain.
    McDir dir{"SHARED", {{"big", pattern(1 << 20, 4)}}, kTime};
    for (int i = 0; i < 9; ++i) {
        dir.files.push_back({"f" + std::to_string(i), {}});
    }
    Bytes image = make_card({dir}, kTime);
    const std::uint32_t big_cluster = read_u32(image, entry_at(2, 2) + kEntryClusterAt);
    for (std::uint64_t j = 3; j < 12; ++j) {
        store_le<std::uint32_t>(image, entry_at(2, j) + kEntryLengthAt, 1 << 20);
        store_le<std::uint32_t>(image, entry_at(2, j) + kEntryClusterAt, big_cluster);
    }
    EXPECT_EQ(error_of(image), "memory card: bad file size");
}

TEST(CardImage, MakingChecksNamesAndRoom) {
    const auto error = [](std::vector<McDir> dirs) {
        return test::format_error_of([&] { make_card(dirs, kTime); });
    };
    EXPECT_EQ(error({{"a/b", {}, 0}}), "memory card: bad directory name");
    EXPECT_EQ(error({{"ok", {{"..", {}}}, 0}}), "memory card: bad file name");
    // 8135 clusters in all: the root of three entries and the folder block of three take two each.
    EXPECT_EQ(error({{"big", {{"f", Bytes(8132 * 1024)}}, 0}}), "memory card: saves do not fit");
    EXPECT_EQ(read_card(make_card({{"big", {{"f", Bytes(8131 * 1024)}}, 0}}, kTime))[0]
                  .files[0]
                  .bytes.size(),
              8131u * 1024);
}

}  // namespace
}  // namespace trov::ps2
