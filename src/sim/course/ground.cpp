/*
 * Derives a sample's surface class from its material and flags together.
 */
#include "sim/course/ground.h"

#include "course/road.h"

namespace trov::sim::exact {

int surface_index(const Ground& ground) {
    return course::surface_class(ground.material, ground.flags);
}

}  // namespace trov::sim::exact
