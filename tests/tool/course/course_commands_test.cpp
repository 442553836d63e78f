#include <unistd.h>

#include <cmath>

#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "course/course_file.h"
#include "model/course/course_glb_export.h"
#include "model/gltf/glb_inspection.h"
#include "model/gltf/import/layered/glb_model_import.h"
#include "model/scene/scene.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/disc/content.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;

const std::string kTool = test::program_path("zv3tool");
const std::string kDisc = test::sample_disc_path();

TEST(CourseCommands, EveryCourseDecodesWithItsModels) {
    const test::ProcessResult survey = run({kTool, "course-survey", kDisc});
    EXPECT_EQ(survey.status, 0);
    EXPECT_THAT(survey.out, HasSubstr("\n7 files: 7 course data ok, 7 models ok\n"));
    EXPECT_THAT(survey.out, testing::Not(HasSubstr("ERROR")));
    EXPECT_THAT(survey.out, testing::Not(HasSubstr("not a course")));

    const test::ProcessResult info = run({kTool, "course-info", kDisc, "courses/US/crestpark"});
    EXPECT_EQ(info.status, 0);
    for (const char* line : {"  slot  1 @", "ZVM1\n", "  slot 28 @", "ZVRW\n", "grid 7: "}) {
        EXPECT_THAT(info.out, HasSubstr(line));
    }
}

TEST(CourseCommands, ACourseExportedAndImportedExportsToTheSameGlb) {
    const test::TempDir dir;
    const test::ProcessResult exported =
        run({kTool, "course-obj", kDisc, "courses/US/crestpark", dir.path(), "glb"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(run({"pngcheck", "-q", dir.path("tex0000.png")}).status, 0);
    const test::ProcessResult imported = run(
        {kTool, "course-import", kDisc, dir.path("crestpark.glb"), dir.path("rebuilt/crestpark")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_THAT(imported.out, HasSubstr(" bytes, 0 pictures in "));
    EXPECT_THAT(imported.err, testing::Not(HasSubstr("warning")));

    // Every section that is not a model comes back as it was, and every layer with all its
    // triangles, and the meshes of the moving parts.
    const Bytes first = dir.read("crestpark.glb");
    const Bytes again =
        course::export_course_glb(dir.read("rebuilt/crestpark"), "crestpark", nullptr);
    EXPECT_EQ(glb_blobs(again), glb_blobs(first));
    ASSERT_EQ(glb_layers(again), glb_layers(first));
    for (const std::string& layer : glb_layers(first)) {
        const auto triangles = [&](const Bytes& glb) {
            std::size_t indices = 0;
            const scene::Model model =
                load_glb_model(glb, layer, 4096, nullptr, nullptr, nullptr, nullptr);
            for (const scene::Mesh& mesh : model.meshes) {
                indices += mesh.indices.size();
            }
            return indices / 3;
        };
        EXPECT_EQ(triangles(again), triangles(first)) << layer;
    }

    // The export joins what the import splits into packets, so the primitives stay as they were,
    // and imported once more, the course settles: the same course file, the same glTF.
    const test::ProcessResult reimported = run(
        {kTool, "course-import", kDisc, dir.write("again.glb", again), dir.path("rebuilt/again")});
    ASSERT_EQ(reimported.status, 0) << reimported.err;
    const Bytes third = course::export_course_glb(dir.read("rebuilt/again"), "crestpark", nullptr);
    for (const std::string& layer : glb_layers(first)) {
        const auto primitives = [&](const Bytes& glb) {
            std::size_t count = 0;
            const scene::Model model =
                load_glb_model(glb, layer, 4096, nullptr, nullptr, nullptr, nullptr);
            for (const scene::Mesh& mesh : model.meshes) {
                count += mesh.primitives.size();
            }
            return count;
        };
        EXPECT_EQ(primitives(again), primitives(first)) << layer;
    }
    EXPECT_EQ(dir.read("rebuilt/again"), dir.read("rebuilt/crestpark"));
    EXPECT_TRUE(third == again);
}

/// A binary glTF of one JSON chunk: a valid file that holds nothing of a course.
Bytes glb_of_json(std::string json) {
    json.resize((json.size() + 3) / 4 * 4, ' ');
    Bytes file;
    const auto put = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            file.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    const auto size = static_cast<std::uint32_t>(json.size());
    put(0x46546C67);  // "glTF"
    put(2);
    put(12 + 8 + size);
    put(size);
    put(0x4E4F534A);  // "JSON"
    file.insert(file.end(), json.begin(), json.end());
    return file;
}

TEST(CourseCommands, AGlbWithoutAnyOfTheCoursesPartsIsRefused) {
    const test::TempDir dir;
    const std::string glb =
        dir.write("cube.glb", glb_of_json(R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],)"
                                          R"("nodes":[{"name":"Cube"}]})"));
    const test::ProcessResult imported =
        run({kTool, "course-import", kDisc, glb, dir.path("out/course")});
    EXPECT_EQ(imported.status, 1);
    EXPECT_THAT(imported.err, HasSubstr(glb + ": not a course: it holds none of the course layers "
                                              "(scenery, scenery2, course_line, backdrop, sky, "));
    EXPECT_THAT(imported.err,
                HasSubstr(") and no course section (a data blob named \"slot <n>\")"));
    EXPECT_FALSE(host_path_exists(dir.path("out/course")));

    // One larger than any glb is not read at all.
    ASSERT_EQ(truncate(glb.c_str(), 5ll << 30), 0);  // sparse: takes no room
    const test::ProcessResult huge =
        run({kTool, "course-import", kDisc, glb, dir.path("out/course")});
    EXPECT_EQ(huge.status, 1);
    EXPECT_THAT(huge.err,
                HasSubstr("\ncannot read " + glb + ": 5368709120 bytes, more than 4294967295\n"));
    EXPECT_FALSE(host_path_exists(dir.path("out/course")));
}

TEST(CourseCommands, ShotsFromAboveAndFromTheGridArePictures) {
    const test::TempDir dir;
    const test::ProcessResult top =
        run({kTool, "course-shot", kDisc, "courses/US/crestpark", dir.path("top.png"), "size=300"});
    ASSERT_EQ(top.status, 0) << top.err;
    EXPECT_THAT(top.out, HasSubstr("textures, 300x"));
    const test::ProcessResult persp = run({kTool, "course-shot", kDisc, "courses/US/harbour",
                                           dir.path("persp.png"), "persp", "size=200"});
    ASSERT_EQ(persp.status, 0) << persp.err;
    EXPECT_THAT(persp.out, HasSubstr(", 200x200\n"));
    EXPECT_EQ(run({"pngcheck", "-q", dir.path("top.png"), dir.path("persp.png")}).status, 0);
}

TEST(CourseCommands, StateSurveysListWhatTheSceneryDraws) {
    // A command on crestpark, with the words that follow the course.
    const auto tool = [](const std::string& command, std::vector<std::string> words = {}) {
        words.insert(words.begin(), {kTool, command, kDisc, "courses/US/crestpark"});
        return run(words);
    };
    const test::ProcessResult states = tool("course-states", {"1", "tex"});
    EXPECT_EQ(states.status, 0);
    EXPECT_THAT(states.out, HasSubstr("slot 1: 8 nodes, 14 chunks, 4 texture sets\n"));
    EXPECT_THAT(states.out, HasSubstr("  set 1 tex 5: 64x16 psm 20 "));
    EXPECT_THAT(states.out, HasSubstr("  set 2 tex 0: 64x32 psm 19 ")) << "the flag, 8 bits";
    EXPECT_THAT(states.out, HasSubstr("  set 2 tex 1: 64x32 psm 20 ")) << "an advert, 4 bits";
    EXPECT_THAT(states.out, HasSubstr("  set 3 tex 0: 32x16 psm 19 ")) << "the far signs";
    const test::ProcessResult mask = tool("course-states", {"13"});
    EXPECT_THAT(mask.out, HasSubstr(" 00ffffff 1\n"));
    const test::ProcessResult cover = tool("course-states", {"1", "cover", "0", "0", "40"});
    EXPECT_EQ(std::ranges::count(cover.out, '\n'), 80);
    EXPECT_EQ(tool("course-states", {"20"}).out, "slot 20: no ZVM1\n");
    EXPECT_EQ(tool("course-states", {"20"}).status, 1);

    EXPECT_THAT(tool("race-texlod").out, HasSubstr("set slot  1:  [T0 set1 @"));
    EXPECT_THAT(tool("race-sheen").out, HasSubstr("0 flag-4 packets"));
    EXPECT_THAT(tool("race-blend", {"0", "0", "30", "all"}).out,
                HasSubstr(" set1/5 64x16 psm=20 "));
    EXPECT_THAT(run({kTool, "race-carprims", kDisc, "arden_coupe", "0", "1", "0", "1"}).out,
                HasSubstr("in "));
}

/// A disc whose one course has a road and, as its scenery, a red square that covers it all.
sample::DiscContent disc_with_square(float uv) {
    sample::CourseDraft draft(sample::sample_courses().front());
    sample::TextureSet set;
    set.add(sample::Picture(4, 4, sample::rgb(0xff0000)));
    sample::Model model;
    model.add_textures(set.write());
    const sample::Shape square =
        sample::quad({-5000, 0, 5000}, {5000, 0, 5000}, {5000, 0, -5000}, {-5000, 0, -5000})
            .edited([&](scene::Vertex& v) {
                v.uv = {uv, uv};
            })
            .coloured(sample::rgb(0xffffff));
    model.add_plain_node({{square, {0, -1, sample::Shading::unlit}}});
    draft.slots[course::slot::scenery] = model.write();
    sample::DiscContent disc;
    disc.add_file("courses/US/square", draft.write());
    course::CourseSlots roadless{};
    roadless[course::slot::scenery] = draft.slots[course::slot::scenery];
    disc.add_file("courses/US/roadless", course::write_course_file(roadless));
    return disc;
}

std::uint32_t middle_pixel(const test::TempDir& dir, const std::string& png) {
    const video::PngImage picture = video::decode_png(dir.read(png), 4096);
    return picture.pixels.at(picture.pixels.size() / 2 + picture.width / 2);
}

TEST(CourseCommands, ShotsRefuseWhatTheyCannotFrameAndPaintBrokenTexturesWhite) {
    const test::TempDir dir;
    for (const float uv : {0.5f, NAN}) {
        dir.write("disc.iso", disc_with_square(uv).image());
        const test::ProcessResult shot =
            run({kTool, "course-shot", dir.path("disc.iso"), "courses/US/square",
                 dir.path("square.png"), "size=64"});
        ASSERT_EQ(shot.status, 0) << shot.err;
        EXPECT_EQ(middle_pixel(dir, "square.png"), std::isnan(uv) ? 0xFFFFFFFFu : 0xFF0000FFu)
            << uv;
    }
    const auto fails = [&](std::vector<std::string> words) {
        std::vector<std::string> args = {kTool, "course-shot", dir.path("disc.iso")};
        args.insert(args.end(), words.begin(), words.end());
        const test::ProcessResult result = run(args);
        return result.status == 1 ? result.err : "status " + std::to_string(result.status);
    };
    EXPECT_THAT(fails({"courses/US/roadless", dir.path("x.png")}), HasSubstr("no road"));
    EXPECT_THAT(fails({"courses/US/square", dir.path("x.png"), "size=0"}),
                HasSubstr("size must be"));
    EXPECT_THROW(dir.read("x.png"), std::exception);
}

}  // namespace
}  // namespace trov
