/*
 * Builds the catalogue of dealer cars, race series and licence tests from the pages of a menu
 * file, telling them apart by page-name prefix and item action. from_mbl first gathers countries
 * and series names over the whole file, because they stand on other pages than the ones they
 * describe, and then offers each page to every adder, which takes what it recognises.
 * load_maker_countries runs this on the career menu and stores the countries it yields in the
 * database.
 */
#include "game/data/catalog.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "menu/files/career_page_names.h"
#include "menu/files/mbl_file.h"

namespace trov::game {
namespace {

constexpr std::string_view kDealers = menu::page::kDealerCountries;
constexpr std::string_view kDealerPrefix = menu::page::kDealers;
constexpr std::string_view kSeriesPrefix = menu::page::kSeries;
constexpr std::string_view kEntrySuffix = "_entry";
constexpr std::string_view kLicencePrefix = menu::page::kLicenceTests;
constexpr const char* kCareerMenu = "menu/zv_mode.mbl";
/// The league pages, which list series and are none themselves.
constexpr std::array<std::string_view, 5> kLeagueWords = {"pro", "dirt", "endurance", "beginner",
                                                          "amateur"};

using Table = std::map<std::string, std::string>;

/// Which country's dealers list each dealer page.
Table dealer_countries(const menu::MblFile& file) {
    Table countries;
    const int at = file.find_page(kDealers);
    if (at < 0) {
        return countries;
    }
    // Two links are followed: each item of the first page leads to a country's list, and each item
    // there leads to a dealer's page. A country whose list is missing is skipped, and a dealer
    // listed twice keeps the later country.
    for (const menu::MblItem& country : file.pages[static_cast<std::size_t>(at)].items) {
        const int list = file.find_page(country.link);
        if (list < 0) {
            continue;
        }
        for (const menu::MblItem& dealer : file.pages[static_cast<std::size_t>(list)].items) {
            countries[dealer.link] = country.name;
        }
    }
    return countries;
}

/// The name of the item that opens each series page.
Table series_names(const menu::MblFile& file) {
    Table names;
    for (const menu::MblPage& page : file.pages) {
        if (!page.name.starts_with(kSeriesPrefix)) {
            continue;
        }
        for (const menu::MblItem& item : page.items) {
            // Only an item without an action counts as opening a series. If several open the same
            // page, the last one names it.
            if (item.action.empty() && item.link.starts_with(kSeriesPrefix)) {
                names[item.link] = item.name;
            }
        }
    }
    return names;
}

std::string value_or_empty(const Table& table, const std::string& key) {
    const auto found = table.find(key);
    return found != table.end() ? found->second : std::string();
}

std::string dealer_label(const std::string& name, const data::CarDatabase* database) {
    if (!name.starts_with('_')) {
        return name;
    }
    if (!database) {
        return name.substr(1);
    }
    // The underscore goes only if the database knows the car without it and not with it. "_abc"
    // becomes "abc" when just "abc" is known, and stays "_abc" when that form is known or neither
    // is.
    if (database->car(name) == nullptr && database->car(name.substr(1)) != nullptr) {
        return name.substr(1);
    }
    return name;
}

void add_dealer_cars(Catalog& catalog, const menu::MblPage& page, const Table& countries,
                     const data::CarDatabase* database) {
    if (!page.name.starts_with(kDealerPrefix)) {
        return;
    }
    for (const menu::MblItem& item : page.items) {
        if (item.action == "set_car_code") {
            // The item's own name is kept beside the resolved label, so that dealer_car can match
            // either. The country is empty for a page that no country's list links to.
            catalog.dealer_cars.push_back({value_or_empty(countries, page.name), page.name,
                                           item.name, dealer_label(item.name, database)});
        }
    }
}

void add_focus_parts(Catalog& catalog, const menu::MblPage& page) {
    for (const menu::MblItem& item : page.items) {
        // Any page may carry this action; with several on one page the last is kept.
        if (item.action == "set_focus_parts") {
            catalog.focus_parts[page.name] = item.name;
        }
    }
}

void add_series(Catalog& catalog, const menu::MblPage& page, const Table& names) {
    const std::string& name = page.name;
    if (!name.starts_with(kSeriesPrefix) || name.ends_with(kEntrySuffix)) {
        return;
    }
    // After the prefix comes the category, a slash and the rest: "dirt/cup" gives category "dirt"
    // and rest "cup". A page with no slash there is not a series.
    const std::size_t slash = name.find('/', kSeriesPrefix.size());
    if (slash == std::string::npos) {
        return;
    }
    const std::string category = name.substr(kSeriesPrefix.size(), slash - kSeriesPrefix.size());
    const std::string rest = name.substr(slash + 1);
    // A rest that repeats the category, or is one of the league words, marks a page of a league
    // and not a series.
    if (rest == category || std::ranges::find(kLeagueWords, rest) != kLeagueWords.end()) {
        return;
    }
    RaceSeries series{category, name, value_or_empty(names, name), {}, {}};
    for (const menu::MblItem& item : page.items) {
        if (item.action == "set_race_code") {
            series.events.push_back(item.name);
        } else if (item.action == "set_race_code_champ") {
            series.champ = item.name;
        }
    }
    // A page without race codes is dropped even if it names a championship, so each series added
    // here has a first event.
    if (series.events.empty()) {
        return;
    }
    for (const std::string& code : series.events) {
        // The size is the place the series is about to take, so this must run before the push. An
        // index stays right when the vector grows or the catalogue is copied, where a pointer
        // would not.
        catalog.series_index[code] = catalog.series.size();
    }
    catalog.series.push_back(std::move(series));
}

void add_licence(Catalog& catalog, const menu::MblPage& page) {
    if (!page.name.starts_with(kLicencePrefix)) {
        return;
    }
    LicenseCourse licence{page.name.substr(kLicencePrefix.size()), {}};
    for (const menu::MblItem& item : page.items) {
        if (item.action == "go_license") {
            licence.tests.push_back(item.name);
        }
    }
    // A page under the prefix that starts no test, such as one that only links onwards, adds no
    // licence.
    if (!licence.tests.empty()) {
        catalog.licenses.push_back(std::move(licence));
    }
}

}  // namespace

Catalog Catalog::from_mbl(const menu::MblFile& file, const data::CarDatabase* database) {
    const Table countries = dealer_countries(file);
    const Table names = series_names(file);
    Catalog catalog;
    for (const menu::MblPage& page : file.pages) {
        add_dealer_cars(catalog, page, countries, database);
        add_focus_parts(catalog, page);
        add_series(catalog, page, names);
        add_licence(catalog, page);
    }
    return catalog;
}

const RaceSeries* Catalog::series_for(const std::string& race) const {
    const auto found = series_index.find(race);
    // The pointer leads into this catalogue's own vector, so it lasts only while the catalogue
    // lives and its series are not changed.
    return found != series_index.end() ? &series[found->second] : nullptr;
}

const LicenseCourse* Catalog::license(const std::string& id) const {
    const auto found = std::ranges::find(licenses, id, &LicenseCourse::id);
    return found != licenses.end() ? &*found : nullptr;
}

const DealerCar* Catalog::dealer_car(const std::string& car) const {
    // Cars are searched in page order, and the first whose code or label matches is returned.
    const auto found = std::ranges::find_if(
        dealer_cars, [&](const DealerCar& each) { return each.code == car || each.label == car; });
    return found != dealer_cars.end() ? &*found : nullptr;
}

std::map<std::uint16_t, std::string> maker_countries(const Catalog& catalog,
                                                     const data::CarDatabase& database) {
    std::map<std::uint16_t, std::string> countries;
    for (const DealerCar& dealer : catalog.dealer_cars) {
        // A car without a country is passed over so that it cannot claim its maker with an empty
        // string.
        if (dealer.country.empty()) {
            continue;
        }
        if (const data::Car* car = database.car(dealer.label)) {
            // emplace leaves a maker that is already present alone, which is what lets the first
            // dealer car decide.
            countries.emplace(car->maker, dealer.country);
        }
    }
    return countries;
}

bool load_maker_countries(const ReadFn& read, data::CarDatabase& database, const MblPatch& patch) {
    const std::optional<Bytes> bytes = read(kCareerMenu);
    if (!bytes) {
        return false;
    }
    try {
        menu::MblFile file = menu::MblFile::parse(*bytes);
        // The patch must come before the catalogue is built, or dealers that it adds or moves
        // would not count.
        if (patch) {
            patch("zv_mode", read, file);
        }
        const Catalog catalog = Catalog::from_mbl(file, &database);
        // The new map is complete before it is assigned, so an exception from parsing, patching or
        // building leaves the old one in place.
        database.maker_countries = maker_countries(catalog, database);
    } catch (const std::exception& error) {
        log_message(LogLevel::info, "vi vedu: %s: %s", kCareerMenu, error.what());
        return false;
    }
    return true;
}

}  // namespace trov::game
