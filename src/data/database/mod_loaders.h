#pragma once

// The mod readers build on the tune shop and the simulation's car build, which sit above the
// car database, so the database reaches them through this record. The mod code fills it in once
// during static initialisation; while it is empty, loading adds no mods. Read-only afterwards,
// so any thread that loads a database may use it.

#include <functional>
#include <string>
#include <vector>

namespace trov::text {
class JisTable;
}  // namespace trov::text

namespace trov::data {

class CarDatabase;

struct ModLoaders {
    /// One maker file of a mod: (database, path, mod id, the disc's JIS table or null).
    std::function<void(CarDatabase&, const std::string&, const std::string&, const text::JisTable*)>
        maker;
    /// All car files of one mod, in order.
    std::function<void(CarDatabase&, const std::vector<std::string>&, const std::string&,
                       const text::JisTable*)>
        cars;
    /// All event files of one mod, in order.
    std::function<void(CarDatabase&, const std::vector<std::string>&, const std::string&)> events;
};

void install_mod_loaders(ModLoaders loaders);
const ModLoaders& mod_loaders();

}  // namespace trov::data
