#pragma once

#include "render/encode/clipped_geometry.h"
#include "render/encode/scene_encoder.h"
#include "render/passes/bloom.h"
#include "render/passes/depth_of_field.h"
#include "render/passes/frame_history.h"
#include "render/passes/post_grade.h"
#include "render/passes/screen_overlays.h"
#include "render/passes/view_targets.h"

namespace trov::render {

/// What the passes of a view's own picture keep from frame to frame.
struct ViewPasses {
    ViewTargets targets;
    ClippedGeometry clipped;
    ScreenOverlays overlays;
    DepthOfFieldPass depth_of_field;
    BloomPass bloom;
    GradeTable grade_table;
    KeptFrames kept_frames;
    EncodeRoom encoding;
};

/// Records every pass from the scene to the finished picture in the colour target. Returns whether
/// the picture's alpha holds marks, which mean nothing to the screen.
bool record_picture(const Frame& frame, ViewPasses& passes, const SceneView& scene, float aspect);

}  // namespace trov::render
