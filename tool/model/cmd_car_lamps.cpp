/*
 * Prints the lamps of one car as text for a mod car's [lamps] section. The label leads through the
 * car database to a model name, the model file under cars/day/ gives the lamps, and the database
 * is asked again for the body's frame height.
 */
#include <cstdio>

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "model/car/body_mod.h"
#include "model/car/car_file.h"
#include "model/car/lamps/car_lamps.h"
#include "model/car/lamps/mod_lamps.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

int print_car_lamps(Disc& disc, const Args& args) {
    const Vfs vfs(&disc.volume());
    data::CarDatabase database;
    if (!database.try_load(vfs)) {
        std::fprintf(stderr, "car database: %s\n", shown(database.player_error()).c_str());
        return 1;
    }
    const std::string& label = args[0];
    const data::Car* car = database.car(label);
    const std::string model = car ? database.model_of(*car) : "";
    // An unknown label and a car without a model name both end here.
    if (model.empty()) {
        std::fprintf(stderr, "%s: no such car\n", label.c_str());
        return 1;
    }
    const std::optional<Bytes> file = vfs.read("cars/day/" + model);
    // The type is checked before parsing, so a file of another kind gets this message instead of a
    // parse error.
    if (!file || !CarFile::is_car(*file)) {
        std::fprintf(stderr, "%s: no model cars/day/%s\n", label.c_str(), shown(model).c_str());
        return 1;
    }
    const race::CarLampSet lamps = race::CarLampSet::parse(CarFile::parse(*file).info);
    const std::string section =
        race::format_lamps(race::lamp_defs(lamps), body_frame_height(database, label));
    // Only the result goes to standard output, so it can be redirected to a file without the error
    // messages.
    std::printf("; %s (cars/day/%s): its lamps for a glTF body standing where it does\n%s",
                label.c_str(), shown(model).c_str(), section.c_str());
    return 0;
}

const Registration kCommands({
    {"car-lamps", "<label>", "print a car's lamps as a mod car's [lamps] section", 1,
     print_car_lamps, FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
