#pragma once

// What the career's mod patches share: the car database with the installed mods, and what the
// flow patch added to the dealer, which the layout patch reads back. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files/read_fn.h"
#include "data/database/car_database.h"
#include "disc/mods/mod_wheel.h"
#include "menu/files/mbl_file.h"

namespace trov::game::mod_menu {

/// One dealer page that receives mod cars.
struct DealerAdd {
    std::string page;
    std::string template_page;  ///< The disc maker page a new maker page copies, or `page`.
    std::vector<const data::ModCar*> cars;
    const data::ModMaker* maker = nullptr;  ///< Set on a new maker's page.
};

/// The records point into `database`, so they are valid only together with it.
struct Plan {
    std::shared_ptr<data::CarDatabase> database;
    std::vector<DealerAdd> dealer_adds;
    std::map<std::string, std::vector<const data::ModMaker*>> region_makers;
    std::string key;

    /// The record of a page, appended when missing.
    DealerAdd& dealer_add(const std::string& page);
};

/// One brand page of the wheel shop that receives mod wheels.
struct BrandAdd {
    std::string page;
    std::string template_page;                 ///< Equal to `page` for a brand of the disc.
    std::string key;                           ///< A new brand's; empty for a brand of the disc.
    const ModWheelDef* first_wheel = nullptr;  ///< The wheel that names a new brand.
    std::vector<const ModWheelDef*> wheels;
};

/// The records point into `wheels`.
struct WheelPlan {
    std::vector<ModWheelDef> wheels;
    std::vector<BrandAdd> brands;

    BrandAdd& brand(const std::string& page);
};

/// One mod event placed in the career's race pages.
struct EventAdd {
    const data::ModEvent* event = nullptr;  ///< In the event plan's database.
    std::string league;                     ///< The league page that lists it.
    std::string template_page;  ///< The league page whose first item its league item copies.
    std::string series;         ///< Its own series page, and its entry page.
    std::string entry;
    std::string source;  ///< The disc series page copied for its series page.
    std::string first_target;
    bool in_place = false;  ///< The source belongs to its own league.
    /// Each item of the source page by its new name; an empty name drops it.
    std::map<std::string, std::string> renames;
};

/// Holds the database its records point into, so that they outlive a later change of mods.
struct EventPlan {
    std::shared_ptr<const data::CarDatabase> database;
    std::vector<EventAdd> adds;
    std::string custom_template;  ///< The disc league page the custom league copies; empty: none.
    std::string list_page;        ///< The page that lists the leagues.
    std::string list_item;        ///< Its last item that opens a league page.
};

Plan& plan();
WheelPlan& wheel_plan();
EventPlan& event_plan();
/// The career flow as the flow patch left it the last time.
menu::MblFile& patched_career_flow();

/// Null without mods or when the database cannot be loaded. Rebuilt only when the disc's region
/// or the set of mod files changes.
data::CarDatabase* database(const ReadFn& reader);

}  // namespace trov::game::mod_menu

namespace trov::game {

/// Empties the plan, so that the next menu set load rebuilds it.
void forget_mod_menu_plan();

}  // namespace trov::game
