/*
 * Prints what the packets of a ZVM1 model hold, for one car model or one slot of a course file.
 * The packet listings share a path: read the file, parse the model, run a node into draws, take
 * each draw's chunk and decode its packets. The texture-LOD listing stops at the model's tables
 * and texture sets and decodes no packet. For each packet it keeps, the blended listing joins a
 * lookup that decodes a texture set on first use, a span over the packet's vertices and a line of
 * text about the texture.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "core/maths/vec.h"
#include "core/text/strings.h"
#include "model/car/car_file.h"
#include "model/texture/decode/texture_set.h"
#include "model/texture/tex1.h"
#include "tool/course/course_slot.h"

namespace trov::tool {
namespace {

constexpr std::uint32_t kTextureBits = 0x1FF;

// Takes the low nine bits of the material word, e.g. mat 0x1203 gives 3. Numbers count from 1, so
// 3 is entry 2 of the draw's texture set; 0 and 0x1FF name no texture.
std::uint32_t texture_number(const zvm1::Packet& packet) {
    return packet.mat & kTextureBits;
}

int flag(bool value) {
    return value ? 1 : 0;
}

// The result refers into `course`, which must outlive it. `slot` serves only the message, so it
// has to be the number the course was read with.
const zvm1::Zvm1& scenery_of(const CourseSlotModel& course, int slot) {
    if (!course.model) {
        throw FormatError("slot " + std::to_string(slot) + ": no ZVM1 model");
    }
    return *course.model;
}

int car_packets(Disc& disc, const Args& args) {
    const Bytes file = read_needed(disc.volume(), "cars/day/" + args[0]);
    const zvm1::Zvm1 model = zvm1::Zvm1::parse(CarFile::parse(file).model);
    const Vec3 centre{std::stof(args[1]), std::stof(args[2]), std::stof(args[3])};
    const float r = std::stof(args[4]);
    // Only node 0 is run, so packets drawn by other nodes alone are not listed.
    for (const zvm1::Draw& draw : model.run(0, {})) {
        // at() throws for a draw whose chunk lies beyond the table, which lets the print below
        // index the same chunk unchecked.
        for (const zvm1::Packet& packet : model.chunks.at(draw.chunk).packets) {
            const zvm1::DecodedPacket decoded = model.decode_packet(packet, false);
            std::size_t in = 0;
            // The range starts inverted, so the first vertex sets both ends.
            std::uint32_t low = 0xFFFFFFFF;
            std::uint32_t high = 0;
            for (const scene::Vertex& vertex : decoded.vertices) {
                // Compares squared lengths, which needs no root. The test is strict: a vertex
                // exactly on the sphere is outside, and a radius of 0 holds none.
                const Vec3 d =
                    Vec3{vertex.position[0], vertex.position[1], vertex.position[2]} - centre;
                in += dot(d, d) < r * r;
                // Colours are compared as whole packed words, so the top byte decides first:
                // 0x80000000 ranks above 0x7FFFFFFF. The printed pair is the lowest and highest
                // word, not a range for each channel.
                low = std::min(low, vertex.colour);
                high = std::max(high, vertex.colour);
            }
            // Counts vertices, not triangles: a packet whose triangle crosses the sphere with
            // fewer than three vertices inside is left out.
            if (in >= 3) {
                std::printf(
                    "chunk %u flags %04x mat %04x prim %03x nv %zu in %zu normals %d "
                    "colors %d uv %d env %d col %08x..%08x\n",
                    draw.chunk, unsigned{model.chunks[draw.chunk].flags}, packet.mat,
                    decoded.gif.prim & 0x7FF, decoded.vertices.size(), in,
                    flag(decoded.has_normals), flag(decoded.has_colours), flag(decoded.has_uvs),
                    flag(decoded.has_env_normals), low, high);
            }
        }
    }
    return 0;
}

constexpr std::uint16_t kSheenChunk = 4;

int sheen(Disc& disc, const Args& args) {
    const CourseSlotModel course = read_slot_model(disc.volume(), args[0], 1);
    const zvm1::Zvm1& model = scenery_of(course, 1);
    std::size_t packets = 0, normals = 0, uvs = 0, envs = 0, vertices = 0, matches = 0;
    std::size_t bands[8] = {};
    std::map<std::uint32_t, std::size_t> by_material;
    for (std::uint32_t node = 0; node < model.nodes.size(); ++node) {
        const std::vector<zvm1::Draw> draws = model.run(node, {});
        // Base alpha by position, made anew for each node, so a second-pass vertex can match only
        // base vertices drawn by its own node. Where several base vertices share a position, the
        // last one decoded stays.
        std::map<std::tuple<float, float, float>, std::uint32_t> base;
        const auto position = [](const scene::Vertex& v) {
            return std::tuple{v.position[0], v.position[1], v.position[2]};
        };
        // The base pass must come first, since it fills the map that the second pass searches.
        // Both passes walk the same draws, whatever order the two kinds of chunk have in them.
        for (const bool second : {false, true}) {
            for (const zvm1::Draw& draw : draws) {
                const zvm1::Chunk& chunk = model.chunks.at(draw.chunk);
                // Keeps a chunk only in the pass its flag belongs to: flags 0x0006 have bit 4 set
                // and wait for the second pass, flags 0x0003 are handled in the first.
                if (((chunk.flags & kSheenChunk) != 0) != second) {
                    continue;
                }
                for (const zvm1::Packet& packet : chunk.packets) {
                    const zvm1::DecodedPacket decoded = model.decode_packet(packet, false);
                    if (!second) {
                        for (const scene::Vertex& v : decoded.vertices) {
                            base[position(v)] = v.colour >> 24;
                        }
                        continue;
                    }
                    // Counts are per draw, so a chunk drawn by several nodes adds its packets each
                    // time.
                    ++packets;
                    normals += decoded.has_normals;
                    uvs += decoded.has_uvs;
                    envs += decoded.has_env_normals;
                    ++by_material[packet.mat];
                    vertices += decoded.vertices.size();
                    for (const scene::Vertex& v : decoded.vertices) {
                        // The match is on exactly equal floats; a vertex that differs in the last
                        // bit of one coordinate counts as unmatched.
                        const auto found = base.find(position(v));
                        if (found != base.end()) {
                            ++matches;
                            // An alpha of 0 to 255 divided by 32 gives a band of 0 to 7, so the
                            // index stays inside the array: alpha 128 falls in band 4, printed as
                            // 128..159.
                            ++bands[found->second / 32];
                        }
                    }
                }
            }
        }
    }
    std::printf(
        "%zu flag-4 packets (normals %zu, uv %zu, env-normals %zu), %zu vertices, %zu "
        "match a base vertex\n",
        packets, normals, uvs, envs, vertices, matches);
    for (unsigned band = 0; band < 8; ++band) {
        if (bands[band] != 0) {
            std::printf("  base alpha %3u..%3u: %zu\n", band * 32, band * 32 + 31, bands[band]);
        }
    }
    for (const auto& [material, count] : by_material) {
        std::printf("  mat %04x: %zu packets\n", material, count);
    }
    return 0;
}

/// What a texture number of a packet names, decoded once a set.
class TextureLookup {
public:
    // Keeps a reference only, so the model must outlive the lookup.
    explicit TextureLookup(const zvm1::Zvm1& model) : model_(model) {}

    // Returns null when there is no such texture, and then leaves `*records` untouched. Otherwise
    // both pointers lead into the cache and stay valid as long as the lookup, because map entries
    // do not move and an entry is filled only once.
    const scene::Texture* find(std::int32_t set, std::uint32_t number, const Tex1** records) {
        if (number == 0 || number == kTextureBits || set < 0 ||
            static_cast<std::size_t>(set) >= model_.texture_sets.size()) {
            return nullptr;
        }
        // Creates an empty entry on the first request for a set. The flag, not an empty list,
        // marks it as done, so a set that yields no textures is not decoded again.
        Entry& entry = decoded_[set];
        if (!entry.decoded) {
            const ByteSpan bytes = model_.data.subspan(model_.texture_sets[set]);
            zvm1::decode_texture_set(bytes, entry.textures, "", 0, nullptr);
            entry.records = Tex1::parse(bytes);
            entry.decoded = true;
        }
        // The pictures and the records come from separate parses, so the number is checked against
        // both lists; texture_description() indexes the records without a test of its own. The
        // subtraction cannot wrap, as 0 was turned away above.
        if (number - 1 >= entry.textures.size() || number - 1 >= entry.records.textures.size()) {
            return nullptr;
        }
        *records = &entry.records;
        return &entry.textures[number - 1];
    }

private:
    struct Entry {
        bool decoded = false;
        std::vector<scene::Texture> textures;
        Tex1 records;
    };

    const zvm1::Zvm1& model_;
    std::map<std::int32_t, Entry> decoded_;
};

// Lowest and highest values start inverted so that the first vertex replaces both. A packet
// without vertices keeps them, e.g. alpha 255..0.
struct PacketSpan {
    float u[2] = {1e9f, -1e9f};
    float v[2] = {1e9f, -1e9f};
    std::uint32_t alpha[2] = {255, 0};
    double colour[3] = {};
};

PacketSpan span_of(const zvm1::DecodedPacket& decoded) {
    PacketSpan span;
    for (const scene::Vertex& vertex : decoded.vertices) {
        span.u[0] = std::min(span.u[0], vertex.uv[0]);
        span.u[1] = std::max(span.u[1], vertex.uv[0]);
        span.v[0] = std::min(span.v[0], vertex.uv[1]);
        span.v[1] = std::max(span.v[1], vertex.uv[1]);
        span.alpha[0] = std::min(span.alpha[0], vertex.colour >> 24);
        span.alpha[1] = std::max(span.alpha[1], vertex.colour >> 24);
        for (int c = 0; c < 3; ++c) {
            // The shift binds before the mask: colour 0x80402010 adds 16, 32 and 64 to the three
            // sums, and its top byte, 128, goes to the alpha range instead.
            span.colour[c] += vertex.colour >> (8 * c) & 0xFF;
        }
    }
    for (double& c : span.colour) {
        // The divisor is at least 1, so an empty packet has a mean colour of 0 rather than 0 / 0.
        c /= std::max<std::size_t>(decoded.vertices.size(), 1);
    }
    return span;
}

/// A packet's texture, its alpha range and wrap modes beside the packet's texture coordinates;
/// `mean` gets the texture's mean colour.
std::string texture_description(const scene::Texture& texture, const Tex1& records,
                                const zvm1::Draw& draw, const zvm1::Packet& packet,
                                const PacketSpan& span, double (&mean)[3]) {
    const std::vector<std::uint32_t>& pixels = texture.texels.pixels();
    std::uint32_t low = 255, high = 0;
    double sums[3] = {};
    for (const std::uint32_t pixel : pixels) {
        low = std::min(low, pixel >> 24);
        high = std::max(high, pixel >> 24);
        for (int c = 0; c < 3; ++c) {
            sums[c] += pixel >> (8 * c) & 0xFF;
        }
    }
    for (int c = 0; c < 3; ++c) {
        mean[c] = pixels.empty() ? 0 : sums[c] / pixels.size();
    }
    // Relies on TextureLookup::find() having accepted this packet's number; a number of 0 would
    // wrap the index.
    const Tex1::Texture& record = records.textures[texture_number(packet) - 1];
    std::string description = strprintf(
        "set%u/%u %ux%u psm=%u tcc=%u tfx=%u texA %u..%u wms=%u wmt=%u uv %.2f..%.2f "
        "%.2f..%.2f",
        static_cast<unsigned>(draw.texture_set), texture_number(packet) - 1, texture.width,
        texture.height, record.tex0.psm, unsigned{record.tex0.tcc}, record.tex0.tfx, low, high,
        record.clamp.wms, record.clamp.wmt, span.u[0], span.u[1], span.v[0], span.v[1]);
    // Cuts the text to 159 characters; the minimum keeps resize() from padding a shorter one.
    description.resize(std::min<std::size_t>(description.size(), 159));
    return description;
}

int blended(Disc& disc, const Args& args) {
    const CourseSlotModel course = read_slot_model(disc.volume(), args[0], 1);
    const zvm1::Zvm1& model = scenery_of(course, 1);
    const float x = std::stof(args[1]);
    const float z = std::stof(args[2]);
    const float radius = args.size() > 3 ? std::stof(args[3]) : 60;
    const bool all = args.size() > 4 && args[4] == "all";
    // The words count only in their places: "all" as the fifth argument and "red" as the sixth
    // after it, so the radius has to be given before either.
    const bool red = all && args.size() > 5 && args[5] == "red";
    TextureLookup lookup(model);
    for_each_drawn_packet(
        model, [&](std::uint32_t node, const zvm1::Draw& draw, const zvm1::Packet& packet,
                   const zvm1::DecodedPacket& decoded) {
            // Distance is measured in the x-z plane and ignores height. One vertex inside is
            // enough, so a large packet whose vertices all lie outside is missed even if its
            // surface spans the point.
            const bool near = std::ranges::any_of(decoded.vertices, [&](const scene::Vertex& v) {
                return std::hypot(v.position[0] - x, v.position[2] - z) < radius;
            });
            if (!near || (!decoded.prim.abe && !all)) {
                return;
            }
            const PacketSpan span = span_of(decoded);
            const Tex1* records = nullptr;
            const scene::Texture* texture =
                lookup.find(draw.texture_set, texture_number(packet), &records);
            // White is the neutral value: without a texture the red test below rests on the vertex
            // colours alone.
            double mean[3] = {255, 255, 255};
            // This call also fills `mean`, so it has to come before the red test.
            const std::string description =
                texture ? texture_description(*texture, *records, draw, packet, span, mean) : "-";
            std::string prefix;
            if (red) {
                double rgb[3];
                for (int c = 0; c < 3; ++c) {
                    // Scales the texture's mean by the vertex mean over 255: 200 with a vertex
                    // colour of 128 gives about 100.
                    rgb[c] = mean[c] * span.colour[c] / 255;
                }
                // Red must exceed 60 and 1.8 times green: 100 against 50 passes (limit 90), 100
                // against 60 does not (limit 108). Blue is not tested.
                if (!(rgb[0] > 60 && rgb[0] > 1.8 * rgb[1])) {
                    return;
                }
                prefix = strprintf("RED %.0f %.0f %.0f  ", rgb[0], rgb[1], rgb[2]);
            }
            std::printf("%snode %u chunk %u flags %04x mat %04x prim %02x nv %zu vA %u..%u %s\n",
                        prefix.c_str(), node, draw.chunk, unsigned{model.chunks[draw.chunk].flags},
                        packet.mat, decoded.gif.prim & 0x7FF, decoded.vertices.size(),
                        span.alpha[0], span.alpha[1], description.c_str());
        });
    return 0;
}

int texture_lods(Disc& disc, const Args& args) {
    const int slot = args.size() > 1 ? std::stoi(args[1]) : 1;
    const CourseSlotModel course = read_slot_model(disc.volume(), args[0], slot);
    const zvm1::Zvm1& model = scenery_of(course, slot);
    std::printf("slot %d: %zu nodes, %zu chunks, %zu distinct sets, %zu texture-LOD tables\n", slot,
                model.nodes.size(), model.chunks.size(), model.texture_sets.size(),
                model.texture_lods.size());
    // The first table's length sets the number of rows. A table too short for a row gives -1
    // there, which prints as "none", like a set number outside the model's list.
    const std::size_t slots = model.texture_lods.empty() ? 0 : model.texture_lods[0].size();
    for (std::size_t i = 0; i < slots; ++i) {
        std::printf("set slot %2zu:", i);
        for (std::size_t j = 0; j < model.texture_lods.size(); ++j) {
            const std::int32_t set =
                i < model.texture_lods[j].size() ? model.texture_lods[j][i] : -1;
            if (set < 0 || static_cast<std::size_t>(set) >= model.texture_sets.size()) {
                std::printf("  [T%zu none]", j);
                continue;
            }
            const std::uint32_t offset = model.texture_sets[set];
            std::printf("  [T%zu set%u @%x:", j, static_cast<unsigned>(set), offset);
            for (const Tex1::Texture& texture : Tex1::parse(model.data.subspan(offset)).textures) {
                std::printf(" %ux%u", texture.tex0.width(), texture.tex0.height());
            }
            std::printf("]");
        }
        std::printf("\n");
    }
    return 0;
}

// The number in each row equals the arguments its handler reads without testing args.size():
// race-blend takes args[0] to args[2] directly and tests for the rest. Change the two together.
const Registration kCommands({
    {"race-carprims", "<model> <x> <y> <z> <r>", "car body packets inside a sphere (car frame)", 5,
     car_packets, FileWords::none()},
    {"race-sheen", "<vol-path>", "second road pass (chunk flag 4) vs base pass vertices", 1, sheen,
     FileWords::none()},
    {"race-blend", "<vol-path> <x> <z> [radius] [all]", "blended scenery packets near a point", 3,
     blended, FileWords::none()},
    {"race-texlod", "<vol-path> [slot]", "course scenery texture-LOD tables (set sizes per table)",
     1, texture_lods, FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
