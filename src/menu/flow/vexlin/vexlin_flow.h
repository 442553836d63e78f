#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maths/vec.h"
#include "menu/flow/controller/menu_event.h"
#include "menu/flow/modes/flow_core.h"
#include "menu/flow/panels/save_page.h"
#include "menu/flow/panels/theater_page.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

class ArcadeFlow;
class TwoPlayerSetup;

/// Whether a page is one of the edition's category lists.
bool category_page(std::string_view page);

/// The Vexlin edition's menus, all in the set "vexlin": its title and game select, the arcade
/// steps walked with the arcade's machinery, licence tests, the scrolling status map of its
/// progress, pod races and the show room. Its rules answer through the Vexlin hooks. Main thread
/// only.
class VexlinFlow {
public:
    /// What the edition asks of the flow's other modes.
    struct Links {
        std::function<void(SavePage::Mode, FlowTarget back, FlowTarget done, std::string title)>
            open_save_page;
        std::function<void(SavePage::TransferTexts)> set_transfer_texts;
        std::function<void(TheaterPage::Mode)> open_theater;
        std::function<void()> open_logger;
        std::function<void(const std::string& code)> set_race_code;
    };

    VexlinFlow(FlowCore& core, ArcadeFlow& arcade, const TwoPlayerSetup& two_player, Links links)
        : core_(core), arcade_(arcade), two_player_(two_player), links_(std::move(links)) {}

    /// The page's second version when the set has one.
    std::string vexlin_page(const char* name) const;

    void handle_vexlin(const MenuEvent& event);
    void vexlin_choose_game(const MenuEvent& event);
    void vexlin_start_race();
    /// While a pod race is set up; leaving it goes back to its page.
    bool in_podrace() const;
    void leave_podrace();
    /// Once a tick on this set's pages.
    void vexlin_tick();
    bool vexlin_map_target(float& x, float& y) const;
    /// On this set's map and on the career's settings, the directions move among the items by
    /// where they lie; `pad` as the page is to see it.
    std::uint16_t vexlin_map_input(std::uint16_t pad);

    // The controller's rules on this set's pages.
    int focus(const std::string& page) const;
    bool enabled(const std::string& page, const MblItem& item) const;
    bool listed(const std::string& page, const MblItem& item) const;

    void vexlin_draws(std::vector<ElementDraw>& list) const;

    /// How far the status map has scrolled, in canvas units.
    Vec2 map_scroll() const { return {map_scroll_x_, map_scroll_y_}; }
    /// The show room's car.
    const std::string& key_car() const { return key_car_; }
    /// Frames on the status map, for the key cars' pulse.
    int status_frames() const { return status_frames_; }

private:
    /// A licence test's race, with the lead car as the player chose.
    void fill_license_request(GameRequest& request) const;
    /// A race of the arcade: the chosen course and car, and the mode's own race.
    void fill_arcade_request(GameRequest& request) const;
    FlowTarget title_for(std::string_view action);
    /// A mode's pages, in order; none for a mode without pages.
    std::vector<std::string> mode_steps(const std::string& mode) const;
    void open(const std::string& page, int focus);
    void leave(const MenuEvent& event);
    void finish(const MenuEvent& event);
    void finish_page(const MenuEvent& event);
    void present(const MenuEvent& event);
    void podrace(const MenuEvent& event);
    void transfer_money(const MenuEvent& event);
    bool map_mode() const;

    void category_draws(std::vector<ElementDraw>& list) const;
    void license_draws(std::vector<ElementDraw>& list) const;
    void show_room_draws(std::vector<ElementDraw>& list) const;
    void status_draws(std::vector<ElementDraw>& list) const;
    void course_draws(std::vector<ElementDraw>& list) const;

    FlowCore& core_;
    ArcadeFlow& arcade_;
    const TwoPlayerSetup& two_player_;
    Links links_;
    bool ace_unlocked_ = false;  ///< "ace" is listed on "ar/level".
    bool with_lead_car_ = false;
    int license_test_ = 0;
    int category_ = 0;
    int podrace_players_ = 0;  ///< 1 or 2 while a pod race is set up.
    float map_scroll_x_ = 0;
    float map_scroll_y_ = 0;
    bool map_scroll_set_ = false;
    std::string key_car_;
    std::string status_focus_item_;
    int status_frames_ = 0;
    std::uint16_t map_prev_pad_ = 0;
};

}  // namespace trov::menu::flow
