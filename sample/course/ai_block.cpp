/*
 * Derives the computer drivers' lines from a course layout and packs them into a block.
 * build_ai_lines takes a point at the start of each piece of the course and adds the two pit lines
 * only for a course with pits. write_ai_lines puts a table of offsets in the header and then
 * writes each line that has points as a count followed by those points.
 */
#include "sample/course/ai_block.h"

#include <cmath>
#include <numbers>

#include "core/bytes/byte_writer.h"
#include "sample/course/pit_lane.h"

namespace trov::sample {
namespace {

/// A line's distances must rise from its first point, so that point lies clear of the lap line.
constexpr double kFirstPoint = 2;
constexpr std::size_t kLineOffsets = 12;
constexpr std::size_t kNameSize = 32;

AiWaypoint straight_from(const CourseLayout& layout, double distance, double lateral) {
    const Vec3 point = layout.at(distance, lateral);
    return {point.x, point.z, layout.pose(distance).heading, 0};
}

/// One point for each straight or arc: a driver brakes only for the very next point, and takes a
/// corner's speed from its radius.
std::vector<AiWaypoint> lane(const CourseLayout& layout, double lateral) {
    std::vector<AiWaypoint> points;
    for (const CourseLayout::Piece& piece : layout.pieces()) {
        AiWaypoint point = straight_from(layout, std::max(piece.start, kFirstPoint), lateral);
        // A positive radius turns left, with the centre on that side, so an offset to the right
        // widens the curve: 50 becomes 53 at 3 m right, while a right-hander of -50 becomes -47.
        point.radius = piece.radius == 0 ? 0 : piece.radius + lateral;
        points.push_back(point);
    }
    return points;
}

std::vector<AiWaypoint> through_pits(const CourseLayout& layout) {
    std::vector<AiWaypoint> points = lane(layout, 0);
    // The points are not sorted, so the second piece must start beyond the rejoin point and the
    // last one before the turn-in.
    points.front() = straight_from(layout, kFirstPoint, pit::kFastLane);
    points.insert(points.begin() + 1, {straight_from(layout, pit::kRelease, pit::kFastLane),
                                       straight_from(layout, pit::kRejoin, 0)});
    points.push_back(straight_from(layout, pit::kTurnIn, 0));
    points.push_back(straight_from(layout, pit::kEntry, pit::kFastLane));
    return points;
}

/// The race finds each landmark of the pit lane by its place in this line.
std::vector<AiWaypoint> pit_stops(const CourseLayout& layout) {
    // The first box is at index 3, so a point added before it would shift all the landmarks after
    // it.
    std::vector<AiWaypoint> points{straight_from(layout, pit::kTurnIn, 0),
                                   straight_from(layout, pit::kEntry, pit::kFastLane),
                                   straight_from(layout, pit::kLimitStart, pit::kFastLane)};
    for (int box = 0; box < pit::kBoxCount; ++box) {
        const double distance = pit::kFirstBox + box * pit::kBoxSpacing;
        points.push_back(straight_from(layout, distance, pit::kBoxLane));
    }
    for (const double distance : {pit::kLimitEnd, pit::kRelease, pit::kAiRelease}) {
        points.push_back(straight_from(layout, distance, pit::kFastLane));
    }
    return points;
}

// Twelve fractional bits: 1.5 becomes 6144. Values must stay within about 524,000 either way to
// fit.
std::int32_t fixed(double value) {
    return static_cast<std::int32_t>(std::lround(value * 4096));
}

// A point takes 40 bytes. Its x is mirrored against the course frame.
void write_point(ByteWriter& out, const AiWaypoint& point) {
    const std::size_t start = out.size();
    out.u32(point.radius == 0 ? 0 : 1);
    out.s32(fixed(-point.x));
    out.s32(fixed(point.z));
    out.pad_to(start + 24);
    out.s32(fixed(point.radius));
    out.pad_to(start + 36);
    const double turn = 2 * std::numbers::pi;
    // The remainder brings the heading within half a turn either way, and the result lies between
    // -1 and 0 turns: a quarter turn gives -0.25, stored as -1024.
    out.s32(fixed(std::remainder(point.heading, turn) / turn - 0.5));
}

}  // namespace

AiWaypoints build_ai_lines(const CourseLayout& layout) {
    AiWaypoints lines;
    lines[ai_line::right_lane] = lane(layout, CourseLayout::kLaneOffset);
    lines[ai_line::left_lane] = lane(layout, -CourseLayout::kLaneOffset);
    lines[ai_line::racing] = lane(layout, 0);
    lines[ai_line::player] = lines[ai_line::racing];
    if (layout.spec().pits) {
        lines[ai_line::through_pits] = through_pits(layout);
        lines[ai_line::pit_stops] = pit_stops(layout);
    }
    return lines;
}

Bytes write_ai_lines(const AiWaypoints& lines, std::string_view name) {
    ByteWriter out;
    out.u32(0);
    // The name is written only under the value 8, so this test and the one below must agree.
    out.u32(name.empty() ? 7 : 8);
    out.pad_to(course::AiLines::kHeaderSize);
    if (!name.empty()) {
        out.fixed_string(name, kNameSize);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        // Offsets count from the start of the block; that of the racing line, number 5, is at byte
        // 32.
        out.patch_u32(kLineOffsets + 4 * i, out.size());
        out.u32(lines[i].size());
        for (const AiWaypoint& point : lines[i]) {
            write_point(out, point);
        }
    }
    out.patch_u32(0, out.size());
    return out.take();
}

}  // namespace trov::sample
