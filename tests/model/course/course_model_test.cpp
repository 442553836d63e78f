/*
 * Checks how the layers of a course file are joined into one scene, and how guide meshes for roads
 * and lines are built. The course tests fill slots of a draft, write it to bytes and build a model
 * from them; palettes and moving nodes come back through optional pointers. The layers share one
 * texture list, so whatever names a texture by number has to shift when another layer comes first.
 * The guide tests check small hand-made roads and ribbons vertex by vertex.
 */
#include "model/course/course_model.h"

#include <gmock/gmock.h>

#include "model/animation/animated_nodes.h"
#include "model/course/guide_meshes.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/scenery/scenery.h"

namespace trov::course {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::FloatEq;
using testing::StartsWith;

std::vector<std::int32_t> textures_of(const scene::Mesh& mesh) {
    // Keeps -1 for a primitive without a texture, which the callers must not shift.
    std::vector<std::int32_t> textures;
    for (const scene::Primitive& primitive : mesh.primitives) {
        textures.push_back(primitive.texture);
    }
    return textures;
}

TEST(CourseModel, TheSampleSceneryTurnsASignAndBlinksItsStartLights) {
    sample::CourseDraft draft(sample::sample_courses().front());
    draft.slots[slot::scenery] = sample::scenery_model(draft.layout);
    draft.slots[slot::sky] = sample::sky_model(false);
    const Bytes file = draft.write();

    std::vector<zvm1::ClutSet> cluts;
    std::vector<zvm1::AnimatedNodes> animated;
    const CourseModelOptions options{.scenery = true, .sky = true, .load_textures = true};
    const scene::Model model = build_course_model(file, options, "crest", &cluts, &animated);

    EXPECT_THAT(model.meshes, Contains(Field(&scene::Mesh::name, StartsWith("scenery/"))));
    EXPECT_THAT(model.meshes, Contains(Field(&scene::Mesh::name, StartsWith("sky/"))));
    ASSERT_EQ(animated.size(), 1u);
    EXPECT_EQ(animated[0].nodes, (std::vector<std::uint32_t>{4, 6, 7}))
        << "the turning sign, the flag and the board";
    animated[0].update(1);
    EXPECT_EQ(animated[0].meshes().size(), 3u);
    ASSERT_FALSE(cluts.empty()) << "the start lights";
    const zvm1::ClutSet& lights = cluts.front();
    ASSERT_FALSE(lights.clut.texture_records.empty());
    // A record's index counts within its own layer, so first is added to reach the model's list;
    // at() throws if the sum runs past it.
    EXPECT_EQ(model.textures.at(lights.first + lights.clut.texture_records[0].index).width, 64u);
}

TEST(CourseModel, ALaterLayerCountsItsTexturesAfterThoseBeforeIt) {
    sample::CourseDraft draft(sample::sample_courses().front());
    // The sky in the first slot brings textures but no moving node, so the second layer's numbers
    // must shift while its moving nodes can still be compared one to one.
    draft.slots[slot::scenery] = sample::sky_model(false);
    draft.slots[slot::scenery2] = sample::scenery_model(draft.layout);
    const Bytes file = draft.write();

    std::vector<zvm1::ClutSet> alone_cluts;
    std::vector<zvm1::AnimatedNodes> alone_moving;
    const scene::Model alone = build_course_model(file, {.scenery2 = true, .load_textures = true},
                                                  "", &alone_cluts, &alone_moving);
    std::vector<zvm1::ClutSet> cluts;
    std::vector<zvm1::AnimatedNodes> moving;
    const scene::Model both = build_course_model(
        file, {.scenery = true, .scenery2 = true, .load_textures = true}, "", &cluts, &moving);
    const scene::Model sky = build_course_model(file, {.scenery = true, .load_textures = true}, "");
    // With 5 sky textures, say, number 0 of the second layer becomes 5 and -1 stays -1.
    const auto base = static_cast<std::int32_t>(sky.textures.size());
    // A base of 0 would let the test pass without any shift.
    ASSERT_GT(base, 0);
    ASSERT_EQ(both.meshes.size(), sky.meshes.size() + alone.meshes.size());
    ASSERT_EQ(both.textures.size(), sky.textures.size() + alone.textures.size());

    for (std::size_t i = 0; i < alone.meshes.size(); ++i) {
        std::vector<std::int32_t> expected = textures_of(alone.meshes[i]);
        for (std::int32_t& texture : expected) {
            texture += texture >= 0 ? base : 0;
        }
        EXPECT_EQ(textures_of(both.meshes[sky.meshes.size() + i]), expected)
            << alone.meshes[i].name;
    }
    ASSERT_EQ(cluts.size(), alone_cluts.size());
    for (std::size_t i = 0; i < cluts.size(); ++i) {
        EXPECT_EQ(cluts[i].first, alone_cluts[i].first + base);
    }
    ASSERT_EQ(moving.size(), 1u) << "the sky has no moving node";
    ASSERT_EQ(alone_moving.size(), 1u);
    // Both are brought to the same time, so that their meshes correspond. These meshes carry
    // texture numbers apart from those in both.meshes and need the same shift.
    moving[0].update(1);
    alone_moving[0].update(1);
    const std::vector<scene::Mesh> turned = moving[0].meshes();
    const std::vector<scene::Mesh> alone_turned = alone_moving[0].meshes();
    ASSERT_EQ(turned.size(), alone_turned.size());
    for (std::size_t i = 0; i < turned.size(); ++i) {
        std::vector<std::int32_t> expected = textures_of(alone_turned[i]);
        for (std::int32_t& texture : expected) {
            texture += texture >= 0 ? base : 0;
        }
        EXPECT_EQ(textures_of(turned[i]), expected);
    }
}

TEST(CourseModel, NoLayerGivesAnEmptyModelAndTheCourseLineIsNamedAfterItsLayer) {
    sample::CourseDraft draft(sample::sample_courses().front());
    draft.slots[slot::course_line] = sample::course_line_model(draft.layout);
    const Bytes file = draft.write();

    const scene::Model none = build_course_model(file, {}, "nothing");
    EXPECT_EQ(none.name, "nothing");
    EXPECT_TRUE(none.meshes.empty());
    EXPECT_TRUE(none.textures.empty());
    // Without vertices the bounds are zero, not the inverted range that a search for extremes
    // would start from.
    EXPECT_EQ(none.bounds_min, scene::Float3{});
    EXPECT_EQ(none.bounds_max, scene::Float3{});

    const scene::Model line = course_line_model(file, "");
    // The model keeps the empty name, but its meshes fall back to the layer's.
    EXPECT_EQ(line.name, "");
    ASSERT_FALSE(line.meshes.empty());
    EXPECT_THAT(line.meshes, Each(Field(&scene::Mesh::name, StartsWith("course_line/"))));
    EXPECT_THAT(course_line_model(file, "grid").meshes,
                Each(Field(&scene::Mesh::name, StartsWith("grid/"))));
}

TEST(GuideMeshes, TheRoadIsTintedByItsAttributesAndLiftedClearOfItself) {
    Road road;
    RoadSegment& segment = road.segments.emplace_back();
    segment.vertices = {{0, 1, 0}, {4, 1, 0}, {0, 2, 4}};
    for (const std::uint32_t attribute : {0u, 17u, 24u, 99u}) {
        segment.triangles.push_back({.a = 0, .b = 1, .c = 2, .flag_word = attribute});
    }
    const scene::Mesh mesh = make_road_mesh(road);
    EXPECT_EQ(mesh.name, "road");
    EXPECT_EQ(mesh.node, -1);
    // Corners are not shared, since each triangle has a colour of its own: 4 triangles take 12
    // vertices, and vertex i belongs to triangle i / 3.
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const std::uint32_t colours[] = {0xFF808080, 0xFF2080F0, 0xFF40B040, 0xFFC000C0};
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(mesh.vertices[i].colour, colours[i / 3]);
    }
    // Corner 2 lies at height 2 and is raised by 0.05.
    EXPECT_THAT(mesh.vertices[2].position, ElementsAre(0, FloatEq(2.05f), 4));
    ASSERT_EQ(mesh.primitives.size(), 1u);
    EXPECT_EQ(mesh.primitives[0].count, 12u);
    EXPECT_EQ(mesh.primitives[0].flags, 0x28u);
    EXPECT_EQ(mesh.primitives[0].texture, -1);

    const scene::Mesh empty = make_road_mesh({});
    EXPECT_TRUE(empty.vertices.empty());
    // An empty road still has its one primitive, with nothing to draw.
    ASSERT_EQ(empty.primitives.size(), 1u);
    EXPECT_EQ(empty.primitives[0].count, 0u);
}

TEST(GuideMeshes, ARibbonRunsLevelAcrossItsPoints) {
    // One point has no direction, so the ribbon is laid as if it ran along +x and its width goes
    // along z: 3 - 1 = 2 and 3 + 1 = 4, at height 2 + 0.5.
    const scene::Mesh one = make_ribbon({{1, 2, 3}}, 2, 0xFF0000FF, 0.5f, "dot");
    ASSERT_EQ(one.vertices.size(), 2u);
    EXPECT_TRUE(one.indices.empty());
    EXPECT_THAT(one.vertices[0].position, ElementsAre(1, 2.5f, 2));
    EXPECT_THAT(one.vertices[1].position, ElementsAre(1, 2.5f, 4));
    ASSERT_EQ(one.primitives.size(), 1u);
    EXPECT_EQ(one.primitives[0].count, 0u);

    // Along +z, so across it runs along -x; the middle point looks from its first to its last.
    const scene::Mesh line =
        make_ribbon({{0, 0, 0}, {0, 0, 10}, {0, 1, 20}}, 1, 0xFFFFFF00, 0, "line");
    ASSERT_EQ(line.vertices.size(), 6u);
    // The line rises by 1 towards its end, yet both sides stay level, half the width from the
    // point.
    EXPECT_THAT(line.vertices[2].position, ElementsAre(0.5f, 0, 10));
    EXPECT_THAT(line.vertices[3].position, ElementsAre(-0.5f, 0, 10));
    // Point i owns vertices 2i and 2i + 1, and two triangles join it to the next point, so 3
    // points give 2 * 6 = 12 indices.
    EXPECT_EQ(line.indices, (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}));
    EXPECT_EQ(line.vertices[5].colour, 0xFFFFFF00);
    EXPECT_EQ(line.name, "line");
}

}  // namespace
}  // namespace trov::course
