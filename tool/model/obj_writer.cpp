/*
 * Turns a model into Wavefront text and PNG pictures. write_obj saves the pictures while it builds
 * the material text, then appends each mesh's vertices and faces to one string and saves the two
 * text files last. Faces refer to vertices by a number that runs through the whole file, so the
 * meshes must be appended in order with a running first number.
 */
#include "tool/model/obj_writer.h"

#include "core/color/rgba.h"
#include "core/text/strings.h"
#include "tool/command.h"
#include "video/png.h"

namespace trov::tool {
namespace {

constexpr std::uint32_t kEnvironmentMap = 0x10;

// The two names here must match what material_of returns for primitives without a texture.
constexpr std::string_view kFixedMaterials =
    "newmtl untextured\nKd 0.7 0.7 0.7\n\nnewmtl envmap\nKd 0.8 0.8 0.8\nd 0.3\n\n";

// Names both the saved file and its map_Kd entry, so the two cannot drift apart.
std::string picture_name(const std::string& name, std::size_t texture) {
    return name + "_tex" + std::to_string(texture) + ".png";
}

/// The pixels that a texture has, and transparent black for those it lacks.
std::vector<std::uint32_t> picture_of(const scene::Texture& texture) {
    std::vector<std::uint32_t> pixels = texture.texels.pixels();
    // Widening the width first keeps the product from wrapping at 32 bits. The resize also cuts
    // pixels beyond width times height.
    pixels.resize(std::size_t{texture.width} * texture.height, 0);
    return pixels;
}

// A texture wins over the environment flag; a negative index means that there is none.
std::string material_of(const scene::Primitive& primitive) {
    if (primitive.texture >= 0) {
        return "tex" + std::to_string(primitive.texture);
    }
    return primitive.flags & kEnvironmentMap ? "envmap" : "untextured";
}

void append_vertices(std::string& obj, const scene::Mesh& mesh) {
    for (const scene::Vertex& v : mesh.vertices) {
        // The vertical texture coordinate is flipped, as OBJ counts it from the bottom: 0.25
        // becomes 0.75. One v, vt and vn a vertex lets a face use the same number for all three.
        obj += strprintf("v %.6f %.6f %.6f %.3f %.3f %.3f\nvt %.6f %.6f\nvn %.5f %.5f %.5f\n",
                         v.position[0], v.position[1], v.position[2],
                         rgba_channel(v.colour, 0) / 255.0, rgba_channel(v.colour, 1) / 255.0,
                         rgba_channel(v.colour, 2) / 255.0, v.uv[0], 1 - v.uv[1], v.normal[0],
                         v.normal[1], v.normal[2]);
    }
    obj += "#va";
    for (const scene::Vertex& v : mesh.vertices) {
        obj += strprintf(" %u", unsigned{rgba_alpha(v.colour)});
    }
    obj += "\n";
}

void append_faces(std::string& obj, const scene::Mesh& mesh, std::size_t first_vertex) {
    for (std::size_t k = 0; k < mesh.primitives.size(); ++k) {
        const scene::Primitive& primitive = mesh.primitives[k];
        obj += strprintf("# flags 0x%x\ng %s_p%zu\nusemtl %s\n", primitive.flags, mesh.name.c_str(),
                         k, material_of(primitive).c_str());
        // j is the last corner of a triangle, so leftover indices are dropped: a count of 7 gives
        // j = 2 and 5, two triangles. Comparing j itself avoids a subtraction that would wrap for
        // counts under 3.
        for (std::size_t j = 2; j < primitive.count; j += 3) {
            const auto at = [&](std::size_t i) {
                // Mesh indices start at 0 in each mesh. If the first mesh has 10 vertices, the
                // second starts at 11, and its index 0 becomes 11.
                return mesh.indices.at(primitive.first + j - 2 + i) + first_vertex;
            };
            obj += strprintf("f %zu/%zu/%zu %zu/%zu/%zu %zu/%zu/%zu\n", at(0), at(0), at(0), at(1),
                             at(1), at(1), at(2), at(2), at(2));
        }
    }
}

}  // namespace

bool write_obj(const scene::Model& model, const std::string& folder, const std::string& name) {
    std::string mtl;
    for (std::size_t i = 0; i < model.textures.size(); ++i) {
        const scene::Texture& texture = model.textures[i];
        const Bytes png = video::encode_png(texture.width, texture.height, picture_of(texture));
        if (!save(folder + "/" + picture_name(name, i), png)) {
            return false;
        }
        mtl += "newmtl tex" + std::to_string(i) + "\nKd 1 1 1\nmap_Kd " + picture_name(name, i) +
               "\n\n";
    }
    mtl += kFixedMaterials;
    std::string obj = "# " + name + " (zv3tool model)\nmtllib " + name + ".mtl\n";
    // OBJ numbers vertices from 1.
    std::size_t first_vertex = 1;
    for (const scene::Mesh& mesh : model.meshes) {
        append_vertices(obj, mesh);
        append_faces(obj, mesh, first_vertex);
        first_vertex += mesh.vertices.size();
    }
    return save(folder + "/" + name + ".mtl", mtl) && save(folder + "/" + name + ".obj", obj);
}

}  // namespace trov::tool
