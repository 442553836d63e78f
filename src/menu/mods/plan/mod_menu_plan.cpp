/*
 * Keeps the car, wheel and event plans and the last patched flow as function-local statics, each
 * built on first use and shared by its callers. `database` compares a key of region and car bytes
 * with the stored one and, on a difference, empties the car plan before it loads again, because
 * the plan's records point into the old database.
 */
#include "menu/mods/plan/mod_menu_plan.h"

#include <algorithm>

#include "disc/disc_facts.h"

namespace trov::game::mod_menu {
namespace {

std::string database_key(const ReadFn& reader, const Bytes& cars) {
    std::string key = region_key(region_data(reader).region);
    key += '\n';
    key.append(cars.begin(), cars.end());
    return key;
}

}  // namespace

// The reference holds until the next append to `dealer_adds`, which may move the records.
DealerAdd& Plan::dealer_add(const std::string& page) {
    const auto found = std::ranges::find(dealer_adds, page, &DealerAdd::page);
    if (found != dealer_adds.end()) {
        return *found;
    }
    return dealer_adds.emplace_back(DealerAdd{.page = page, .template_page = page});
}

BrandAdd& WheelPlan::brand(const std::string& page) {
    const auto found = std::ranges::find(brands, page, &BrandAdd::page);
    if (found != brands.end()) {
        return *found;
    }
    return brands.emplace_back(BrandAdd{.page = page, .template_page = page});
}

Plan& plan() {
    static Plan the_plan;
    return the_plan;
}

WheelPlan& wheel_plan() {
    static WheelPlan the_plan;
    return the_plan;
}

EventPlan& event_plan() {
    static EventPlan the_plan;
    return the_plan;
}

menu::MblFile& patched_career_flow() {
    static menu::MblFile flow;
    return flow;
}

data::CarDatabase* database(const ReadFn& reader) {
    const std::optional<Bytes> cars = reader ? reader("mods/.cars") : std::nullopt;
    if (!cars || cars->empty()) {
        plan() = Plan{};
        return nullptr;
    }
    const std::string key = database_key(reader, *cars);
    if (plan().database && plan().key == key) {
        return plan().database.get();
    }
    plan() = Plan{};
    // The key is stored before the load, but a failed load leaves `database` null, so the next
    // call tries again instead of taking the key as a match.
    plan().key = key;
    auto loaded = std::make_shared<data::CarDatabase>();
    if (!loaded->try_load(reader)) {
        return nullptr;
    }
    plan().database = std::move(loaded);
    return plan().database.get();
}

}  // namespace trov::game::mod_menu

namespace trov::game {

void forget_mod_menu_plan() {
    mod_menu::plan() = mod_menu::Plan{};
}

}  // namespace trov::game
