#pragma once

// Scene models written as one binary glTF file, one node a layer, with the game's own data
// (render states, native texts, moving parts, colour animations, course sections) in extras
// under "trov", so that an edited file can be read back. Each call works on its own state.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/animation/moving_parts.h"
#include "model/builder/options.h"
#include "model/gltf/native_json.h"
#include "model/scene/scene.h"

namespace trov {

/// One layer of an export. The pointers are borrowed for the call; a null model skips the layer.
struct GlbLayer {
    const scene::Model* model = nullptr;
    std::string name;
    const zvm1::MovingParts* moving_parts = nullptr;
    const std::vector<zvm1::ClutSet>* clut_sets = nullptr;
    const course::NativeJson* native_json = nullptr;  ///< The texts primitives point at.
    std::string native;                               ///< JSON for the whole layer, or empty.
};

struct GlbExportOptions {
    std::int32_t lod = -1;  ///< Negative exports every level of detail.
    /// Keep environment-mapped primitives when not all are kept.
    bool environment_maps = false;
    /// Keep every primitive; otherwise the depth, frame-alpha and multiply passes are left out.
    bool all_primitives = false;
    bool wheel = false;  ///< Names materials "chrome" or "mat" as a wheel's are.
};

/// A named piece of data carried in the "course data" node. Borrowed for the call.
struct GlbBlob {
    std::string name;
    ByteSpan data;
};

/// The whole GLB file. Never rejects its input; only running out of memory throws.
Bytes export_glb_layers(const std::vector<GlbLayer>& layers, const GlbExportOptions& options,
                        const std::vector<GlbBlob>& blobs);

/// One unnamed layer, no blobs.
Bytes export_glb(const scene::Model& model, const GlbExportOptions& options);

}  // namespace trov
