/*
 * Writes small courses with the sample writers, reads them back through the course parsers and
 * checks both what survives and what is refused. Damage is made by overwriting one word of a good
 * block with `patched`, and `format_error_of` turns the resulting `FormatError` into text, so each
 * case shows which check caught it. Visibility data differs: a damaged block reads as empty
 * instead of raising an error. The later tests compare sampled lines and track coordinates with
 * the layout they were drawn from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/bytes/byte_writer.h"
#include "course/ai_lines.h"
#include "course/course_file.h"
#include "course/driver_sets.h"
#include "course/road_format.h"
#include "course/track_frame.h"
#include "course/visibility.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "tests/course/small_road.h"
#include "tests/support/format_error_of.h"

namespace trov::course {
namespace {

using test::format_error_of;
using testing::ElementsAre;
namespace header = road_format::header;

// Takes the block by value, so the caller's good copy stays as it was and calls can be nested to
// change several words.
Bytes patched(Bytes bytes, std::size_t offset, std::uint32_t word) {
    store_le<std::uint32_t>(bytes, offset, word);
    return bytes;
}

TEST(CourseFile, AlignsSectionsAndReadsThemBack) {
    CourseSlots slots;
    slots[1] = to_bytes("ZVM1");
    slots[1].resize(100);
    slots[3] = Bytes(10, 1);
    const Bytes bytes = write_course_file(slots);
    // The offset table takes 192 bytes and each section is padded to a multiple of 64: 100 bytes
    // become 128 at offset 192, and 10 become 64 at offset 320, which ends the file at 384.
    ASSERT_EQ(bytes.size(), 384u);
    EXPECT_TRUE(CourseFile::looks_like_course(bytes));

    const CourseFile file = CourseFile::parse(bytes);
    // The sizes read back include the padding, since the file holds offsets only. Rewriting the
    // sections therefore gives the same bytes.
    EXPECT_THAT(file.sections, ElementsAre(testing::FieldsAre(1, 192, 128, "ZVM1"),
                                           testing::FieldsAre(3, 320, 64, "")));
    EXPECT_EQ(write_course_file(sections_of(bytes)), bytes);
    EXPECT_EQ(scenery_list_slot(file, SceneryView::view3), 3);
    EXPECT_EQ(scenery_list_slot(file, SceneryView::view0), 0);
}

TEST(CourseFile, RefusesBadTables) {
    const auto error = [](const Bytes& b) {
        return format_error_of([&] { CourseFile::parse(b); });
    };
    // In a file of 200 bytes an offset of 200, the very end, is accepted and 201 is not. An offset
    // of 191 would fall inside the 192-byte table, and 196 followed by 192 runs backwards.
    const Bytes empty(200);
    EXPECT_EQ(error(Bytes(191)), "course: file too small");
    EXPECT_EQ(error(patched(empty, 8, 200)), "");
    EXPECT_EQ(error(patched(empty, 8, 201)), "course: bad section offset");
    EXPECT_EQ(error(patched(empty, 8, 191)), "course: bad section offset");
    EXPECT_EQ(error(patched(patched(empty, 8, 196), 12, 192)), "course: bad section offset");
    EXPECT_EQ(format_error_of([] { write_course_file({Bytes(1)}); }),
              "course: slot 0 is always empty");
}

TEST(DriverSets, PadsShortSetsAndFallsBackToClassZero) {
    // Slot 38, whose offset word stands at byte 152, is the only section, and it serves class 1.
    // Class 7 has no set of its own, and with class 0 missing too there is nothing to fall back
    // on.
    Bytes bytes = patched(Bytes(192), 4 * 38, 192);
    bytes.resize(192 + 24, 7);
    const DriverSets sets = DriverSets::parse(bytes, CourseFile::parse(bytes));
    EXPECT_EQ(sets.for_class(0), nullptr);
    EXPECT_EQ(sets.for_class(7), nullptr);
    ASSERT_NE(sets.for_class(1), nullptr);
    EXPECT_EQ((*sets.for_class(1))[23], 7);
    // The section holds 24 bytes of 7, so entry 24 is the first that the reader fills with zero.
    EXPECT_EQ((*sets.for_class(1))[24], 0);
}

TEST(Road, DropsBadLinksAndSplitsWalls) {
    Road source = test::one_cell_road({test::sloping_square(), {}, {}});
    source.road_grid = {};
    // There are three segments, so link 7 points at none and is dropped, while 1 and 2 stay. The
    // root link 9 is kept as read, though it is also beyond the last segment.
    source.segments[0].links = {7, 1, 2};
    source.root_links = {9};
    // The first point of a wall says how many points the wall has. The first wall takes 3, and the
    // second asks for 40 but ends with the 2 that are left.
    source.wall_points = {{{}, 3}, {}, {}, {{}, 40}, {}};
    const Road road = test::reread(source);
    EXPECT_THAT(road.segments[0].links, ElementsAre(1, 2));
    EXPECT_THAT(road.root_links, ElementsAre(9));
    EXPECT_THAT(road.walls, ElementsAre(testing::SizeIs(3), testing::SizeIs(2)));
}

TEST(Road, HeightIsTheHighestUnderTheCeiling) {
    Road source = test::one_cell_road({test::sloping_square(1), test::sloping_square(11)});
    // Gives the upper square a flag word of its own, so the flags show which surface answered.
    source.segments[1].triangles[0].flag_word = 0x10001;
    const Road road = test::reread(source);
    std::uint32_t flags = 0;
    // The squares are 1.6 and 11.6 high at this spot. A ceiling of 11 rules out the upper one, and
    // a ceiling of 1 rules out both, which gives no height at all.
    EXPECT_NEAR(*road.height_at(2, 2, kAnyHeight, &flags), 11.6, 1e-5);
    EXPECT_EQ(flags, 0x10001u);
    EXPECT_NEAR(*road.height_at(2, 2, 11, &flags), 1.6, 1e-5);
    EXPECT_EQ(flags, 0x20u);
    EXPECT_FALSE(road.height_at(2, 2, 1));
}

TEST(Road, MarksTheAddressWordsThatTheStartGridOverlaps) {
    Bytes block = to_bytes("ZVRW");
    block.resize(road_format::kHeaderSize);
    // Points the start grid at byte 32, inside the header itself, so that it overlaps the words
    // that hold table addresses.
    block = patched(patched(block, header::grid_slots, 32), header::lamp_count, 1);
    EXPECT_EQ(Road::parse(block).grid_word_mask, 0b1000'1110'1010'1010u);
}

TEST(Road, NamesTheTableThatIsOutOfRange) {
    const Bytes good = sample::write_road(test::one_cell_road({test::sloping_square()}));
    // These offsets are followed through the block itself, so the cases hit the right words
    // wherever the writer places the tables. The grid's first word leads to its cells, and the
    // first cell's word to its list.
    const std::size_t segment = read_u32(good, header::segments);
    const std::size_t grid = read_u32(good, header::road_grid);
    const std::size_t list = read_u32(good, read_u32(good, grid));
    // Each case spoils one word of a good block. A segment's first word holds the vertex count in
    // its low half and the triangle count in its high half: 0x0002FFFF asks for too many vertices,
    // 0xFFFF0004 for too many triangles, and 0x00020003 leaves 3 vertices for triangles that use a
    // fourth.
    const struct {
        std::size_t offset;
        std::uint32_t word;
        const char* error;
    } cases[] = {
        {0, 0, "ZVRW: bad header"},
        {header::markers, 1 << 20, "ZVRW: marker table out of range"},
        {header::grid_slot_count, 1 << 28, "ZVRW: grid table out of range"},
        {header::segment_count, 1 << 26, "ZVRW: segment table out of range"},
        {header::wall_point_count, 999, "ZVRW: wall point table out of range"},
        {header::checkpoint_count, 999, "ZVRW: checkpoint table out of range"},
        {segment, 0x0002FFFF, "ZVRW: vertex table out of range"},
        {segment, 0xFFFF0004, "ZVRW: triangle table out of range"},
        {segment, 0x00020003, "ZVRW: triangle index out of range"},
        {grid + 4, 0x00027FFF, "ZVRW: grid breakpoint table out of range"},
        {grid, 0xFFFFFFFF, "ZVRW: grid cell table out of range"},
        {list, 0x00010002, "ZVRW: grid segment out of range"},
        {list + 4, 2, "ZVRW: grid reference out of range"},
        {list + 6, 0x00010001, "read past end of buffer"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_error_of([&] { Road::parse(patched(good, c.offset, c.word)); }), c.error);
    }
    // Cuts the block at every length. The parser must notice each cut and throw `FormatError`;
    // another exception type would fail the test as well.
    for (std::size_t size = 0; size < good.size(); ++size) {
        // A grid whose header is cut off counts as absent.
        if (size < grid || size >= grid + road_format::kGridHeaderSize) {
            EXPECT_THROW(Road::parse(ByteSpan(good).first(size)), FormatError) << size;
        }
    }
}

TEST(Road, RefusesToExpandSharedTables) {
    Road source;
    source.segments.resize(300);
    source.segments[0].checkpoint_ids.resize(65535);
    Bytes block = sample::write_road(source);
    const auto table = block.begin() + read_u32(block, header::segments);
    // Makes all 300 segment records equal to the first, so they share one table of 65535
    // checkpoint ids. The block stays small, but reading it out in full would make 300 x 65535,
    // nearly 20 million, entries, so the reader has to limit the total and not just each table.
    for (int i = 1; i < 300; ++i) {
        std::copy_n(table, road_format::kSegmentSize, table + i * road_format::kSegmentSize);
    }
    EXPECT_EQ(format_error_of([&] { Road::parse(block); }), "ZVRW: too many entries");
}

TEST(AiLines, ConvertsFixedPointWordsAndChecksTheBlock) {
    sample::AiWaypoints waypoints;
    waypoints[2] = {{.x = 1.5f, .z = -2, .heading = 0.5, .radius = -40}};
    const Bytes good = sample::write_ai_lines(waypoints, "oval");
    const AiLines lines = AiLines::parse(good);
    EXPECT_EQ(lines.name, "oval");
    ASSERT_EQ(lines.lines.size(), 7u);
    const AiPoint& point = lines.lines[2].points.at(0);
    // Positions are stored as 1/4096 units with x negated: 1.5 x 4096 = 6144, kept as -6144. The
    // parsed `x` has its sign turned back.
    EXPECT_EQ(point.x_word, static_cast<std::uint32_t>(-6144));
    EXPECT_THAT((std::array{point.x, point.z, point.radius}), ElementsAre(1.5f, -2, -40));

    const auto error = [](const Bytes& b) { return format_error_of([&] { AiLines::parse(b); }); };
    EXPECT_EQ(error(Bytes(39)), "AI lines: section too small");
    // Word 0 is the block's own size. A size of 71 is too small to be valid, and one byte more
    // than was given is refused further down.
    EXPECT_EQ(error(patched(good, 0, 71)), "AI lines: section too small");
    EXPECT_EQ(error(patched(good, 4, 9)), "AI lines: bad header");
    EXPECT_EQ(error(patched(good, 0, good.size() + 1)), "AI lines: bad header");
    // An offset this near the top of 32 bits would wrap round to a small number if a size were
    // added to it, so the range check must hold without that sum.
    EXPECT_EQ(error(patched(good, 12, 0xFFFFFFFE)), "AI lines: line offset out of range");
    EXPECT_EQ(error(patched(good, 72, 2)), "AI lines: line too long");
}

TEST(AiLines, SamplesFollowTheLayoutOverTheHill) {
    const sample::CourseDraft draft(sample::sample_course("harbour"));
    // The line is copied out, since the parsed `AiLines` is a temporary that is gone after this
    // statement.
    const AiLine line =
        AiLines::parse(sample::write_ai_lines(draft.ai_lines)).lines[sample::ai_line::right_lane];
    const std::vector<Vec3> path = line.sample(draft.road, 10);
    EXPECT_NEAR(path.size(), draft.layout.length() / 10, 12);
    // Turns each point back into the layout's own distance and lateral place: it must keep to 2.5
    // across, and its height must match the layout's surface there.
    for (const Vec3& point : path) {
        const auto place = draft.layout.locate(point.x, point.z);
        EXPECT_NEAR(place.lateral, 2.5, 0.01);
        EXPECT_NEAR(point.y, draft.layout.at(place.distance, 2.5).y, 0.01);
    }
    // With one sample a span, the spline gives its control points.
    const std::vector<Vec3> spline = line.sample(1000.0f);
    ASSERT_EQ(spline.size(), line.points.size());
    EXPECT_FLOAT_EQ(spline[3].x, line.points[3].x);
}

TEST(TrackFrame, ProjectUndoesAt) {
    const TrackFrame frame(sample::CourseDraft(sample::sample_course("crestpark")).road);
    // A distance of one lap plus 55 lands on the same point as 55, so projecting it gives 55 and
    // not the longer figure.
    const Vec3 point = frame.at(frame.length + 55, 3);
    float distance = 0;
    float lateral = 0;
    frame.project(point.x, point.z, distance, lateral);
    EXPECT_NEAR(distance, 55, 0.01);
    EXPECT_NEAR(lateral, 3, 0.01);
}

/// Two cells along x over 100 m. Both list the point at x = 10, the second also that at x = 90.
Bytes visibility_block() {
    ByteWriter out;
    out.text("Vls0");
    out.pad_to(16);
    // 0x00010002 stands for two cells along x by one, and 48 is the offset of the cell table.
    for (const std::uint32_t word : {0x00010002, 48, 0, 0, 0, 0}) {
        out.u32(word);
    }
    // The scales are one over the extent: x = 60 gives 0.6, times two cells 1.2, so the second
    // cell.
    out.f32(0.01f);
    out.f32(0.01f);
    // The cells' lists start at 100 and 96. The sets at 56 and 60 each hold a count of 1 in the
    // low half and their entry, 7 or 9, in the high half.
    for (const std::uint32_t word : {100, 96, 0x00070001, 0x00090001}) {
        out.u32(word);
    }
    for (const auto& [set, x] : {std::pair{56, 10.0f}, std::pair{60, 90.0f}}) {
        out.u32(set);
        out.f32(x);
        out.zeros(8);
    }
    // Both lists share one tail ended by the zero: the second cell reads 80, 64 from offset 96,
    // and the first starts at 100 and reads only 64.
    for (const std::uint32_t word : {80, 64, 0}) {
        out.u32(word);
    }
    return out.take();
}

TEST(Visibility, FindsTheNearestPointOfTheCell) {
    const Visibility visibility = Visibility::parse(visibility_block());
    ASSERT_EQ(visibility.points.size(), 2u);
    EXPECT_THAT(*visibility.visible(49, 0, 0), ElementsAre(7));
    // In the second cell the point at x = 90 is 30 away and the one at x = 10 is 50 away, so the
    // set with 9 wins.
    EXPECT_THAT(*visibility.visible(60, 0, 0), ElementsAre(9));
    // A position far outside or NaN still gets an answer. Converting such a float straight to a
    // cell index would be undefined.
    EXPECT_THAT(*visibility.visible(-1e30f, 0, NAN), ElementsAre(7));
}

TEST(Visibility, ADamagedBlockIsEmpty) {
    Bytes unterminated = visibility_block();
    // Cuts off the zero word that ends both lists.
    unterminated.resize(unterminated.size() - 4);
    EXPECT_EQ(Visibility::parse(unterminated).visible(0, 0, 0), nullptr);
    // Asks for 65535 by 65535 cells, far more than the block can hold.
    EXPECT_TRUE(Visibility::parse(patched(visibility_block(), 16, 0xFFFFFFFF)).cells.empty());
}

}  // namespace
}  // namespace trov::course
