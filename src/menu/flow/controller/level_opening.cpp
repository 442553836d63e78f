/*
 * Builds a Level from the menu set and answers the questions that come with opening and leaving
 * it. open_level fills in the page, its flags and its items but leaves the focus at 0 and shows no
 * focus layers; initial_focus picks the index, and Level's focus_on or jump_to then brings the
 * layers in. The Level points into the set, which must outlive it.
 */
#include "menu/flow/controller/level_opening.h"

#include <algorithm>

#include "core/log/log.h"

namespace trov::menu::flow {

void log_missing_page(std::string_view page) {
    log_message(LogLevel::warning, "menu: no such page [%s]", std::string(page).c_str());
}

Level open_level(const MenuSet& set, std::string page, int now, const ItemRule& filter) {
    Level level{.name = std::move(page), .opened = now};
    // `page` has been moved from by now, so the name is read from the level.
    level.page = set.page(level.name);
    const MblPage* mbl = level.page.mbl;
    if (mbl) {
        level.flags = mbl->flags;
        if (!mbl->backdrop.empty()) {
            level.backdrop = set.page(mbl->backdrop);
        }
    }
    const Page* layout = level.page.layout();
    if (!layout) {
        log_missing_page(level.name);
        level.flags |= MblPage::kCancel;  // There is nothing to see, so there must be a way out.
    } else if (mbl) {
        for (const MblItem& item : mbl->items) {
            std::optional<ItemState> state = ItemState::of(item, *layout);
            // Items left out here leave no gap, so an index into `items` can differ from the
            // item's place in the page's own list.
            if (state && (!filter || filter(level.name, item))) {
                level.items.push_back(std::move(*state));
            }
        }
    }
    return level;
}

int initial_focus(const Level& level, std::string_view focus_link, const FocusRules& rules) {
    const int last = std::max(static_cast<int>(level.items.size()) - 1, 0);
    if (const int index = rules.index ? rules.index(level.name) : -1; index >= 0) {
        // The index is clamped, not refused: 7 on a page of five items gives 4, and an empty page
        // gives 0.
        return std::min(index, last);
    }
    if (const std::string name = rules.name ? rules.name(level.name) : ""; !name.empty()) {
        // A name that is not found gives the first item; the link is not tried after it.
        return std::max(level.find_item(name), 0);
    }
    const auto linking = std::ranges::find_if(
        level.items, [&](const ItemState& state) { return state.item->link == focus_link; });
    // An empty link would match the first item that links nowhere, so it is ruled out here.
    return focus_link.empty() || linking == level.items.end() ? 0 : linking - level.items.begin();
}

bool ignores_control(const Page& page) {
    const auto asks_for_it = [](const Element& widget) {
        return widget.widget_class() == "ignore_control";
    };
    // The widget counts in the default layer alone; in another layer it has no effect.
    return std::ranges::any_of(page.layers, [&](const Layer& layer) {
        return layer.name == kDefaultLayer && std::ranges::any_of(layer.widgets, asks_for_it);
    });
}

std::string back_target(const MenuSet& set, const Level& top, const std::string& last_page) {
    // A page without a layout names no way back that is worth following, so the last page is used
    // if it can be shown.
    if (!top.page.layout()) {
        return set.page(last_page).layout() ? last_page : std::string();
    }
    const std::string back = top.page.mbl ? top.page.mbl->back : std::string();
    // "exit" leaves the menu unless the set has a page of that name with a layout, which is then
    // opened like any other.
    if (back == "exit" && !set.page(back).layout()) {
        return {};
    }
    return back == "return" && !last_page.empty() ? last_page : back;
}

}  // namespace trov::menu::flow
