// The logger maps, "logger/<course>": each course's plan as a picture, the projection that puts
// it in the analyzer's map box, and the marks that divide the lap into sectors.

#include <algorithm>
#include <cmath>

#include "core/bytes/byte_writer.h"
#include "sample/course/course_layout.h"
#include "sample/course/courses.h"
#include "sample/course/vexlin_courses.h"
#include "sample/disc/content.h"
#include "sample/kit/texture_set.h"

namespace trov::sample {
namespace {

constexpr std::uint32_t kSide = 128;
// Pixels left free on each side of the plan, which leaves 128 - 20 = 108 for the course.
constexpr float kMargin = 10;
constexpr int kMarks = 8;
/// A mark just after the second one, which the analyzer merges with it.
constexpr double kCloseMark = 3;
// Distance along the course between two samples, both for measuring it and for drawing it.
constexpr double kStep = 2;

struct Projection {
    float origin_x = 0;
    float origin_z = 0;
    float scale = 1;

    Vec2 pixel(const Vec3& point) const {
        return {(point.x - origin_x) * scale + kSide * 0.5f,
                (point.z - origin_z) * scale + kSide * 0.5f};
    }
};

// Finds the box around the centre line and maps its middle to the middle of the picture. A course
// 540 wide and 300 deep gets the scale 108 / 540 = 0.2, so its x runs from pixel 10 to 118. One
// scale serves both axes, which keeps the shape undistorted.
Projection fitted(const CourseLayout& layout) {
    float low_x = 1e30f, high_x = -1e30f, low_z = 1e30f, high_z = -1e30f;
    for (double d = 0; d < layout.length(); d += kStep) {
        const Vec3 p = layout.at(d, 0);
        low_x = std::min(low_x, p.x);
        high_x = std::max(high_x, p.x);
        low_z = std::min(low_z, p.z);
        high_z = std::max(high_z, p.z);
    }
    // The floor of 1 keeps the division below from dividing by zero when the samples all fall on
    // one point.
    const float extent = std::max({high_x - low_x, high_z - low_z, 1.0f});
    return {(low_x + high_x) / 2, (low_z + high_z) / 2, (kSide - 2 * kMargin) / extent};
}

Picture plan_of(const CourseLayout& layout, const Projection& projection) {
    Picture picture(kSide, kSide, rgb(0x000000, 0));
    // The wide dark line goes first and the narrow light one over it, which leaves a dark rim of
    // 1.5 pixels on either side.
    for (const auto& [thickness, colour] :
         {std::pair{6.0f, rgb(0x0B1324, 230)}, std::pair{3.0f, rgb(0xC9D6EA)}}) {
        Vec2 last = projection.pixel(layout.at(0, 0));
        // Goes up to a step beyond the length and wraps, so the outline closes. On a lap of 101
        // the last sample is at 102, which wraps to 1, just past the start.
        for (double d = kStep; d <= layout.length() + kStep; d += kStep) {
            const Vec2 next = projection.pixel(layout.at(layout.wrap(d), 0));
            picture.draw_line(last, next, thickness, colour);
            last = next;
        }
    }
    const Vec2 start = projection.pixel(layout.at(0, 0));
    // The start mark is upright in the picture, 8 pixels long, whichever way the road runs there.
    picture.draw_line(start - Vec2{0, 4}, start + Vec2{0, 4}, 2, rgb(0xFFB020));
    return picture;
}

std::vector<Vec3> marks_of(const CourseLayout& layout) {
    std::vector<Vec3> marks;
    // Starts at 1, so the start line itself gets no mark: seven marks at the eighths of the lap.
    for (int k = 1; k < kMarks; ++k) {
        marks.push_back(layout.at(layout.length() * k / kMarks, 0));
    }
    // Appended last, so the list is not in lap order. On a lap of 800 the marks are at 100 to 700,
    // followed by this one at 203.
    marks.push_back(layout.at(layout.length() * 2 / kMarks + kCloseMark, 0));
    return marks;
}

Bytes logger_map(const CourseSpec& spec) {
    const CourseLayout layout(spec);
    // The same projection draws the plan and is stored in the file; with two different ones,
    // positions projected by a reader would miss the drawn road.
    const Projection projection = fitted(layout);
    TextureSet set;
    set.add(plan_of(layout, projection));
    const Bytes picture = set.write();
    const std::vector<Vec3> marks = marks_of(layout);

    ByteWriter out;
    out.text("LGM0");
    out.zeros(20);
    out.f32(projection.origin_x);
    out.f32(projection.origin_z);
    out.f32(projection.scale);
    out.f32(0);  // degrees
    out.zeros(8);
    // The fields before the marks take 56 bytes and each mark 16, so with eight marks the picture
    // starts at 184. A field added below must be counted here too.
    const std::uint32_t header = 56 + 16 * static_cast<std::uint32_t>(marks.size());
    out.u32(header);
    out.u32(static_cast<std::uint32_t>(marks.size()));
    for (const Vec3& mark : marks) {
        out.f32(mark.x);
        out.f32(mark.y);
        out.f32(mark.z);
        // Pads the three floats to the 16 bytes that the header size counts on.
        out.zeros(4);
    }
    out.bytes(picture);
    return out.take();
}

void add_logger_maps(DiscContent& disc) {
    for (const CourseSpec& spec : sample_courses()) {
        disc.add_file("logger/" + spec.name, logger_map(spec));
    }
    // The extra courses are added to those above and do not replace them.
    if (disc.variant.is_vexlin()) {
        for (const VexlinCourse& course : vexlin_courses()) {
            disc.add_file("logger/" + course.spec.name, logger_map(course.spec));
        }
    }
}

const Registration kLoggerMaps("logger maps", add_logger_maps);

}  // namespace
}  // namespace trov::sample
