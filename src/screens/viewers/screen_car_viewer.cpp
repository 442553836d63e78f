/*
 * Registers a car viewer entry whose screen draws nothing of its own. On its first update it
 * gathers the rows from the disc and the database, takes itself off and puts the model viewer in
 * its place. What the viewer needs later travels in the loader it is given, not in the launcher.
 */
#include <memory>

#include "app/app.h"
#include "app/screen_registry.h"
#include "core/bytes/format_error.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "screens/viewers/disc_models.h"
#include "screens/viewers/model_viewer.h"

namespace trov {
namespace {

using Database = std::shared_ptr<const data::CarDatabase>;

/// Reads the disc's car list and database once, then hands over to the model viewer.
class CarViewerLauncher : public Screen {
public:
    ~CarViewerLauncher() override = default;

    void update(App& app, double dt) override;
    void render(App&, Ui&) override {}

private:
    bool launched = false;
};

// Null without a disc or when loading fails. The callers here go on without it, and the list then
// gets no mod rows.
Database load_database(const App& app) {
    auto database = std::make_shared<data::CarDatabase>();
    if (!app.vfs || !database->try_load(*app.vfs)) {
        return nullptr;
    }
    return database;
}

// The loader owns the model names and shares the database, so both outlast the launcher. A row is
// an index into these names; one past the end makes at() throw.
ModelLoader car_loader(std::vector<std::string> models, Database database) {
    return [models = std::move(models), database](App& app, std::size_t row) {
        if (!app.vfs) {
            throw FormatError("no disc loaded");
        }
        return load_viewer_car(*app.vfs, database.get(), models.at(row));
    };
}

void CarViewerLauncher::update(App& app, double) {
    if (launched) {
        return;
    }
    launched = true;
    std::vector<std::string> models;
    if (app.vfs) {
        if (const std::optional<Bytes> list = app.vfs->read("cars/.list")) {
            models = car_model_names(*list);
        }
    }
    const Database database = load_database(app);
    std::vector<std::string> labels = car_model_labels(models, database.get());
    // Both lists go in together because a row's label and its model name must stay at the same
    // index.
    if (database) {
        add_mod_car_rows(*database, models, labels);
    }
    // Popping first removes this screen and not the new viewer. What follows uses only locals and
    // the app, no members.
    app.pop();
    app.push(make_model_viewer("Car viewer", std::move(labels),
                               car_loader(std::move(models), database), {.folder = "cars"}));
}

const ScreenRegistration kRegistration({
    .id = "cars",
    .title = "Car viewer",
    .description = "Inspect the car models (body, wheels, textures).",
    .order = 50,
    .factory = [] { return std::make_unique<CarViewerLauncher>(); },
    .needs_disc = true,
});

}  // namespace
}  // namespace trov
