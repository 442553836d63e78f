#pragma once

#include <string>

namespace trov::menu::flow {

/// Something that a MenuController's owner may want to act on.
struct MenuEvent {
    enum class Kind {
        item_run,        ///< An item, or a choice, with an action ran. `value` is the item's index.
        choice_changed,  ///< `action` is the new choice's and `value` its index.
        page_opened,
        back_action,    ///< Cancel on a page that has one.
        finished,       ///< A finishing item took effect. `value` is its index.
        exited,         ///< Cancel on a page with nowhere to go back to.
        confirm_empty,  ///< Confirm on a page without items.
        cancel_empty,   ///< Cancel on a page without items that does not allow it.
    };

    Kind kind = Kind::item_run;
    std::string action;
    std::string page;  ///< The top page at the time.
    std::string item;
    int value = -1;
};

}  // namespace trov::menu::flow
