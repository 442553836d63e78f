#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "core/maths/vec.h"
#include "model/builder/model_textures.h"

namespace trov::zvm1 {

/// The indices of a triangle's vertices.
using Triangle = std::array<std::uint32_t, 3>;

/// One vertex as a pass left it in the frame's alpha.
struct Written {
    std::uint32_t alpha = 255;
    std::int32_t texture = -1;
    scene::Float2 uv{};
    std::uint32_t vertex_alpha = 255;
    float cutoff = -1;            ///< Of an alpha test on the texture; -1 for none.
    std::uint32_t cut_alpha = 0;  ///< What shows where that test fails.
    std::int32_t draw = 0;
    bool masked = false;       ///< The draw did not write alpha.
    bool environment = false;  ///< Left by a resolved environment pass.
};

/// An alpha test that was baked into a copy of a packet's texture.
struct BakedTest {
    std::int32_t copy;
    float cutoff;
};

/// What the draws of a model have left in the console's frame alpha, recorded by vertex and
/// triangle. The host cannot read its frame back, so passes that are weighted by that alpha look it
/// up here. Geometry whose positions are not finite is not recorded.
class FrameRecord {
public:
    /// Per vertex of a triangle; empty where nothing was drawn.
    using Beneath = std::array<std::optional<Written>, 3>;

    /// The vertices are placed already, and the triangles index them.
    struct Surface {
        std::span<const scene::Vertex> vertices;
        std::span<const Triangle> triangles;
        std::int32_t texture = -1;
    };

    explicit FrameRecord(ModelTextures& textures) : textures_(&textures) {}
    /// A copy that goes on with another model's textures.
    FrameRecord(const FrameRecord& other, ModelTextures& textures);
    FrameRecord(const FrameRecord&) = delete;

    void begin_draw() { ++draw_; }

    void record_alpha_pass(const Surface& surface);
    void record_pass(const Surface& surface, bool masked, std::optional<BakedTest> test);

    /// The alpha last left at a position; 0 when none was.
    std::uint8_t alpha_at(const scene::Float3& position) const;

    /// Covers a triangle with an environment pass and returns what lay beneath it. With `once`, a
    /// triangle that is covered already gives nothing.
    std::optional<Beneath> cover(const std::array<scene::Float3, 3>& positions, bool once);

private:
    /// A triangle's positions in ascending order, and what was written at each.
    using Corners = std::array<scene::Float3, 3>;
    using Writes = std::array<Written, 3>;
    using Recorded = std::pair<const Corners, Writes>;

    struct Box {
        Vec3 low{1e30f, 1e30f, 1e30f};
        Vec3 high{-1e30f, -1e30f, -1e30f};

        void add(Vec3 point);
        bool overlaps(const Box& other) const;
    };

    struct Behind {
        Box box;
        const Recorded* triangle;
    };

    struct Drawn {
        std::map<scene::Float3, Written> vertices;
        std::map<Corners, Writes> triangles;
        std::set<Corners> environment;
        Box bounds;
    };

    std::vector<Written> record_vertices(const Surface& surface, bool masked);
    static std::optional<Recorded> sorted(const Surface& surface, const Triangle& triangle,
                                          const std::vector<Written>& written);
    void decide_cut(const Corners& corners, Writes& writes, std::optional<BakedTest> test);
    void store(const Corners& corners, const Writes& writes);
    Beneath beneath(const std::array<scene::Float3, 3>& positions, const Corners& corners);

    float alpha_within(const Writes& writes, Vec3 weights) const;
    float coverage(const Writes& writes) const;
    /// The alpha of the surface just behind a triangle, or -1. `narrow` looks only for environment
    /// passes in the triangle's own plane.
    float probe(const Corners& corners, bool narrow);
    std::vector<const Recorded*> candidates(const Box& reach, bool narrow);

    ModelTextures* textures_;
    Drawn drawn_;
    std::int32_t draw_ = -1;
    std::vector<Behind> behind_;
    std::int32_t behind_draw_ = -1;  ///< The draw that `behind_` was listed for.
};

}  // namespace trov::zvm1
