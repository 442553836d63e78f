/*
 * Checks how node programs and chunks are turned into a scene model: meshes, primitive states,
 * materials, textures and bounds. Each test adds chunks to a sample model, writes a small program
 * of state changes and draws, and builds it with options that say which parts of the state count.
 * Later tests follow the state from node to node, split off the branch model, and check the caches
 * that let builds share decoded textures and wheels.
 */
#include "model/builder/build_model.h"

#include <thread>

#include "model/builder/build_cache.h"
#include "tests/model/builder/fixture.h"
#include "tests/support/format_error_of.h"

namespace trov::zvm1 {
namespace {

using namespace scene;
using BuildModel = ModelFixture;

TEST_F(BuildModel, MakesAMeshOfEachNodeThatDraws) {
    model.add_node(Program());
    model.add_node(Program().translate({0, 0, 2}).draw(chunk({kHoled}, square().flipped())));
    std::vector<PacketRecipe> recipes;
    const Model built = build({.params = {.lod = 2}, .recipes = &recipes});
    // The first node draws nothing and gets no mesh, but the second keeps its own number, so a
    // mesh's place in the list is not its node index.
    ASSERT_EQ(built.meshes.size(), 1u);
    const Mesh& mesh = built.meshes[0];
    EXPECT_EQ(std::tuple(mesh.name, mesh.node, mesh.lod), std::tuple("node1", 1, 2));
    EXPECT_THAT(mesh.indices, ElementsAre(2, 1, 3, 2, 3, 4)) << "without the joining triangle";
    // The bounds are measured after the node's shift, hence the depth of 2 for a flat square.
    EXPECT_EQ(built.bounds_max, (Float3{1, 1, 2}));
    EXPECT_EQ(built.textures.at(mesh.primitives.at(0).texture).name, "set0_1");
    // Each primitive names its recipe by native_index; element 14 of the recipe's matrix is the
    // shift along z.
    EXPECT_EQ(recipes.at(mesh.primitives[0].native_index).draw.matrix[14], 2);

    EXPECT_TRUE(build({.load_textures = false}).textures.empty());
    // Node 0 is the one without draws, so restricting the build to it leaves no mesh.
    EXPECT_TRUE(build({.only_node = 0}).meshes.empty());
}

TEST_F(BuildModel, DerivesEachPrimitivesStateFromItsDraw) {
    const auto test = [](std::uint8_t method, std::uint8_t reference, std::uint8_t fail = 0) {
        return Program().op(op::kAlphaFunction, method, reference).op(op::kAlphaFail, fail);
    };
    // Bits set in the mask are kept from being written: 0x00FFFFFF leaves just alpha writable,
    // 0xFF000000 protects alpha alone, and all bits set leave depth alone.
    const auto mask = [](std::uint32_t bits) { return Program().op(op::kFrameMask, bits); };
    const Surface blended{kMilky, -1, Shading::unlit, true};
    const Options course{.texture_alpha_test = true, .gs_state = true, .frame_alpha_draws = true};
    const Options car{.cut_alpha_tests = true, .resolve_passes = true, .cull_state = true};
    // An alpha_ref of -1 means that the primitive got no reference value. Where there is one it
    // lies half a step between two alpha values, as 64.5 / 128 for a reference of 64, so rounding
    // cannot move a texel across the limit.
    const struct {
        const char* what;
        Program state;
        Surface surface;
        Options options;
        std::uint32_t flags;
        float alpha_ref = -1;
    } cases[] = {
        {"multiply", Program().blend(0x89), blended, {}, kMultiplyBehind | kNoDepthWrite},
        {"state ignored", Program().op(op::kCullOff), {kHoled}, {}, 0},
        {"state",
         Program().op(op::kCullOff).op(op::kDepthWriteOff),
         {},
         course,
         kDoubleSided | kNoDepthWrite},
        {"test", {}, {kHoled}, course, kAlphaTest, 32.5f / 128},
        {"test that cannot fail", {}, blended, course, kAlphaBlend},
        {"test below zero", test(5, 0), {kHoled}, course, 0},
        {"test that keeps colour", test(6, 64, 3), blended, course, 0x105, 64.5f / 128},
        {"test by the texture", {}, {kHoled}, {.texture_alpha_test = true}, kAlphaTest},
        {"solid without a test", Program().op(op::kAlphaTestOff), {kHoled}, course, 0},
        {"frame alpha", mask(0x00FFFFFF), blended, course, kFrameAlphaOnly | kNoDepthWrite},
        {"kept frame alpha", mask(0xFF000000), {}, course, kKeepFrameAlpha},
        {"depth only", mask(0xFFFFFFFF), blended, car, kDepthOnly},
        {"additive", Program().blend(0x48), blended, car, kAdd},
        {"soft edge", test(6, 64, 3), blended, car, 0x105, 64.5f / 128},
        {"no soft edge", test(6, 32, 3), blended, car, kAlphaBlend},
    };
    for (const auto& each : cases) {
        // The state is copied first, because draw() adds to the program it is called on and the
        // table is const.
        const Model built = build(Program(each.state).draw(chunk(each.surface)), each.options);
        const Primitive& primitive = built.meshes.at(0).primitives.at(0);
        // The surfaces in the table are all unlit, so that flag is added here instead of in each
        // row.
        EXPECT_EQ(state_of(primitive), each.flags | kUnlit) << each.what;
        EXPECT_EQ(primitive.alpha_ref, each.alpha_ref) << each.what;
    }
    // Without frame_alpha_draws, a draw that writes nothing but alpha is left out, and with it the
    // whole mesh.
    EXPECT_TRUE(build(mask(0x00FFFFFF).draw(0), {}).meshes.empty());
}

TEST_F(BuildModel, LightsAndPaintsByMaterial) {
    const int paint = model.add_material(
        {.diffuse = {1, 0.5f, 0}, .emission = {0.25f, 0, 0}, .flags = zvm1::Material::kPaint});
    const Program program = Program()
                                .op(op::kFogColour, 0xFF0033u)
                                .draw(chunk({-1, paint, Shading::lit}, square(), 0x101))
                                .draw(chunk({-1, -1, Shading::lit}));
    const Mesh mesh =
        build(program, {.paint_colour = Float3{2, 0.5f, 0}, .fog = true}).meshes.at(0);
    // The painted primitive keeps the material's own diffuse and emission values, although a paint
    // colour was given.
    const scene::Material painted{{}, {1, 0.5f, 0}, {}, {}, {0.25f, 0, 0}, 0, 255.0f / 128, true};
    EXPECT_EQ(mesh.primitives.at(0).material, painted);
    EXPECT_EQ(mesh.primitives[0].flags, kPaint);
    // The fog colour has red in its lowest byte: 0xFF0033 is red 0x33, or 0.2, no green, and full
    // blue.
    EXPECT_EQ(mesh.primitives[0].fog, (Fog{true, {0.2f, 0, 1}}));
    EXPECT_EQ(mesh.primitives.at(1).material, scene::Material{.enabled = true});
    // Vertex colours also start with red in the low byte, so 0xFF0080FF is full red, half green,
    // no blue, and opaque.
    EXPECT_EQ(mesh.vertices[0].colour, 0xFF0080FFu);
    // Vertex 4 is the first of the second square, which has no material and therefore stays white.
    EXPECT_EQ(mesh.vertices[4].colour, 0xFFFFFFFFu);
}

TEST_F(BuildModel, FindsInheritedAndEnvironmentTextures) {
    const int other = model.add_textures(sample::texture_set_of({sample::Picture(1, 1)}));
    // These bytes are a set without any usable picture, so drawing from it must not break the
    // build.
    const int foreign = model.add_textures(Bytes(128));
    const Program program =
        Program()
            .draw(chunk({kMilky}))
            .draw(chunk({sample::kInheritedTexture, -1, Shading::environment}, square(), 2))
            .draw(chunk({sample::kInheritedTexture}))
            .draw(chunk({300}))
            .use_textures(foreign)
            .draw(0);
    const auto names = [&](const Options& options) {
        const Model built = build(program, options);
        std::vector<std::string> result;
        for (const Primitive& primitive : built.meshes.at(0).primitives) {
            // A negative texture index means that there is none; it must be caught before it is
            // used on the list.
            result.push_back(primitive.texture < 0 ? "" : built.textures[primitive.texture].name);
        }
        return result;
    };
    EXPECT_THAT(names({.texture_slot = other, .environment_textures = true}),
                ElementsAre("set0_2", "set0_2", "set1_0", ""));
    // No set has the number 9, so the inherited texture falls back to the draw's own set, just as
    // without a slot. With environment maps off, the environment draw adds no primitive and the
    // list is one shorter.
    EXPECT_THAT(names({.environment_maps = false, .texture_slot = 9}),
                ElementsAre("set0_2", "set0_0", ""));
    EXPECT_THAT(names({.environment_maps = false}), ElementsAre("set0_2", "set0_0", ""))
        << "without a slot, the draw's own set";
}

TEST_F(BuildModel, BakesAlphaTestsIntoColourCutCopies) {
    const Model built = build(Program().draw(chunk({kHoled})).draw(0).draw(chunk({kMilky})),
                              {.cut_alpha_tests = true});
    // Two draws use the holed texture, but they share one cut copy: three pictures and the copy
    // make four.
    ASSERT_EQ(built.textures.size(), 4u);
    EXPECT_EQ(built.textures[3].name, "set0_1_cut");
    // The copy's alpha is either 0 or 255. The cut texels keep their green, so blending between
    // neighbours does not bring in a dark edge.
    EXPECT_THAT(std::span(built.textures[3].texels.pixels()).first(4),
                ElementsAre(0x0000FF00, 0x0000FF00, 0xFF00FF00, 0xFF00FF00));
    const std::vector<Primitive>& primitives = built.meshes.at(0).primitives;
    EXPECT_EQ(std::pair(primitives.at(1).texture, primitives[1].has(kAlphaTest)),
              std::pair(3, true));
    // The milky texture needs no cut, so its primitive keeps the original at index 2.
    EXPECT_EQ(std::pair(primitives.at(2).texture, primitives[2].has(kAlphaTest)),
              std::pair(2, false));
}

TEST_F(BuildModel, CarriesStateOverSkippedNodes) {
    model.add_node(Program().op(op::kCullOff));
    model.add_node(Program().draw(chunk({})));
    for (const bool carry : {false, true}) {
        // Node 0 turns culling off but is skipped; its state reaches node 1 only when carry_state
        // is set.
        const Model built = build({.only_node = 1, .cull_state = true, .carry_state = carry});
        EXPECT_EQ(built.meshes.at(0).primitives.at(0).has(kDoubleSided), carry);
    }
}

TEST_F(BuildModel, TheBranchIsAModelOfItsOwn) {
    sample::TextureSet lamps;
    lamps.add_animated({sample::Picture(2, 2), sample::Picture(2, 2, 1)}, {{1, 1}});
    const Program second =
        Program().use_textures(model.add_textures(lamps.write())).draw(chunk({0}, square(5)));
    // The first choice is empty and the second draws the lamp, so the main model lacks the lamp
    // while the branch model has it.
    const Program body = Program().draw(chunk({kSolid})).select(0, {Program(), second});
    Model branch;
    std::vector<ClutSet> clut_sets;
    const Model main = build(body, {.branch_model = &branch, .clut_sets = &clut_sets});
    EXPECT_EQ(std::pair(main.textures.size(), main.bounds_max[2]), std::pair(3ul, 0.0f));
    // The branch model has the body's three textures and the lamp's one, and reaches the lamp's
    // depth of 5.
    EXPECT_EQ(std::pair(branch.textures.size(), branch.bounds_max[2]), std::pair(4ul, 5.0f));
    // The branch model repeats the body's draw as well, with the same state, and shares its texel
    // memory instead of holding a copy.
    EXPECT_EQ(branch.meshes.at(0).primitives.at(0), main.meshes.at(0).primitives.at(0));
    EXPECT_EQ(branch.textures[0].texels.block(), main.textures[0].texels.block());
    EXPECT_TRUE(clut_sets.empty()) << "they would name a texture that the main model lacks";

    // Built directly, the same lamp program does report its animated colours.
    build(second, {.clut_sets = &clut_sets});
    EXPECT_EQ(clut_sets.size(), 1u);
}

TEST_F(BuildModel, OneChunkDrawnEndlesslyCannotFillTheMemory) {
    sample::Shape heavy;
    // One draw has 700 * 86 = 60,200 vertices, so a thousand draws would ask for about 60 million.
    // The chunk is stored once, which is why the limit has to be on the built model and not on the
    // file's size.
    heavy.strips.assign(700, std::vector<Vertex>(86));
    const int heavy_chunk = chunk({}, heavy);
    Program program;
    for (int i = 0; i < 1000; ++i) {
        // This form of the draw holds the chunk number in one byte.
        program.op(op::kDraw8, static_cast<std::uint8_t>(heavy_chunk));
    }
    EXPECT_EQ(test::format_error_of([&] { build(program, {}); }), "ZVM1 model too large");
}

TEST_F(BuildModel, ThreadsShareWhatTheyDecodeFromEqualBytes) {
    model.add_node(Program().draw(chunk({kHoled})));
    SharedBuilds shared;
    Model built[4];
    {
        std::vector<std::thread> threads;
        for (Model& result : built) {
            threads.emplace_back([&] {
                // Each thread has a cache of its own, and the four meet only in the shared builds
                // behind them. Each also writes to its own result, so the test needs no lock.
                BuildCache cache(&shared);
                result = build({.cache = &cache, .cut_alpha_tests = true});
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    for (const Model& result : built) {
        EXPECT_EQ(result.textures.at(1).name, "set0_1");
        // Equal blocks mean the same memory, not just equal pixels. The caches are gone by now, so
        // the models themselves keep the texels alive.
        EXPECT_EQ(result.textures[1].texels.block(), built[0].textures[1].texels.block());
        EXPECT_EQ(result.textures.at(3).texels.block(), built[0].textures[3].texels.block());
    }
}

TEST(BuildCache, BuildsAndReadsOnceButRetriesAFailure) {
    BuildCache cache;
    int calls = 0;
    const auto wheel = [&] { return ++calls == 1 ? throw FormatError("bad") : Model{}; };
    const Bytes bytes = {1, 2, 3};
    const Bytes copy = bytes;
    // The failure is not remembered, so the next call runs the function again.
    EXPECT_THROW(cache.wheel(bytes, 0, true, wheel), FormatError);
    // The copy has the same contents at another address and still finds the wheel that was built,
    // so the key is what the bytes hold.
    EXPECT_EQ(&cache.wheel(bytes, 0, true, wheel), &cache.wheel(copy, 0, true, wheel));
    const auto missing = [&] { return ++calls, std::optional<Bytes>(); };
    cache.stand_in(missing);
    cache.stand_in(missing);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace trov::zvm1
