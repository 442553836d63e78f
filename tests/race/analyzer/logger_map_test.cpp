/*
 * Builds logger map files in memory and checks how LoggerMap reads and uses them. A file has a
 * fixed header, a list of marks and an optional picture; parse() refuses a bad header or list but
 * puts up with a bad picture. The marks then go through logger_sectors(), which turns them into
 * sector starts along the lap.
 */
#include "race/analyzer/logger_map.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>

#include "sample/kit/texture_set.h"
#include "tests/support/log_capture.h"

namespace trov::race {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Writes without a bounds check, so the caller sizes the buffer first.
void put_f32(Bytes& bytes, std::size_t at, float value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

void put_u32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

// The header takes 56 bytes and each mark 16, of which the last four stay zero. The number of
// marks is at 52 and the picture's offset at 48; that offset stays 0 when there is no picture.
Bytes map_file(const std::vector<std::array<float, 3>>& marks, ByteSpan picture = {}) {
    Bytes bytes(56 + 16 * marks.size(), 0);
    std::memcpy(bytes.data(), "LGM0", 4);
    put_f32(bytes, 24, 10);
    put_f32(bytes, 28, -20);
    put_f32(bytes, 32, 0.5f);
    put_f32(bytes, 36, 90);
    put_u32(bytes, 52, static_cast<std::uint32_t>(marks.size()));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            put_f32(bytes, 56 + 16 * i + 4 * k, marks[i][k]);
        }
    }
    if (!picture.empty()) {
        put_u32(bytes, 48, static_cast<std::uint32_t>(bytes.size()));
        bytes.insert(bytes.end(), picture.begin(), picture.end());
    }
    return bytes;
}

TEST(LoggerMap, TheHeaderMustHold) {
    EXPECT_FALSE(LoggerMap::parse(Bytes(40, 0)));
    Bytes wrong = map_file({});
    wrong[3] = '1';
    EXPECT_FALSE(LoggerMap::parse(wrong));
    Bytes too_many = map_file({});
    put_u32(too_many, 52, 65);
    EXPECT_FALSE(LoggerMap::parse(too_many));
    Bytes short_marks = map_file({{1, 2, 3}});
    // Sixty bytes leave only four of the mark's sixteen, though the header still promises a whole
    // one.
    short_marks.resize(60);
    EXPECT_FALSE(LoggerMap::parse(short_marks));
}

TEST(LoggerMap, ReadsTheProjectionMarksAndPicture) {
    sample::TextureSet set;
    set.add(sample::Picture(8, 4, 0xFF2040C0));
    const Bytes tex1 = set.write();
    const std::optional<LoggerMap> map = LoggerMap::parse(map_file({{5, 1, 7}, {9, 0, 2}}, tex1));
    ASSERT_TRUE(map);
    // The file holds the angle in degrees and the map holds it in radians, so 90 becomes half of
    // pi.
    EXPECT_NEAR(map->angle, std::acos(-1.0f) / 2, 1e-6);
    EXPECT_EQ(map->marks.size(), 2u);
    EXPECT_EQ(map->marks[0][2], 7);
    ASSERT_EQ(map->width, 8);
    ASSERT_EQ(map->height, 4);
    EXPECT_EQ(map->pixels.size(), 8u * 4 * 4);
    // The lowest byte of the colour comes first in the pixels.
    EXPECT_EQ(map->pixels[0], 0xC0);
    // Turned a quarter: x goes down the rows and z to the left.
    const auto [column, row] = map->project(30, 2);
    // The turned point (-2, 30) less the centre (10, -20) is (-12, 50). Scaled by 0.5 and moved by
    // half the picture, (4, 2), it lands at (-2, 27), outside the picture but not clamped.
    EXPECT_NEAR(column, (-2 - 10) * 0.5f + 4, 1e-4);
    EXPECT_NEAR(row, (30 + 20) * 0.5f + 2, 1e-4);
}

TEST(LoggerMap, ABrokenPictureLeavesTheMapWithoutOne) {
    const test::LogCapture log;
    const Bytes junk(40, 0x55);
    const std::optional<LoggerMap> map = LoggerMap::parse(map_file({}, junk));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 0);
    EXPECT_TRUE(map->pixels.empty());
    EXPECT_THAT(log.warnings(), HasSubstr("Analyzer: logger map picture: "));
}

TEST(LoggerSectors, CloseMarksMergeAndEdgeMarksDrop) {
    LoggerMap map;
    // The marks come unsorted. Those at 0.5 and 999.5 lie too near the line, 103 joins 100, and 0
    // is put in as the first sector.
    map.marks = {{300, 0, 0}, {0.5f, 0, 0}, {100, 0, 0}, {103, 0, 0}, {999.5f, 0, 0}, {500, 0, 0}};
    const auto along_x = [](float x, float, float) { return x; };
    EXPECT_THAT(logger_sectors(map, along_x, 1000), ElementsAre(0, 100, 300, 500));
    map.marks.clear();
    // Ten metres apart, none of these merge, so the 40 below is the cap on the list.
    for (int i = 1; i <= 60; ++i) {
        map.marks.push_back({static_cast<float>(i * 10), 0, 0});
    }
    EXPECT_EQ(logger_sectors(map, along_x, 1000).size(), 40u);
}

}  // namespace
}  // namespace trov::race
