#pragma once

#include <cstdint>
#include <string>

#include "model/scene/scene.h"
#include "render/math/matrix.h"

// Models made in code, which exercise the renderer without a disc.

namespace trov::render {

constexpr int kTestModelCount = 3;

/// `n` is taken modulo the count, also when negative.
std::string test_model_name(int n);
scene::Model make_test_model(int n);

/// A grid to stand a model with these bounds on; its cells are a power of ten wide.
scene::Model make_ground_grid(const scene::Float3& low, const scene::Float3& high);

/// These add vertices and triangles but no primitive. A sphere of colour 0 shows its normals.
void append_sphere(scene::Mesh& mesh, Vec3 centre, float radius, int segments, int rings,
                   std::uint32_t colour);
void append_box(scene::Mesh& mesh, Vec3 centre, Vec3 half_extent, std::uint32_t colour);

}  // namespace trov::render
