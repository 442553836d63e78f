/*
 * Checks how the analyzer gets a lap's length and sector starts from a course file. Each test
 * swaps the logger marks in a sample course, writes the course to bytes and lets `exact_lap` read
 * them with the sample program data. The tests cover the order of the marks, their limit and a
 * file cut short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>

#include "race/screen/analyzer/logger_runs.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/program/program.h"
#include "sim/program/program_data.h"

namespace trov::race_screen {
namespace {

const sim::exact::ProgramData& program() {
    // Loaded on first use and shared by the tests, which only read it.
    static const sim::exact::ProgramData data = sample::load_sample_program(sim::Program::ntsc_u);
    return data;
}

/// The first sample course with its logger marks replaced by `marks`, in that order.
class ExactLapTest : public testing::Test {
protected:
    Bytes with_logger_marks(const std::vector<float>& marks) {
        // Only logger marks are removed; other markers stay as the course has them. The draft
        // itself is changed, so a second call in one test replaces the marks of the first.
        std::erase_if(draft.road.markers, [](const course::RoadMarker& marker) {
            return marker.kind == course::RoadMarker::kTiming &&
                   marker.flag == course::RoadMarker::kLogger;
        });
        for (const float distance : marks) {
            draft.road.markers.push_back(
                {course::RoadMarker::kTiming, course::RoadMarker::kLogger, distance});
        }
        return draft.write();
    }

    sample::CourseDraft draft{sample::sample_courses().front()};
};

TEST_F(ExactLapTest, TheSectorsStartAtZeroAndFollowTheMarksAsTheCourseGivesThem) {
    const Bytes file = with_logger_marks({300, 120, 450});
    const ExactLap lap = exact_lap(file, "unsorted", program());
    EXPECT_EQ(lap.sectors, (std::vector<float>{0, 300, 120, 450})) << "neither sorted nor merged";
    EXPECT_NEAR(lap.length, draft.road.length, 0.01);

    EXPECT_EQ(exact_lap(with_logger_marks({}), "unmarked", program()).sectors,
              std::vector<float>{0});
}

TEST_F(ExactLapTest, KeepsAtMostFortySectors) {
    std::vector<float> marks;
    // The marks lie at 10, 20 and so on up to 450. The start at 0 takes one of the forty places,
    // so the last mark kept is the 39th, at 390.
    for (int i = 1; i <= 45; ++i) {
        marks.push_back(static_cast<float>(i * 10));
    }
    const ExactLap lap = exact_lap(with_logger_marks(marks), "many", program());
    ASSERT_EQ(lap.sectors.size(), 40u);
    EXPECT_FLOAT_EQ(lap.sectors.back(), 390) << "the start and the first 39 marks";
}

TEST_F(ExactLapTest, ADamagedCourseFileThrows) {
    Bytes file = with_logger_marks({100});
    file.resize(file.size() / 3);
    EXPECT_THROW(exact_lap(file, "cut", program()), std::exception);
}

}  // namespace
}  // namespace trov::race_screen
