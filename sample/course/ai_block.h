#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "course/ai_lines.h"
#include "sample/course/course_layout.h"

namespace trov::sample {

/// The start of a straight or an arc of an AI line, in the course frame.
struct AiWaypoint {
    float x = 0;
    float z = 0;
    double heading = 0;  ///< As in `CoursePose`.
    double radius = 0;
};

/// The lines in the block's order. The exact AI numbers them from 1.
using AiWaypoints = std::array<std::vector<AiWaypoint>, course::AiLines::kLineCount>;

namespace ai_line {
constexpr int right_lane = 0;
constexpr int left_lane = 1;
constexpr int through_pits = 2;
constexpr int pit_stops = 3;
constexpr int racing = 5;
constexpr int player = 6;  ///< What the gear hints of a pad-driven car follow.
}  // namespace ai_line

AiWaypoints build_ai_lines(const CourseLayout& layout);

/// An AI-line block whose points name no road segment, so that the engine finds them.
Bytes write_ai_lines(const AiWaypoints& lines, std::string_view name = {});

}  // namespace trov::sample
