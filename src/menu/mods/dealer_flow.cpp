/*
 * Puts the mod cars that are for sale into the career's dealer menus. It first counts which dealer
 * page sells which maker, then assigns each car to a page in the shared plan, and only then
 * changes the flow: new maker pages first, car items after them. The plan holds pointers to the
 * database's cars and makers, so the database must outlive it. Pages are found by name throughout,
 * and the names built while planning must match those built while adding.
 */
#include "menu/mods/dealer_flow.h"

#include <map>
#include <utility>

#include "core/log/log.h"
#include "menu/files/by_name.h"
#include "menu/files/career_page_names.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "menu/mods/plan/page_edits.h"

namespace trov::game {
namespace {

using mod_menu::lower;

/// How many disc cars each dealer page lists, by lower-cased maker name and page.
using Survey = std::map<std::string, std::map<std::string, int>>;

// Null when the flow has no such page. The pointer goes stale as soon as a page is added to the
// flow, so look it up again after that.
menu::MblPage* flow_page(menu::MblFile& flow, std::string_view name) {
    const int index = flow.find_page(name);
    return index < 0 ? nullptr : &flow.pages[index];
}

Survey survey_dealer(const menu::MblFile& flow, const data::CarDatabase& db) {
    Survey survey;
    for (const menu::MblPage& page : flow.pages) {
        if (!page.name.starts_with(menu::page::kDealers)) {
            continue;
        }
        for (const menu::MblItem& item : page.items) {
            if (item.action != "set_car_code") {
                continue;
            }
            std::string_view code = item.name;
            // An item may carry an underscore before the car code: "_abc" is looked up as "abc",
            // but only if no car is called "_abc" itself.
            if (!db.car(code) && code.starts_with('_')) {
                code.remove_prefix(1);
            }
            const data::Car* car = db.car(code);
            // Mod cars are left out, so that the counts reflect the disc's own line-up.
            if (car && !db.mod_car(code)) {
                ++survey[lower(car->maker_name)][page.name];
            }
        }
    }
    return survey;
}

// Names are compared in lower case, and the last maker file of that name wins.
const data::ModMaker* maker_file(const data::CarDatabase& db, const std::string& maker_name) {
    const data::ModMaker* found = nullptr;
    const std::string wanted = lower(maker_name);
    for (const data::ModMaker& maker : db.mod_makers) {
        if (lower(maker.name) == wanted) {
            found = &maker;
        }
    }
    return found;
}

/// The page with the most of the maker's cars; the first name on a tie.
const std::string* busiest_page(const std::map<std::string, int>& pages) {
    const std::string* best = nullptr;
    int most = 0;
    for (const auto& [page, count] : pages) {
        // The map runs in name order and only a higher count replaces the best, so counts a:3,
        // b:5, c:5 give b.
        if (!best || count > most) {
            best = &page;
            most = count;
        }
    }
    return best;
}

// Plans a car for its maker's own page below a region page. A region without a page, or whose page
// has no items, leaves the car unplaced, so each region that enters region_makers has a page with
// at least one item.
void place_with_maker(menu::MblFile& flow, const data::ModCar& car, const data::ModMaker& maker) {
    const char* suffix = mod_menu::region_page(maker.region);
    if (!suffix) {
        return;
    }
    const std::string region = std::string(menu::page::kDealerRegions) + suffix;
    const menu::MblPage* region_page = flow_page(flow, region);
    if (!region_page || region_page->items.empty()) {
        return;
    }
    mod_menu::Plan& plan = mod_menu::plan();
    // add_maker_pages builds this same name to find the entry again, so the two must change
    // together.
    mod_menu::DealerAdd& add = plan.dealer_add(region + "_" + maker.key);
    // The page behind the region's first item serves as the model for the new maker page.
    add.template_page = region_page->items.front().link;
    add.maker = &maker;
    add.cars.push_back(&car);
    std::vector<const data::ModMaker*>& makers = plan.region_makers[region];
    // Compared by address, so a maker with several cars is listed once and gets one item on the
    // region page.
    if (std::ranges::find(makers, &maker) == makers.end()) {
        makers.push_back(&maker);
    }
}

// For makers without a file of their own: the car joins the disc page that lists most of that
// maker's cars. If no page sells the maker, the car is only logged.
void place_on_disc_page(const Survey& survey, const data::ModCar& car,
                        const std::string& maker_name) {
    const auto pages = survey.find(lower(maker_name));
    const std::string* page = pages == survey.end() ? nullptr : busiest_page(pages->second);
    if (!page) {
        log_message(LogLevel::warning,
                    "mod menus: %s (%s): no dealer sells this maker; add a makers/*.ini to the mod",
                    car.label.c_str(), maker_name.c_str());
        return;
    }
    mod_menu::plan().dealer_add(*page).cars.push_back(&car);
}

void place_cars(menu::MblFile& flow, const data::CarDatabase& db, const Survey& survey) {
    for (const data::ModCar& car : db.mod_cars) {
        const data::Car* record = db.car(car.label);
        // A car needs both the sale flag and a database record, as the record supplies the maker's
        // name.
        if (!car.for_sale || !record) {
            continue;
        }
        // A maker file takes precedence, even when a disc dealer already sells the maker.
        if (const data::ModMaker* maker = maker_file(db, record->maker_name)) {
            place_with_maker(flow, car, *maker);
        } else {
            place_on_disc_page(survey, car, record->maker_name);
        }
    }
}

void add_maker_pages(menu::MblFile& flow, const std::string& region, const data::ModMaker& maker) {
    const std::string page = region + "_" + maker.key;
    menu::MblPage* region_page = flow_page(flow, region);
    // The region page is sure to exist and have items, as place_with_maker checked both. The last
    // item is copied for the settings not replaced below; for a second maker that is the item just
    // added for the first.
    menu::MblItem item = region_page->items.back();
    item.name = "mod_" + maker.key;
    item.slide_layer = "m_mod_" + maker.key;
    item.focus_layer = "s_mod_" + maker.key;
    item.link = page;
    region_page->items.push_back(std::move(item));

    const auto& adds = mod_menu::plan().dealer_adds;
    const auto add = std::ranges::find(adds, page, &mod_menu::DealerAdd::page);
    if (add == adds.end()) {
        return;
    }
    const menu::MblPage* maker_template = flow_page(flow, add->template_page);
    const menu::MblPage* car_template = flow_page(flow, add->template_page + "_car");
    if (!maker_template || !car_template) {
        return;
    }
    // Both templates are copied before either page is added, because push_back may move the pages
    // they point to.
    menu::MblPage maker_page = *maker_template;
    maker_page.name = page;
    maker_page.back = region;
    // The maker page starts empty and is filled by add_car_items, while the car page keeps its
    // template's items. Going back leads from the car page to the maker page and from there to the
    // region.
    maker_page.items.clear();
    menu::MblPage car_page = *car_template;
    car_page.name = page + "_car";
    car_page.back = page;
    flow.pages.push_back(std::move(maker_page));
    flow.pages.push_back(std::move(car_page));
}

void add_car_items(menu::MblFile& flow, const mod_menu::DealerAdd& add) {
    menu::MblPage* page = flow_page(flow, add.page);
    const menu::MblPage* template_page = flow_page(flow, add.template_page);
    if (!page || !template_page || template_page->items.empty()) {
        return;
    }
    // Held as a copy because the page being filled may be the template page itself, whose list
    // grows in the loop.
    const menu::MblItem pattern = template_page->items.front();
    for (const data::ModCar* car : add.cars) {
        menu::MblItem item = pattern;
        item.name = car->label;
        item.action = "set_car_code";
        item.link = add.page + "_car";
        // The layer names derive from the label: "xyz" gives "m_mod_xyz" and "s_mod_xyz".
        item.slide_layer = "m_mod_" + car->label;
        item.focus_layer = "s_mod_" + car->label;
        page->items.push_back(std::move(item));
    }
    log_message(LogLevel::info, "mod menus: %zu mod car(s) at %s", add.cars.size(),
                add.page.c_str());
}

}  // namespace

void patch_zv_flow(const ReadFn& reader, menu::MblFile& flow) {
    const data::CarDatabase* db = mod_menu::database(reader);
    if (!db || db->mod_cars.empty()) {
        return;
    }
    mod_menu::Plan& plan = mod_menu::plan();
    // The plan outlives this call, so old entries are cleared; otherwise a second run would list
    // each car twice.
    plan.dealer_adds.clear();
    plan.region_makers.clear();
    // The survey is taken from the flow before any page or item is added to it.
    place_cars(flow, *db, survey_dealer(flow, *db));
    // The maker pages must exist before the car items are added, since add_car_items skips an
    // entry whose page it cannot find.
    for (const auto& [region, makers] : plan.region_makers) {
        for (const data::ModMaker* maker : makers) {
            add_maker_pages(flow, region, *maker);
        }
    }
    for (const mod_menu::DealerAdd& add : plan.dealer_adds) {
        add_car_items(flow, add);
    }
}

}  // namespace trov::game
