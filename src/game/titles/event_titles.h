#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace trov {
class Vfs;
}
namespace trov::data {
class CarDatabase;
}

namespace trov::game {

struct Catalog;
struct RaceSeries;

/// Readable names of the career's events, which the disc keeps only on the panels of its career
/// menus. Screens that list events by name use these; nothing here keeps state, and any thread
/// may call it.

/// Titles by menu key: a series' page, or a licence test id. Plain ASCII.
using MenuTitles = std::map<std::string, std::string, std::less<>>;

/// Byte by byte: ASCII stays, each lead byte of a UTF-8 character becomes one '-', and its
/// continuation bytes go.
std::string ascii_form(std::string_view text);

/// The titles on the series and licence panels of the career menus "menu/zv_mode.mbl" in a menu
/// language. A damaged menu file ends the reading with a warning; what was read stays.
MenuTitles game_menu_titles(const Vfs& vfs, const std::string& language);

/// Gives each series whose first event is a mod event that event's title, over the disc's.
void add_mod_event_titles(MenuTitles& titles, const Catalog& catalog,
                          const data::CarDatabase& database);

/// Every series of the catalogue once: those that the career menus list in their order, then the
/// others in catalogue order. The pointers point into `catalog`.
std::vector<const RaceSeries*> ordered_series(const Vfs& vfs, const Catalog& catalog);

/// The heading of the league that an event path lies in: "r/pro/..." gives
/// "Professional League", an unknown league its own name with a capital.
std::string league_title(const std::string& path);

/// A licence test's short label: "L0S0001" gives "S-1".
std::string license_test_label(const std::string& id);

}  // namespace trov::game
