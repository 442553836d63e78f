#include "sample/disc/content.h"
#include "sample/effects/effects.h"

// The Vexlin edition shows the car a key opened from the dealers' camera, which only its discs
// carry.

namespace trov::sample {
namespace {

void add_vexlin_showroom(DiscContent& disc) {
    if (disc.variant.is_vexlin()) {
        disc.add_file("menu/showroom_buycar.fbi", showroom_camera());
    }
}

const Registration kRegistration("vexlin showroom", add_vexlin_showroom);

}  // namespace
}  // namespace trov::sample
