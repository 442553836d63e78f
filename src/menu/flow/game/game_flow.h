#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/read_fn.h"
#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/arcade/two_player_setup.h"
#include "menu/flow/attract/attract_demo.h"
#include "menu/flow/career/career_flow.h"
#include "menu/flow/career/career_pad.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/game/flow_transition.h"
#include "menu/flow/game/page_rules.h"
#include "menu/flow/game/presentations.h"
#include "menu/flow/game_request.h"
#include "menu/flow/memory_card/memory_card.h"
#include "menu/flow/modes/flow_core.h"
#include "menu/flow/modes/flow_outputs.h"
#include "menu/flow/options/music_flow.h"
#include "menu/flow/options/options_flow.h"
#include "menu/flow/sets/menu_sets.h"
#include "menu/flow/vexlin/vexlin_flow.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// Plays the disc's own menus: one menu set at a time through a MenuController, the switches
/// between sets behind a 40-frame transition, the games that the menus ask for and what follows
/// them. It reaches career and edition rules only through the hook records.
///
/// The host lends it its services once, feeds it one `tick` a 1/60 s with both players' menu pad
/// bits, passes the pointer on, and takes every output after each tick. Main thread only; a preload
/// task reads the next page's scenes on a thread of its own, and destroying the flow waits for it.
class GameFlow final : private FlowCore {
public:
    using Target = FlowTarget;

    using FlowCore::close_requested;
    using FlowCore::focus_title_item;
    using FlowCore::request_race;
    using FlowCore::Return;
    using FlowCore::return_target;
    using FlowCore::title_focus;
    using FlowCore::vexlin;

    /// What the host takes after every tick.
    FlowOutputs outputs;

    GameFlow(ReadFn read_file, std::string language);
    ~GameFlow();
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    /// What the host lends the flow; before the first tick.
    void connect(FlowServices services) { services_ = std::move(services); }

    /// Opens the title page. Throws FormatError when its menu set cannot be read, so that the host
    /// can say why.
    void start();
    void start(const std::string& control, const std::string& page);

    using FlowCore::open_control;
    void open_control(const std::string& control, const std::string& page, int focus) override;
    void switch_control(const std::string& control, const std::string& page, int focus) override;
    void switch_control_now(const Target& target) override;

    /// One 1/60 s of the menus, with the first and the second player's pad bits.
    void tick(std::uint16_t first, std::uint16_t second = 0);

    /// The player's Back from outside the pads, such as a touch screen's: a cancel in the next
    /// tick, unless no page shows or the transition runs.
    void press_back();

    /// Text typed on the computer's keyboard, for the next tick's name entry, which takes it all;
    /// on any other page it is dropped.
    void type_text(std::string_view text) { typed_text_ += text; }

    /// In menu canvas units; each answers whether the flow used it.
    bool tap(float x, float y);
    bool hover(float x, float y);
    bool scroll(float x, float y, float amount);

    /// The host calls it when a game that it started has ended, with or without a result.
    void game_finished();

    /// Goes on after a game or a presentation.
    void after_game();

    /// The career's game-save screen: the memory-card page alone, which asks to close with it.
    void start_save_game();

    /// The replay theater's grid while it shows, else null.
    const TheaterPage* theater() const;

    /// The career's prize screen: shows its presentations one after another, then asks to close.
    /// False when there was none to show.
    bool start_presentations();

    /// The frame's draws; they point into loaded scenes and live for this frame only.
    std::vector<ElementDraw> draw_list() const;

    /// Whether the expert settings should open; the host asks once a step.
    bool take_expert_settings() {
        return arcade_.take_expert_request() || career_.take_expert_settings(zv_active());
    }

    Target title_target() const override;
    int title_focus_for(std::string_view action) const override;
    bool on_title_page() const;
    bool zv_active() const;

    bool in_game() const { return in_game_; }
    int countdown() const { return transition_.countdown(); }
    bool attract() const { return attract_.running(); }
    /// The arcade's choices and its carousel, for the host's 3D cars.
    const ArcadeFlow& arcade() const { return arcade_; }
    /// The split-screen page's two players, for the host's 3D cars.
    const TwoPlayerSetup& two_player() const { return two_player_; }
    const std::optional<GameRequest>& staged_request() const {
        return transition_.staged_request();
    }
    const std::string& control() const override { return control_; }
    const MenuController* controller() const override { return controller_.get(); }
    MenuController* controller() override { return controller_.get(); }

private:
    // FlowCore.
    void stage_game(GameRequest request) override;
    void sound(std::string name) override { outputs.sound(std::move(name)); }
    void background_movie(const std::string& path) override;
    void log(const std::string& line) override;
    const MenuSet* set() const override { return set_; }
    const MenuSet* load_set(const std::string& control) override;
    const MenuSet* loaded_set(const std::string& control) const override;

    // Opening pages.
    bool can_open(const MenuSet* set, const std::string& control, const std::string& page);
    void enter_game();

    // One tick.
    bool run_countdown();
    void mode_keys();
    void run_events();
    void handle(const MenuEvent& event);

    bool takes_pointer() const;

    MenuSets sets_;
    std::string control_;
    const MenuSet* set_ = nullptr;
    std::unique_ptr<MenuController> controller_;
    Target shown_;  ///< The last page that opened, for when a page is missing.

    FlowTransition transition_{outputs};
    bool in_game_ = false;

    int open_count_ = 0;
    std::uint16_t prev_pad_ = 0;
    std::uint16_t injected_pad_ = 0;  ///< OR-ed into the next tick's pad.
    std::string typed_text_;          ///< Typed since the last tick.

    // Ahead of the modes that keep pointers to its fields; it only binds references to them.
    VexlinFlow vexlin_;
    ArcadeFlow arcade_;
    CareerFlow career_;
    CareerPad career_pad_;
    MemoryCard memory_card_;
    MusicFlow music_lists_;
    OptionsFlow options_;
    TwoPlayerSetup two_player_;
    AttractDemo attract_;
    // After the modes, which they read.
    PageRules rules_;
    Presentations presentations_;
};

}  // namespace trov::menu::flow
