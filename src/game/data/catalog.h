#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/files/read_fn.h"

namespace trov::menu {
struct MblFile;
}

namespace trov::data {
class CarDatabase;
}

namespace trov::game {

/// A car that a dealer sells.
struct DealerCar {
    std::string country;  ///< The dealer's, as the dealers' page names it; empty when none.
    std::string page;     ///< The dealer's page.
    std::string code;     ///< The menu item's name.
    std::string label;    ///< The car's database label.
};

/// A series of career races.
struct RaceSeries {
    std::string category;  ///< The league's part of the page name.
    std::string page;
    std::string name;  ///< The name of the item that opens it; empty when none.
    std::vector<std::string> events;
    std::string champ;  ///< The championship's code; empty when none.
};

struct LicenseCourse {
    std::string id;
    std::vector<std::string> tests;
};

/// What the career sells and races, as the disc's own career menus list it: no table on the disc
/// holds it. A plain value; any thread may read it.
struct Catalog {
    std::vector<DealerCar> dealer_cars;
    std::vector<RaceSeries> series;
    std::vector<LicenseCourse> licenses;
    /// The series of each race code; a code in several series takes the last.
    std::map<std::string, std::size_t> series_index;
    /// The parts that each page puts first in the shop.
    std::map<std::string, std::string> focus_parts;

    /// `database` may be null; then a leading '_' is always dropped from a dealer car's label.
    static Catalog from_mbl(const menu::MblFile& file, const data::CarDatabase* database);

    const RaceSeries* series_for(const std::string& race) const;
    const LicenseCourse* license(const std::string& id) const;
    const DealerCar* dealer_car(const std::string& car) const;
};

/// Each maker's country: that of the first dealer car of the maker that the database knows.
std::map<std::uint16_t, std::string> maker_countries(const Catalog& catalog,
                                                     const data::CarDatabase& database);

/// Lets the mods patch the career's flow file before it is read.
using MblPatch = std::function<void(const std::string& set, const ReadFn& read, menu::MblFile&)>;

/// Gives the database its makers' countries from the career menus ("menu/zv_mode.mbl"). False,
/// with the database unchanged, when the file is absent or cannot be read (which is logged).
bool load_maker_countries(const ReadFn& read, data::CarDatabase& database,
                          const MblPatch& patch = {});

}  // namespace trov::game
