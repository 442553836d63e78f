/*
 * Builds the text key and rectangle that tell the 3D drawer what to show for an element. The
 * holding page's name is the starting key; car elements of the arcade and "vexlin" controls
 * replace it with a key for the car under the cursor. On the split-screen page the side is read
 * from the rectangle's place.
 */
#include "menu/screens/zv3menu/widget_key.h"

#include <algorithm>
#include <vector>

#include "menu/career/draws/draw_parts.h"
#include "menu/files/page_names.h"
#include "menu/flow/arcade/carousel.h"
#include "menu/flow/game/game_flow.h"

namespace trov::menu::screens {
namespace {

/// On the split-screen page: the car under a side's cursor, once that side has reached its car.
std::optional<WidgetKey> two_player_key(const menu::flow::TwoPlayerSetup& setup,
                                        const SDL_FRect& rect) {
    // A rectangle 320 wide at x 320 belongs to side 1, one at x 0 to side 0.
    const int side = rect.x >= rect.w / 2 ? 1 : 0;
    const menu::flow::TwoPlayerSetup::TwoPlayer& player = setup.side(side);
    if (player.step < 4 || player.cars.empty()) {
        return std::nullopt;
    }
    // The clamp needs a list that is not empty, or its upper bound would be -1; the check above
    // sees to that.
    const std::size_t car = static_cast<std::size_t>(
        std::clamp(player.car, 0, static_cast<int>(player.cars.size()) - 1));
    WidgetKey key;
    // Car "abc" in colour 2 after 30 frames on side 1 adds ":abc#2@30%1" to the page's name.
    key.key = std::string(menu::page::kSelectCar2p) + ":" + player.cars[car] + "#" +
              std::to_string(player.colour) + "@" + std::to_string(player.frames) + "%" +
              std::to_string(side);
    key.rect = rect;
    // Side 1 is moved left by its own width, so x 320 becomes 0, and the side stays known by the
    // key's last part.
    if (side == 1) {
        key.rect.x -= rect.w;
    }
    return key;
}

/// The name of the open page that holds `element`, the top page's when none does. A car of the
/// page under a dialog stays the car that page shows, not the player's own.
const std::string& page_holding(const menu::flow::MenuController& controller,
                                const menu::Element& element) {
    const std::vector<menu::flow::Level>& levels = controller.levels();
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        const menu::Page* page = level->page.layout();
        if (page && game::zv_menu::in_page(*page, &element)) {
            return level->name;
        }
    }
    return controller.page_name();
}

}  // namespace

std::optional<WidgetKey> widget_key(const menu::flow::GameFlow& flow, const menu::Element& element,
                                    const SDL_FRect& rect) {
    const menu::flow::MenuController* controller = flow.controller();
    const bool has_page = controller && !controller->levels().empty();
    const std::string& control = flow.control();
    std::optional<WidgetKey> key;
    if (has_page && (flow.zv_active() || control == "vexlin")) {
        key = WidgetKey{page_holding(*controller, element), rect};
    }
    if ((control != "arcade" && control != "vexlin") || element.name != "car") {
        return key;
    }
    // The two-player answer is final: while a side has no car yet there is no key, not the page's
    // name.
    if (flow.two_player().two_player_page()) {
        return two_player_key(flow.two_player(), rect);
    }
    const menu::flow::ArcadeFlow& arcade = flow.arcade();
    // With no entry under the cursor the key from above stands, which may be none.
    if (const std::string* entry = arcade.carousel().current(); entry && has_page) {
        key = WidgetKey{arcade.carousel().page + ":" + *entry + "#" +
                            std::to_string(arcade.choices().arcade_colour) + "@" +
                            std::to_string(arcade.carousel().frames),
                        rect};
    }
    return key;
}

}  // namespace trov::menu::screens
