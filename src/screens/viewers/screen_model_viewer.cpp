/*
 * Fills the model viewer with the renderer's procedural models, which need no disc. Names are
 * added in index order because the chosen row is passed back as the model's index. Exports use the
 * defaults of ModelExport.
 */
#include "app/screen_registry.h"
#include "render/test_models.h"
#include "screens/viewers/model_viewer.h"

namespace trov {
namespace {

std::unique_ptr<Screen> make_test_scene() {
    std::vector<std::string> names;
    for (int n = 0; n < render::kTestModelCount; ++n) {
        names.push_back(render::test_model_name(n));
    }
    return make_model_viewer("Test scene", std::move(names), [](App&, std::size_t row) {
        return render::make_test_model(static_cast<int>(row));
    });
}

const ScreenRegistration kRegistration({
    .id = "viewer",
    .title = "3D viewer (test scene)",
    .description = "Renderer test: procedural models, materials, orbit camera, wireframe.",
    .order = 90,
    .factory = make_test_scene,
    .needs_disc = false,
});

}  // namespace
}  // namespace trov
