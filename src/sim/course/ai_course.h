#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/ee/float.h"
#include "sim/program/behaviour.h"

namespace trov::course {
struct AiLines;
}

namespace trov::sim::exact {

class CourseQuery;
struct ProgramData;

/// The roles of the AI's lines, which are also the choices that `AiCourse::resolve` takes.
namespace line {
constexpr int right_lane = 1;
constexpr int left_lane = 2;
constexpr int pit_lane = 3;
constexpr int stops = 4;       ///< The landmarks of the pit lane, and its boxes.
constexpr int lane_swaps = 5;  ///< Its arcs mark where the two lanes change sides.
constexpr int racing = 6;
constexpr int player = 7;  ///< Followed for the gear hints of a pad-driven car.
}  // namespace line

/// The start of a straight or an arc, in the cars' plane: z is the course frame's -z.
struct AiPoint {
    static constexpr std::uint8_t kStraight = 0;
    static constexpr std::uint8_t kLeft = 1;
    static constexpr std::uint8_t kRight = 2;

    std::uint8_t kind = kStraight;  ///< Every other value is an arc to the queries.
    std::array<std::uint8_t, 3> flags{};
    ee::F x, z, height;
    std::int16_t segment = 0;
    std::uint8_t surface = 0;
    std::uint8_t x32 = 0;  ///< From the ground sample, where it is always 0.
    ee::F distance;        ///< On the stop line it runs on past the lap's end.
    ee::F radius;
    ee::F slope, bank;  ///< The road's rise along and across the heading, as angles.
    ee::F heading;

    /// Percent more braking distance before this stretch.
    int brake_adjust() const { return static_cast<std::int8_t>(flags[0]); }
    /// Km/h more through it.
    int speed_adjust() const { return static_cast<std::int8_t>(flags[1]); }
};

/// The lines that the AI drives, in console floats. Read-only once set up. A `hint` is the index
/// of a point near the distance asked for.
struct AiCourse {
    static constexpr int kLineCount = 8;

    enum Span : int { no_span = 0, before_first = 1, after_last = 2, between = 3 };

    ee::F length;
    std::uint8_t ready = 0;                              ///< The course has an AI-line block.
    std::array<std::vector<AiPoint>, kLineCount> lines;  ///< Line 0 is always empty.
    std::uint8_t has_pit_lane = 0;
    /// For each choice, the lines to use in order of preference; 255 ends a list.
    std::array<std::array<std::uint8_t, 6>, kLineCount> candidates{};
    Behaviour behaviour;

    /// None for a number that is no line's, as a car restored from a file may hold.
    std::span<const AiPoint> points(int line) const {
        return line >= 0 && line < kLineCount ? lines[line] : std::span<const AiPoint>();
    }

    /// The line to drive for a choice, or -1.
    int resolve(int choice) const;
    /// The points on either side of a distance.
    Span span(int line, int hint, ee::F distance, int& next, int& prev,
              bool* out_of_range = nullptr) const;
    /// Leaves the outputs alone when it fails.
    bool evaluate(int line, int hint, ee::F distance, ee::F& x, ee::F& z, ee::F& height) const;
    /// For the stop line: the index of the point that starts the stretch, or -1 beyond its ends.
    int evaluate_stop(int line, ee::F distance, ee::F& x, ee::F& z, ee::F& height) const;
    /// The place that whichever of the two suits the line gives, without its height.
    bool position(int line, int hint, ee::F distance, ee::F& x, ee::F& z) const;

    bool side_swapped(int hint, ee::F distance) const;
    /// The line to change to from `choice`, or -1.
    int lane_left(int choice, int hint, ee::F distance) const;
    int lane_right(int choice, int hint, ee::F distance) const;
    int line_a(int choice) const;
    int line_b(int choice) const;
};

/// `lines` is null for a course without them. Throws std::out_of_range when the program data
/// lacks the AI's line tables.
AiCourse ai_course_setup(const CourseQuery& query, const course::AiLines* lines,
                         const ProgramData& data);

ee::F ai_line_heading(const AiCourse& course, int line, int hint, ee::F distance);

/// The road's height under a point of the cars' plane, and its segment. Off the road it gives 0
/// and leaves `segment` alone.
ee::F road_height(const CourseQuery& query, int& segment, bool& off_road, ee::F x, ee::F z,
                  ee::F y);

}  // namespace trov::sim::exact
