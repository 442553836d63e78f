#pragma once

// Rims. One has radius 1 about the x axis, with its outer face at x = 0, looking toward -x.

#include <cstdint>
#include <string>

#include "core/bytes/bytes.h"
#include "disc/mods/rim_shape.h"
#include "model/builder/options.h"

namespace trov {

/// The disc's wheel container, which views the caller's bytes.
struct WheelFile {
    std::uint32_t value = 0;  ///< A header word of unknown meaning.
    ByteSpan model;

    static bool is_wheel(ByteSpan bytes);
    /// Throws FormatError.
    static WheelFile parse(ByteSpan bytes);
};

bool is_glb_rim(ByteSpan bytes);
bool is_shaped_rim(ByteSpan bytes);
/// A wheel container or a binary glTF, shaped or not.
bool is_rim(ByteSpan bytes);

/// What a shaped rim holds, whatever its shape; any other bytes as they are.
ByteSpan rim_inside(ByteSpan bytes);
/// The same, with the shape checked and stored in `shape` if given. Throws FormatError.
ByteSpan unwrap_rim(ByteSpan bytes, RimShape* shape = nullptr);

void apply_rim_shape(scene::Model& model, const RimShape& shape);

/// Any thread. Throws FormatError.
scene::Model load_wheel_model(ByteSpan bytes, const zvm1::Options& options,
                              const std::string& name);

}  // namespace trov
