#pragma once

#include <optional>
#include <string>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "race/screen/menus/pause_stack.h"
#include "race/screen/menus/quick_menu_pages.h"
#include "race/screen/menus/quick_menus.h"
#include "race/screen/results/records/records_page.h"

struct SDL_Renderer;

namespace trov {
class MenuInput;
}

namespace trov::text {
class GameFonts;
}

namespace trov::race_screen {

/// What the quick menu's OPTIONS and SETTINGS panels read of the race for one frame.
struct PanelFacts {
    const MenuInput* input = nullptr;
    OptionState options;                ///< The values the panels show now.
    std::vector<CameraChoice> cameras;  ///< The cameras that the OPTIONS panel offers.
    bool split_screen = false;
};

/// What the race takes back from the panels: their values, once a row changed them.
struct PanelStep {
    std::optional<OptionState> options;
    bool camera_changed = false;  ///< The rig takes the camera of `options` too.
};

/// What the pointer's moves and taps over the race menus hand back for one frame.
struct MenuPointerStep {
    bool chosen = false;                        ///< Something was chosen, which ends the frame.
    PauseCommand command = PauseCommand::none;  ///< The pause's choice.
    PanelStep panel;
};

/// The race menus, one above the other: the pause stack over a paused run, and the pre-race and
/// quick menus with their panels (OPTIONS, SETTINGS, the course's records). It routes the pointer
/// to the menu that is up and draws the quick menu or its panel; each frame hands the screen a
/// step to carry out. Owned by the race screen; main thread only.
class MenuStack {
public:
    /// A panel of the quick menu is up and takes the frames in its place.
    bool panel_open() const { return quick.quick_menu_state() != QuickPanel::none; }
    /// One frame of the open panel.
    PanelStep update_panel(const PanelFacts& facts);
    /// Shows the records page, which `records` has opened, over the quick menu.
    void show_records() { quick.open_panel(QuickPanel::records); }

    /// Mouse and touch over the race menus: events go to the pointer while a menu is up.
    void take_pointer_event(const SDL_Event& event, bool menu_up);
    /// The pointer's hovers and taps since the last frame, each on the pause stack while
    /// `paused`, else on the quick menu or its panel, up to the first that chose something.
    MenuPointerStep pointer(const PauseFacts& pause_facts, const PanelFacts& panel_facts,
                            bool paused);

    /// The quick menu in `frame`, or the panel that is up in its place. Gives the lowest edge of
    /// the quick menu's words; none for a panel.
    std::optional<float> draw_quick(SDL_Renderer* renderer, text::GameFonts& fonts,
                                    const PanelFacts& facts, const std::string& course_label,
                                    const SDL_FRect& frame);

    /// A new run: the pause's retry is open again.
    void begin_run() { pause.begin_run(); }
    /// The screen leaves its race: no pre-race menu is left to come back to.
    void end_race() { quick.leave_prerace(); }

    PauseStack pause;
    QuickMenus quick;
    /// What the panels read, filled again each frame over the frame before's, so that its list of
    /// cameras keeps its room.
    PanelFacts panel_room;
    RecordsPage records;

private:
    /// A hover or tap on the quick menu or its panel; true when it closed the records page.
    bool quick_pointer(const PointerInput::Action& action, const PanelFacts& facts,
                       PanelStep& step);
    void draw_panel(SDL_Renderer* renderer, text::GameFonts& fonts, const PanelFacts& facts,
                    const std::string& course_label, const SDL_FRect& frame);
};

}  // namespace trov::race_screen
