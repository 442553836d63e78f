#include "sample/disc/content.h"
#include "sample/effects/effects.h"

// The dealers' camera. On the buy page the car stands in the right half, under its name and
// right of the prices and the paints: the camera looks straight along the car before its turn and
// stays there, so the car's move to the right is sideways in the picture. The Vexlin edition
// shows the car that a key opened through the same camera, in the middle of its page.

namespace trov::sample {
namespace {

void add_buycar_camera(DiscContent& disc) {
    if (disc.variant.is_vexlin()) {
        disc.add_file("menu/showroom_buycar.fbi", showroom_camera());
        return;
    }
    disc.add_file("menu/showroom_buycar.fbi", showroom_camera({.yaw_start = 0,
                                                               .pitch = -10,
                                                               .distance = 10.5f,
                                                               .offset_x = 1.85f,
                                                               .offset_y = -0.3f,
                                                               .turn = 150,
                                                               .orbit = 0}));
}

const Registration kRegistration("buycar camera", add_buycar_camera);

}  // namespace
}  // namespace trov::sample
