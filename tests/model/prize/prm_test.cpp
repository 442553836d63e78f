/*
 * Builds a small prize scene in memory, writes it to bytes and reads it back through the parser,
 * the track sampling, the shadow projection and the model loaders. The poses were chosen so that
 * the expected matrices can be worked out by hand. The header cases start from the same bytes and
 * damage one field at a time.
 */
#include "model/prize/prm.h"

#include <gmock/gmock.h>

#include "model/prize/prm_model.h"
#include "model/scene/transform.h"
#include "sample/kit/model.h"
#include "sample/kit/prize_scene.h"
#include "sample/kit/texture_set.h"
#include "tests/support/format_error_of.h"

namespace trov::prm {
namespace {

using scene::Matrix;

auto is_near(const Matrix& expected) {
    return testing::Pointwise(testing::FloatNear(1e-5f), expected);
}

Matrix pose(int axis, float degrees, float scale) {
    return scene::multiply(scene::turn_about(axis, degrees), scene::scaling({scale, scale, scale}));
}

/// A shiny square with a fixed camera, two keys and one light.
Bytes trophy(bool with_shadow) {
    const sample::Shape square = sample::quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    sample::Model model;
    model.add_textures(sample::texture_set_of({sample::Picture(2, 2)}));
    model.add_plain_node({{square, {0, -1, sample::Shading::environment}}});
    if (with_shadow) {
        model.add_plain_node({{square}});
    }
    const Bytes model_bytes = model.write();
    PrmFile file;
    file.last_frame = 1;
    file.fps = 30;
    file.view_keys = {scene::translation({0, 0, -5})};
    file.model_keys = {pose(1, 0, 1), pose(1, 90, 3)};
    file.lights = {{.direction = {1, -2, 0, 0}}};
    file.model = model_bytes;
    return sample::write_prize_scene(file);
}

TEST(Prm, PlaysItsTracksInALoop) {
    const Bytes bytes = trophy(true);
    const PrmFile file = PrmFile::parse(bytes);
    EXPECT_EQ(file.view_at(0.5f), scene::translation({0, 0, -5}));
    EXPECT_THAT(file.model_at(0.5f), is_near(pose(1, 45, 2)));
    // Frame 1.75 lies past the last key and is 0.75 of the way back to the first: 90 degrees
    // shrink to 22.5 and scale 3 to 1.5.
    EXPECT_THAT(file.model_at(1.75f), is_near(pose(1, 22.5f, 1.5f))) << "back to the loop frame";
    EXPECT_THAT(file.model_at(NAN), is_near(scene::kIdentity));
    EXPECT_THAT(file.model_at(INFINITY), is_near(pose(1, 90, 3)));
    EXPECT_FLOAT_EQ(file.advance(1.75f, 1), 0.25f);
    // A matrix cannot tell 210 degrees from -150, so the blend must take the short arc through 180
    // to 190, not the long one through 10.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_THAT(sample({pose(axis, 170, 1), pose(axis, 210, 1)}, file, 0.5f),
                    is_near(pose(axis, 190, 1)));
    }

    Matrix shadow{};
    ASSERT_TRUE(shadow_matrix(file.lights.at(0), 0, shadow));
    // From height 4, the light (1, -2) reaches height 0 after two steps, at x = 2. The result then
    // lies 0.1 lower, without moving x.
    const Matrix raised_then_flattened = multiply(scene::translation({0, 4, 0}), shadow);
    EXPECT_EQ(scene::transform_point(raised_then_flattened, {}), (Vec3{2, -0.1f, 0}));
    EXPECT_FALSE(shadow_matrix({}, 0, shadow));
}

TEST(Prm, LoadsThePrizeAndItsShadow) {
    scene::Model prize = load_prm_model(trophy(true), {}, "cup");
    ASSERT_EQ(prize.meshes.size(), 1u);
    // The quarter turn brings the square's normal from z onto the x axis, which puts u at the edge
    // of the sphere map.
    apply_sphere_map(prize, scene::turn_about(1, 90));
    EXPECT_FLOAT_EQ(prize.meshes[0].vertices[0].uv[0], 1);
    EXPECT_EQ(load_prm_shadow(trophy(true), "cup").meshes.at(0).node, 1);
    EXPECT_TRUE(load_prm_shadow(trophy(false), "cup").meshes.empty());
}

TEST(Prm, RejectsDamagedHeaders) {
    const std::tuple<std::size_t, std::uint16_t, const char*> cases[] = {
        {0, 0, "not a PRZ0/PRM0 prize scene"},      {32, 9, "PRM: too many lights"},
        {34, 60000, "PRM: key track out of range"}, {50, 1, "PRM: lights out of range"},
        {44, 0, "PRM: ZVM1 offset out of range"},   {44, 64, "PRM: no ZVM1 at the model offset"},
    };
    for (const auto& [offset, value, message] : cases) {
        // A fresh copy for each case keeps the damage of one from hiding the error of the next.
        Bytes bytes = trophy(false);
        store_le<std::uint16_t>(bytes, offset, value);
        EXPECT_EQ(test::format_error_of([&] { PrmFile::parse(bytes); }), message);
    }
}

}  // namespace
}  // namespace trov::prm
