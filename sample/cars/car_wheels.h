#pragma once

#include "core/bytes/bytes.h"

namespace trov::sample {

/// A wheel container with a rim of radius 1 about the x axis, its outer face at x = 0 facing -x.
/// Its texture slot 0 holds the rim standing still, 1 its blur when it turns fast and 2 a slow
/// turn.
Bytes rim_model(int spokes);

/// A tyre section with a tread picture.
Bytes tyre_section();

}  // namespace trov::sample
