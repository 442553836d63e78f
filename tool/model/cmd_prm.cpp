/*
 * Reads one prize scene from the disc, prints its header, lights and sampled tracks, and exports
 * its model when an output folder is given. describe_prize_scene drives the work: the parsed scene
 * feeds the printing functions, while the export loads a separate, editable model from the same
 * bytes. A requested frame moves that model's vertices before the summary and the files are made,
 * so both show the posed shape. The folder is found by one shared function, because the command
 * table needs it as well as the export.
 */
#include <algorithm>
#include <cstdio>

#include "model/mesh/zvm1.h"
#include "model/prize/prm.h"
#include "model/prize/prm_model.h"
#include "model/scene/transform.h"
#include "tool/command.h"
#include "tool/model/model_summary.h"
#include "tool/model/obj_writer.h"

namespace trov::tool {
namespace {

// Negative means that no pose was asked for, since frame 0 can itself be posed. A negative --frame
// therefore leaves the model as loaded too.
constexpr float kNoPose = -1;

struct PrmArgs {
    float frame = kNoPose;
    bool packets = false;
    std::string folder;
};

bool is_frame_option(const std::string& word) {
    return word.starts_with("--frame=");
}

bool is_packets_option(const std::string& word) {
    return word == "--packets";
}

/// The word after the model's path that is no option; the last such word, when there are several.
std::string output_folder(const Args& args) {
    std::string folder;
    // Word 0 is the path, so the scan starts at 1. "a.prm out --packets" gives "out"; with no such
    // word the result stays empty, which means no export.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!is_frame_option(args[i]) && !is_packets_option(args[i])) {
            folder = args[i];
        }
    }
    return folder;
}

PrmArgs parse_prm_args(const Args& args) {
    PrmArgs out;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (is_frame_option(args[i])) {
            // The prefix "--frame=" is 8 characters long, so "--frame=12.5" gives 12.5. std::stof
            // throws when no number follows.
            out.frame = std::stof(args[i].substr(8));
        } else if (is_packets_option(args[i])) {
            out.packets = true;
        }
    }
    out.folder = output_folder(args);
    return out;
}

// Takes the folder from output_folder, as parse_prm_args does, so the declared write matches the
// folder that write_obj is given.
NamedFiles prm_files(const Args& args) {
    const std::string folder = output_folder(args);
    return {.reads = {}, .writes = folder.empty() ? Args{} : Args{folder}};
}

// The format must hold exactly four floating-point conversions, one for each value passed.
void print_four(const scene::Float4& values, const char* format) {
    std::printf(format, values[0], values[1], values[2], values[3]);
}

void print_scene(const std::string& path, const prm::PrmFile& scene, ByteSpan bytes) {
    std::printf("%s: %s, frames %.0f..%.0f loop %.0f at %.0f fps, flags %u, display %.3f %.3f\n",
                path.c_str(), scene.prm0 ? "PRM0" : "PRZ0", scene.first_frame, scene.last_frame,
                scene.loop_frame, scene.fps, unsigned{scene.flags}, scene.display[0],
                scene.display[1]);
    std::printf("view keys %zu, model keys %zu, lights %zu, ZVM1 at 0x%zx\n",
                scene.view_keys.size(), scene.model_keys.size(), scene.lights.size(),
                static_cast<std::size_t>(scene.model.data() - bytes.data()));
    for (std::size_t i = 0; i < scene.lights.size(); ++i) {
        const prm::Light& light = scene.lights[i];
        std::printf("  light %zu:", i);
        print_four(light.direction, " dir (%.4f %.4f %.4f %.2f)");
        print_four(light.diffuse, " diffuse (%.3f %.3f %.3f %.2f)");
        print_four(light.ambient, " ambient (%.3f %.3f %.3f %.2f)");
        print_four(light.specular, " specular (%.3f %.3f %.3f %.2f)\n");
    }
    // Samples both tracks at the first, loop and last frame; elements 12 to 14 of each matrix are
    // printed as its translation.
    for (const float t : {scene.first_frame, scene.loop_frame, scene.last_frame}) {
        const scene::Matrix model = scene.model_at(t);
        const scene::Matrix view = scene.view_at(t);
        std::printf("  t=%5.0f model T (%.2f %.2f %.2f)  view T (%.2f %.2f %.2f)\n", t, model[12],
                    model[13], model[14], view[12], view[13], view[14]);
    }
}

void print_packet(const zvm1::Zvm1& model, const zvm1::Packet& packet) {
    const zvm1::DecodedPacket decoded = model.decode_packet(packet, false);
    // The low nine bits of mat are the texture and the next seven the material: 0x0605 prints as
    // tex 5 and mat 3. The shift binds tighter than the mask.
    std::printf("    packet tex %3u mat %3u: %3zu verts%s%s%s%s abe %d tme %d\n",
                packet.mat & 0x1FF, packet.mat >> 9 & 0x7F, decoded.vertices.size(),
                decoded.has_normals ? " normals" : "", decoded.has_colours ? " colours" : "",
                decoded.has_uvs ? " uv" : "", decoded.has_env_normals ? " env-normals" : "",
                decoded.prim.abe ? 1 : 0, decoded.prim.tme ? 1 : 0);
    // With no colours to go through, the start values below would print as the range 255-0.
    if (!decoded.has_colours || decoded.vertices.empty()) {
        return;
    }
    std::uint32_t low[4] = {255, 255, 255, 255};
    std::uint32_t high[4] = {};
    for (const scene::Vertex& vertex : decoded.vertices) {
        for (int c = 0; c < 4; ++c) {
            // Channel 0 is the lowest byte: 0x80402010 splits into 0x10, 0x20, 0x40 and 0x80.
            const std::uint32_t value = vertex.colour >> (8 * c) & 0xFF;
            low[c] = std::min(low[c], value);
            high[c] = std::max(high[c], value);
        }
    }
    std::printf("      rgba %u-%u %u-%u %u-%u %u-%u (raw rgb max 0x%02x)\n", low[0], high[0],
                low[1], high[1], low[2], high[2], low[3], high[3], decoded.max_colour);
}

void print_packets(ByteSpan embedded) {
    const zvm1::Zvm1 model = zvm1::Zvm1::parse(embedded);
    std::printf("ZVM1: %zu nodes, %zu chunks, %zu materials, %zu texture sets\n",
                model.nodes.size(), model.chunks.size(), model.materials.size(),
                model.texture_sets.size());
    for (std::size_t i = 0; i < model.materials.size(); ++i) {
        const zvm1::Material& material = model.materials[i];
        std::printf("  material %zu: flags %u shininess %.2f", i, material.flags,
                    material.shininess);
        for (const scene::Float4& colour :
             {material.ambient, material.diffuse, material.specular, material.emission}) {
            print_four(colour, " (%.2f %.2f %.2f %.2f)");
        }
        std::printf("\n");
    }
    for (std::uint32_t node = 0; node < model.nodes.size(); ++node) {
        // Goes by draws, not chunks, so a chunk that several draws use is printed once for each,
        // packets included. The at() throws if a draw names a chunk that does not exist.
        for (const zvm1::Draw& draw : model.run(node, {})) {
            const zvm1::Chunk& chunk = model.chunks.at(draw.chunk);
            std::printf(
                "  node %u chunk %u flags 0x%04x texset %u alpha 0x%02x fbmsk %08x C0 %.2f "
                "%.2f %.2f %.2f C1 %.2f %.2f %.2f %.2f\n",
                node, draw.chunk, unsigned{chunk.flags}, static_cast<unsigned>(draw.texture_set),
                unsigned{draw.alpha}, draw.fb_mask, draw.env_c0[0], draw.env_c0[1], draw.env_c0[2],
                draw.env_c0[3], draw.env_c1[0], draw.env_c1[1], draw.env_c1[2], draw.env_c1[3]);
            for (const zvm1::Packet& packet : chunk.packets) {
                print_packet(model, packet);
            }
        }
    }
}

/// Stands the model where the scene shows it at that frame.
void pose(scene::Model& model, const prm::PrmFile& scene, float frame) {
    const scene::Matrix m = prm::multiply(scene.model_at(frame), scene.view_at(frame));
    // The sphere map gets m while the vertices are still in the model's own space; after the loop
    // it would meet normals that m has already turned.
    prm::apply_sphere_map(model, m);
    for (scene::Mesh& mesh : model.meshes) {
        for (scene::Vertex& vertex : mesh.vertices) {
            vertex.position =
                scene::to_array(scene::transform_point(m, scene::to_vec(vertex.position)));
            vertex.normal =
                scene::to_array(scene::transform_direction(m, scene::to_vec(vertex.normal)));
        }
    }
    // The positions have moved, so the bounds from loading no longer fit, and print_summary prints
    // them.
    model.compute_bounds();
}

int describe_prize_scene(Disc& disc, const Args& args) {
    // These bytes must outlive scene: its model member points into them, which is also why
    // print_scene can subtract the two addresses to get a file offset.
    const Bytes bytes = read_needed(disc.volume(), args[0]);
    const prm::PrmFile scene = prm::PrmFile::parse(bytes);
    const PrmArgs options = parse_prm_args(args);
    print_scene(args[0], scene, bytes);
    if (options.packets) {
        print_packets(scene.model);
    }
    if (options.folder.empty()) {
        return 0;
    }
    std::string name = base_name(args[0]);
    // Cuts a four-character ending: "gold.prm" becomes "gold". A name of four characters or fewer
    // is kept whole, so the output files still have a name to start with.
    if (name.size() > 4) {
        name.resize(name.size() - 4);
    }
    scene::Model model = prm::load_prm_model(bytes, {}, name);
    if (options.frame >= 0) {
        pose(model, scene, options.frame);
    }
    print_summary(model);
    return write_obj(model, options.folder, name) ? 0 : 1;
}

// describe_prize_scene reads args[0] without a size check, so it relies on the 1 here, the number
// of words that the usage requires.
const Registration kCommands({
    {"prm", "<vol-path> [outdir] [--frame=N] [--packets]",
     "describe a prize scene (.prm: medal, trophy, license card); export its model posed at a "
     "frame",
     1, describe_prize_scene, FileWords(prm_files)},
});

}  // namespace
}  // namespace trov::tool
