#pragma once

#include <string>

#include "data/database/car_database.h"
#include "text/jis_table.h"
#include "tool/command.h"

namespace trov::tool {

/// The disc's own database, without mods, or the one that the second argument names by its suffix
/// ("jp" for none). Throws FormatError.
data::CarDatabase open_database(const Disc& disc, const Args& args);

/// Empty when the disc has no usable table.
text::JisTable load_jis(const Volume& volume);

/// The car's summary with its name and maker in UTF-8.
data::CarSummary readable_summary(const data::CarDatabase& db, const data::Car& car,
                                  const text::JisTable& jis);

}  // namespace trov::tool
