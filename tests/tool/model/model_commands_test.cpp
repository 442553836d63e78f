/*
 * Runs the disc tool's model, lamp and prize scene commands on sample discs and checks their
 * status, printed text and exported files. Geometry is measured from the OBJ text, and the printed
 * lamps are parsed again and compared with those in the car's file. Some tests build a small disc
 * of their own in a temporary folder. The assimp program must be on the path, as an independent
 * reader of the exports.
 */
#include <gmock/gmock.h>

#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "disc/disc.h"
#include "model/car/body_mod.h"
#include "model/car/car_file.h"
#include "model/car/lamps/mod_lamps.h"
#include "model/scene/transform.h"
#include "sample/disc/content.h"
#include "sample/kit/model.h"
#include "sample/kit/picture.h"
#include "sample/kit/prize_scene.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;

const std::string kTool = test::program_path("zv3tool");
const std::string kDisc = test::sample_disc_path();

TEST(ModelCommands, EveryCarDecodesAtEveryLevel) {
    const test::ProcessResult survey = run({kTool, "model-survey", kDisc});
    EXPECT_EQ(survey.status, 0) << survey.out;
    EXPECT_THAT(survey.out, HasSubstr(", failed 0, empty 0\n"));
    EXPECT_THAT(survey.out, testing::Not(HasSubstr("FAIL")));
}

/// The middle of a group's vertices, as "x y z", from the OBJ's own text.
std::array<double, 3> centre_of(const std::string& obj, const std::string& group) {
    // Holds the vertices of the whole file, not just the group's, because OBJ faces count vertices
    // across all groups.
    std::vector<std::array<double, 3>> vertices;
    // The bounds start inside out, so the first corner replaces both. A group that is not found
    // leaves them so, and the middle comes out as 0, 0, 0.
    std::array<double, 3> low{1e9, 1e9, 1e9};
    std::array<double, 3> high{-1e9, -1e9, -1e9};
    bool inside = false;
    for (const std::string_view line : split(obj, '\n')) {
        // The space after the letter keeps out the "vn" and "vt" lines.
        if (line.starts_with("v ")) {
            std::array<double, 3>& v = vertices.emplace_back();
            std::sscanf(std::string(line).c_str(), "v %lf %lf %lf", &v[0], &v[1], &v[2]);
        } else if (line.starts_with("g ")) {
            // A group is exported in numbered pieces, so "wheel_fl_tyre" takes in "g
            // wheel_fl_tyre_p0" and any further piece. Each "g" line decides anew whether the
            // faces after it count.
            inside = line.substr(2).starts_with(group + "_p");
        } else if (inside && line.starts_with("f ")) {
            std::size_t corners[3];
            // Reads triangles whose corners are written as position/texture/normal, and skips the
            // last two numbers of each corner.
            std::sscanf(std::string(line).c_str(), "f %zu/%*u/%*u %zu/%*u/%*u %zu/%*u/%*u",
                        &corners[0], &corners[1], &corners[2]);
            for (const std::size_t corner : corners) {
                for (int axis = 0; axis < 3; ++axis) {
                    // OBJ counts from 1, so corner 1 is vertices[0]. An index beyond the vertices
                    // read so far throws and fails the test.
                    low[axis] = std::min(low[axis], vertices.at(corner - 1)[axis]);
                    high[axis] = std::max(high[axis], vertices.at(corner - 1)[axis]);
                }
            }
        }
    }
    // The middle of the bounding box, not the mean of the vertices, so a side with more vertices
    // does not pull it over.
    return {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
}

TEST(ModelCommands, ExportStandsTheWheelsWhereTheDatabaseSays) {
    const test::TempDir dir;
    const test::ProcessResult result =
        run({kTool, "model", kDisc, "cars/day/arden_coupe", dir.path(), "--lod=-1"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("wheels: wheelbase 2.550, track 1.500/1.500"));
    EXPECT_EQ(run({"assimp", "info", dir.path("arden_coupe.obj")}).status, 0);

    const std::string obj = dir.read_text("arden_coupe.obj");
    const auto front_left = centre_of(obj, "wheel_fl_tyre");
    const auto rear_right = centre_of(obj, "wheel_rr_tyre");
    // Wheels at opposite corners give both figures from one pair: the z difference is the
    // wheelbase, the x difference the track. Differences hold wherever the model's origin lies.
    EXPECT_NEAR(rear_right[2] - front_left[2], 2.55, 0.005);
    EXPECT_NEAR(rear_right[0] - front_left[0], 1.5, 0.01);
    EXPECT_LT(front_left[0], 0) << "the left is -x";
    EXPECT_LT(front_left[2], 0) << "the front is -z";
}

TEST(ModelCommands, AnotherPaintChangesOnlyTheBodysPictures) {
    const test::TempDir dir;
    for (const char* paint : {"0", "1"}) {
        // Each paint is exported to a folder of its own, since the two runs write files of the
        // same names.
        ASSERT_EQ(run({kTool, "model", kDisc, "cars/day/arden_wren", dir.path(paint),
                       std::string("--paint=") + paint})
                      .status,
                  0);
    }
    const std::string obj = dir.read_text("0/arden_wren.obj");
    EXPECT_EQ(obj, dir.read_text("1/arden_wren.obj"));
    const std::string mtl = dir.read_text("0/arden_wren.mtl");
    std::vector<std::size_t> changed;
    std::size_t textures = 0;
    // Counts the materials by asking for tex0, tex1 and so on until one is absent. The line break
    // in the pattern keeps tex1 from matching tex10.
    for (; mtl.find(strprintf("newmtl tex%zu\n", textures)) != mtl.npos; ++textures) {
        const std::string name = strprintf("/arden_wren_tex%zu.png", textures);
        if (dir.read("0" + name) != dir.read("1" + name)) {
            changed.push_back(textures);
        }
    }
    // Makes sure that there were other pictures to compare; with a single texture the next check
    // would say nothing about the rest.
    EXPECT_GT(textures, 4u) << "body, glass, shadow, rim, tyre";
    EXPECT_EQ(changed, std::vector<std::size_t>{0});
    // Ties the one changed picture, tex0, to the body's first piece.
    EXPECT_THAT(obj, HasSubstr("g body_p0\nusemtl tex0\n"));
}

TEST(ModelCommands, OptionsChooseWhatIsBuilt) {
    const test::TempDir dir;
    // Gives the command's output for a set of options. It checks with EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    const auto meshes = [&](std::vector<std::string> options) {
        std::vector<std::string> args = {kTool, "model", kDisc, "cars/day/arden_lark", dir.path()};
        args.insert(args.end(), options.begin(), options.end());
        const test::ProcessResult result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    };
    EXPECT_THAT(meshes({}), HasSubstr("\n  wheel_rr_tyre "));
    EXPECT_THAT(meshes({"--no-wheels"}), testing::Not(HasSubstr("wheel_")));
    // Both this run and the next leave out the wheels, so --effects alone accounts for node1.
    EXPECT_THAT(meshes({"--effects", "--no-wheels"}), HasSubstr("\n  node1 "));
    EXPECT_THAT(meshes({"--no-wheels"}), testing::Not(HasSubstr("node1")));
    EXPECT_THAT(meshes({"--color=#20C040"}), HasSubstr("\npaint: #20C040, the finish of paint "));
    const test::ProcessResult wrong =
        run({kTool, "model", kDisc, "cars/day/arden_lark", dir.path(), "--shiny"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_THAT(wrong.err, HasSubstr("unknown option --shiny"));
    EXPECT_THAT(
        run({kTool, "model", kDisc, "cars/day/arden_lark", dir.path(), "--color=green"}).err,
        HasSubstr("--color: not #RRGGBB"));
}

TEST(ModelCommands, CarLampsReadBackAsTheCarsOwn) {
    const test::ProcessResult result = run({kTool, "car-lamps", kDisc, "arden_coupe_99"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_THAT(result.out, HasSubstr("\n[lamps]\n"));

    const std::unique_ptr<Disc> disc = Disc::open(kDisc);
    data::CarDatabase database;
    ASSERT_TRUE(database.load(disc->volume()));
    const Bytes file = disc->volume().read(*disc->volume().find("cars/day/arden_coupe"));
    // The lamps are read straight from the car's file here, as the reference for those that the
    // command printed.
    const race::CarLampSet lamps = race::CarLampSet::parse(CarFile::parse(file).info);
    ASSERT_EQ(lamps.head.size(), 2u);
    ASSERT_EQ(lamps.brake.size(), 2u);

    race::ModLamps read;
    // Skips the 8 characters of the heading, line break included. The check above has made sure
    // that the heading is there.
    const std::string text = result.out.substr(result.out.find("[lamps]\n") + 8);
    for (const std::string_view line : split(text, '\n')) {
        const std::size_t equals = line.find('=');
        // Lines without an equals sign, such as empty ones, hold no key and are passed over.
        if (equals != std::string_view::npos) {
            std::string error;
            EXPECT_EQ(race::parse_lamps_key(read, trim(line.substr(0, equals)),
                                            trim(line.substr(equals + 1)), &error),
                      1)
                << line << ": " << error;
        }
    }
    // The height comes from the car database, which is why the database had to be loaded as well
    // as the car's file.
    const float height = body_frame_height(database, "arden_coupe_99");
    const race::LampDefs own = race::lamp_defs(lamps);
    const race::LampDefs back = race::resolve_lamps(read, own, height, nullptr);
    for (std::size_t list = 0; list < race::kLampLists; ++list) {
        // Stops before the inner loop, which indexes both lists by the length of the car's own.
        ASSERT_EQ(back[list].size(), own[list].size()) << list;
        for (std::size_t i = 0; i < own[list].size(); ++i) {
            // Positions and directions went through printed decimals, so they may differ by up to
            // 1e-5 in length; the fade must be equal.
            EXPECT_NEAR(length(back[list][i].point - own[list][i].point), 0, 1e-5);
            EXPECT_NEAR(length(back[list][i].faces - own[list][i].faces), 0, 1e-5);
            EXPECT_EQ(back[list][i].fade, own[list][i].fade);
        }
    }
    EXPECT_THAT(run({kTool, "car-lamps", kDisc, "no_such_car"}).err,
                testing::EndsWith("\nno_such_car: no such car\n"));
}

TEST(ModelCommands, CarLampsSaysWhyTheCarDatabaseDidNotLoad) {
    const test::TempDir dir;
    sample::DiscContent content;
    // The disc holds this one file, so it opens normally and the failure comes from the missing
    // database.
    content.add_file("cars/day/readme", to_bytes("a disc with no car database"));
    const std::string disc = dir.write("no_database.iso", content.image());
    const test::ProcessResult result = run({kTool, "car-lamps", disc, "arden_coupe_99"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err,
                testing::EndsWith("\ncar database: database/paramdb_us.db not found\n"));
}

/// A trophy that rises by 2 over its ten frames, under one light.
Bytes trophy_scene() {
    sample::Model trophy;
    // The box has a colour of its own and no texture, which gives the zero materials and texture
    // sets expected below.
    trophy.add_plain_node(
        {{sample::box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}).coloured(sample::rgb(0xd0a020)),
          {-1, -1, sample::Shading::unlit}}});
    prm::PrmFile scene;
    scene.prm0 = true;
    scene.last_frame = 10;
    scene.loop_frame = 5;
    scene.fps = 30;
    scene.display = {1.5f, 2};
    // A single view key holds the view still, so its translation is expected to be zero at frame
    // 10.
    scene.view_keys = {scene::kIdentity};
    // Two keys span frames 0 to 10: the trophy stands at its origin at the start and 2 higher at
    // the last frame.
    scene.model_keys = {scene::kIdentity, scene::translation({0, 2, 0})};
    scene.lights = {{{0, -1, 0, 0}, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1}, {}}};
    const Bytes model = trophy.write();
    scene.model = model;
    return sample::write_prize_scene(scene);
}

TEST(ModelCommands, PrizeScenesAreDescribedAndPosed) {
    sample::DiscContent content;
    content.add_file("prize/trophy.prm", trophy_scene());
    const test::TempDir dir;
    const std::string disc = dir.write("disc.iso", content.image());

    // Frame 10 is the last one, where the rise is complete. The box's height from 0 to 1 is
    // therefore exported as 2 to 3, as the bounds below show.
    const test::ProcessResult shown =
        run({kTool, "prm", disc, "prize/trophy.prm", "--packets", dir.path("out"), "--frame=10"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("prize/trophy.prm: PRM0, frames 0..10 loop 5 at 30 fps"));
    EXPECT_THAT(shown.out, HasSubstr("view keys 1, model keys 2, lights 1, ZVM1 at 0x"));
    EXPECT_THAT(shown.out,
                HasSubstr("  t=   10 model T (0.00 2.00 0.00)  view T (0.00 0.00 0.00)"));
    EXPECT_THAT(shown.out, HasSubstr("ZVM1: 1 nodes, 1 chunks, 0 materials, 0 texture sets\n"));
    // The expected colours are the tool's converted values: 0xd0 is 208 and is listed as 207, 0xa0
    // is 160 and is listed as 159, and 0x20 stays 32.
    EXPECT_THAT(shown.out,
                HasSubstr(" colours abe 0 tme 0\n      rgba 207-207 159-159 32-32 255-255"));
    // A box has six faces of four vertices and two triangles each, which makes 24 and 12.
    EXPECT_THAT(shown.out, HasSubstr("trophy: 1 meshes, 1 primitives, 24 vertices, 12 triangles, 0 "
                                     "textures, bounds (-0.50 2.00 -0.50)-(0.50 3.00 0.50)"));
    EXPECT_EQ(run({"assimp", "info", dir.path("out/trophy.obj")}).status, 0);
    // The trophy is the only model on this disc, so the survey counts exactly one.
    EXPECT_THAT(run({kTool, "model-survey", disc}).out, HasSubstr("decoded 1, failed 0"));
}

}  // namespace
}  // namespace trov
