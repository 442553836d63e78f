#pragma once

#include <string>
#include <vector>

#include "course/road.h"
#include "model/scene/scene.h"

// Unlit meshes that make a course's invisible data visible in the viewers and tools.

namespace trov::course {

/// The drivable surface, a little above itself, tinted by each triangle's attribute.
scene::Mesh make_road_mesh(const Road& road);

/// A level band along the points, `lift` above them.
scene::Mesh make_ribbon(const std::vector<Vec3>& points, float width, std::uint32_t colour,
                        float lift, std::string name);

}  // namespace trov::course
