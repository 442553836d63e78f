/*
 * Feeds course and visibility files to the code that parses them and then runs queries on whatever
 * parsed, since a bad index may only show once it is followed. A parsed track goes through its own
 * lookups first and then the simulation's, all starting from the first grid position. The seeds
 * are small files, built by the sample writers or by hand.
 */
#include "course/track/track.h"
#include "course/visibility.h"
#include "fuzz/reader.h"
#include "sample/course/course_draft.h"
#include "sim/course/ai_course.h"
#include "sim/course/course_collision.h"
#include "sim/course/course_ground.h"
#include "sim/course/course_query.h"
#include "sim/program/program_data.h"

namespace trov::fuzz {
namespace {

using namespace sim::exact;

void query_exactly(const track::Track& track, trov::Vec3 point) {
    static const ProgramData program = ProgramData::load({}, 0, 0);
    const sim::exact::Vec3 at = from_host(point);
    const CourseQuery query(track.road);
    // progress needs a road segment to work from, so ground_at finds the one for this point first.
    query.progress(at.x, at.y, at.z, query.ground_at(at.x, at.y, at.z, -1).seg);
    std::array<Ground, 4> wheels;
    wheels.fill({.x = at.x, .z = at.z, .seg = -1});
    CourseGround(track.road).query(wheels, program.behaviour);

    const sim::CourseCollision collision(track.road);
    std::vector<int> near;
    collision.wall_candidates(at.x, at.z, at.x, at.z, collision.road_segment(at.x, at.z, -1), near);
    for (const int wall : near) {
        // The volatile read keeps the compiler from dropping a lookup whose result nobody uses, so
        // the index from wall_next is really followed.
        [[maybe_unused]] const volatile int link =
            collision.walls()[wall_next(collision.walls(), wall)].link;
    }
    const AiCourse lines = ai_course_setup(query, &track.lines, program);
    for (int line = 0; line < AiCourse::kLineCount; ++line) {
        ai_line_heading(lines, line, 0, ee::F(40));
    }
}

void read_course(ByteSpan bytes) {
    const auto track = track::Track::from_course_file(bytes, "");
    const trov::Vec3 pole = track->grid_pose(0).position;
    track->locate(pole, 10);
    track->wall_contact(pole, 20);
    track->racing_line(-1, 500);
    query_exactly(*track, pole);
}

/// Much smaller than the disc's courses, so that changes often hit its tables.
std::vector<Bytes> small_course(const Disc&) {
    const auto straight = sample::CoursePiece::straight(10);
    const auto bend = sample::CoursePiece::left(30);
    sample::CourseDraft draft(
        {.pieces = {straight, bend, bend, straight, bend, bend}, .rows_per_checkpoint = 1});
    // The first seed is cut down to one road segment without grids; the second is written afresh
    // from the layout's spec, without these cuts.
    draft.road.segments.resize(1);
    draft.road.road_grid.xs.clear();
    draft.road.wall_grid.xs.clear();
    const Bytes without_grids = draft.write();
    return {without_grids, sample::CourseDraft(draft.layout.spec()).write()};
}

void read_visibility(ByteSpan bytes) {
    course::Visibility::parse(bytes).visible(1, 2, 3);
}

/// One cell, whose list at 52 names the point at 60, which has the set at 76.
std::vector<Bytes> small_visibility(const Disc&) {
    Bytes block = to_bytes("Vls0");
    block.resize(80);
    // Each pair puts a word at a byte offset, and four of the words are the offset of the next
    // step: 20 leads to 48, 48 to 52, 52 to 60 and 60 to 76. The last word fills bytes 76 to 79,
    // the end of the 80-byte block.
    for (const auto& [offset, word] :
         {std::pair{16, 0x00010001}, {20, 48}, {48, 52}, {52, 60}, {60, 76}, {76, 1}}) {
        store_le<std::uint32_t>(block, offset, word);
    }
    return {block};
}

const Registration kRegistration({
    {"course", read_course, small_course},
    {"visibility", read_visibility, small_visibility},
});

}  // namespace
}  // namespace trov::fuzz
