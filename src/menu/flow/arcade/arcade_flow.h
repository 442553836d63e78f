#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menu/flow/arcade/arcade_choices.h"
#include "menu/flow/arcade/carousel.h"
#include "menu/flow/controller/menu_event.h"
#include "menu/flow/game_request.h"
#include "menu/flow/menu_set.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

class FlowCore;

/// The arcade: a mode chosen on "ar/top", then its picker pages, then its race. After the race the
/// choices stay, so the next race of the mode starts from them. The Vexlin edition walks its own
/// modes with it, through the verbs below. Main thread only.
class ArcadeFlow : private ArcadeChoices {
public:
    /// What the arcade asks of the flow's other modes.
    struct Links {
        std::function<void()> vexlin_start_race;
        std::function<void(GameRequest&)> two_player_cars;  ///< Fills both players' cars.
        std::function<void(const std::string& code)> set_race_code;
        std::function<void()> open_guest_garage;
    };

    ArcadeFlow(FlowCore& core, Links links) : core_(core), links_(std::move(links)) {}

    /// The code page's entries, their scroll and their slides; empty off a code page.
    const Carousel& carousel() const { return carousel_; }

    /// What the player has chosen so far.
    const ArcadeChoices& choices() const { return *this; }

    /// Entered from the title page.
    void enter();

    /// The gearbox, and the Vexlin edition's driving aids, as the game options set them.
    void read_gearbox_option();
    void read_assist_option();

    /// A mode chosen, with its pages in order; `arcade_step(0)` walks them. `top_item` is where
    /// "ar/top" puts its focus when it next opens.
    void begin_mode(std::string mode, std::vector<std::string> steps);
    void focus_top_item(int top_item);
    /// The choices that a page or a pod race makes without a carousel.
    void choose_level(int level);
    void choose_course(std::string course);
    void choose_class(std::string car_class);
    /// The next of the mode's pages, or its race after the last.
    void next_step();
    /// The mode's pages are left, for "ar/top" or a game.
    void leave_steps();
    /// After a race the mode starts again at its first page.
    void rewind_steps();
    /// The online battle, which "ar/top" starts without pages of its own.
    void request_online_battle();

    void handle_arcade(const MenuEvent& event);
    void arcade_step(int index);
    void arcade_back();

    /// On an item-less picker. Confirm answers whether the flow goes on to the next step; cancel
    /// whether it was handled and the page stays.
    bool picker_confirm(const std::string& page);
    bool picker_cancel(const std::string& page);

    /// The settings after the car choice, ascending: 2 gearbox, 3 tyres, 4 driving aids.
    std::vector<int> car_steps() const;

    /// Why the carousel's entry may not be chosen; empty when it may.
    std::string carousel_disabled() const;
    bool arcade_course_dirt() const;
    void arcade_start_race();

    /// The line on the expert rules over the class page of a single race, or empty.
    std::string arcade_expert_line() const;
    /// Select, among the keys newly pressed, asks for the expert settings while the line shows.
    void expert_line_keys(std::uint16_t pressed);
    /// So does a tap on the line; true when it was one.
    bool expert_line_tap(float x, float y);
    /// Whether the line asked for the expert settings since this was last asked.
    bool take_expert_request();

    /// One frame of a carousel page, with the icon that the pointer chose since the last; nothing
    /// on a page without one.
    void carousel_step();
    /// The strip's icons: the chosen one confirms, another is chosen; beside the strip, the sides
    /// move and the middle confirms, through `injected_pad`. False off a carousel page.
    bool carousel_tap(float x, float y, std::uint16_t& injected_pad);
    /// A new page: no carousel and no icon chosen.
    void clear_carousel();
    /// A code page opened: its carousel of the entries that the choices so far allow, and the
    /// cars of a two-player page into `page_cars` when that is not null.
    void open_carousel(const std::string& page, const MenuSet& set,
                       std::vector<std::string>* page_cars);

    void car_step_draws(std::vector<ElementDraw>& list, const MenuSet::PageRef& page,
                        const Layer* hidden) const;
    void car_gauge_draws(std::vector<ElementDraw>& list, const MenuSet::PageRef& page,
                         const Layer* hidden, const std::string& entry) const;

private:
    void choose_mode(const MenuEvent& event);
    void handle_step_page(const MenuEvent& event);
    void request_directly(GameRequest request);
    void request_ending(const std::string& action);
    std::string controller_page() const;
    std::string single_race_code() const;
    void open_top();
    int* setting_of(int step);
    bool change_setting(int direction);
    void change_colour(int direction);
    bool entry_disabled(const std::string& entry) const;

    void ask_expert_settings();

    Carousel carousel_;
    int carousel_tapped_ = -1;  ///< The strip icon the pointer chose, for the next step.
    bool expert_request_ = false;
    FlowCore& core_;
    Links links_;
};

}  // namespace trov::menu::flow
