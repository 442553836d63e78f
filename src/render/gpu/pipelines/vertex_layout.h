#pragma once

#include <array>

#include "model/scene/scene.h"

namespace trov::render {

/// One corner of a triangle clipped on the processor: the triangle it was cut from, and how much
/// of each of that triangle's corners it holds.
struct ClippedVertex {
    std::array<scene::Vertex, 3> source;
    scene::Float3 weights;
};
static_assert(sizeof(ClippedVertex) == 120);

}  // namespace trov::render
