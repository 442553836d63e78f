#pragma once

// The model viewer's export: the model it shows written as binary glTF under the user's data
// folder, and the line that tells the player how it went.

#include <functional>
#include <string>

#include "model/scene/scene.h"

namespace trov {

struct ViewerExportResult {
    std::string status;
    bool error = true;
};

/// Builds the model with `build` and writes it to data_dir + "exports/" + folder + "/" + file +
/// ("_lod" + lod when lod >= 1) + ".glb". Never throws: a failure is the status line.
ViewerExportResult export_viewed_model(const std::function<scene::Model()>& build, int lod,
                                       const std::string& data_dir, const std::string& folder,
                                       const std::string& file);

}  // namespace trov
