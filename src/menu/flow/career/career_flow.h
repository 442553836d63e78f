#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/read_fn.h"
#include "menu/flow/controller/menu_event.h"
#include "menu/flow/modes/flow_core.h"
#include "menu/flow/panels/save_page.h"

namespace trov::menu::flow {

class ArcadeFlow;

/// How a page lists the races whose code the flow remembers.
enum class RacePageHook { none = 0, license = 1, race = 2, championship = 3 };

RacePageHook race_page_hook(std::string_view page, const std::vector<MblItem>& items);

/// The focus that brings the cursor back to the race of `code`; -1 for `none`.
int race_page_focus(RacePageHook hook, std::string_view code, int kind);

/// The flow's part of the title menu and the career's pages: it remembers the race or test the
/// player picks, opens the save pages, the theater and the other sets, and asks for the career's
/// races. The career's own rules run first, in its event hook. Main thread only.
class CareerFlow {
public:
    /// What the career pages ask of the flow's other modes.
    struct Links {
        std::function<void(SavePage::Mode, FlowTarget back, FlowTarget done, bool with_transition,
                           std::string title)>
            open_save_page;
        std::function<void(int mode)> open_theater;  ///< 0 saved replays, 1 demonstrations.
        std::function<void()> open_logger;
    };

    CareerFlow(FlowCore& core, ArcadeFlow& arcade, Links links)
        : core_(core), arcade_(arcade), links_(std::move(links)) {}

    /// The race of an arcade mode, whose page the cursor comes back to.
    void remember_race_code(std::string code) { race_code_ = std::move(code); }

    void handle_zv(const MenuEvent& event);
    /// The career's own event hook, with the lines it logs and the sounds it asks for; true when
    /// it handled the event.
    bool hook_event(const MenuEvent& event);
    /// The career's settings and records pages, which the career's hooks run.
    void handle_pages(const MenuEvent& event);

    /// Clears the remembered race code when it gives a focus.
    int race_page_focus_now(const MenuSet& set, const std::string& page);

    /// Whether the career's expert panel asks for the expert settings; asked once a step.
    bool take_expert_settings(bool career_active);

    /// The title page's events: the career's rules first, then the flow's.
    void handle_title(const MenuEvent& event);

    /// The pointer on the career's panels, in canvas units. A tap may confirm through
    /// `injected_pad`; each answers whether a panel took it.
    bool tap(float x, float y, std::uint16_t& injected_pad);
    bool hover(float x, float y);

    /// Hands the career its disc, once, as its pages first open.
    void attach(const ReadFn& read_file, const std::string& language);

private:
    void remember_race(const MenuEvent& event);
    void finish(const MenuEvent& event);
    void save_page(SavePage::Mode mode, const FlowTarget& back, const FlowTarget& done,
                   std::string title = {});
    void request_career_race(const MenuEvent& event);
    void not_implemented(const MenuEvent& event);
    void exit(const MenuEvent& event);

    FlowCore& core_;
    ArcadeFlow& arcade_;
    Links links_;
    std::string race_code_;
    int race_code_kind_ = 0;  ///< 2 championship, 3 spot race, 4 race.
    bool attached_ = false;
};

}  // namespace trov::menu::flow
