/*
 * Inspects one ZVM1 slot of a course in terms of the PS2's Graphics Synthesizer. By default it
 * counts drawn packets by render state, and with the tex word it adds the texture sets and the
 * vertex ranges of their users. With the cover word it samples triangles on a square ground grid
 * instead and prints a map, or details of the hits at its centre when the square is small. Both
 * modes collect their data through callbacks on the same walk over drawn packets.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "model/texture/tex1.h"
#include "tool/course/course_slot.h"

namespace trov::tool {
namespace {

constexpr int kCoverCells = 80;
// Used below as a mask: the low nine bits of a packet's mat word become the texture part of the
// survey key.
constexpr std::uint16_t kNoTexture = 0x1FF;

/// PRIM, ALPHA, ATE, ATST, AREF, AFAIL, ZWRITE, ZTEST, FBMSK, CULL.
using State =
    std::tuple<std::uint32_t, std::uint32_t, int, int, int, int, int, int, std::uint32_t, int>;

struct TextureUse {
    std::size_t vertices = 0;
    // The minimums start at the top of the byte range and the maximums at 0, and the float ranges
    // start inverted, so the first vertex sets both ends.
    std::array<std::uint32_t, 4> low{255, 255, 255, 255};
    std::array<std::uint32_t, 4> high{};
    float u[2] = {1e9f, -1e9f};
    float v[2] = {1e9f, -1e9f};
    float y[2] = {1e9f, -1e9f};
    float radius = 0;
    std::uint32_t raw_max = 0;

    void add(const zvm1::DecodedPacket& packet) {
        // Comes from the packet's own maximum, not from the vertex colours ranged below, so the
        // two can be compared in the output.
        raw_max = std::max(raw_max, packet.max_colour);
        for (const scene::Vertex& vertex : packet.vertices) {
            ++vertices;
            for (int c = 0; c < 4; ++c) {
                const std::uint32_t value = vertex.colour >> (8 * c) & 0xFF;
                low[c] = std::min(low[c], value);
                high[c] = std::max(high[c], value);
            }
            widen(u, vertex.uv[0]);
            widen(v, vertex.uv[1]);
            widen(y, vertex.position[1]);
            // Horizontal distance from the model's origin; the largest one tells how far the
            // texture's geometry reaches.
            radius = std::max(radius, std::hypot(vertex.position[0], vertex.position[2]));
        }
    }

    static void widen(float (&range)[2], float value) {
        range[0] = std::min(range[0], value);
        range[1] = std::max(range[1], value);
    }
};

State state_of(const zvm1::Draw& draw, const zvm1::DecodedPacket& packet) {
    return {packet.gif.prim, draw.alpha,       draw.alpha_test, draw.alpha_method, draw.alpha_ref,
            draw.alpha_fail, draw.depth_write, draw.depth_test, draw.fb_mask,      draw.cull};
}

void print_texture_sets(const zvm1::Zvm1& model) {
    for (std::size_t i = 0; i < model.texture_sets.size(); ++i) {
        const ByteSpan bytes = model.data.subspan(model.texture_sets[i]);
        const Tex1 set = Tex1::parse(bytes);
        // A new memory for each set, so decoding sees this set's upload and nothing from the one
        // before. The upload must come before decode, which reads from that memory.
        GsMemory memory;
        set.upload(bytes, memory);
        for (std::size_t j = 0; j < set.textures.size(); ++j) {
            std::size_t classes[5] = {};
            for (const std::uint32_t pixel : set.decode(memory, j).rgba) {
                const std::uint32_t alpha = pixel >> 24;
                // Sorts decoded alpha into 0, 1 to 0x7F, 0x80 to 0xFD, 0xFE and 0xFF. The value
                // just below full has its own class, so nearly opaque textures stand out from
                // opaque ones.
                ++classes[alpha == 0      ? 0
                          : alpha < 0x80  ? 1
                          : alpha < 0xFE  ? 2
                          : alpha == 0xFE ? 3
                                          : 4];
            }
            const Tex1::Texture& texture = set.textures[j];
            const Tex0& tex0 = texture.tex0;
            const Clamp& clamp = texture.clamp;
            const std::uint64_t tex1 = texture.tex1_reg;
            // K is a signed 12-bit field. Moving it to the top of 16 bits lets the cast see its
            // sign, and the shift back spreads it: 0xFF0 becomes 0xFF00, which is -256, and then
            // -16.
            const int k =
                static_cast<int>(static_cast<std::int16_t>((tex1 >> 32 & 0xFFF) << 4) >> 4);
            std::printf(
                "  set %zu tex %zu: %ux%u psm %u cpsm %u tcc %d tfx %u clamp %u/%u u[%u..%u] "
                "v[%u..%u] TEX1 lcm %u mxl %u mmag %u mmin %u l %u k %d | alpha 0:%zu <half:%zu "
                "<full:%zu ~full:%zu full:%zu\n",
                i, j, tex0.width(), tex0.height(), tex0.psm, tex0.cpsm, tex0.tcc ? 1 : 0, tex0.tfx,
                clamp.wms, clamp.wmt, clamp.minu, clamp.maxu, clamp.minv, clamp.maxv,
                unsigned(tex1 & 1), unsigned(tex1 >> 2 & 7), unsigned(tex1 >> 5 & 1),
                unsigned(tex1 >> 6 & 7), unsigned(tex1 >> 19 & 3), k, classes[0], classes[1],
                classes[2], classes[3], classes[4]);
        }
    }
}

void survey_states(const zvm1::Zvm1& model, int slot, bool textures) {
    std::map<State, std::size_t> states;
    std::map<std::pair<std::uint32_t, std::uint32_t>, TextureUse> uses;
    for_each_drawn_packet(
        model,
        [&](std::uint32_t, const zvm1::Draw& draw, const zvm1::Packet& packet,
            const zvm1::DecodedPacket& decoded) {
            // One count per packet, so the numbers show how often a state is used, not how many
            // triangles it draws.
            ++states[state_of(draw, decoded)];
            // A texture index has meaning within its set, so the set number is part of the key.
            const auto key = std::pair{static_cast<std::uint32_t>(draw.texture_set),
                                       packet.mat & std::uint32_t{kNoTexture}};
            uses[key].add(decoded);
        },
        true);
    std::printf("slot %d: %zu nodes, %zu chunks, %zu texture sets\n", slot, model.nodes.size(),
                model.chunks.size(), model.texture_sets.size());
    std::printf("  count  PRIM  ALPHA ATE ATST AREF AFAIL ZWRITE ZTEST FBMSK    CULL\n");
    for (const auto& [s, count] : states) {
        const auto& [prim, alpha, ate, atst, aref, afail, zwrite, ztest, fbmsk, cull] = s;
        std::printf("  %5zu  0x%02x  0x%02x  %d   %d    0x%02x %d     %d      %d     %08x %d\n",
                    count, prim, alpha, ate, atst, aref, afail, zwrite, ztest, fbmsk, cull);
    }
    if (!textures) {
        return;
    }
    print_texture_sets(model);
    for (const auto& [key, use] : uses) {
        std::printf(
            "  set %u tex %u: %zu verts, rgba min %u %u %u %u max %u %u %u %u, u [%.3f, %.3f] v "
            "[%.3f, %.3f], y [%.1f, %.1f], r %.1f, raw rgb max 0x%02x\n",
            key.first, key.second, use.vertices, use.low[0], use.low[1], use.low[2], use.low[3],
            use.high[0], use.high[1], use.high[2], use.high[3], use.u[0], use.u[1], use.v[0],
            use.v[1], use.y[0], use.y[1], use.radius, use.raw_max);
    }
}

// A square of ground centred on x and z with half side r. A cell holds 0 for nothing, 1 for
// blended and 2 for opaque surfaces. The first four members are filled by position in
// course_states, so their order matters.
struct Cover {
    float x, z, r, y_max;
    std::array<std::array<int, kCoverCells>, kCoverCells> cells{};

    float size() const { return 2 * r / kCoverCells; }
    // Samples lie at cell centres. With r 40 a cell is 1 wide, and the first sample is 39.5 below
    // x.
    float cell_x(int k) const { return x - r + (k + 0.5f) * size(); }
    float cell_z(int j) const { return z - r + (j + 0.5f) * size(); }
};

bool inside(const scene::Float3& a, const scene::Float3& b, const scene::Float3& c, float px,
            float pz) {
    const auto edge = [&](const scene::Float3& p, const scene::Float3& q) {
        return (q[0] - p[0]) * (pz - p[2]) - (q[2] - p[2]) * (px - p[0]);
    };
    const float e0 = edge(a, b);
    const float e1 = edge(b, c);
    const float e2 = edge(c, a);
    // All three signs must agree, whichever way the triangle winds; a point on an edge counts as
    // inside. Strips need this, because their winding alternates.
    return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

void print_hit(std::uint32_t node, const zvm1::Zvm1& model, const zvm1::Draw& draw,
               const zvm1::Packet& packet, const zvm1::DecodedPacket& decoded,
               const std::array<const scene::Vertex*, 3>& corners) {
    std::uint32_t low = 255;
    std::uint32_t high = 0;
    // The alpha range covers the whole packet, not just the three corners that were hit.
    for (const scene::Vertex& vertex : decoded.vertices) {
        low = std::min(low, vertex.colour >> 24);
        high = std::max(high, vertex.colour >> 24);
    }
    std::printf(
        "node %u chunk %u flags %04x mat %04x prim %02x y %.1f %.1f %.1f vA %u..%u ALPHA %02x "
        "ATE %d %d/%02x AFAIL %d Z %d FBMSK %08x cull %d\n",
        node, draw.chunk, unsigned{model.chunks.at(draw.chunk).flags}, packet.mat,
        decoded.gif.prim & 0x7FF, corners[0]->position[1], corners[1]->position[1],
        corners[2]->position[1], low, high, unsigned{draw.alpha}, draw.alpha_test,
        draw.alpha_method, draw.alpha_ref, draw.alpha_fail, draw.depth_write, draw.fb_mask,
        draw.cull);
}

void cover(const zvm1::Zvm1& model, Cover& grid) {
    for_each_drawn_packet(
        model, [&](std::uint32_t node, const zvm1::Draw& draw, const zvm1::Packet& packet,
                   const zvm1::DecodedPacket& decoded) {
            // A set bit in FBMSK protects that bit of the frame buffer, so a mask over all 24
            // colour bits leaves no visible colour and would give false cover. Placed draws are
            // left out too.
            if ((draw.fb_mask & 0xFFFFFF) == 0xFFFFFF || draw.placed) {
                return;
            }
            const int value = decoded.prim.abe ? 1 : 2;
            std::size_t first = 0;
            for (const std::int32_t length : decoded.strips) {
                // A strip of 5 vertices gives three triangles: 0-1-2, 1-2-3 and 2-3-4. Lengths
                // below 3 give none.
                for (std::int32_t t = 0; t + 2 < length; ++t) {
                    const std::array<const scene::Vertex*, 3> corners = {
                        &decoded.vertices.at(first + t), &decoded.vertices.at(first + t + 1),
                        &decoded.vertices.at(first + t + 2)};
                    const float top = std::max({corners[0]->position[1], corners[1]->position[1],
                                                corners[2]->position[1]});
                    // A triangle with any corner above the limit is ignored, which lets the map
                    // look beneath bridges or roofs.
                    if (top > grid.y_max) {
                        continue;
                    }
                    for (int j = 0; j < kCoverCells; ++j) {
                        for (int k = 0; k < kCoverCells; ++k) {
                            if (!inside(corners[0]->position, corners[1]->position,
                                        corners[2]->position, grid.cell_x(k), grid.cell_z(j))) {
                                continue;
                            }
                            // The maximum lets opaque win over blended, whatever the drawing
                            // order.
                            grid.cells[j][k] = std::max(grid.cells[j][k], value);
                            // A radius below 1 turns the grid into a probe: triangles over the
                            // centre cell are listed, and the map is not printed. The sample is r
                            // / 80 from the given point on both axes.
                            if (grid.r < 1 && j == kCoverCells / 2 && k == kCoverCells / 2) {
                                print_hit(node, model, draw, packet, decoded, corners);
                            }
                        }
                    }
                }
                // Moves past the strip's vertices, including those of strips too short to draw. A
                // negative length moves nothing.
                first += std::max(length, 0);
            }
        });
    if (grid.r >= 1) {
        for (const auto& row : grid.cells) {
            for (const int cell : row) {
                // The cell value picks the character: 0 a dot, 1 a plus, 2 a hash. Rows run down
                // the page with growing z.
                std::putchar(".+#"[cell]);
            }
            std::putchar('\n');
        }
    }
}

int course_states(Disc& disc, const Args& args) {
    const int slot = args.size() > 1 ? std::atoi(args[1].c_str()) : 1;
    const CourseSlotModel course = read_slot_model(disc.volume(), args[0], slot);
    if (!course.model) {
        std::printf("slot %d: no ZVM1\n", slot);
        return 1;
    }
    if (args.size() >= 6 && args[2] == "cover") {
        // The height limit is optional, and its default is so large that nothing realistic is cut.
        // std::stof throws if an argument is not a number.
        Cover grid{std::stof(args[3]), std::stof(args[4]), std::stof(args[5]),
                   args.size() > 6 ? std::stof(args[6]) : 1e9f};
        cover(*course.model, grid);
        return 0;
    }
    survey_states(*course.model, slot, args.size() > 2 && args[2] == "tex");
    return 0;
}

const Registration kCommands({
    {"course-states", "<vol-path> [slot] [tex | cover x z r]",
     "GS render state / texture survey of a course ZVM1 slot", 1, course_states, FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
