#include "race/scene/wet/wet_road.h"

#include <gmock/gmock.h>

#include "course/course_file.h"
#include "disc/vfs.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"
#include "tests/race/scene/env0_fixture.h"
#include "tests/render/gpu/gpu_rig.h"

namespace trov::race {
namespace {

using test::env0_block;

/// A course whose road reflection is one square with a blinking picture.
Bytes wet_course() {
    sample::TextureSet pictures;
    pictures.add_animated(
        {sample::Picture(2, 2, render::kRed), sample::Picture(2, 2, render::kBlue)}, {{1, 1}});
    sample::Model model;
    const int textures = model.add_textures(pictures.write());
    const sample::Shape square = sample::quad({-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1});
    const int chunk = model.add_chunk({{square, {.texture = 0}}});
    model.add_node(sample::NodeProgram().use_textures(textures).draw(chunk));
    course::CourseSlots slots;
    slots[course::slot::road_reflection] = model.write();
    return course::write_course_file(slots);
}

/// The stock settings: mixed by destination alpha into a 64 x 128 buffer, blurred once.
Bytes wet_env0() {
    Bytes block = env0_block(3712);
    block[0xC20] = 0x54;
    store_le<std::int32_t>(block, 0xC24, 64);
    store_le<std::int32_t>(block, 0xC28, 128);
    store_le<std::int32_t>(block, 0xC2C, 1);
    return block;
}

class WetRoadTest : public render::GpuTest {};

TEST_F(WetRoadTest, ADryCourseAfterAWetOneKeepsNoPaletteOfTheOldReflection) {
    const Vfs vfs(nullptr);
    WetRoad road;
    ASSERT_TRUE(road.load(context(), vfs, wet_course(), wet_env0()));
    EXPECT_THAT(log->text(), testing::HasSubstr("Wet road: reflection pass, mode 0x54, 64x128 "
                                                "buffer, 1 blur pass(es), mask no, cars no, "
                                                "streaks no"));
    ASSERT_EQ(road.reflection_clut.models.size(), 1u);
    EXPECT_EQ(road.reflection_clut.models[0].model, road.reflection_model.get());

    EXPECT_FALSE(road.load(context(), vfs, wet_course(), env0_block(3711)));
    EXPECT_TRUE(road.reflection_clut.models.empty());
    EXPECT_FALSE(road.on());

    ASSERT_TRUE(road.load(context(), vfs, wet_course(), wet_env0()));
    EXPECT_FALSE(road.load(context(), vfs, Bytes(64), wet_env0()));
    EXPECT_TRUE(road.reflection_clut.models.empty()) << "a damaged course";
    EXPECT_THAT(log->warnings(), testing::HasSubstr("Wet road: "));
    log.emplace();
    road.reflection_clut.upload();
}

}  // namespace
}  // namespace trov::race
