/*
 * Writes small hand-built models with write_obj into a temporary folder, then compares the OBJ,
 * MTL and PNG files it leaves there. The first test covers the numbering and formatting rules, the
 * second a folder that cannot be written to. Files are read back only after Outputs has finished
 * the run.
 */
#include "tool/model/obj_writer.h"

#include <gmock/gmock.h>

#include "tests/support/temp_dir.h"
#include "tool/outputs.h"

namespace trov::tool {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

scene::Mesh mesh_of(std::string name, std::size_t vertices) {
    scene::Mesh mesh;
    mesh.name = std::move(name);
    mesh.vertices.resize(vertices);
    return mesh;
}

TEST(ObjWriter, WritesColoursFlippedVsAndFacesNumberedAcrossMeshes) {
    scene::Model model;
    scene::Texture& texture = model.textures.emplace_back();
    texture.width = 2;
    texture.height = 1;
    texture.texels.edit() = {0xFF0000FF};  // one pixel short: the other is transparent black
    // This mesh has no primitives and so no faces, but its ten vertices still take numbers 1 to
    // 10. Index 0 of the second mesh therefore becomes 11 in the face lines.
    scene::Mesh first = mesh_of("first", 10);
    scene::Mesh second = mesh_of("second", 3);
    // Red is the lowest byte: 0x20 / 255 gives 0.125, 0x40 / 255 gives 0.251 and 0xFF gives 1.000.
    // The top byte, 128, goes to the #va line instead.
    second.vertices[0].colour = 0x80FF4020;
    second.vertices[0].uv = {0.5f, 0.25f};
    // Seven indices make two triangles, and the one left over must be dropped.
    second.indices = {0, 1, 2, 2, 1, 0, 1};
    second.primitives = {{.first = 0, .count = 7, .texture = 3},
                         {.first = 0, .count = 3, .flags = 0x10},
                         {.first = 0, .count = 3}};
    model.meshes = {first, second};

    const test::TempDir dir;
    ASSERT_TRUE(write_obj(model, dir.path(), "car"));
    ASSERT_TRUE(Outputs::of_this_run().finish(true));
    const std::string obj = dir.read_text("car.obj");
    EXPECT_THAT(obj, HasSubstr("v 0.000000 0.000000 0.000000 0.125 0.251 1.000\n"
                               "vt 0.500000 0.750000\n"));
    EXPECT_THAT(obj, HasSubstr("#va 128 255 255\n# flags 0x0\ng second_p0\nusemtl tex3\n"
                               "f 11/11/11 12/12/12 13/13/13\nf 13/13/13 12/12/12 11/11/11\n"
                               "# flags 0x10\ng second_p1\nusemtl envmap\n"));
    EXPECT_THAT(obj, HasSubstr("usemtl untextured\n"));
    EXPECT_EQ(obj.find("# car (zv3tool model)\nmtllib car.mtl\n"), 0u);
    EXPECT_EQ(dir.read_text("car.mtl"),
              "newmtl tex0\nKd 1 1 1\nmap_Kd car_tex0.png\n\n"
              "newmtl untextured\nKd 0.7 0.7 0.7\n\nnewmtl envmap\nKd 0.8 0.8 0.8\nd 0.3\n\n");
    EXPECT_EQ(dir.read("car_tex0.png").size() > 0, true);
}

TEST(ObjWriter, StopsAtTheFirstFileItCannotWrite) {
    scene::Model model;
    model.textures.resize(1);
    const test::TempDir dir;
    // A plain file stands where the output folder should be, so nothing can be created beneath it.
    dir.write("blocked", Bytes{1});
    EXPECT_FALSE(write_obj(model, dir.path("blocked"), "car"));
}

}  // namespace
}  // namespace trov::tool
