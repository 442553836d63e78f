/*
 * Places mod events in the career flow by copying pages and items the disc already has.
 * patch_event_flow resets the shared event plan, collects the disc's event pages and leagues, and
 * chooses a league for each event, building the custom league when the first event needs it.
 * place_event then finds a series page to copy, renames its races to the event's, and records in
 * an EventAdd where the copies came from. patch_event_layout reads that plan later, so the flow
 * has to be patched first.
 */
#include "menu/mods/event_flow.h"

#include <algorithm>
#include <set>

#include "core/log/log.h"
#include "menu/files/by_name.h"
#include "menu/files/career_page_names.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "menu/mods/plan/page_edits.h"

namespace trov::game {
namespace {

using mod_menu::EventAdd;
using mod_menu::EventPlan;

bool is_race(const menu::MblItem& item) {
    return item.action == "set_race_code";
}

bool is_championship(const menu::MblItem& item) {
    return item.action == "set_race_code_champ";
}

// The name prefix alone is not enough: the page also needs a back page, which league_pages takes
// as its league, and at least one race.
bool is_event_page(const menu::MblPage& page) {
    return page.name.starts_with(menu::page::kSeries) && !page.back.empty() &&
           std::ranges::any_of(page.items, is_race);
}

int races_of(const menu::MblPage& page) {
    return static_cast<int>(std::ranges::count_if(page.items, is_race));
}

bool has_championship(const menu::MblPage& page) {
    return std::ranges::any_of(page.items, is_championship);
}

const menu::MblPage* page_named(const menu::MblFile& flow, std::string_view name) {
    return menu::find_by_name(flow.pages, name);
}

// The pointer leads into flow.pages and must not be used after a page is added to that list.
menu::MblPage* page_named(menu::MblFile& flow, std::string_view name) {
    const int index = flow.find_page(name);
    return index < 0 ? nullptr : &flow.pages[index];
}

bool links_to(const menu::MblPage& page, const std::string& target) {
    return std::ranges::any_of(page.items,
                               [&](const menu::MblItem& item) { return item.link == target; });
}

// Only the last part of the league name is replaced: r/beginner/beginner and the id cup1 give
// r/beginner/cup1. A name without a slash is kept whole as the base.
std::string series_name(const std::string& league, const std::string& id) {
    const std::size_t slash = league.rfind('/');
    const std::string base = slash == std::string::npos ? league : league.substr(0, slash);
    return base + "/" + mod_menu::lower(id);
}

/// The custom league, copied from the first league page, and its entry on the league list.
void make_custom_league(menu::MblFile& flow, EventPlan& plan, const std::string& first_league) {
    const menu::MblPage* list = page_named(flow, plan.list_page);
    const menu::MblPage* first = page_named(flow, first_league);
    if (!list || !first) {
        return;
    }
    // Once this is set, patch_event_flow does not call the function again for later events.
    plan.custom_template = first_league;
    const auto last = std::ranges::find(list->items, plan.list_item, &menu::MblItem::name);
    if (last == list->items.end()) {
        return;
    }
    menu::MblItem item = *last;
    item.name = "custom_events";
    item.link = menu::page::kCustomLeague;
    item.focus_layer = "s_mod_custom";
    menu::MblPage league = *first;
    league.name = menu::page::kCustomLeague;
    league.items.clear();
    page_named(flow, plan.list_page)->items.push_back(std::move(item));
    flow.pages.push_back(std::move(league));
}

/// The disc series page that fits the event best, or null.
const menu::MblPage* choose_source(const menu::MblFile& flow,
                                   const std::vector<std::string>& event_pages,
                                   const menu::MblPage& template_page,
                                   const data::ModEvent& event) {
    const int wanted = static_cast<int>(event.race_ids.size());
    const bool championship = !event.championship_id.empty();
    const menu::MblPage* best = nullptr;
    std::pair<int, int> best_rank;
    for (const std::string& name : event_pages) {
        const menu::MblPage* page = page_named(flow, name);
        const int races = races_of(*page);
        // build_series can drop spare races but not add any, so a shorter page is no use; a
        // championship event also needs a page with a championship item, and a plain one a page
        // without.
        if (races < wanted || has_championship(*page) != championship) {
            continue;
        }
        // Pairs compare by the first number, then the second: for an event of three races, a page
        // with five that the template league links to ranks {0, 2} and beats an unlinked page with
        // exactly three at {1, 0}. A tie keeps the page found first.
        const std::pair<int, int> rank = {links_to(template_page, name) ? 0 : 1, races - wanted};
        if (!best || rank < best_rank) {
            best = page;
            best_rank = rank;
        }
    }
    return best;
}

// Races are filled in order: source races a, b, c and event races x, y give the renames a to x, b
// to y and c to an empty string, which tells the layout to drop that element. add must already
// hold its series, league and entry names.
menu::MblPage build_series(const menu::MblPage& source, const data::ModEvent& event,
                           EventAdd& add) {
    menu::MblPage series = source;
    series.name = add.series;
    series.back = add.league;
    series.items.clear();
    std::size_t race = 0;
    for (const menu::MblItem& old : source.items) {
        menu::MblItem item = old;
        if (item.action == "set_race_code_info") {
            item.name = event.race_ids.empty() ? item.name : event.race_ids.front() + "_info";
        } else if (is_championship(item)) {
            item.name = event.championship_id;
        } else if (is_race(item)) {
            if (race >= event.race_ids.size()) {
                add.renames[old.name] = "";
                continue;
            }
            item.name = event.race_ids[race++];
            // The old link of the first race is kept for place_event, which copies that page as
            // the entry page; the links themselves are replaced only in the loop below.
            if (add.first_target.empty()) {
                add.first_target = old.link;
            }
        }
        add.renames[old.name] = item.name;
        series.items.push_back(std::move(item));
    }
    for (menu::MblItem& item : series.items) {
        if (is_race(item) || is_championship(item)) {
            item.link = add.entry;
        }
    }
    return series;
}

// event_layout.cpp names the item by the same rule, so both must change together. Without a
// championship id the event needs at least one race.
std::string league_item_name(const data::ModEvent& event) {
    return event.championship_id.empty() ? event.race_ids.front() : event.championship_id;
}

/// Everything but the league and template of one event; false leaves the event out.
bool place_event(menu::MblFile& flow, const std::vector<std::string>& event_pages,
                 const data::ModEvent& event, EventAdd& add) {
    // All the checks that can fail come before the flow is changed, so an event left out leaves no
    // page or item of its own behind.
    if (event.race_ids.empty() || !page_named(flow, add.league)) {
        return false;
    }
    const menu::MblPage* template_page = page_named(flow, add.template_page);
    if (!template_page) {
        return false;
    }
    const menu::MblPage* source = choose_source(flow, event_pages, *template_page, event);
    if (!source) {
        const bool championship = !event.championship_id.empty();
        log_message(LogLevel::warning, "mod events: %s: no series on this disc's menus holds %d %s",
                    event.id.c_str(), static_cast<int>(event.race_ids.size()),
                    championship ? "championship rounds" : "races");
        return false;
    }
    add.source = source->name;
    // True when the copied series already belonged to this league; the layout then leaves the
    // category text as it is.
    add.in_place = links_to(*template_page, source->name) && add.league == add.template_page;
    add.series = add.league == menu::page::kCustomLeague
                     ? menu::page::kCustomSeries + mod_menu::lower(event.id)
                     : series_name(add.league, event.id);
    add.entry = add.series + "_entry";
    // Two events whose ids give the same series name would clash; the later one is left out.
    if (page_named(flow, add.series)) {
        return false;
    }
    menu::MblPage series = build_series(*source, event, add);
    const menu::MblPage* first_target = page_named(flow, add.first_target);
    if (!first_target || template_page->items.empty()) {
        return false;
    }
    menu::MblPage entry = *first_target;
    entry.name = add.entry;
    entry.back = add.series;
    // Taken from the template page and not the league, since the custom league has no items at
    // first.
    menu::MblItem item = template_page->items.front();
    item.name = league_item_name(event);
    item.link = add.series;
    // event_layout.cpp gives these names to the layers it adds, so they must match there.
    item.slide_layer = "m_mod_" + event.id;
    item.focus_layer = "s_mod_" + event.id;
    page_named(flow, add.league)->items.push_back(std::move(item));
    flow.pages.push_back(std::move(series));
    flow.pages.push_back(std::move(entry));
    log_message(LogLevel::info, "mod events: '%s' on %s (%s, from %s)", event.title.c_str(),
                add.league.c_str(), add.series.c_str(), add.source.c_str());
    return true;
}

/// The league page an event names: by its page name, or by the league's own name as mod files
/// write it ("beginner" for "r/beginner/beginner"). Empty when it names none.
std::string named_league(const std::vector<std::string>& leagues, const std::string& name) {
    if (name.empty()) {
        return {};
    }
    for (const std::string& page : {name, menu::page::kSeries + name + "/" + name}) {
        if (std::ranges::find(leagues, page) != leagues.end()) {
            return page;
        }
    }
    return {};
}

}  // namespace

std::vector<std::string> league_pages(const menu::MblFile& flow, std::string* list_page) {
    // Several series can share a league, and the set keeps it once. Its sorted order also decides
    // which league is asked for the list page first.
    std::set<std::string> leagues;
    for (const menu::MblPage& page : flow.pages) {
        if (is_event_page(page)) {
            leagues.insert(page.back);
        }
    }
    std::string list;
    for (const std::string& league : leagues) {
        const menu::MblPage* page = page_named(flow, league);
        if (page && !page->back.empty()) {
            list = page->back;
            break;
        }
    }
    if (list_page) {
        *list_page = list;
    }
    std::vector<std::string> ordered;
    const menu::MblPage* list_flow = list.empty() ? nullptr : page_named(flow, list);
    // Only leagues the list links to are returned, so the result can be empty although event pages
    // exist.
    for (const menu::MblItem& item : list_flow ? list_flow->items : std::vector<menu::MblItem>{}) {
        if (leagues.contains(item.link) && std::ranges::find(ordered, item.link) == ordered.end()) {
            ordered.push_back(item.link);
        }
    }
    return ordered;
}

void patch_event_flow(const ReadFn& reader, menu::MblFile& flow) {
    EventPlan& plan = mod_menu::event_plan();
    // Cleared before any return, so that a plan from an earlier flow cannot reach the layout.
    plan = EventPlan{};
    const data::CarDatabase* db = mod_menu::database(reader);
    if (!db || db->mod_events.empty()) {
        return;
    }
    plan.database = mod_menu::plan().database;
    // Gathered before events are placed, so the series pages added below are never taken as
    // sources.
    std::vector<std::string> event_pages;
    for (const menu::MblPage& page : flow.pages) {
        if (is_event_page(page)) {
            event_pages.push_back(page.name);
        }
    }
    const std::vector<std::string> leagues = league_pages(flow, &plan.list_page);
    if (const menu::MblPage* list = page_named(flow, plan.list_page)) {
        for (const menu::MblItem& item : list->items) {
            if (std::ranges::find(leagues, item.link) != leagues.end()) {
                // There is no break: the last league item on the list wins, and make_custom_league
                // copies that one.
                plan.list_item = item.name;
            }
        }
    }
    if (leagues.empty()) {
        log_message(LogLevel::warning,
                    "mod events: this disc's VI Vedu menus have no league pages; no events listed");
        return;
    }
    for (const data::ModEvent& event : db->mod_events) {
        // The add points at the event in the database, so the events have to outlive the plan.
        EventAdd add{.event = &event};
        if (const std::string league = named_league(leagues, event.league); !league.empty()) {
            add.league = league;
            add.template_page = league;
        } else {
            if (plan.custom_template.empty()) {
                make_custom_league(flow, plan, leagues.front());
            }
            add.league = menu::page::kCustomLeague;
            add.template_page = plan.custom_template;
        }
        if (place_event(flow, event_pages, event, add)) {
            plan.adds.push_back(std::move(add));
        }
    }
}

}  // namespace trov::game
