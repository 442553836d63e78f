#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "model/animation/part.h"
#include "model/builder/frame_record.h"
#include "model/builder/mask_reference.h"
#include "model/builder/packet_primitive.h"

namespace trov::zvm1 {

/// Turns one list of draws into one mesh, a primitive per packet. The list must outlive it.
class DrawConverter {
public:
    DrawConverter(BuildContext& context, ModelTextures& textures, std::span<const Draw> draws);
    /// Carries on from where `trunk` is, over a list that is the same as its own up to there.
    DrawConverter(const DrawConverter& trunk, ModelTextures& textures, std::span<const Draw> draws);

    /// Converts the draws before `end` that are not converted yet.
    void convert_until(std::size_t end);
    /// Converts the rest, and gives the mesh up.
    scene::Mesh finish(std::int32_t node);

    /// Each draw's geometry on its own, with its morph vertices.
    static std::vector<Part> parts_of(BuildContext& context, ModelTextures& textures,
                                      std::span<const Draw> draws);

private:
    /// The size of the mesh at some moment.
    struct Range {
        std::size_t vertices;
        std::size_t indices;
        std::size_t primitives;
    };

    Range range() const;
    Part part_between(Range from, Range to) const;

    void convert(const Draw& draw);
    void convert_chunk(const Draw& draw, Pass pass);
    void convert_packet(const PacketDraw& source, std::size_t packet_index);
    void append_vertices(const PacketDraw& source);
    std::uint8_t destination_alpha(const scene::Float3& position);
    std::vector<Triangle> visible_triangles(const DecodedPacket& decoded, std::size_t base) const;
    void append_primitive(scene::Primitive primitive, const std::vector<Triangle>& triangles,
                          std::size_t base);
    void redraw_through_mask(scene::Primitive& primitive, std::size_t base);
    void apply_paint_colour(std::size_t base);

    void record_alpha_draw(const Draw& draw);
    void record_packet(const PacketDraw& source, const std::vector<Triangle>& triangles,
                       std::optional<std::int32_t> cut_copy);
    void resolve_environment(const PacketDraw& source, const scene::Primitive& drawn,
                             const std::vector<Triangle>& triangles, std::size_t base);
    std::uint32_t copy_vertex(std::size_t index, scene::Float2 uv);
    void set_alpha(std::size_t index, std::uint8_t alpha);

    /// Runs `edit` on a span of the vertices, and on the same span of the morph vertices.
    template <typename Edit>
    void edit_vertices(std::size_t base, std::size_t count, Edit edit);

    BuildContext& context_;
    const Options& options_;
    ModelTextures& textures_;
    std::span<const Draw> draws_;
    std::size_t converted_ = 0;
    scene::Mesh mesh_;
    bool with_morphs_ = false;
    std::vector<scene::Vertex> morph_vertices_;  ///< With morphs, one for each of the mesh's.
    FrameRecord frame_;
    std::optional<MaskReference> mask_;
    std::optional<std::map<scene::Float3, std::uint8_t>> destination_alphas_;
};

}  // namespace trov::zvm1
