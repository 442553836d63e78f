#pragma once

// Mod events grafted onto the disc's career races. These run on the thread that loads a car
// database and touch nothing but the database they are given.

#include <optional>
#include <string>
#include <vector>

#include "data/mod_files/mod_event_def.h"
#include "data/tables/table_id.h"

namespace trov::data {

class CarDatabase;

/// The tuned car's part list: the car's stock parts with each of the tune's items fitted. Names
/// that fit no part of the car go to `missing`. Nothing when the database lacks the car.
std::optional<PartIds> mod_event_tune_parts(const CarDatabase& database, const ModEventTune& tune,
                                            std::vector<std::string>* missing = nullptr);

/// Builds the event's races on one of the disc's single races and adds it to the database. False,
/// with the reason in `error`, when the disc cannot hold it; cars and examples that the disc
/// lacks are logged and left out. The database is not decoded afterwards.
bool add_mod_event(CarDatabase& database, const ModEventDef& def, std::string* error = nullptr);

/// Reads, builds and adds each event file of one mod, in order; failures are logged and recorded
/// among the database's mod problems.
void load_mod_event_files(CarDatabase& database, const std::vector<std::string>& files,
                          const std::string& mod);

}  // namespace trov::data
