/*
 * Exports one course from the disc as an OBJ file with its material library and PNG textures, and
 * on request as binary glTF too. Pictures go first, because writing them also builds the material
 * text, and a failed save there ends the command before the OBJ is made. The OBJ refers to its
 * materials by names built from the texture index, so both texts must use the same naming.
 */
#include <cstdio>
#include <string>

#include "core/text/strings.h"
#include "model/course/course_glb_export.h"
#include "model/course/course_model.h"
#include "tool/command.h"
#include "tool/course/course_options.h"
#include "video/png.h"

namespace trov::tool {
namespace {

// Keeps the extension: courses/a/b.bin gives b.bin, and the files become b.bin.obj and b.bin.mtl.
std::string base_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string picture_name(std::size_t index) {
    return strprintf("tex%04zu.png", index);
}

/// Writes every picture and returns the material library; false after a failed write.
bool write_pictures(const scene::Model& model, const std::string& outdir, std::string& mtl) {
    for (std::size_t j = 0; j < model.textures.size(); ++j) {
        const scene::Texture& texture = model.textures[j];
        const Bytes png = video::encode_png(texture.width, texture.height, texture.texels.pixels());
        if (!save(outdir + "/" + picture_name(j), png)) {
            return false;
        }
        // The name t<j> is what obj_text writes after usemtl for texture j. Changing it in one
        // place alone would leave faces without their material.
        mtl += "newmtl t" + std::to_string(j) + "\nKd 1 1 1\nmap_Kd " + picture_name(j) + "\n";
    }
    mtl += "newmtl untextured\nKd 1 1 1\n";
    return true;
}

std::string obj_text(const scene::Model& model, const std::string& base) {
    std::string obj = "mtllib " + base + ".mtl\n";
    // OBJ indices start at 1 and run on through the whole file, while mesh indices start at 0 in
    // each mesh. After a first mesh of 100 vertices this is 101, so index 0 of the second mesh is
    // written as 101.
    std::size_t first_vertex = 1;
    for (const scene::Mesh& mesh : model.meshes) {
        obj += "o " + mesh.name + "\n";
        for (const scene::Vertex& v : mesh.vertices) {
            const auto channel = [&](int c) { return ((v.colour >> (8 * c)) & 0xFF) / 255.0; };
            // Each vertex writes one v and one vt line, so position and texture coordinate share a
            // number and the faces can repeat it. The colour follows the position, lowest byte
            // first, scaled from 0..255 to 0..1. The second texture coordinate is flipped because
            // OBJ counts it from the bottom.
            obj += strprintf("v %.4f %.4f %.4f %.3f %.3f %.3f\nvt %.5f %.5f\n", v.position[0],
                             v.position[1], v.position[2], channel(0), channel(1), channel(2),
                             v.uv[0], 1.0 - static_cast<double>(v.uv[1]));
        }
        for (const scene::Primitive& prim : mesh.primitives) {
            obj += prim.texture < 0 ? std::string("usemtl untextured\n")
                                    : "usemtl t" + std::to_string(prim.texture) + "\n";
            // Takes whole triangles: a count of 7 gives two, and the last index is left over. The
            // at() calls throw if a primitive reaches past the index list.
            for (std::size_t i = 0; i + 3 <= prim.count; i += 3) {
                const std::size_t a = mesh.indices.at(prim.first + i) + first_vertex;
                const std::size_t b = mesh.indices.at(prim.first + i + 1) + first_vertex;
                const std::size_t c = mesh.indices.at(prim.first + i + 2) + first_vertex;
                obj += strprintf("f %zu/%zu %zu/%zu %zu/%zu\n", a, a, b, b, c, c);
            }
        }
        first_vertex += mesh.vertices.size();
    }
    return obj;
}

/// The whole course as binary glTF, and its road reflection's settings beside it.
int write_glb(ByteSpan course, const std::string& outdir, const std::string& base) {
    std::string ini;
    const Bytes glb = course::export_course_glb(course, base, &ini);
    if (!save(outdir + "/" + base + ".glb", glb)) {
        return 1;
    }
    // The test covers both halves of the ||, so an export without settings succeeds with no INI
    // written.
    return ini.empty() || save(outdir + "/" + base + ".ini", ini) ? 0 : 1;
}

int course_obj(Disc& disc, const Args& args) {
    const Bytes course = read_needed(disc.volume(), args[0]);
    const std::string base = base_of(args[0]);
    const std::string& outdir = args[1];
    const scene::Model model = course::build_course_model(course, model_opts(args), base);
    std::string mtl;
    if (!write_pictures(model, outdir, mtl)) {
        return 1;
    }
    int status = 0;
    if (!save(outdir + "/" + base + ".obj", obj_text(model, base)) ||
        !save(outdir + "/" + base + ".mtl", mtl)) {
        status = 1;
    } else if (has_word(args, "glb")) {
        // Works from the course bytes, not from the model above, so the words that choose model
        // parts do not affect the glTF. It is reached after the OBJ and MTL have been saved.
        status = write_glb(course, outdir, base);
    }
    std::printf("%zu meshes, %zu textures -> %s\n", model.meshes.size(), model.textures.size(),
                outdir.c_str());
    return status;
}

const Registration kCommands({
    {"course-obj", "<vol-path> <outdir> [road] [lines] [sky] [scenery2] [glb]",
     "export a course as OBJ+MTL+PNG (glb: and the whole course as binary glTF, its road "
     "reflection's settings as INI)",
     2, course_obj, FileWords::writes({1})},
});

}  // namespace
}  // namespace trov::tool
