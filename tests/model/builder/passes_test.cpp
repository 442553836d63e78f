/*
 * Stacks squares under blend and mask state and checks how effects that read the alpha in the
 * frame come out as plain primitives: as vertex alpha, a mask texture, a texture taken over from
 * the layer beneath, or an `under` entry. Each test joins chunks into a Program, builds it as the
 * model's only node and reads the first mesh.
 */
#include "tests/model/builder/fixture.h"

namespace trov::zvm1 {
namespace {

using namespace scene;

class Passes : public ModelFixture {
protected:
    static constexpr Surface kBlended{-1, -1, Shading::unlit, true};
    // A set bit keeps that bit of the frame from being written, so this one shuts off the colour
    // and leaves the alpha in the top byte.
    static constexpr std::uint32_t kAlphaOnly = 0x00FFFFFF;
    static constexpr std::uint32_t kColourOnly = 0xFF000000;

    // Puts the mask back to 0 after the draw, so that whatever `then` appends is not drawn under
    // it.
    static Program masked(std::uint32_t mask, int drawn) {
        return Program().op(op::kFrameMask, mask).draw(drawn).op(op::kFrameMask, 0u);
    }

    /// A reflection over the square at depth 0.
    Program reflection() {
        return Program()
            .blend(kBlendAddByDestination)
            .draw(chunk({-1, -1, Shading::environment, true}));
    }

    Mesh resolve(const Program& program) {
        return build(program, {.cut_alpha_tests = true, .resolve_passes = true}).meshes.at(0);
    }

    // Speaks for the primitive drawn last, as long as its indices end the index list.
    static int alpha_of_last(const Mesh& mesh) {
        return rgba_alpha(mesh.vertices[mesh.indices.back()].colour);
    }
};

TEST_F(Passes, ASheenTakesTheAlphaOfTheSurfaceAtItsPosition) {
    const int road = chunk({}, square(0, 64));
    // At depth 0 the sheen lies on the road and takes its 64. Depth 1 misses it and NaN equals no
    // position, so both get 0.
    for (const auto& [z, alpha] : {std::pair(0.0f, 64), {1.0f, 0}, {NAN, 0}}) {
        const Program program = Program().draw(road).draw(chunk({}, square(z), Chunk::kSheen));
        const Mesh mesh = build(program, {.destination_alpha = true}).meshes.at(0);
        EXPECT_EQ(alpha_of_last(mesh), alpha) << z;
        EXPECT_EQ(mesh.primitives.at(1).flags, kAdd | kNoDepthWrite | kAddByFrameAlpha);
    }
}

TEST_F(Passes, ABlendByDestinationIsDrawnThroughTheMask) {
    const Program program = masked(kAlphaOnly, chunk({kHoled}, square().scaled({2, 2, 1})))
                                .blend(kBlendByDestination)
                                .draw(chunk({kSolid, -1, Shading::unlit, true}));
    const Model built = build(program, {.alpha_masks = true});
    const Mesh& mesh = built.meshes.at(0);
    ASSERT_EQ(mesh.primitives.size(), 1u);
    EXPECT_EQ(state_of(mesh.primitives[0]), kAlphaBlend | kUnlit);
    const Texture& mask = built.textures.at(mesh.primitives[0].texture);
    EXPECT_EQ(std::pair(mask.name, mask.texels.pixels()[0]),
              std::pair(std::string("set0_1_mask"), 0xFFFFFFu));
    // The masked square is twice as wide, so corner (1, 1) falls on the middle of its picture, uv
    // (0.5, 0.5). The primitive's texture is now the mask, so the orange of kSolid moves into the
    // vertex colour.
    EXPECT_EQ(mesh.vertices[2], (Vertex{{1, 1, 0}, {}, {0.5f, 0.5f}, sample::rgb(0xFF8000)}));
}

TEST_F(Passes, AReflectionIsWeightedByWhatWasDrawnBeneath) {
    const Mesh plain = resolve(masked(kAlphaOnly, chunk({}, square(0, 64))).then(reflection()));
    ASSERT_EQ(plain.primitives.size(), 1u);
    EXPECT_EQ(plain.primitives[0].flags, kAdd | kEnvironmentMap | kUnlit | kNoDepthWrite);
    EXPECT_EQ(std::pair(plain.primitives[0].texture, alpha_of_last(plain)), std::pair(-1, 64));

    const Mesh textured =
        resolve(Program().draw(chunk({kMilky}, square(0, 128))).then(reflection()));
    EXPECT_EQ(textured.primitives.at(1).texture, kMilky);
    EXPECT_EQ(alpha_of_last(textured), 128);
    EXPECT_EQ(textured.vertices[textured.indices.back()].uv, (Float2{1, 1}));

    const Program glow = Program().draw(chunk({kMilky})).blend(0x58).draw(chunk(kBlended));
    // The last square has no texture and opaque vertices, so 100 can only be the alpha of kMilky
    // beneath it.
    EXPECT_EQ(alpha_of_last(resolve(glow)), 100);
}

TEST_F(Passes, TheHolesOfACutOutShowTheAlphaBehindIt) {
    const auto under = [&](float depth) {
        const Program program =
            Program().draw(chunk({}, square(depth, 120))).draw(chunk({kHoled})).then(reflection());
        return resolve(program).primitives.back().under;
    };
    constexpr float kCutoff = 32.5f / 128;
    EXPECT_EQ(under(0), (Under{kCutoff, 128 / 255.0f}));
    EXPECT_EQ(under(-0.5f), (Under{kCutoff, 128 / 255.0f}));
    EXPECT_EQ(under(-2), (Under{kCutoff, 0})) << "too far behind";
}

TEST_F(Passes, ADecalLeavesTheAlphaToTheBodyAndItsReflection) {
    const int body = chunk({}, square(0, 64));
    const Mesh on_body =
        resolve(Program().draw(body).then(masked(kColourOnly, chunk({}))).then(reflection()));
    // The decal's own alpha is 255, but its mask kept that out of the frame.
    EXPECT_EQ(alpha_of_last(on_body), 64);

    const sample::Shape lifted = square(0.005f, 10).scaled({0.5f, 0.5f, 1});
    const Mesh on_reflection =
        resolve(Program()
                    .draw(body)
                    .then(masked(kColourOnly, chunk({}, lifted)))
                    .then(reflection())
                    .draw(chunk({-1, -1, Shading::environment, true}, lifted)));
    // Neither the decal's 10 nor the body's 64: the reflection drawn in between left its own 255.
    EXPECT_EQ(alpha_of_last(on_reflection), 255);
}

TEST_F(Passes, ADestinationAlphaTestKeepsASecondReflectionOffTheFirst) {
    const Program first = Program().draw(chunk({})).then(reflection());
    // The square and two reflections make three primitives. With the test switched on before the
    // second reflection, that one leaves none.
    EXPECT_EQ(resolve(Program(first).then(reflection())).primitives.size(), 3u);
    EXPECT_EQ(resolve(Program(first).op(op::kDestAlphaTestOn).then(reflection())).primitives.size(),
              2u);
}

}  // namespace
}  // namespace trov::zvm1
