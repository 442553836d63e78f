#pragma once

#include "core/ee/float.h"

namespace trov::sim::exact {

/// A point or direction in console floats. It has no operators: every caller spells out its own
/// order of products and sums.
struct Vec3 {
    ee::F x;
    ee::F y;
    ee::F z;
};

}  // namespace trov::sim::exact
