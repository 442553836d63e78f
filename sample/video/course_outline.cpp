#include "sample/video/course_outline.h"

#include <algorithm>

#include "sample/course/course_layout.h"
#include "sample/course/courses.h"

namespace trov::sample {
namespace {

/// The course pictures are this many pixels; the outline is laid out in them so that the course
/// keeps its proportions there.
constexpr double kWidth = 320;
constexpr double kHeight = 224;
/// The room the course takes, centred: the middle band a frame of about 2.4 : 1 keeps when it
/// crops the picture, less a margin.
constexpr double kRoomWidth = 224;
constexpr double kRoomHeight = 112;
constexpr int kPoints = 192;

}  // namespace

Outline course_outline(const char* code) {
    const CourseLayout layout(sample_course(code));
    // The course map draws x to the right and z downwards; so does this.
    std::vector<std::pair<double, double>> line;
    for (int i = 0; i < kPoints; ++i) {
        const Vec3 at = layout.pose(layout.length() * i / kPoints).position;
        line.emplace_back(at.x, at.z);
    }
    const auto [left, right] = std::ranges::minmax(line, {}, &std::pair<double, double>::first);
    const auto [top, bottom] = std::ranges::minmax(line, {}, &std::pair<double, double>::second);
    const double across = std::max(right.first - left.first, 1.0);
    const double down = std::max(bottom.second - top.second, 1.0);
    const double scale = std::min(kRoomWidth / across, kRoomHeight / down);
    const double centre_x = (left.first + right.first) / 2;
    const double centre_z = (top.second + bottom.second) / 2;
    Outline outline;
    for (const auto& [x, z] : line) {
        outline.emplace_back(0.5 + (x - centre_x) * scale / kWidth,
                             0.5 + (z - centre_z) * scale / kHeight);
    }
    return outline;
}

}  // namespace trov::sample
