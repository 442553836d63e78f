#pragma once

#include <vector>

#include "screens/pickers/course/lobby_course.h"

// What the online screen reads once, on its first frame: the car list over its own car database,
// the courses the host may choose, the choices saved in the configuration, the CPU grids, and the
// values of the TROV_ONLINE script over all of these. Main thread only.

namespace trov {

class App;
class CarChoice;
class CarPicker;
class CpuLineup;
class LobbyRows;
class PickerArt;
class RulePages;
class Vfs;
struct IniDocument;
struct OnlineScript;

namespace data {
class CarDatabase;
}
namespace lobby {
class RaceChoice;
struct Fields;
}  // namespace lobby

/// The car database loaded from the disc with its mods, the career session it reads garage cars
/// from, and the car list over both, with the arcade cars. Needs the disc's file system. A
/// database that does not load leaves the list empty and its reason in `db.error`.
void load_online_cars(App& app, data::CarDatabase& db, CarChoice& choice);

/// The courses the host may choose: the database's, but the licence ones ("L_"), each with its
/// file on the disc or from a mod, named in ASCII.
std::vector<LobbyCourse> online_courses(const Vfs& vfs, const data::CarDatabase& db);

/// The choices saved in section `online`: car, paint, gearbox, assists, the host's car rules and
/// tyre wear, and how the car picker groups and filters.
void read_online_choices(const IniDocument& ini, CarChoice& choice, LobbyRows& rows,
                         RulePages& rules, CarPicker& picker);

/// Both CPU grids attached to the car list with their texts; the host's lineup read from
/// `[online_cpu]` and filled from the skill race's cars. The lineup looks up cars in `choice`
/// and `db` for as long as it lives.
void attach_cpu_grids(App& app, CpuLineup& cpu, const CarChoice& choice,
                      const data::CarDatabase& db, PickerArt& art, CarPicker& picker);

/// The values the script gives, over the saved ones: the name, the car and paint, the course and
/// laps, the host's rules and tyre wear, and its CPU cars.
void apply_online_script(const OnlineScript& script, lobby::Fields& fields, lobby::RaceChoice& race,
                         CarChoice& choice, RulePages& rules, CpuLineup& cpu);

}  // namespace trov
