#include "sample/disc/content.h"
#include "sample/effects/effects.h"

// The garage's camera, on the NTSC disc only: the ridden car stands in the right half of the
// garage pages, below its name, with a floor reflection that its dirt dims until it is washed.
// The PAL disc keeps the turntable that a disc without the camera shows.

namespace trov::sample {
namespace {

void add_garage_camera(DiscContent& disc) {
    if (disc.variant.is_vexlin() || disc.variant.is_pal()) {
        return;
    }
    disc.add_file("menu/showroom_garage.fbi", showroom_camera({.yaw_start = 0,
                                                               .pitch = -10,
                                                               .distance = 13.5f,
                                                               .offset_x = 1.85f,
                                                               .offset_y = 0.1f,
                                                               .turn = 150,
                                                               .orbit = 0}));
}

const Registration kRegistration("garage camera", add_garage_camera);

}  // namespace
}  // namespace trov::sample
