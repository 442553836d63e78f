/*
 * Checks which primitives of a mesh mark_coplanar_overlays flags as lying on an earlier surface.
 * overlays_of builds one primitive per square, in list order, and returns the flags in that same
 * order. Order matters, since a square is judged against those before it.
 */
#include "model/mesh/coplanar_overlays.h"

#include <gmock/gmock.h>

#include <cmath>

namespace trov::zvm1 {
namespace {

using testing::ElementsAre;

/// A level square.
struct Square {
    float x;
    float y;
    float size;
    std::uint32_t flags = 0;
};

std::vector<bool> overlays_of(const std::vector<Square>& squares) {
    scene::Mesh mesh;
    for (const auto& [x, y, size, flags] : squares) {
        scene::Primitive& primitive = mesh.primitives.emplace_back();
        primitive.first = mesh.indices.size();
        primitive.count = 6;
        primitive.flags = flags;
        // Corner / 2 picks the x side and corner % 2 the z side, so corners 0 to 3 form two
        // triangles that share the edge 1-2. No vertices are shared between corners.
        for (const int corner : {0, 1, 2, 2, 1, 3}) {
            mesh.indices.push_back(mesh.vertices.size());
            mesh.vertices.push_back({{x + size * (corner / 2), y, size * (corner % 2)}});
        }
    }
    const int count = mark_coplanar_overlays(mesh);
    std::vector<bool> flagged;
    for (const scene::Primitive& primitive : mesh.primitives) {
        flagged.push_back(primitive.has(scene::kOverlay));
    }
    EXPECT_EQ(count, std::ranges::count(flagged, true));
    return flagged;
}

TEST(CoplanarOverlays, FlagsOnlyWhatCoversAnEarlierSurface) {
    const Square road{0, 0, 4};
    // A gap of 0.003 still counts as coplanar, 0.01 does not.
    EXPECT_THAT(overlays_of({road, {1, 0.003f, 1}}), ElementsAre(false, true));
    EXPECT_THAT(overlays_of({road, {1, 0.01f, 1}}), ElementsAre(false, false));
    EXPECT_THAT(overlays_of({road, {4, 0, 1}}), ElementsAre(false, false)) << "touching";
    EXPECT_THAT(overlays_of({road, road}), ElementsAre(false, false)) << "a second pass";
    // A surface that writes no depth is nothing to overlay.
    EXPECT_THAT(overlays_of({{0, 0, 4, scene::kNoDepthWrite}, {1, 0, 1}}),
                ElementsAre(false, false));
    // Squares with NaN or infinite corners are passed over, and the valid one after them is still
    // found.
    EXPECT_THAT(overlays_of({road, {NAN, 0, 1}, {1, 0, INFINITY}, {1, 0, 1}}),
                ElementsAre(false, false, false, true));
}

}  // namespace
}  // namespace trov::zvm1
