#pragma once

#include <utility>

#include "core/text/strings.h"
#include "menu/flow/controller/menu_controller.h"
#include "sample/disc/content.h"
#include "sample/menu/menu_set_writer.h"

namespace trov::menu::flow {

/// A described set, written to its files and opened at the page "top".
class PlayedMenu {
public:
    explicit PlayedMenu(const sample::MenuSetWriter& writer)
        : set_((writer.add_to(disc_), disc_.reader()), "test", "US"), controller(set_) {
        controller.open("top");
        settle();
        controller.outbox().take_events();
    }

    void hold(std::uint16_t bits, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            controller.tick(bits);
        }
    }

    void settle() {
        do {
            controller.tick(0);
        } while (controller.busy());
    }

    /// Presses and lets go, and returns what followed: the sounds, then the events.
    std::string press(std::uint16_t bits) {
        controller.tick(bits);
        settle();
        constexpr const char* kKinds[] = {"run",      "choice", "opened",  "back",
                                          "finished", "exited", "confirm", "cancel"};
        std::string told = join(controller.outbox().take_sounds(), " ");
        for (const MenuEvent& event : controller.outbox().take_events()) {
            told += strprintf("; %s %s/%s/%s/%d", kKinds[static_cast<int>(event.kind)],
                              event.page.c_str(), event.item.c_str(), event.action.c_str(),
                              event.value);
        }
        return told;
    }

    /// The frame's requests for elements of this name.
    std::vector<ElementDraw> draws_of(std::string_view name) const {
        std::vector<ElementDraw> draws = controller.draw_list();
        std::erase_if(draws, [name](const ElementDraw& draw) {
            return !draw.element || draw.element->name != name;
        });
        return draws;
    }

private:
    sample::DiscContent disc_;
    MenuSet set_;

public:
    MenuController controller;
};

inline constexpr Box kItemArea = {100, 0, 400, 400};

/// A page "top" with the items "0", "1", ..., each of which finishes the menu.
inline sample::PageWriter list_page(sample::MenuSetWriter& set, int count) {
    sample::PageWriter page = set.bare_page("top", kItemArea);
    for (int i = 0; i < count; ++i) {
        page.finish(std::to_string(i), "", "go");
    }
    return page;
}

}  // namespace trov::menu::flow
