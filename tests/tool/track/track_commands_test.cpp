/*
 * Runs the track and AI line commands of zv3tool and checks their reports against the sample
 * course generator. Expected counts, heights and distances are taken from the generator's own
 * course data where possible, so they follow the sample courses when those change. One test builds
 * a disc of damaged courses to see each fault reported and counted in the right total.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/text/strings.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/disc/content.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using testing::HasSubstr;
using testing::Not;

// Without a third argument the shared sample disc is read; the test of faulty courses passes its
// own image.
test::ProcessResult tool(const std::string& command, std::vector<std::string> args = {},
                         const std::string& disc = test::sample_disc_path()) {
    args.insert(args.begin(), {test::program_path("zv3tool"), command, disc});
    return test::run(args);
}

/// The survey's row of one course, up to its line's end.
std::string survey_row(const std::string& out, const std::string& course) {
    // The newline before and the space after keep a name from matching inside a longer one or in
    // the middle of a row.
    const std::size_t at = out.find("\n" + course + " ");
    if (at == std::string::npos) {
        return {};
    }
    // With the newlines at 10 and 50 the row starts at 11 and is 50 - 10 - 1 = 39 characters long.
    // If no newline follows, substr stops at the end of the text.
    return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

TEST(TrackSurvey, PassesEverySampleCourse) {
    const std::string out = tool("track-survey").out;
    const std::size_t n = sample::sample_courses().size();
    std::size_t with_lines = 0;
    for (const sample::CourseSpec& spec : sample::sample_courses()) {
        SCOPED_TRACE(spec.name);
        const std::string row = survey_row(out, spec.name);
        ASSERT_FALSE(row.empty());
        // A course without AI lines cannot be lapped along one, and says so.
        EXPECT_EQ(row.ends_with("<--"), !spec.ai_lines) << row;
        with_lines += spec.ai_lines;
    }
    // Makes sure that the samples include a course without AI lines, so both outcomes of the
    // marker check above are exercised.
    EXPECT_LT(with_lines, n);
    EXPECT_THAT(out, HasSubstr(strprintf("%zu files: grid ok %zu, one lap along AI line %zu, probe "
                                         "== height_at %zu, game index %zu\n",
                                         n, n, with_lines, n, n)));
    EXPECT_THAT(out, testing::ContainsRegex("crestpark +game +8 +8 +1.000 +1 +0.00 +0 +0.0 +3 +0"));
}

TEST(TrackSurvey, ReportsWhatIsWrong) {
    sample::CourseDraft draft(sample::sample_course("islanddirt"));
    // One turned grid slot is enough to take this course out of the "grid ok" total, which is 0
    // below.
    draft.road.grid_slots[3].heading += 2;
    // The lines are sound in themselves but were made for another course, so they do not fit this
    // road.
    draft.ai_lines = sample::CourseDraft(sample::sample_course("testcourse")).ai_lines;
    sample::DiscContent disc;
    disc.add_file("courses/US/muddled", draft.write());
    disc.add_file("courses/US/notes", to_bytes("short"));
    disc.add_file("courses/US/.list", to_bytes("muddled"));
    disc.add_file("courses/US/roadless", course::write_course_file(draft.slots));
    const test::TempDir folder;

    const std::string out = tool("track-survey", {}, folder.write("faulty.iso", disc.image())).out;
    EXPECT_THAT(out, HasSubstr("  <--\n    AI lines of another road: "));
    EXPECT_THAT(out, HasSubstr("courses/US/notes: not a course (no course offset table)\n"));
    EXPECT_THAT(out, HasSubstr("courses/US/roadless: track: course has no ZVRW road\n"));
    // Muddled and roadless are the two files counted as courses, and notes is the one that is not.
    // The .list file appears in neither total.
    EXPECT_THAT(out, HasSubstr("2 files: grid ok 0, "));
    EXPECT_THAT(out, HasSubstr("\n1 not courses\n"));
}

TEST(TrackProbe, ReportsTheGeneratorsGround) {
    // Only x and z are given to the tool; the height y is held back and compared with the height
    // it reports. The 440.5 must come back as the track distance.
    const Vec3 at = sample::CourseLayout(sample::sample_course("harbour")).ground(440.5, 11);
    const std::string out =
        tool("track-probe", {"courses/US/harbour", std::to_string(at.x), std::to_string(at.z)}).out;
    EXPECT_THAT(out, HasSubstr(strprintf("hit 1 height %.3f ", at.y)));
    EXPECT_THAT(out, HasSubstr("(paving, material 7, flags 0x00)"));
    EXPECT_THAT(out, HasSubstr("track distance 440.5 / "));
    EXPECT_THAT(out, HasSubstr("\nwall 1 edge "));
    // A coordinate that is not a number fails the command.
    EXPECT_EQ(tool("track-probe", {"courses/US/harbour", "1", "north"}).status, 1);
}

TEST(AiSurvey, ShowsLanesOnTheirSidesAndThePitLines) {
    EXPECT_THAT(tool("ai-survey", {"courses/US/crestpark"}).out,
                testing::ContainsRegex("0: 13 pts cov +89% pit +0 lat +-2.. . 1: 13 pts cov +89% "
                                       "pit +0 lat +.2.. .*3: 14 pts cov +20% pit 13 .* 4: - "));
}

}  // namespace
}  // namespace trov
