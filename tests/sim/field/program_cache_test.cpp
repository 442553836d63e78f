/*
 * Checks which calls get an already decoded program or loaded course back and which get a new one,
 * comparing the returned handles rather than their contents. The steps within each cache test
 * depend on their order, since a call can replace or drop the entry that a later line expects. The
 * remaining tests cover the choice of program tables for recorded and online races, and the stop
 * count that makes a pit box.
 */
#include <gmock/gmock.h>

#include "disc/disc.h"
#include "disc/vfs.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/disc/content.h"
#include "sample/program/program.h"
#include "sim/field/program/program_cache.h"
#include "sim/field/program/program_choice.h"
#include "sim/field/source/course_cache.h"
#include "sim/program/program_data.h"
#include "sim/race/race_course.h"

namespace trov::race {
namespace {

using sim::exact::ProgramData;

// Each call builds a separate disc around the same program bytes, so two discs differ in their
// volume but not in content. The program's base serves as both its load address and its entry
// point.
std::unique_ptr<Disc> disc_with_program() {
    sample::DiscContent content;
    sample::SampleProgram program = sample::make_program(sim::Program::ntsc_u);
    content.program.set_entry(program.base);
    content.program.add_segment(program.base, std::move(program.image));
    return content.open();
}

TEST(ProgramCache, OneDecodeServesEveryCallerOfTheDisc) {
    const std::unique_ptr<Disc> disc = disc_with_program();
    const Vfs vfs(&disc->volume());
    std::string error = "untouched";
    const auto first = exact_program_data(vfs, &error);
    ASSERT_TRUE(first);
    EXPECT_EQ(error, "untouched") << "a success writes no error";
    EXPECT_EQ(exact_program_data(vfs, nullptr), first) << "the same bytes are not decoded again";

    // Preparing starts a fresh decode even though these bytes were decoded before, and its result
    // is served for this volume ahead of the earlier one.
    prepare_program_data(vfs);
    const auto prepared = exact_program_data(vfs, &error);
    ASSERT_TRUE(prepared);
    EXPECT_NE(prepared, first) << "the decode started when the disc opened";
    EXPECT_EQ(exact_program_data(vfs, nullptr), prepared);
    const std::unique_ptr<Disc> other = disc_with_program();
    const Vfs other_vfs(&other->volume());
    EXPECT_EQ(exact_program_data(other_vfs, nullptr), first) << "another volume decodes on demand";
    // Forgetting drops only the prepared decode: the one made on demand survives, so the same
    // volume gets `first` again.
    forget_program_data();
    EXPECT_EQ(exact_program_data(vfs, nullptr), first);

    const Vfs bare(nullptr);
    EXPECT_FALSE(exact_program_data(bare, &error));
    EXPECT_EQ(error, "the disc's program (CORE.ZV3) cannot be read");
}

TEST(ProgramCache, RecordsAndOnlineRacesChooseTheirTables) {
    const auto data =
        std::make_shared<const ProgramData>(sample::load_sample_program(sim::Program::pal));
    EXPECT_FALSE(record_program_data(nullptr, 1));
    EXPECT_EQ(record_program_data(data, data->fingerprint()), data);
    EXPECT_FALSE(record_program_data(data, data->fingerprint() + 1));

    const ProgramData online = online_program_data(*data);
    EXPECT_EQ(online.behaviour.program, sim::Program::ntsc_u);
    EXPECT_EQ(online.behaviour.steps, 60u);
    EXPECT_EQ(online_rules(*data), sim::Program::ntsc_u);

    // A program without online rules passes through unchanged, where the PAL one above came back
    // with NTSC-U behaviour at 60 steps.
    const ProgramData vexlin = sample::load_sample_program(sim::Program::vexlin1);
    EXPECT_FALSE(online_rules(vexlin));
    EXPECT_EQ(online_program_data(vexlin).fingerprint(), vexlin.fingerprint()) << "unchanged";
    EXPECT_EQ(online_program_data(vexlin).behaviour, vexlin.behaviour);
}

TEST(CourseCache, TheLastCourseIsCachedForTheSameBytesNameAndProgram) {
    const Bytes file = sample::CourseDraft(sample::sample_course("crestpark")).write();
    const ProgramData data = sample::load_sample_program(sim::Program::ntsc_u);
    const auto course = exact_course(file, "crestpark", data);
    ASSERT_TRUE(course);
    EXPECT_EQ(exact_course(file, "crestpark", data), course);
    EXPECT_NE(exact_course(file, "harbour", data), course) << "another name";
    // Loading "harbour" displaced the first entry, so the original name has to load anew.
    const auto again = exact_course(file, "crestpark", data);
    EXPECT_NE(again, course) << "the cache holds one course";
    // The copy has equal contents, yet it misses: the cache goes by the program object itself.
    const ProgramData twin = data;
    const auto cached = exact_course(file, "crestpark", twin);
    EXPECT_NE(cached, again) << "another program object";

    const Bytes broken(file.begin(), file.begin() + 100);
    EXPECT_THROW(exact_course(broken, "crestpark", twin), FormatError);
    // The lookup must use `twin`, as `data` would miss and replace the entry under test.
    EXPECT_EQ(exact_course(file, "crestpark", twin), cached)
        << "a failed load leaves the last course in place";
}

// A course has a pit box only where its stops line holds more than the pit lane's three
// landmarks.
TEST(CourseCache, APitBoxIsAStopPastThePitLanesLandmarks) {
    sim::exact::RaceCourse course;
    // A reference into `course`, so each resize below changes what the check sees; the added
    // points keep their defaults, leaving only the count to decide.
    std::vector<sim::exact::AiPoint>& stops = course.ai_course.lines[sim::exact::line::stops];
    for (const auto& [count, box] : {std::pair{0, false}, {3, false}, {4, true}}) {
        stops.resize(count);
        EXPECT_EQ(exact_has_pit_box(course), box) << count;
    }
}

}  // namespace
}  // namespace trov::race
