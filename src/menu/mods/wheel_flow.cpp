/*
 * Builds the wheel plan anew and adds its wheels to the shop's flow pages. The usable wheels are
 * collected first, then matched to the disc's brands, then new brand pages are appended, and last
 * each page of the plan gets its wheel items. The order matters twice: the plan's records point
 * into `plan.wheels`, which must not grow after `place_wheels`, and `add_wheel_items` looks up
 * pages that `add_brands` creates.
 */
#include "menu/mods/wheel_flow.h"

#include <map>

#include "core/log/log.h"
#include "menu/files/career_page_names.h"
#include "menu/mods/plan/mod_menu_plan.h"

namespace trov::game {
namespace {

constexpr std::string_view kShop = menu::page::kWheelShop;
constexpr std::string_view kBrandPrefix = menu::page::kWheelBrands;

menu::MblPage* flow_page(menu::MblFile& flow, std::string_view name) {
    const int index = flow.find_page(name);
    return index < 0 ? nullptr : &flow.pages[index];
}

void read_wheels(const ReadFn& reader, mod_menu::WheelPlan& plan) {
    for (ModWheelDef& wheel : mod_wheels(reader)) {
        // A wheel with an error is logged and left out, so the rest of the list still gets in.
        if (!wheel.error.empty()) {
            log_message(LogLevel::warning, "mod wheels: %s: %s", wheel.path.c_str(),
                        wheel.error.c_str());
            continue;
        }
        plan.wheels.push_back(std::move(wheel));
    }
}

/// Brand key to brand page, of the shop's items that open a page of the flow.
std::map<std::string, std::string> brand_map(const menu::MblFile& flow, const menu::MblPage& shop,
                                             std::string* first) {
    std::map<std::string, std::string> brands;
    for (const menu::MblItem& item : shop.items) {
        if (!item.link.starts_with(kBrandPrefix) || flow.find_page(item.link) < 0) {
            continue;
        }
        // `emplace` keeps the first page for a repeated key. The map sorts by key, so `first`
        // separately records which page comes first in the shop.
        brands.emplace(item.link.substr(kBrandPrefix.size()), item.link);
        if (first->empty()) {
            *first = item.link;
        }
    }
    return brands;
}

void place_wheels(mod_menu::WheelPlan& plan, const std::map<std::string, std::string>& brands,
                  const std::string& first_page) {
    for (const ModWheelDef& wheel : plan.wheels) {
        if (!wheel.for_sale) {
            continue;
        }
        // The key of the whole brand is tried first, and the shorter one only when that finds no
        // page, so an exact brand of the disc wins.
        const std::string whole = wheel_brand_key(wheel.brand);
        const std::string first_word = wheel_brand_key(wheel.brand, true);
        auto disc_brand = brands.find(whole);
        if (disc_brand == brands.end()) {
            disc_brand = brands.find(first_word);
        }
        if (disc_brand != brands.end()) {
            plan.brand(disc_brand->second).wheels.push_back(&wheel);
            continue;
        }
        mod_menu::BrandAdd& add = plan.brand(menu::page::kModWheelBrands + whole);
        // Only the first wheel of a new brand fills these fields; a set `first_wheel` is also what
        // marks the record as a new brand for the later steps.
        if (!add.first_wheel) {
            add.template_page = first_page;
            add.key = whole;
            add.first_wheel = &wheel;
        }
        add.wheels.push_back(&wheel);
    }
}

void add_brands(menu::MblFile& flow, const mod_menu::WheelPlan& plan) {
    for (const mod_menu::BrandAdd& add : plan.brands) {
        if (!add.first_wheel) {
            continue;
        }
        // Looked up again for each brand, because appending a page below may move all pages and
        // leave an earlier reference dangling.
        menu::MblPage& shop = *flow_page(flow, kShop);
        menu::MblItem item = shop.items.back();
        item.name = "mod_" + add.key;
        item.link = add.page;
        item.slide_layer = "m_mod_" + add.key;
        item.focus_layer = "s_mod_" + add.key;
        shop.items.push_back(std::move(item));

        menu::MblPage page = *flow_page(flow, add.template_page);
        page.name = add.page;
        page.back = std::string(kShop);
        page.items.clear();
        flow.pages.push_back(std::move(page));
    }
}

void add_wheel_items(menu::MblFile& flow, const mod_menu::WheelPlan& plan,
                     const menu::MblItem& fallback) {
    for (const mod_menu::BrandAdd& add : plan.brands) {
        menu::MblPage& page = *flow_page(flow, add.page);
        // A new brand's page was emptied by `add_brands`, so its items copy the fallback, the
        // first item of the shop's first brand page. The pattern is a copy because the list grows
        // in the loop.
        const menu::MblItem pattern = page.items.empty() ? fallback : page.items.front();
        for (const ModWheelDef* wheel : add.wheels) {
            menu::MblItem item = pattern;
            item.name = wheel->label + "_link";
            page.items.push_back(std::move(item));
        }
        log_message(LogLevel::info, "mod wheels: %zu at %s", add.wheels.size(), add.page.c_str());
    }
}

}  // namespace

void patch_wheel_flow(const ReadFn& reader, menu::MblFile& flow) {
    mod_menu::WheelPlan& plan = mod_menu::wheel_plan();
    plan = mod_menu::WheelPlan{};
    read_wheels(reader, plan);
    const menu::MblPage* shop = flow_page(flow, kShop);
    if (plan.wheels.empty() || !shop || shop->items.empty()) {
        return;
    }
    std::string first_page;
    const std::map<std::string, std::string> brands = brand_map(flow, *shop, &first_page);
    const menu::MblPage* first = first_page.empty() ? nullptr : flow_page(flow, first_page);
    if (!first || first->items.empty()) {
        return;
    }
    place_wheels(plan, brands, first_page);
    // Copied before `add_brands` appends pages, after which `first` may no longer be valid.
    const menu::MblItem fallback = first->items.front();
    add_brands(flow, plan);
    add_wheel_items(flow, plan, fallback);
}

}  // namespace trov::game
