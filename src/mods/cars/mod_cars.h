#pragma once

// Mod cars and makers added to a car database while it loads. These run on the thread that loads
// the database and touch nothing but the database they are given.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "data/mod_files/mod_car_def.h"

namespace trov::text {
class JisTable;
}  // namespace trov::text

namespace trov::data {

class CarDatabase;
struct ModCar;

/// Builds the car on its donor's records, changed as the definition says, and adds it with its
/// records. False, with the reason in `error`, when it cannot be built; then no record of the
/// car is stored. Throws FormatError for a disc record too short to read.
bool add_mod_car(CarDatabase& database, const ModCarDef& def, std::string* error,
                 const text::JisTable* jis);

/// Reads and adds each car file of one mod, then decodes the database once if any was added.
/// Every file that is left out is logged and recorded among the database's mod problems.
void load_mod_car_files(CarDatabase& database, const std::vector<std::string>& files,
                        const std::string& mod, const text::JisTable* jis);

/// Reads one maker file of a mod and adds its maker, or keeps why it could not.
void load_mod_maker_file(CarDatabase& database, const std::string& path, const std::string& mod,
                         const text::JisTable* jis);

/// The record that a car's part slot points at, or nothing.
using SlotFinder = std::function<std::optional<ByteSpan>(std::size_t slot)>;

/// Fills the stock settings of an `arcade_car` record from the car's parts.
void stock_arcade_settings(Bytes& arcade, const SlotFinder& find);

/// The arcade class, race variant and level, from the weight per horsepower unless the
/// definition names a class.
void choose_arcade_class(const ModCarDef& def, float weight_kg, float power_ps, ModCar& car);

/// A path written in a mod's car or maker file: relative ones lie in the mod's own folder.
std::string mod_car_path(const std::string& file, const std::string& value);

/// A text of a mod file in the game's encoding.
std::string game_text(std::string_view utf8, const text::JisTable* jis);

}  // namespace trov::data
