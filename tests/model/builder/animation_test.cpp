/*
 * Checks how animated parts of a model move over time, and how morphs and branches follow a car's
 * values. Building with an AnimatedNodes or MorphDraws collector takes the moving draws out of the
 * static model and leaves them in the collector, which makes meshes for a given moment. The tests
 * build squares at known depths, so a single corner of each mesh shows its turn, shift and morph
 * at once.
 */
#include "model/animation/animated_nodes.h"
#include "model/animation/morph_draws.h"
#include "model/scene/transform.h"
#include "tests/model/builder/fixture.h"
#include "tests/support/format_error_of.h"

namespace trov::zvm1 {
namespace {

using Animator = Zvm1::Animator;

class Animation : public ModelFixture {
protected:
    /// Squares at depths 0, 1, 2..., each of which morphs into the next.
    int run_of_chunks(int count) {
        for (int i = 0; i < count; ++i) {
            model.add_chunk({{square(i), {kSolid}, square(i + 1)}});
        }
        // The new chunks are at the end of the list, so its size less their number is the index of
        // the first one.
        return static_cast<int>(model.source.chunks.size()) - count;
    }

    /// Where the square's corner (1, 1) is in each mesh.
    static std::vector<Vec3> corners_of(const std::vector<scene::Mesh>& meshes) {
        std::vector<Vec3> corners;
        for (const scene::Mesh& mesh : meshes) {
            corners.push_back(scene::to_vec(mesh.vertices.at(2).position));
        }
        return corners;
    }
};

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return length(arg - Vec3(x, y, z)) < 1e-4;
}

TEST(Motion, WrapsEachKindOfValue) {
    const auto stepped = [](Motion motion, float value, float dt) {
        motion.step(value, dt);
        return value;
    };
    // Turning 90 degrees a second for 5 seconds gives 450, which wraps to 90; going back from 0.5
    // gives -89.5, which wraps to 270.5.
    EXPECT_EQ(stepped({Animator::kTurnX, 90}, 0, 5), 90);
    EXPECT_EQ(stepped({Animator::kTurnX, 90}, 0.5f, -1), 270.5f);
    // A wave keeps its fraction: 0.75 - 3 is -2.25, which wraps to 0.75.
    EXPECT_EQ(stepped({Animator::kWave, 1}, 0.75f, -3), 0.75f);
    EXPECT_EQ(stepped({Animator::kWave, 1e30f}, 0, 1), 0);
    // An endless rate must end at 0, since a NaN would stay in the value through each later step.
    EXPECT_EQ(stepped({Animator::kWave, INFINITY}, 0, 1), 0);
    // A kind that is not known leaves the value as it was.
    EXPECT_EQ(stepped({6, 1}, 2, 1), 2);

    float frame = 5.6f;
    EXPECT_EQ((Motion{Animator::kFlip, 0, 0, 3, 6}.step(frame, 0)), 3u);
    // Even a step of no time wraps the frame: 5.6 less 3 is 2.6.
    EXPECT_FLOAT_EQ(frame, 2.6f);
}

TEST_F(Animation, NodesMoveAlikeWithAndWithoutTheirPrograms) {
    const int first = run_of_chunks(4);
    model.add_node(Program().draw(first));
    model.add_node(Program().translate({10, 0, 0}).spin(2, 90).draw(first));
    model.add_node(Program().flip(first, 4, 2));
    model.add_node(Program().wave(first, 4, 0.375f));
    EXPECT_EQ(build({}).meshes.size(), 4u);

    AnimatedNodes animated;
    // The three moving nodes have left the model for the collector, so one mesh remains instead of
    // four.
    EXPECT_EQ(build({.animated_nodes = &animated}).meshes.size(), 1u);
    MovingParts moving = animated.moving_parts();
    animated.update(1);
    moving.update(1);
    // A quarter turn takes the corner (1, 1) to (-1, 1), and the shift of 10 makes it (9, 1). The
    // flip runs 2 chunks a second and reaches depth 2. The wave is at 0.375 of 4 chunks, which is
    // 1.5, halfway between two of them.
    const auto after_a_second = ElementsAre(IsAt(9, 1, 0), IsAt(1, 1, 2), IsAt(1, 1, 1.5));
    EXPECT_THAT(corners_of(animated.meshes()), after_a_second);
    EXPECT_THAT(corners_of(moving.meshes()), after_a_second);

    animated.reset();
    animated.rebase_textures(5);
    EXPECT_THAT(corners_of(animated.meshes()),
                ElementsAre(IsAt(11, 1, 0), IsAt(1, 1, 0), IsAt(1, 1, 0)));
    EXPECT_EQ(animated.meshes()[0].primitives.at(0).texture, kSolid + 5);
}

TEST_F(Animation, ADrawUnderTwoAnimatorsCannotBeExported) {
    model.add_node(Program().spin(0, 1).spin(1, 1).draw(chunk({})));
    AnimatedNodes animated;
    // The build accepts two animators over one draw; the refusal comes from moving_parts().
    build({.animated_nodes = &animated});
    EXPECT_EQ(test::format_error_of([&] { animated.moving_parts(); }),
              "ZVM1 moving node: a draw two animators move");
}

TEST_F(Animation, MorphDrawsFollowTheCarsCallback) {
    const int first = run_of_chunks(2);
    const int lamp = chunk({kHoled}, square(9));
    const Program program = Program()
                                .draw(first)
                                .select(2, {Program().morph(first, 2)})
                                .select(9, {Program(), Program().translate({0, 3, 0}).draw(lamp)});
    MorphDraws morphs;
    const RunParams params{.callback = &kCarCallbackDefaults, .all_branches = 1};
    const scene::Model body = build(program, {.params = params, .morph_draws = &morphs});
    EXPECT_EQ(body.meshes.at(0).primitives.size(), 1u);
    EXPECT_THAT(morphs.ids(), ElementsAre(2));
    EXPECT_THAT(morphs.branch_ids(), ElementsAre(9));
    morphs.map_textures({7});
    // The map has one entry, for index 0, so kHoled lies beyond it and keeps its own index.
    EXPECT_THAT(morphs.textures(), ElementsAre(kHoled, 7));

    CarCallback car = kCarCallbackDefaults;
    // Two chunks morph from depth 0 to 2, so the depth is twice the weight. A NaN weight counts as
    // 0 and does not spoil the vertices.
    for (const auto& [weight, depth] : {std::pair(0.25f, 0.5f), {1.0f, 2.0f}, {NAN, 0.0f}}) {
        car.morphs[2] = weight;
        EXPECT_THAT(corners_of(morphs.meshes(car)), ElementsAre(IsAt(1, 1, depth)));
    }
    EXPECT_EQ(morphs.meshes(car).at(0).primitives.size(), 1u);
    car.branches[9] = 1;
    // Branch 9 now picks its second program, whose square follows the first one's four vertices,
    // so its corner (1, 1) is vertex 6. The shift of 3 raises it to 4, at depth 9.
    EXPECT_EQ(morphs.meshes(car).at(0).vertices.at(6).position, (scene::Float3{1, 4, 9}));
}

}  // namespace
}  // namespace trov::zvm1
