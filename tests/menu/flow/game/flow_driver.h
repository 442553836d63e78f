#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/game/game_flow.h"
#include "sample/disc/content.h"
#include "sample/disc/variant.h"

namespace trov::menu::flow {

/// The menus' flow over a disc that a test writes, driven by pad presses, each of which it lets
/// settle: ticks until neither the flow nor its page is between two states, or `most` ticks.
class FlowDriver {
public:
    explicit FlowDriver(int most, const sample::Variant& variant = sample::ntsc_variant())
        : disc(variant), most_(most) {}

    GameFlow& started() {
        flow.start();
        settle();
        return flow;
    }

    void settle(std::uint16_t held = 0) {
        for (int i = 0; i < most_; ++i) {
            flow.tick(held);
            const MenuController* controller = flow.controller();
            if (flow.countdown() == 0 && (!controller || !controller->busy())) {
                return;
            }
        }
    }

    /// One press, then the flow settles with `held` still down.
    void press(std::uint16_t bits, std::uint16_t held = 0) {
        flow.tick(bits | held);
        settle(held);
    }

    /// The control and page shown, as "control:page", or "in game".
    std::string page() const {
        const MenuController* controller = flow.controller();
        return controller ? flow.control() + ":" + controller->page_name() : "in game";
    }

    sample::DiscContent disc;
    GameFlow flow{disc.reader(), "US"};

private:
    int most_;
};

/// The name of the item that the flow's page has focused, or "" when none is.
inline std::string focused_item(const GameFlow& flow) {
    const MenuController* controller = flow.controller();
    const ItemState* state = controller ? controller->focused() : nullptr;
    return state ? state->item->name : "";
}

/// The text that a draw list puts in place of the named element's own, or "none".
inline std::string drawn_text(const std::vector<ElementDraw>& list, std::string_view name) {
    for (const ElementDraw& draw : list) {
        if (draw.element && draw.element->name == name && draw.text_override) {
            return *draw.text_override;
        }
    }
    return "none";
}

}  // namespace trov::menu::flow
