#pragma once

#include <string_view>

#include "core/bytes/bytes.h"

namespace trov {

/// How a mod bends a rim's model. The defaults leave it as it is.
struct RimShape {
    float depth = 1.0f;  ///< scale along the axle
    float dish = 0.0f;   ///< how far the face sinks toward the hub
    float lip = 1.0f;    ///< thickness of the outer ring

    bool operator==(const RimShape&) const = default;
};

/// What a shaped-rim container starts with; the three floats and the rim's own bytes follow.
constexpr std::string_view kShapedRimMagic{"TROVIM1\0", 8};

bool valid_rim_shape(const RimShape& shape);
/// Does not validate the shape.
Bytes wrap_shaped_rim(ByteSpan rim, const RimShape& shape);

}  // namespace trov
