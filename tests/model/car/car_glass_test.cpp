/*
 * Builds a body from upright quads and checks which primitives mark_car_glass flags. A pane is an
 * alpha-blended quad, dark, nearly grey and above 45 % of the body's height. Environment-mapped
 * quads lying exactly on a pane and dark alpha-tested tints close beside one are flagged too, and
 * a tint that qualifies only in part is split. The tests add their quads first, keep the returned
 * indices and read the flags after marking.
 */
#include "model/car/car_glass.h"

#include <gmock/gmock.h>

#include <cmath>

#include "core/color/rgba.h"
#include "core/maths/vec.h"

namespace trov {
namespace {

using scene::kAlphaBlend;
using scene::kAlphaTest;
using scene::kEnvironmentMap;
using scene::kGlass;

// The values index the model's textures; the last is their number and sizes the vector.
enum Picture : std::int32_t { kSmoky, kBright, kColourful, kTint, kPictures };

// With one colour all over, an average of the texels is that colour, so the cases can sit right at
// a limit.
scene::Texture plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    scene::Texture texture;
    texture.width = 2;
    texture.height = 2;
    texture.texels = scene::Texels(std::vector<std::uint32_t>(4, pack_rgba(r, g, b, 255)));
    return texture;
}

/// A body one unit high, its quads added one by one, each a primitive of its own.
class Body {
public:
    Body() {
        model_.textures.resize(kPictures);
        // Its channels lie 40 apart, which still passes as grey; kColourful has one step less red,
        // 41 apart, and fails. kBright spans just 10, so only its brightness can rule it out.
        model_.textures[kSmoky] = plain(60, 60, 100);
        model_.textures[kBright] = plain(110, 100, 100);
        model_.textures[kColourful] = plain(59, 60, 100);
        model_.textures[kTint] = plain(5, 5, 5);
        mesh().name = "body";
        // Reaches from y 0 to 1, which makes a quad's y its share of the body's height. It stands
        // at x -5, away from the quads of the tests.
        quad({-5, 0, 0}, {-5, 1, 0}, -1, 0);
    }

    /// Upright, from `low` to `high`, a unit wide along x.
    std::size_t quad(Vec3 low, Vec3 high, std::int32_t texture, std::uint32_t flags) {
        const auto first = static_cast<std::uint32_t>(mesh().vertices.size());
        // The order is low left, low right, high left, high right. Every quad gets four vertices
        // of its own, so a test can move a corner without bending a neighbour.
        for (const Vec3 corner :
             {low, Vec3{low.x + 1, low.y, low.z}, high, Vec3{high.x + 1, high.y, high.z}}) {
            mesh().vertices.push_back({{corner.x, corner.y, corner.z}, {0, 0, 1}, {}, 0});
        }
        const auto at = static_cast<std::uint32_t>(mesh().indices.size());
        mesh().indices.insert(mesh().indices.end(),
                              {first, first + 1, first + 2, first + 2, first + 1, first + 3});
        scene::Primitive& primitive = mesh().primitives.emplace_back();
        primitive.first = at;
        primitive.count = 6;
        primitive.texture = texture;
        primitive.flags = flags;
        // The index holds until marking splits an earlier primitive and shifts those behind it.
        return mesh().primitives.size() - 1;
    }

    bool glass(std::size_t primitive) {
        return (mesh().primitives.at(primitive).flags & kGlass) != 0;
    }

    scene::Mesh& mesh() {
        return model_.meshes.empty() ? model_.meshes.emplace_back() : model_.meshes[0];
    }
    scene::Model& model() { return model_; }

private:
    scene::Model model_;
};

TEST(CarGlass, PanesAreDarkGreyAndHighOnTheBody) {
    struct Case {
        const char* what;
        float bottom;
        std::int32_t texture;
        bool glass;
    };
    const Case cases[] = {
        {"at 45 % of the height", 0.45f, kSmoky, false},
        {"a hair above", std::nextafter(0.45f, 1.0f), kSmoky, true},
        {"too bright", 0.5f, kBright, false},
        {"too colourful", 0.5f, kColourful, false},
    };
    for (const Case& c : cases) {
        Body body;
        const std::size_t pane = body.quad({0, c.bottom, 0}, {0, 0.9f, 0}, c.texture, kAlphaBlend);
        // Same picture as a pane and high enough, so kAdd alone keeps it from being glass.
        const std::size_t additive =
            body.quad({2, 0.5f, 0}, {2, 0.9f, 0}, kSmoky, kAlphaBlend | scene::kAdd);
        mark_car_glass(body.model());
        EXPECT_EQ(body.glass(pane), c.glass) << c.what;
        EXPECT_FALSE(body.glass(additive)) << c.what;
    }

    Body other;
    other.mesh().name = "node4";
    const std::size_t pane = other.quad({0, 0.5f, 0}, {0, 0.9f, 0}, kSmoky, kAlphaBlend);
    mark_car_glass(other.model());
    EXPECT_FALSE(other.glass(pane)) << "only the body has windows";
}

TEST(CarGlass, ReflectionsOnThePanesAndDarkTintsBesideThemJoinThem) {
    Body body;
    const std::size_t pane = body.quad({0, 0.5f, 0}, {0, 0.9f, 0}, kSmoky, kAlphaBlend);
    const std::size_t sheen = body.quad({0, 0.5f, 0}, {0, 0.9f, 0}, -1, kEnvironmentMap);
    const std::size_t astray = body.quad({0, 0.5f, 0}, {0, 0.9f, 0}, -1, kEnvironmentMap);
    // The last vertex is the high right corner of `astray`; `sheen` keeps its place on the pane.
    body.mesh().vertices.back().position[0] += 0.01f;

    // One tint of two quads: one beside the pane, one far along the body.
    const std::size_t tint = body.quad({0, 0.5f, 0.1f}, {0, 0.8f, 0.1f}, kTint, kAlphaTest);
    body.quad({5, 0.5f, 0.1f}, {5, 0.8f, 0.1f}, kTint, kAlphaTest);
    scene::Mesh& mesh = body.mesh();
    // Folds the second quad into the tint: its primitive goes, and the first one's count grows to
    // 12. This works because the indices of the two quads follow each other.
    mesh.primitives.pop_back();
    mesh.primitives[tint].count = 12;
    const std::size_t index_count = mesh.indices.size();

    mark_car_glass(body.model());
    EXPECT_TRUE(body.glass(pane));
    EXPECT_TRUE(body.glass(sheen));
    EXPECT_FALSE(body.glass(astray)) << "one corner lies off the pane";

    ASSERT_EQ(mesh.primitives.size(), tint + 2);
    const scene::Primitive& far = mesh.primitives[tint];
    const scene::Primitive& near = mesh.primitives[tint + 1];
    EXPECT_FALSE(far.flags & kGlass);
    EXPECT_TRUE(near.flags & kGlass);
    // The split appends the tint's 12 indices behind the old ones, far part first, so the near
    // part starts 6 later. The far part keeps the tint's slot and the near one is inserted after
    // it; the x of their first corners, 5 and 0, tells them apart.
    EXPECT_EQ(far.first, index_count);
    EXPECT_EQ(far.count, 6u);
    EXPECT_EQ(near.first, index_count + 6);
    EXPECT_EQ(near.count, 6u);
    EXPECT_EQ(mesh.vertices[mesh.indices[far.first]].position[0], 5);
    EXPECT_EQ(mesh.vertices[mesh.indices[near.first]].position[0], 0);
}

TEST(CarGlass, ATintTooSmallOrTooFarStaysAsItIs) {
    Body body;
    body.quad({0, 0.5f, 0}, {0, 0.9f, 0}, kSmoky, kAlphaBlend);
    const std::size_t far = body.quad({0, 0.5f, 0.3f}, {0, 0.8f, 0.3f}, kTint, kAlphaTest);
    const std::size_t small = body.quad({0, 0.5f, 0.1f}, {0, 0.52f, 0.1f}, kTint, kAlphaTest);
    // Pulls in both right corners, the high one here and the low one, third from the end, below.
    // The quad is then 0.1 wide and 0.02 high.
    body.mesh().vertices.back().position[0] = 0.1f;
    body.mesh().vertices[body.mesh().vertices.size() - 3].position[0] = 0.1f;
    const std::size_t whole = body.quad({0, 0.5f, 0.1f}, {0, 0.8f, 0.1f}, kTint, kAlphaTest);
    mark_car_glass(body.model());
    EXPECT_FALSE(body.glass(far));
    EXPECT_FALSE(body.glass(small));
    EXPECT_TRUE(body.glass(whole)) << "wholly beside the pane, so not split";
    EXPECT_EQ(body.mesh().primitives.size(), whole + 1);
}

}  // namespace
}  // namespace trov
