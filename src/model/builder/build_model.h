#pragma once

#include <string>

#include "model/builder/options.h"
#include "model/mesh/zvm1.h"
#include "model/scene/scene.h"

namespace trov::zvm1 {

/// Runs every node of a model and converts its draws into one mesh per node, with the textures
/// that they use, and fills the outputs that `options` points to. Builds may run on several
/// threads at once, each with its own cache. Throws FormatError.
scene::Model build_model(const Zvm1& model, const Options& options, std::string name);

/// Parses and builds.
scene::Model decode_zvm1(ByteSpan bytes, const Options& options, std::string name);

}  // namespace trov::zvm1
