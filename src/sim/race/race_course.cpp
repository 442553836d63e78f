/*
 * Builds a course from the bytes of its file: parses the blocks, checks the road, writes the
 * program's tyre effects into a copy of the environment, and derives the ground, query, collision
 * and AI data from the road. The order matters, since each derived part needs the road in place
 * and the AI data also needs the query.
 */
#include "sim/race/race_course.h"

#include "core/bytes/fnv.h"
#include "course/course_file.h"
#include "sim/program/builtin_tables.h"
#include "sim/race/tyre_smoke.h"

namespace trov::sim::exact {
namespace {

/// The program's surface tables have sixteen rows.
constexpr std::uint16_t kMaterialBeyondTables = 0x00F0;

course::Road checked_road(ByteSpan block) {
    if (block.empty()) {
        throw std::runtime_error("course: no road block (slot 28)");
    }
    course::Road road = course::Road::parse(block);
    for (const course::RoadSegment& segment : road.segments) {
        for (const course::RoadTriangle& triangle : segment.triangles) {
            // Rows 0 to 15 fit in the low four bits, so a bit set in the next four is refused:
            // 0x000F passes and 0x0012 throws. Higher bits are not looked at.
            if (triangle.surface & kMaterialBeyondTables) {
                throw std::runtime_error(
                    "course: a road material past the program's surface tables");
            }
        }
    }
    return road;
}

}  // namespace

std::shared_ptr<const RaceCourse> RaceCourse::load(ByteSpan file, const ProgramData& program) {
    const auto loaded = std::make_shared<RaceCourse>();
    RaceCourse& self = *loaded;
    self.fingerprint = fnv1a64(file, kProgramHashStart);

    const course::CourseFile slots = course::CourseFile::parse(file);
    self.road = checked_road(slots.section(file, course::slot::road));
    // These lines are optional; without them, ai_course_setup below is given a null pointer.
    if (const ByteSpan lines = slots.section(file, course::slot::ai_lines); !lines.empty()) {
        self.has_ai_lines = true;
        self.ai_lines = course::AiLines::parse(lines);
    }
    self.driver_sets = course::DriverSets::parse(file, slots);
    self.env0 = to_bytes(slots.section(file, course::slot::environment));
    if (!self.env0.empty()) {
        write_tyre_effects(self.env0, program);
    }

    self.ground = std::make_unique<CourseGround>(self.road);
    self.query = std::make_unique<CourseQuery>(self.road);
    self.collision = std::make_unique<CourseCollision>(self.road);
    self.ai_course =
        ai_course_setup(*self.query, self.has_ai_lines ? &self.ai_lines : nullptr, program);
    return loaded;
}

}  // namespace trov::sim::exact
