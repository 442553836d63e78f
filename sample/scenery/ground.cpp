/*
 * Turns a course layout into drawable ground: textured quads between neighbouring rows and
 * columns, a plain around them, the bare road surface and the painted grid markings. Each quad is
 * classified at its middle, given a texture and its coordinates, and gathered with others of that
 * texture. The gathered shapes are cut into chunks by vertex count, and the plain follows in
 * chunks of its own.
 */
#include <algorithm>
#include <cmath>

#include "sample/scenery/scenery.h"

namespace trov::sample {
namespace {

/// Well below a chunk's limit of 65,535 vertices.
constexpr std::size_t kVerticesPerChunk = 40000;
// The plain is made of squares of this side, reaches kPlainReach past the centre line's extent on
// each side and lies kPlainDrop below its lowest point.
constexpr float kPlainCell = 20;
constexpr float kPlainReach = 260;
constexpr float kPlainDrop = 0.4f;

// Keeps the markings from lying in the same plane as the road, where the two would flicker through
// each other.
constexpr float kMarkingLift = 0.015f;

// Holds the lower index of each pair: the quad spans row to row + 1 and column to column + 1, so
// loops over quads stop one short of the end.
struct Quad {
    std::size_t row;
    std::size_t column;
};

bool is_unpaved(RoadMaterial material) {
    return material == RoadMaterial::gravel || material == RoadMaterial::sand ||
           material == RoadMaterial::dirt;
}

int texture_of(const CourseLayout& layout, const GroundPatch& patch) {
    switch (patch.kind) {
    case GroundKind::road:
        return is_unpaved(patch.material) ? kDirtRoad : kAsphalt;
    case GroundKind::kerb:
        return kKerbStripes;
    case GroundKind::pit_lane:
        return patch.material == RoadMaterial::paving ? kPaving : kPitLane;
    case GroundKind::verge:
        break;
    }
    // A verge takes its texture from the course's verge material; the patch's own material is not
    // consulted.
    if (is_unpaved(layout.spec().verge)) {
        return kGravel;
    }
    return layout.spec().verge == RoadMaterial::paving ? kPaving : kGrass;
}

/// Texture coordinates of a place: the road's pictures span the road, the rest repeats by the
/// metre.
Vec2 uv_of(const CourseLayout& layout, int texture, double distance, double lateral) {
    const auto d = static_cast<float>(distance);
    const auto l = static_cast<float>(lateral);
    switch (texture) {
    case kAsphalt:
    case kDirtRoad:
        // Lateral runs from minus to plus half the width and maps to 0 to 1. On a road with a half
        // width of 5, the centre gives 0.5 and the right edge 1. Along the road the picture
        // repeats every 8 metres.
        return {static_cast<float>((lateral + layout.half_width()) / (2 * layout.half_width())),
                d / 8};
    case kKerbStripes:
        return {l / 1.2f, d / 2};
    case kPitLane:
        return {l / 4, d / 4};
    default:
        return {l / 6, d / 6};
    }
}

/// Near left, near right, far left, far right: a strip whose faces look up.
Shape quad_strip(const CourseLayout& layout, const Quad& quad, int texture) {
    const auto& rows = layout.rows();
    const auto& columns = layout.columns();
    std::vector<scene::Vertex> strip;
    for (const std::size_t row : {quad.row, quad.row + 1}) {
        for (const std::size_t column : {quad.column, quad.column + 1}) {
            // Neighbouring quads compute a shared corner from the same distance and lateral, so
            // their edges meet exactly, even across different textures.
            const Vec3 at = layout.at(rows[row], columns[column]);
            const Vec2 uv = uv_of(layout, texture, rows[row], columns[column]);
            strip.push_back({{at.x, at.y, at.z}, {0, 1, 0}, {uv.x, uv.y}});
        }
    }
    // Near left, near right, far left, far right cuts the quad from near right to far left.
    return Shape{{strip}};
}

GroundPatch patch_of(const CourseLayout& layout, const Quad& quad) {
    const auto& rows = layout.rows();
    const auto& columns = layout.columns();
    // The middle is sampled because a row or column can lie right on the border between two kinds
    // of ground, where the answer would be ambiguous.
    return layout.patch((rows[quad.row] + rows[quad.row + 1]) / 2,
                        (columns[quad.column] + columns[quad.column + 1]) / 2);
}

float lowest_ground(const CourseLayout& layout) {
    float lowest = 1e9f;
    for (const double row : layout.rows()) {
        // Samples the centre line only, at lateral 0.
        lowest = std::min(lowest, layout.at(row, 0).y);
    }
    return lowest;
}

/// A grassy plain of small squares below and around the course, as far as the eye goes.
Shape plain(const CourseLayout& layout) {
    // The y of these two holds the world's z.
    Vec2 low{1e9f, 1e9f};
    Vec2 high{-1e9f, -1e9f};
    for (const double row : layout.rows()) {
        const Vec3 at = layout.at(row, 0);
        low = {std::min(low.x, at.x), std::min(low.y, at.z)};
        high = {std::max(high.x, at.x), std::max(high.y, at.z)};
    }
    const float y = lowest_ground(layout) - kPlainDrop;
    // The added 1 makes up for the fraction cut off by the cast. A course 90 wide gives (90 + 520)
    // / 20 = 30.5, cut to 30, so 31 squares cover 620 of the 610 needed.
    const int columns = static_cast<int>((high.x - low.x + 2 * kPlainReach) / kPlainCell) + 1;
    const int rows = static_cast<int>((high.y - low.y + 2 * kPlainReach) / kPlainCell) + 1;
    Shape shape;
    for (int j = 0; j < rows; ++j) {
        auto& strip = shape.strips.emplace_back();
        // A strip of n squares needs n + 1 pairs of vertices, hence the inclusive end.
        for (int i = 0; i <= columns; ++i) {
            const float x = low.x - kPlainReach + i * kPlainCell;
            for (const int row : {j + 1, j}) {
                const float z = low.y - kPlainReach + row * kPlainCell;
                strip.push_back({{x, y, z}, {0, 1, 0}, {x / 6, z / 6}});
            }
        }
    }
    // Rows run toward -z as i grows along +x: (far, near) pairs face up.
    return shape.flipped().edited([](scene::Vertex& v) { v.normal = {0, 1, 0}; });
}

std::size_t vertex_count(const Shape& shape) {
    std::size_t count = 0;
    for (const auto& strip : shape.strips) {
        count += strip.size();
    }
    return count;
}

}  // namespace

std::vector<std::vector<Piece>> ground_pieces(const CourseLayout& layout) {
    std::vector<std::vector<Piece>> chunks;
    std::vector<Shape> by_texture(kGroundTextures);
    std::size_t vertices = 0;
    // Moves what has been gathered into a new chunk, one piece for each texture in use, and
    // empties the store and the count for the next. It relies on by_texture being indexed by
    // texture number.
    const auto close_chunk = [&] {
        auto& chunk = chunks.emplace_back();
        for (int texture = 0; texture < kGroundTextures; ++texture) {
            if (!by_texture[texture].strips.empty()) {
                chunk.push_back(
                    {by_texture[texture].coloured(rgb(0xffffff)), {texture, -1, Shading::unlit}});
                by_texture[texture] = {};
            }
        }
        vertices = 0;
    };
    for (std::size_t row = 0; row + 1 < layout.rows().size(); ++row) {
        for (std::size_t column = 0; column + 1 < layout.columns().size(); ++column) {
            const Quad quad{row, column};
            const int texture = texture_of(layout, patch_of(layout, quad));
            by_texture[texture] += quad_strip(layout, quad, texture);
            vertices += 4;
        }
        // The check comes after a whole row, so a chunk can pass the mark by one row's vertices:
        // with 29 quads in a row, by at most 116. The row must stay small enough to fit in the
        // room left below the hard limit.
        if (vertices > kVerticesPerChunk) {
            close_chunk();
        }
    }
    // Writes out the rows gathered since the last full chunk.
    close_chunk();
    const Shape grass = plain(layout);
    for (std::size_t first = 0; first < grass.strips.size();) {
        Shape part;
        // An empty part always passes this test, so each round takes at least one strip and the
        // outer loop moves on.
        while (first < grass.strips.size() && vertex_count(part) < kVerticesPerChunk) {
            part.strips.push_back(grass.strips[first++]);
        }
        chunks.push_back({{part.coloured(rgb(0xd8d8d8)), {kGrass, -1, Shading::unlit}}});
    }
    return chunks;
}

Shape road_surface(const CourseLayout& layout) {
    Shape shape;
    for (std::size_t row = 0; row + 1 < layout.rows().size(); ++row) {
        for (std::size_t column = 0; column + 1 < layout.columns().size(); ++column) {
            const Quad quad{row, column};
            const GroundKind kind = patch_of(layout, quad).kind;
            // Verges and pit lanes are left out. The texture passed below only decides the
            // coordinates, as the shape carries no texture itself.
            if (kind == GroundKind::road || kind == GroundKind::kerb) {
                shape += quad_strip(layout, quad, kAsphalt);
            }
        }
    }
    return shape;
}

Shape grid_markings(const CourseLayout& layout) {
    // Paints a rectangle between two distances and two laterals, following the ground's height at
    // its four corners.
    const auto mark = [&](double from, double to, double left, double right) {
        const auto corner = [&](double d, double l) {
            return layout.at(d, l) + Vec3{0, kMarkingLift, 0};
        };
        return quad(corner(from, left), corner(from, right), corner(to, right), corner(to, left));
    };
    const double half = layout.half_width();
    Shape lines = mark(-0.5, 0.5, -half, half);
    for (int slot = 0; slot < layout.spec().grid_slots; ++slot) {
        const CourseLayout::Place place = layout.grid_slot(slot);
        const double d = place.distance;
        const double l = place.lateral;
        // A slot is a bar across its front and two side lines running 3 metres back. For distance
        // 100 and lateral 2, the bar spans 99.85 to 100.15 and 0.8 to 3.2, and the side lines
        // start at 97.
        lines += mark(d - 0.15, d + 0.15, l - 1.2, l + 1.2);
        lines += mark(d - 3.0, d, l - 1.2, l - 1.05);
        lines += mark(d - 3.0, d, l + 1.05, l + 1.2);
    }
    return lines.coloured(rgb(0xf4f4f0));
}

}  // namespace trov::sample
