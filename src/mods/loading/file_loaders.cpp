/*
 * Bundles the mod maker, car and event readers into one set of function pointers or callables for
 * the car database.
 */
#include "mods/loading/file_loaders.h"

#include "mods/cars/mod_cars.h"
#include "mods/events/mod_events.h"

namespace trov::mods {

data::ModLoaders file_loaders() {
    data::ModLoaders loaders;
    loaders.maker = data::load_mod_maker_file;
    loaders.cars = data::load_mod_car_files;
    loaders.events = data::load_mod_event_files;
    return loaders;
}

}  // namespace trov::mods
