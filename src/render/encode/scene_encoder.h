#pragma once

#include <vector>

#include "render/encode/full_view_quad.h"
#include "render/encode/visible.h"

namespace trov::render {

class ClippedGeometry;

/// What the encodings of one picture are given besides the scene, and what they leave behind.
struct SceneEncoding {
    FullViewQuad& quad;
    const ClippedGeometry* clipped = nullptr;  ///< This frame's replacements, when in use.
    float pixel_scale = 0;                     ///< See `SpinSetup`.
    bool marks_written = false;                ///< Some primitive wrote alpha into the picture.
    std::vector<SpinRecord> spin_draws;
};

/// Draws items into a pass that has a depth target: the sky, then what is opaque together with
/// the ordered runs, then what is blended, then the debug outlines.
void encode(RenderPass& pass, const SceneView& scene, Items which, SceneEncoding& encoding);

}  // namespace trov::render
