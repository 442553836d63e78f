/*
 * Loads the sample disc's medals and showroom camera and checks that they give something to show.
 * A medal goes from its file through a prize view onto the screen and is read back to count its
 * colours, while the showroom file is parsed into a camera and turned into draw options without
 * drawing.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "disc/vfs.h"
#include "render/prize_view.h"
#include "render/showroom.h"
#include "tests/render/gpu/gpu_rig.h"
#include "tests/support/disc/sample_vfs.h"
#include "video/png.h"

// The sample disc's medals and showroom camera. With TROV_SCENE_PICTURES set to a folder, the
// medals are written there to be looked at.

namespace trov::race {
namespace {

using render::Image;
using test::sample_vfs;

using SampleContent = render::GpuTest;

TEST_F(SampleContent, TheMedalsTurnBeforeTheirCamera) {
    for (const std::string name : {"gold", "silver", "bronze"}) {
        const std::optional<Bytes> file = sample_vfs().read("race/" + name + ".prm");
        ASSERT_TRUE(file) << name;
        render::PrizeView prize(context());
        ASSERT_TRUE(prize.load(*file, name));
        prize.tick(0.5);
        const scene::Float4 background{0.1f, 0.1f, 0.15f, 1};
        prize.draw(context().renderer(), {0, 0, 64, 64}, &background);
        // Flushing sends the queued drawing on its way, so that the read after it sees the medal.
        SDL_FlushRenderer(context().renderer());
        const Image picture = read_screen();
        if (const std::optional<std::string> folder = env("TROV_SCENE_PICTURES")) {
            write_host_file(
                *folder + "/" + name + ".png",
                video::encode_png(static_cast<std::uint32_t>(picture.width),
                                  static_cast<std::uint32_t>(picture.height), picture.pixels));
        }
        // The plain background is one colour, so more than 20 means that a shaded medal was drawn
        // over it.
        EXPECT_GT(std::set(picture.pixels.begin(), picture.pixels.end()).size(), 20u) << name;
        context().frame_presented();
    }
}

TEST_F(SampleContent, TheShowroomHasThreeLightsAndAnOrbit) {
    const std::optional<Bytes> file = sample_vfs().read("menu/showroom_single.fbi");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 320u);
    const std::optional<render::ShowroomCamera> camera = render::parse_showroom_camera(*file);
    ASSERT_TRUE(camera);
    // 7 is binary 111, one bit for each of three lights, while the options made below count two.
    EXPECT_EQ(camera->lights_on, 7);
    EXPECT_GT(camera->fov, 0);
    EXPECT_GT(camera->distance_start, 0);
    EXPECT_GT(camera->distance_rest, 0);
    const render::DrawOptions options = render::showroom_options(*camera, {}, false, nullptr, 0.5f);
    EXPECT_EQ(options.light_count, 2);
}

}  // namespace
}  // namespace trov::race
