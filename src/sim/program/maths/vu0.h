// The maths that the game runs on its vector unit. It reduces angles and orders its sums in its own
// way, so the bits differ from those of ee::sin and ee::cos. Angles are in degrees.
#pragma once

#include <array>

#include "core/ee/float.h"
#include "sim/program/maths/vec3.h"

namespace trov::sim::exact {

void vu0_sin_cos(ee::F degrees, ee::F& sine, ee::F& cosine);

/// Rotates the pair of axes (a, b). With `sine_first` the new `a` starts from its sine product.
void turn(Vec3& a, Vec3& b, ee::F sine, ee::F cosine, bool sine_first);

/// Three axes and a translation.
struct Vu0Matrix {
    std::array<Vec3, 4> rows;

    static Vu0Matrix identity();

    Vec3 point(ee::F x, ee::F y, ee::F z) const;
    void translate(ee::F x, ee::F y, ee::F z);
    void rotate_x(ee::F degrees);
    void rotate_y(ee::F degrees);
    void rotate_z(ee::F degrees);
};

}  // namespace trov::sim::exact
