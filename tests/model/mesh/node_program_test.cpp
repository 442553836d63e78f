/*
 * Checks how a ZVM1 node program becomes a list of draws. Programs are assembled with the sample
 * kit, written into a model, parsed back and run from node 0, so the writer and parser take part
 * in each result. The tests cover the choice of branches, what state and matrices carry over
 * between branches and calls, and the limits that stop programs which would run too long or leave
 * their bounds.
 */
#include "sample/kit/node_program.h"

#include <gmock/gmock.h>

#include "model/mesh/zvm1.h"
#include "model/scene/transform.h"
#include "sample/kit/model.h"
#include "tests/support/format_error_of.h"

namespace trov::zvm1 {
namespace {

using Program = sample::NodeProgram;
using testing::ElementsAre;

constexpr const char* kEndless = "ZVM1 program does not terminate";

Program draw(int chunk) {
    return Program().draw(chunk);
}

Program call(std::uint16_t node) {
    return Program().op(op::kCall16, node);
}

/// Runs the first of the programs, in a model of eight empty chunks.
std::vector<Draw> run(const std::vector<Program>& programs, const RunParams& params = {},
                      DrawState* state = nullptr) {
    // The node index is the position in the list, so call(1) reaches the second program. Chunks 0
    // to 7 exist.
    sample::Model model;
    model.source.chunks.resize(8);
    for (const Program& program : programs) {
        model.add_node(program);
    }
    const Bytes bytes = model.write();
    return Zvm1::parse(bytes).run(0, params, state);
}

std::vector<std::uint32_t> chunks_of(const Program& program, const RunParams& params) {
    std::vector<std::uint32_t> chunks;
    for (const Draw& each : run({program}, params)) {
        chunks.push_back(each.chunk);
    }
    return chunks;
}

TEST(NodeProgram, ChoosesBranches) {
    // The draw of chunk 7 after the branches shows that execution carries on behind them,
    // whichever branch was taken.
    const Program lods = Program().select_lod({draw(0), draw(1), draw(2)}).draw(7);
    // A level of detail outside the list is clamped, so -3 takes the first branch and 9 the last.
    EXPECT_THAT(chunks_of(lods, {.lod = -3}), ElementsAre(0, 7));
    EXPECT_THAT(chunks_of(lods, {.lod = 9}), ElementsAre(2, 7));

    const auto switched = [](std::uint16_t kind) {
        return Program().select(kind, {draw(0), draw(1)}).draw(7);
    };
    const CarCallback* car = &kCarCallbackDefaults;
    EXPECT_THAT(chunks_of(switched(0), {.selector = 1}), ElementsAre(1, 7));
    // A selector beyond the branches is not clamped: none of them runs.
    EXPECT_THAT(chunks_of(switched(0), {.selector = 5}), ElementsAre(7));
    // Kind 7 depends on the callback: without one branch 0 runs, with the default values branch 1
    // does.
    EXPECT_THAT(chunks_of(switched(7), {}), ElementsAre(0, 7));
    EXPECT_THAT(chunks_of(switched(7), {.callback = car}), ElementsAre(1, 7));
    EXPECT_THAT(chunks_of(switched(11), {.choice = 1, .callback = car}), ElementsAre(1, 7));
    // Chunk 8 is one past the last, and drawing it yields no draw instead of an error.
    EXPECT_THAT(chunks_of(Program().op(op::kDraw8, std::uint8_t{8}), {}), ElementsAre());
}

TEST(NodeProgram, ExpandsEveryBranchFromTheSameState) {
    // The first branch changes culling and the matrix, the second changes neither, so any leak
    // from one to the other would show in the second draw.
    const Program first = Program().op(op::kCullOff).translate({1, 0, 0}).draw(0);
    const auto draws = run({Program().select(7, {first, Program().morph(2, 4)}).draw(7)},
                           {.callback = &kCarCallbackDefaults, .all_branches = 1});
    ASSERT_EQ(draws.size(), 3u);
    // Gathers chunk, branch taken at switch 7, culling and x translation. A branch of -1 marks a
    // draw outside the switch.
    const auto summary = [&](int i) {
        return std::array<float, 4>{1.0f * draws[i].chunk, 1.0f * draws[i].branches[7],
                                    1.0f * draws[i].cull, draws[i].matrix[12]};
    };
    EXPECT_THAT(summary(0), ElementsAre(0, 0, 0, 1));
    EXPECT_THAT(summary(1), ElementsAre(4, 1, 1, 0));
    EXPECT_THAT(summary(2), ElementsAre(7, -1, 1, 0));
    EXPECT_EQ(draws[1].morph, 7);
}

TEST(NodeProgram, MorphWeightsPickAChunk) {
    for (const auto& [weight, chunk, rest] :
         {std::tuple(1.0f, 5u, 1.0f), {0.375f, 3u, 0.5f}, {NAN, 2u, 0.0f}, {-1e30f, 2u, 0.0f}}) {
        // The weight is spread over the four chunks 2 to 5: 0.375 * 4 = 1.5 picks chunk 2 + 1 = 3
        // with 0.5 left over. At 1.0 the position 4 is held at chunk 5, leaving 1. NaN and large
        // negative weights fall back to the first chunk.
        const Draw morph = run({Program().op(op::kMorphWeight, weight).morph(2, 4)}).at(0);
        EXPECT_EQ(std::pair(morph.chunk, morph.morph_weight), std::pair(chunk, rest)) << weight;
    }
}

TEST(NodeProgram, ACalledNodeSharesTheMatricesButNotTheState) {
    const Program caller = Program().blend(kBlendAdd).translate({0, 0, 5}).then(call(1)).draw(0).op(
        op::kDepthWriteOff);
    const Program callee = Program().op(op::kRotateY, 90.0f).draw(1);
    DrawState state{.cull = 0};
    const std::vector<Draw> draws = run({caller, callee}, {}, &state);
    ASSERT_EQ(draws.size(), 2u);
    // The callee draws first and from a default state: neither the caller's blend mode nor the
    // cull value passed in reaches it.
    EXPECT_EQ(DrawState(draws[0]), DrawState{});
    // Depth writing is switched off after this draw, so it appears in the final state but not
    // here.
    EXPECT_EQ(DrawState(draws[1]), (DrawState{.alpha = kBlendAdd, .cull = 0}));
    EXPECT_EQ(state, (DrawState{.alpha = kBlendAdd, .depth_write = 0, .cull = 0}));
    // The callee's rotation stays in effect after the return: it turns (1, 0, 0) into (0, 0, -1),
    // and the caller's translation by 5 moves that to (0, 0, 4).
    EXPECT_LT(length(scene::transform_point(draws[1].matrix, {1, 0, 0}) - Vec3{0, 0, 4}), 1e-6);
}

TEST(NodeProgram, NeverRunsAway) {
    const auto error = [](const std::vector<Program>& programs) {
        const RunParams params{.callback = &kCarCallbackDefaults, .all_branches = 1};
        return test::format_error_of([&] { run(programs, params); });
    };
    // Builds depth programs that each call the next one calls_each times, followed by one that
    // draws.
    const auto chain = [](int depth, int calls_each) {
        std::vector<Program> programs(depth + 1);
        for (int i = 0; i < depth * calls_each; ++i) {
            programs[i % depth].then(call(i % depth + 1));
        }
        programs.back().draw(0);
        return programs;
    };
    EXPECT_EQ(error(chain(16, 1)), "");
    EXPECT_EQ(error(chain(17, 1)), "ZVM1 node call depth exceeded");
    // The depth of 16 is allowed, but eight calls at each level make 8^16 paths, so a limit on
    // total work has to stop it.
    EXPECT_EQ(error(chain(16, 8)), kEndless);
    EXPECT_EQ(error({Program().op(op::kJump8, std::int8_t{-1})}), kEndless);
    EXPECT_EQ(error({Program().op(op::kJump16, std::int16_t{-30000})}),
              "ZVM1 program ran off the end");

    // The only branch of this switch is the switch itself.
    Program own_branch;
    own_branch.op(op::kSwitch, std::uint16_t{7}, std::uint8_t{1}, std::int16_t{-4});
    EXPECT_EQ(error({own_branch.op(op::kJump8, std::int8_t{1})}), kEndless);
}

}  // namespace
}  // namespace trov::zvm1
