#include "model/course/course_model.h"

#include <gmock/gmock.h>

#include "model/animation/animated_nodes.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/scenery/scenery.h"

namespace trov::course {
namespace {

using testing::Contains;
using testing::Field;
using testing::StartsWith;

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
    EXPECT_EQ(animated[0].nodes, std::vector<std::uint32_t>{4}) << "the turning sign";
    animated[0].update(1);
    EXPECT_EQ(animated[0].meshes().size(), 1u);
    ASSERT_FALSE(cluts.empty()) << "the start lights";
    const zvm1::ClutSet& lights = cluts.front();
    ASSERT_FALSE(lights.clut.texture_records.empty());
    EXPECT_EQ(model.textures.at(lights.first + lights.clut.texture_records[0].index).width, 64u);
}

}  // namespace
}  // namespace trov::course
