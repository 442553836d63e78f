#pragma once

// A course layer's model has one primitive for every packet that it draws, but the import packs
// a primitive's triangles into as many packets as they need. So that a layer exported, imported
// and exported again keeps its primitives, the export joins the primitives of consecutive packets
// that are drawn alike into one.

#include <vector>

#include "model/animation/moving_parts.h"
#include "model/gltf/native_json.h"
#include "model/scene/scene.h"

namespace trov::course {

/// Joins each primitive into the one before it when it goes on where that one's indices end, has
/// the same packet record in `native` and differs from it only in what the model build measures
/// on its own texture coordinates.
void join_packet_runs(std::vector<scene::Primitive>& primitives, const NativeJson& native);

/// The same for every mesh of the layer and every piece of its moving parts.
void join_packet_runs(scene::Model& model, zvm1::MovingParts& parts, const NativeJson& native);

}  // namespace trov::course
