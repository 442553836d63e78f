// The sample discs' showroom cameras, read back from the discs: wherever one of them has moved
// to, it looks at the car from above the showroom's floor, never up at it from under the floor.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "disc/disc.h"
#include "disc/vfs.h"
#include "menu/models/showroom_state.h"
#include "render/showroom.h"
#include "tests/support/project_paths.h"

namespace trov::menu {
namespace {

/// How long a showroom shot is followed: long after every camera has settled.
constexpr int kFrames = 600;
constexpr int kFrameStep = 5;

/// The first frame at which the camera's eye lies under the floor, -1 when there is none.
int first_frame_under_the_floor(const render::ShowroomCamera& camera) {
    models::ShowroomState slot;
    for (int frame = 0; frame <= kFrames; frame += kFrameStep) {
        slot.advance(camera, "car", frame, 0, nullptr);
        if (slot.eye().y <= 0) {
            return frame;
        }
    }
    return -1;
}

TEST(SampleShowroomCameras, EveryCameraStaysAboveTheFloor) {
    for (const char* image : {"sample.iso", "sample-vexlin.iso"}) {
        const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path(image));
        const Vfs vfs(&disc->volume());
        int cameras = 0;
        for (const std::string& name : vfs.list_dir("menu/")) {
            if (!name.starts_with("showroom_")) {
                continue;
            }
            ++cameras;
            SCOPED_TRACE(std::string(image) + " " + name);
            const std::optional<Bytes> bytes = vfs.read("menu/" + name);
            ASSERT_TRUE(bytes);
            const std::optional<render::ShowroomCamera> camera =
                render::parse_showroom_camera(*bytes);
            ASSERT_TRUE(camera);
            EXPECT_EQ(first_frame_under_the_floor(*camera), -1);
        }
        EXPECT_GE(cameras, 4) << image;
    }
}

}  // namespace
}  // namespace trov::menu
