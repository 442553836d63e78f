/*
 * Runs zv3tool as a child process on the sample discs and judges its mod commands by exit status,
 * standard output, standard error and the files they leave. Tests that write do so in a temporary
 * folder of their own, so they share nothing but the path of the tool. Within a test, later runs
 * may read what an earlier one wrote, which is why the earlier status is asserted and not merely
 * expected.
 */
#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;
using testing::Not;

const std::string kTool = test::program_path("zv3tool");

TEST(ModCommands, ExportedCarsDriveOnTheOtherDiscOnly) {
    const test::TempDir mods;
    const test::ProcessResult exported =
        run({kTool, "car-export", test::sample_disc_path(), "all", mods.path()});
    // The modcar run below reads the folder this export makes, so going on after a failure would
    // only report the same trouble twice.
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_THAT(exported.out, HasSubstr("6 exported to " + mods.path("cars_us") + "\n"));

    const test::ProcessResult pal =
        run({kTool, "modcar", test::sample_disc_path("sample-pal.iso"), mods.path("cars_us")});
    EXPECT_EQ(pal.status, 0) << pal.out;
    EXPECT_THAT(pal.out,
                HasSubstr("[arden_coupe_99_us], 24500 Cr, exported, model arden_coupe_us"));
    EXPECT_THAT(pal.out, HasSubstr("   0-60 mph  "));
    EXPECT_THAT(pal.out, HasSubstr("   60-0 mph  "));
    EXPECT_THAT(pal.err, Not(HasSubstr("warning: no test drives")));

    // An unknown car fails the run, yet the closing count is still printed, with 0 in it.
    const test::ProcessResult us =
        run({kTool, "car-export", test::sample_disc_path(), "nobody", mods.path()});
    EXPECT_EQ(us.status, 1);
    EXPECT_THAT(us.err, HasSubstr("nobody: nobody is not a car on this disc"));
    EXPECT_THAT(us.out, HasSubstr("0 exported to"));
}

TEST(ModCommands, ModcarReportsDefinitionsThatDoNotLoad) {
    const test::TempDir folder;
    // An unknown donor is an error, while the bad number in the next file is only a warning. Both
    // must be reported in one run, so the first failure may not end the survey of the folder.
    folder.write("mod/cars/a.ini", "[car]\nlabel = a\nname = A\ndonor = nobody\n");
    // The upper-case extension must be accepted too: the warning expected below can come only from
    // this file.
    folder.write("mod/cars/b.INI",
                 "[car]\nlabel = b\nname = B\ndonor = arden_coupe_99\n"
                 "[body]\nweight_kg = lots\n");
    // A name that is nothing but the extension is not a definition and must not be listed.
    folder.write("mod/cars/.ini", "ignored");
    const test::ProcessResult result =
        run({kTool, "modcar", test::sample_disc_path(), folder.path("mod")});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out, HasSubstr("== " + folder.path("mod/cars/a.ini") +
                                      "\n   error: donor 'nobody' is not a car on this disc\n"));
    EXPECT_THAT(result.out, HasSubstr("   warning: [body] weight_kg: not a number: lots\n"));
    EXPECT_THAT(result.out, Not(HasSubstr("mod/cars/.ini")));
    EXPECT_EQ(run({kTool, "modcar", test::sample_disc_path(), folder.path("none")}).status, 1);
}

TEST(ModCommands, ALiveryTemplateIsAPaintOverKit) {
    const test::TempDir out;
    const test::ProcessResult made = run({kTool, "livery-template", test::sample_disc_path(),
                                          "arden_coupe", out.path(), "--scale=2"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_THAT(made.out, HasSubstr("arden_coupe in paint 0: 2 canvases (1 the paints recolour)"));
    EXPECT_THAT(out.read_text("livery.ini"), HasSubstr("model = arden_coupe\n"));
    std::vector<std::string> check = {"pngcheck", "-q"};
    // Every entry of guides goes to pngcheck unfiltered, so a file there that is no PNG fails the
    // test. The top folder also holds livery.ini and needs the filter.
    for (const HostDirEntry& entry : host_dir_entries(out.path("guides"))) {
        check.push_back(out.path("guides/" + entry.name));
    }
    for (const HostDirEntry& entry : host_dir_entries(out.path())) {
        if (entry.name.ends_with(".png")) {
            check.push_back(out.path(entry.name));
        }
    }
    // Two words of the command and four pictures. The count also catches an empty listing, which
    // would leave pngcheck nothing to look at.
    ASSERT_EQ(check.size(), 6u);
    EXPECT_EQ(run(check).status, 0);
    EXPECT_EQ(run({kTool, "livery-template", test::sample_disc_path(), "mod:x", out.path()}).status,
              1);
}

TEST(ModCommands, TheMiscellaneousSurveyReadsEverySmallFile) {
    const test::ProcessResult survey = run({kTool, "misc-survey", test::sample_disc_path()});
    EXPECT_EQ(survey.status, 0);
    // The survey prints its findings as text, so a failure is looked for there as well as in the
    // status.
    EXPECT_THAT(survey.out, Not(HasSubstr("FAILED")));
    EXPECT_THAT(survey.out, HasSubstr("demo/thumbnail/: 2 files"));
    EXPECT_THAT(survey.out, HasSubstr(".mdl models: 1 of 1 read"));
    // The attract runs and a demonstration of every licence test.
    EXPECT_THAT(survey.out, HasSubstr("demo/ and replay/: 49 of 49 files read as replays"));
    EXPECT_THAT(survey.out, HasSubstr("race/<class>_<level>_<medal>.prm"));
}

}  // namespace
}  // namespace trov
