#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menu/flow/controller/choice_store.h"
#include "menu/flow/controller/level.h"
#include "menu/flow/controller/level_opening.h"
#include "menu/flow/controller/menu_event.h"
#include "menu/flow/controller/menu_outbox.h"

namespace trov::menu::flow {

/// What input asks of the controller beyond the top page's focus and choices.
struct InputStep {
    enum class Kind {
        none,
        run,       ///< `item` runs, from the focused item `index`.
        redirect,  ///< The popup `page` opens in place of the item.
        cancel,    ///< The page is cancelled.
    };
    Kind kind = Kind::none;
    const MblItem* item = nullptr;
    int index = -1;
    std::string page;
};

/// How the pad acts on a page controller's top page: the focus moves along its list or its row,
/// a choice item's value cycles, the cursor is carried across neighbouring "free" items, and a
/// confirmed or cancelled item is handed back for the controller to carry out. It adds its sounds
/// and events to the controller's outbox and its choices to the controller's store, which it is
/// handed once. Owned by the controller, after what it is handed; main thread only.
class PageInput {
public:
    /// A popup to open instead of running the item, or empty.
    using RedirectRule = std::function<std::string(const std::string& page, const MblItem&)>;

    PageInput(ChoiceStore& choices, const ItemRule& enabled, const RedirectRule& redirect,
              MenuOutbox& outbox)
        : choices_(choices), enabled_(enabled), redirect_(redirect), outbox_(outbox) {}

    /// This tick's `pressed` bits and the directions acting after auto-repeat, with the bits
    /// `held`, on the page `top` at tick `now`.
    InputStep pad(Level& top, int now, std::uint16_t pressed, std::uint16_t dirs,
                  std::uint16_t held);
    /// Confirms the focused item of `top`.
    InputStep confirm(const Level& top);

private:
    /// Whether the focused choice item has used the direction up.
    bool cycle_choice(const Level& top, Direction direction);
    void move_focus(Level& top, int now, int delta, Direction direction);
    /// Keeps the cursor in line when it crosses from one "free" item to the next.
    void carry_free_choice(const Level& top, const ItemState& from, const ItemState& to);
    void emit(const Level& top, MenuEvent::Kind kind, std::string action = {},
              std::string item = {}, int value = -1);

    ChoiceStore& choices_;
    const ItemRule& enabled_;
    const RedirectRule& redirect_;
    MenuOutbox& outbox_;
    bool free_carry_ = false;  ///< The cursor has moved within a sideways "free" item.
};

}  // namespace trov::menu::flow
