/*
 * Turns a list of draws into one growing mesh. `convert` picks a pass from the draw's frame mask;
 * `convert_chunk` and `convert_packet` then append vertices, drop empty triangles, choose a
 * texture and add a primitive. With `resolve_passes`, `frame_` records what earlier draws wrote
 * and later reflections are split by it, so draws must be converted in their given order. With
 * `with_morphs_`, a second vertex list runs parallel to the mesh's, index for index. `finish`
 * converts what is left and moves the mesh out.
 */
#include "model/builder/draw_converter.h"

#include <cstring>

#include "core/color/rgba.h"
#include "model/builder/alpha_test.h"
#include "model/scene/transform.h"
#include "model/texture/decode/inside_uvs.h"

namespace trov::zvm1 {
namespace {

using scene::Vertex;

constexpr std::uint32_t kNothingWritten = 0xFFFFFFFF;
constexpr std::uint32_t kReflectionFlags =
    scene::kAdd | scene::kEnvironmentMap | scene::kUnlit | scene::kNoDepthWrite;

std::vector<Triangle> strip_triangles(const DecodedPacket& decoded) {
    std::vector<Triangle> triangles;
    std::uint32_t base = 0;
    for (const std::uint32_t length : decoded.strips) {
        // Written as `i + 2 < length`, since `length - 2` would wrap round for strips of fewer
        // than two vertices.
        for (std::uint32_t i = 0; i + 2 < length; ++i) {
            // Each second triangle swaps its first two corners, so that the whole strip winds one
            // way: four vertices give 0 1 2 and 2 1 3.
            const std::uint32_t odd = i % 2;
            triangles.push_back({base + i + odd, base + i + 1 - odd, base + i + 2});
        }
        base += length;
    }
    return triangles;
}

/// Strips are joined by repeating a vertex, so only exact repeats count.
bool is_degenerate(const Vertex* vertices, const Triangle& triangle) {
    // Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals its exact copy.
    const auto same = [&](int a, int b) {
        return std::memcmp(&vertices[triangle[a]].position, &vertices[triangle[b]].position,
                           sizeof(scene::Float3)) == 0;
    };
    return same(0, 1) || same(1, 2) || same(0, 2);
}

std::vector<Vertex> placed_vertices(const Draw& draw, const DecodedPacket& decoded) {
    std::vector<Vertex> vertices;
    for (const Vertex& vertex : decoded.vertices) {
        vertices.push_back(draw.place(vertex));
    }
    return vertices;
}

/// The alpha that the plain draws of a list leave at each position, before any transform.
std::map<scene::Float3, std::uint8_t> alphas_written_by(std::span<const Draw> draws,
                                                        BuildContext& context) {
    std::map<scene::Float3, std::uint8_t> alphas;
    for (const Draw& draw : draws) {
        const Chunk& chunk = context.model.chunks[draw.chunk];
        // A draw that masks any bit of the frame is left out, as is a sheen.
        if (draw.fb_mask != 0 || chunk.kind() == Chunk::kSheen) {
            continue;
        }
        for (const Packet& packet : chunk.packets) {
            const PacketDraw source{draw, chunk, packet, context.decode(chunk, packet)};
            if (source.blends(kBlendAddByDestination)) {
                continue;
            }
            for (const Vertex& vertex : source.decoded.vertices) {
                // A NaN has no place in the order that a map's keys need.
                if (is_finite(scene::to_vec(vertex.position))) {
                    alphas[vertex.position] = rgba_alpha(vertex.colour);
                }
            }
        }
    }
    return alphas;
}

bool share_a_texture(const FrameRecord::Beneath& beneath) {
    // The first corner is tested first, so `beneath[0]` is known to hold a value before the others
    // are compared with it.
    return std::ranges::all_of(beneath, [&](const std::optional<Written>& written) {
        return written && written->texture >= 0 && written->texture == beneath[0]->texture;
    });
}

}  // namespace

DrawConverter::DrawConverter(BuildContext& context, ModelTextures& textures,
                             std::span<const Draw> draws)
    : context_(context),
      options_(context.options),
      textures_(textures),
      draws_(draws),
      frame_(textures) {}

// Takes over the trunk's progress and mesh and goes on with another list. The lists must agree up
// to `converted_`, because those draws are not converted again.
DrawConverter::DrawConverter(const DrawConverter& trunk, ModelTextures& textures,
                             std::span<const Draw> draws)
    : context_(trunk.context_),
      options_(trunk.options_),
      textures_(textures),
      draws_(draws),
      converted_(trunk.converted_),
      mesh_(trunk.mesh_),
      frame_(trunk.frame_, textures),
      mask_(trunk.mask_),
      destination_alphas_(trunk.destination_alphas_) {}

void DrawConverter::convert_until(std::size_t end) {
    for (; converted_ < end; ++converted_) {
        convert(draws_[converted_]);
    }
}

scene::Mesh DrawConverter::finish(std::int32_t node) {
    convert_until(draws_.size());
    // Works on the finished vertices, so the last draw must have been converted. What follows
    // moves the mesh out and leaves the converter without one.
    mark_inside_uvs(mesh_, with_morphs_ ? &morph_vertices_ : nullptr, &textures_.all());
    textures_.note_wraps(mesh_);
    scene::Mesh mesh = node_mesh(node, options_.params.lod);
    mesh.vertices = std::move(mesh_.vertices);
    mesh.indices = std::move(mesh_.indices);
    mesh.primitives = std::move(mesh_.primitives);
    return mesh;
}

std::vector<Part> DrawConverter::parts_of(BuildContext& context, ModelTextures& textures,
                                          std::span<const Draw> draws) {
    DrawConverter converter(context, textures, draws);
    // Set before the first draw, so that both vertex lists grow together from the start.
    converter.with_morphs_ = true;
    // Holds the sizes before the first draw and after each one, so draw i lies between ranges i
    // and i + 1.
    std::vector<Range> ranges{converter.range()};
    for (std::size_t i = 0; i < draws.size(); ++i) {
        converter.convert_until(i + 1);
        ranges.push_back(converter.range());
    }
    // `finish` moves the mesh out, and `part_between` cuts from `mesh_`, so it is put back.
    converter.mesh_ = converter.finish(-1);
    std::vector<Part> parts;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        parts.push_back(converter.part_between(ranges[i], ranges[i + 1]));
    }
    return parts;
}

DrawConverter::Range DrawConverter::range() const {
    return {mesh_.vertices.size(), mesh_.indices.size(), mesh_.primitives.size()};
}

Part DrawConverter::part_between(Range from, Range to) const {
    const auto cut = [](const auto& all, std::size_t first, std::size_t end) {
        return std::vector(all.begin() + first, all.begin() + end);
    };
    Part part{cut(mesh_.vertices, from.vertices, to.vertices),
              cut(morph_vertices_, from.vertices, to.vertices),
              cut(mesh_.indices, from.indices, to.indices),
              cut(mesh_.primitives, from.primitives, to.primitives)};
    // Indices count from the start of the shared mesh; with 100 vertices before the part, index
    // 120 becomes 20.
    for (std::uint32_t& index : part.indices) {
        index -= from.vertices;
    }
    for (scene::Primitive& primitive : part.primitives) {
        primitive.first -= from.indices;
    }
    return part;
}

// Applies one edit to the same vertices in both shapes. With morphs `edit` runs twice, so it must
// not count on being called once.
template <typename Edit>
void DrawConverter::edit_vertices(std::size_t base, std::size_t count, Edit edit) {
    edit(std::span(mesh_.vertices).subspan(base, count));
    if (with_morphs_) {
        edit(std::span(morph_vertices_).subspan(base, count));
    }
}

void DrawConverter::convert(const Draw& draw) {
    frame_.begin_draw();
    // A set bit blocks writing, so a draw that still writes some colour bits is a normal one. The
    // cases below are for draws that leave colour alone, and the first option that is set decides.
    if ((draw.fb_mask & kRgbMask) != kRgbMask) {
        convert_chunk(draw, Pass::normal);
    } else if (options_.resolve_passes) {
        if (draw.fb_mask != kNothingWritten) {
            record_alpha_draw(draw);
        } else if (draw.depth_write) {
            convert_chunk(draw, Pass::depth_only);
        }
    } else if (options_.frame_alpha_draws) {
        convert_chunk(draw, Pass::frame_alpha);
    } else if (options_.alpha_masks) {
        // When no mask can be made from the draw, the earlier one stays in force.
        if (auto mask = MaskReference::of(draw, context_, textures_)) {
            mask_ = mask;
        }
    }
}

void DrawConverter::convert_chunk(const Draw& draw, Pass pass) {
    const Chunk& chunk = context_.model.chunks[draw.chunk];
    for (std::size_t i = 0; i < chunk.packets.size(); ++i) {
        const Packet& packet = chunk.packets[i];
        const PacketDraw source{draw, chunk, packet, context_.decode(chunk, packet), pass};
        if (options_.environment_maps || !source.is_environment()) {
            convert_packet(source, i);
        }
    }
}

void DrawConverter::convert_packet(const PacketDraw& source, std::size_t packet_index) {
    const std::size_t base = mesh_.vertices.size();
    append_vertices(source);
    const std::vector<Triangle> triangles = visible_triangles(source.decoded, base);
    scene::Primitive primitive = basic_primitive(source, context_);
    if (options_.recipes) {
        // The recipe is added before the texture is chosen, so a packet that is then dropped still
        // takes a number.
        primitive.native_index = static_cast<std::int32_t>(options_.recipes->size());
        options_.recipes->push_back({source.draw, static_cast<std::int32_t>(packet_index)});
    }
    // The vertices are already appended and stay, with no primitive that uses them.
    if (!choose_texture(primitive, source, context_, textures_)) {
        return;
    }
    if (mask_ && source.blends(kBlendByDestination)) {
        redraw_through_mask(primitive, base);
    }
    const bool recorded = options_.resolve_passes && source.pass == Pass::normal;
    // This reflection depends on what lies in the frame, so it is split by triangle there and gets
    // neither the alpha test nor a record of its own.
    if (recorded && source.is_environment() && source.draw.alpha == kBlendAddByDestination) {
        return resolve_environment(source, primitive, triangles, base);
    }
    const std::int32_t uncut = primitive.texture;
    if (uncut >= 0) {
        const bool may_be_soft = !source.is_environment() && source.pass != Pass::depth_only;
        apply_alpha_test(primitive, source.draw, std::span(mesh_.vertices).subspan(base),
                         source.decoded.prim.abe, may_be_soft, options_, textures_);
    }
    // Comes after the alpha test, because the record must know of a cut copy.
    if (recorded && !source.is_environment()) {
        record_packet(source, triangles,
                      primitive.texture != uncut ? std::optional(primitive.texture) : std::nullopt);
    }
    if (takes_paint(source, context_.model)) {
        primitive.flags |= scene::kPaint;
        apply_paint_colour(base);
    }
    finish_flags(primitive, source, options_);
    append_primitive(primitive, triangles, base);
}

void DrawConverter::append_vertices(const PacketDraw& source) {
    const bool from_destination = source.uses_destination_alpha(options_);
    const bool from_record = source.uses_recorded_alpha(options_);
    const auto append = [&](const std::vector<Vertex>& decoded, std::vector<Vertex>& out) {
        for (Vertex vertex : decoded) {
            // Looks up the position as decoded, since `alphas_written_by` stores positions before
            // placing.
            if (from_destination) {
                vertex.colour = with_alpha(vertex.colour, destination_alpha(vertex.position));
            } else if (from_record) {
                vertex.colour = with_alpha(vertex.colour, frame_.alpha_at(vertex.position));
            }
            out.push_back(source.draw.place(vertex));
        }
    };
    const DecodedPacket& decoded = source.decoded;
    append(decoded.vertices, mesh_.vertices);
    if (with_morphs_) {
        // A packet without a second shape repeats its first, so one index serves both lists.
        append(decoded.key1_vertices.empty() ? decoded.vertices : decoded.key1_vertices,
               morph_vertices_);
    }
}

std::uint8_t DrawConverter::destination_alpha(const scene::Float3& position) {
    // Built on first use from the whole list, so draws that come later count as well.
    if (!destination_alphas_) {
        destination_alphas_ = alphas_written_by(draws_, context_);
    }
    const auto found = destination_alphas_->find(position);
    // A NaN position compares as neither less nor greater, so `find` can return an unrelated
    // entry; the equality test turns that down. Unwritten positions give 0.
    return found != destination_alphas_->end() && found->first == position ? found->second : 0;
}

/// The packet's triangles that have an area in either shape.
std::vector<Triangle> DrawConverter::visible_triangles(const DecodedPacket& decoded,
                                                       std::size_t base) const {
    std::vector<Triangle> triangles = strip_triangles(decoded);
    std::erase_if(triangles, [&](const Triangle& triangle) {
        // With morphs, a triangle that is empty in one shape may open in the other, so it goes
        // only when empty in both.
        return is_degenerate(mesh_.vertices.data() + base, triangle) &&
               (!with_morphs_ || is_degenerate(morph_vertices_.data() + base, triangle));
    });
    return triangles;
}

void DrawConverter::append_primitive(scene::Primitive primitive,
                                     const std::vector<Triangle>& triangles, std::size_t base) {
    primitive.first = static_cast<std::uint32_t>(mesh_.indices.size());
    primitive.count = static_cast<std::uint32_t>(3 * triangles.size());
    for (const Triangle& triangle : triangles) {
        for (const std::uint32_t index : triangle) {
            // Turns packet indices into mesh indices; `resolve_environment` already has mesh
            // indices and passes a base of 0.
            mesh_.indices.push_back(base + index);
        }
    }
    if (primitive.count != 0) {
        mesh_.primitives.push_back(primitive);
    }
}

void DrawConverter::redraw_through_mask(scene::Primitive& primitive, std::size_t base) {
    const scene::Texture* own = primitive.texture >= 0 ? &textures_[primitive.texture] : nullptr;
    edit_vertices(base, mesh_.vertices.size() - base,
                  [&](std::span<Vertex> vertices) { mask_->project(vertices, own); });
    primitive.texture = mask_->texture;
    // Replaces the flags rather than adding to them, so what `basic_primitive` set is gone.
    primitive.flags = scene::kAlphaBlend | scene::kUnlit;
}

void DrawConverter::apply_paint_colour(std::size_t base) {
    if (!options_.paint_colour) {
        return;
    }
    edit_vertices(base, mesh_.vertices.size() - base, [&](std::span<Vertex> vertices) {
        for (Vertex& vertex : vertices) {
            const auto painted = [&](int c) {
                const float share = clamp_weight((*options_.paint_colour)[c]);
                // A share of 0.5 turns a channel of 200 into 100; alpha is kept as it is.
                return round_channel(share * rgba_channel(vertex.colour, c));
            };
            vertex.colour =
                pack_rgba(painted(0), painted(1), painted(2), rgba_alpha(vertex.colour));
        }
    });
}

// Changes the frame record and adds nothing to the mesh, as the draw writes no colour.
void DrawConverter::record_alpha_draw(const Draw& draw) {
    const Chunk& chunk = context_.model.chunks[draw.chunk];
    for (const Packet& packet : chunk.packets) {
        const DecodedPacket& decoded = context_.decode(chunk, packet);
        const std::int32_t texture =
            decoded.has_uvs ? textures_.named_by(draw, packet, decoded) : -1;
        frame_.record_alpha_pass(
            {placed_vertices(draw, decoded), strip_triangles(decoded), texture});
    }
}

void DrawConverter::record_packet(const PacketDraw& source, const std::vector<Triangle>& triangles,
                                  std::optional<std::int32_t> cut_copy) {
    const auto& [draw, chunk, packet, decoded, pass] = source;
    // -1 stands for a draw without such a test, and then no baked test is recorded even if there
    // is a cut copy. A cutoff of 0 still counts.
    const float cutoff = alpha_cutoff(draw).value_or(-1);
    std::optional<BakedTest> test;
    if (cut_copy && cutoff >= 0) {
        test = BakedTest{*cut_copy, cutoff};
    }
    const std::int32_t texture = decoded.has_uvs ? textures_.named_by(draw, packet, decoded) : -1;
    frame_.record_pass({placed_vertices(draw, decoded), triangles, texture},
                       (draw.fb_mask & kAlphaMask) != 0, test);
}

/// The console added this reflection in proportion to the frame's alpha. Here each triangle gets
/// the texture or the vertex alphas that put that alpha there, and like ones form a primitive.
void DrawConverter::resolve_environment(const PacketDraw& source, const scene::Primitive& drawn,
                                        const std::vector<Triangle>& triangles, std::size_t base) {
    using Group = std::tuple<std::int32_t, float, std::uint32_t>;  // texture, cutoff, cut alpha
    std::map<Group, std::vector<Triangle>> groups;
    const bool once = source.draw.dest_alpha_test != 0;
    for (Triangle triangle : triangles) {
        const auto position = [&](int i) { return mesh_.vertices[base + triangle[i]].position; };
        const auto beneath = frame_.cover({position(0), position(1), position(2)}, once);
        if (!beneath) {
            continue;
        }
        const bool textured = share_a_texture(*beneath);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::optional<Written>& written = (*beneath)[i];
            const std::size_t own = base + triangle[i];
            // Neighbouring triangles share vertices but may lie on different textures, so a
            // textured corner gets its own copy with the UV from beneath.
            triangle[i] = textured ? copy_vertex(own, written->uv) : own;
            // A corner with nothing beneath gets alpha 0.
            set_alpha(triangle[i], textured ? written->vertex_alpha : written ? written->alpha : 0);
        }
        // Untextured triangles share one default key, so they end up in one primitive.
        const Written first = textured ? *beneath->front() : Written{};
        groups[{first.texture, first.cutoff, first.cut_alpha}].push_back(triangle);
    }

    scene::Primitive primitive;
    primitive.flags = kReflectionFlags | (once ? scene::kBelowFrameAlpha : 0) |
                      (source.decoded.full_range_colours ? scene::kVertexColor2x : 0);
    primitive.environment = {.rows = true, .c0 = drawn.environment.c0, .c1 = drawn.environment.c1};
    primitive.fog = drawn.fog;
    for (const auto& [group, members] : groups) {
        const auto [texture, cutoff, cut_alpha] = group;
        primitive.texture = texture;
        // The cut alpha is a byte here and a fraction in the primitive: 51 becomes 0.2.
        primitive.under = {cutoff, cut_alpha / 255.0f};
        append_primitive(primitive, members, 0);
    }
}

std::uint32_t DrawConverter::copy_vertex(std::size_t index, scene::Float2 uv) {
    mesh_.vertices.emplace_back(mesh_.vertices[index]).uv = uv;
    // Appended to both lists, so the returned index holds in both.
    if (with_morphs_) {
        morph_vertices_.emplace_back(morph_vertices_[index]).uv = uv;
    }
    return static_cast<std::uint32_t>(mesh_.vertices.size()) - 1;
}

void DrawConverter::set_alpha(std::size_t index, std::uint8_t alpha) {
    edit_vertices(index, 1,
                  [&](std::span<Vertex> one) { one[0].colour = with_alpha(one[0].colour, alpha); });
}

}  // namespace trov::zvm1
