#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "menu/flow/controller/level.h"

namespace trov::menu::flow {

/// Whether an item of a page may be shown, or confirmed; an empty rule allows every item.
using ItemRule = std::function<bool(const std::string& page, const MblItem&)>;

/// The rules of a page controller's owner for where a page's focus starts.
struct FocusRules {
    /// The item's index; a negative one is no opinion.
    const std::function<int(const std::string& page)>& index;
    /// The item's name; an empty one is no opinion.
    const std::function<std::string(const std::string& page)>& name;
};

void log_missing_page(std::string_view page);

/// A page of `set` as it opens at tick `now`, with the items that `filter` lets show. A page
/// without a layout has no items and may always be cancelled, so that there is a way out.
Level open_level(const MenuSet& set, std::string page, int now, const ItemRule& filter);

/// Where the focus starts: the owner's rules first, then the item that links to `focus_link`,
/// else the first.
int initial_focus(const Level& level, std::string_view focus_link, const FocusRules& rules);

/// Whether the page asks to be only looked at, taking no pad or pointer input.
bool ignores_control(const Page& page);

/// The page that cancelling `top` leads to, with `last_page` the page that "return" leads to;
/// empty when cancelling leaves the menu.
std::string back_target(const MenuSet& set, const Level& top, const std::string& last_page);

}  // namespace trov::menu::flow
