#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screen.h"
#include "model/scene/scene.h"

namespace trov {

/// Builds the model of one row, on the main thread. The text of what it throws is shown.
using ModelLoader = std::function<scene::Model(App&, std::size_t)>;

struct ModelExport {
    std::string folder;  ///< Under "exports/"; when empty it is made from the viewer's title.
    ModelLoader build;   ///< When empty, what the viewer shows is exported.
};

/// A list of models beside a 3D view of the chosen one, with an orbit camera and switches for
/// wireframe, culling and level of detail.
std::unique_ptr<Screen> make_model_viewer(std::string title, std::vector<std::string> names,
                                          ModelLoader loader, ModelExport export_to = {});

}  // namespace trov
