#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/read_fn.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/game_request.h"
#include "menu/flow/panels/save_page.h"

namespace trov::menu::flow {

/// The career's side of the disc's menus. The menus call nothing of the career but these slots,
/// and each use checks its slot first: an empty slot means the feature is absent. Installed once
/// during static initialisation, then read from the main thread only.
struct ZvModeHooks {
    /// A page the career wants shown after a race: a prize, a message.
    struct Presentation {
        std::string control;
        std::string page;
        std::vector<std::string> layers;  ///< Forced on.
        bool lock_input = false;          ///< The page is only looked at.
    };

    using Pairs = std::vector<std::pair<std::string, std::string>>;

    /// Opens the career session for the disc.
    std::function<void(const ReadFn& read, const std::string& language)> attach;
    /// True when the career handled the event; it may add log lines.
    std::function<bool(const MenuEvent&, std::vector<std::string>& log_lines)> on_event;
    std::function<std::vector<std::string>()> take_sounds;
    /// True once after an event began an animation that the page's input must wait for; the flow
    /// then locks its controller's input, and the career's frames release it when the animation
    /// ends.
    std::function<bool()> take_input_lock;
    /// A popup to open in place of running the item, or empty.
    std::function<std::string(const std::string& page, const MblItem&)> intercept;
    std::function<bool(const std::string& page, const MblItem&)> enabled;
    std::function<bool(const std::string& page, const MblItem&)> listed;
    std::function<std::string(const std::string& page)> initial_item;
    std::function<std::optional<std::string>(const std::string& page, const Element&)> widget_text;
    std::function<bool(const std::string& page, const Element&)> hide_art;
    /// Both answer a sound name, or empty.
    std::function<std::string(MenuController&)> on_frame;
    std::function<std::string(MenuController&)> on_tick;
    /// Completes a career race: car, settings, opponents, laps.
    std::function<void(GameRequest&)> prepare_request;
    /// Books a career result; the answer is log lines.
    std::function<std::vector<std::string>(const GameResult&)> on_result;
    /// The next round of a championship.
    std::function<std::optional<GameRequest>()> next_request;
    std::function<void(const MenuController&, std::vector<ElementDraw>&)> extra_draws;
    std::function<void(const MenuController&, const ElementDraw&, std::vector<ElementDraw>& out)>
        expand_draw;
    std::function<std::optional<Presentation>()> next_presentation;
    /// Pointer on the career's panels: 0 not taken, 1 taken, 2 taken and confirm (tap) or play
    /// "select" (hover).
    std::function<int(MenuController&, float x, float y)> tap;
    std::function<int(MenuController&, float x, float y)> hover;
    std::function<std::string()> take_popup;
    /// True when a character was erased.
    std::function<bool()> name_backspace;
    /// Characters typed on the computer's keyboard; true when any went into the name.
    std::function<bool(std::string_view typed)> name_type;
    std::function<int()> name_cursor;
    /// The next queued movie's path, or empty.
    std::function<std::string()> take_movie;
    /// Below 1: never.
    std::function<int()> attract_idle_frames;
    std::function<std::optional<GameRequest>()> attract_demo;
    std::function<void(const GameResult&)> on_arcade_result;
    std::function<void(const std::string& page, const std::string& mode,
                       const std::string& car_class, std::vector<std::string>& entries)>
        arcade_entries;
    std::function<void(MenuController&, std::uint16_t pad)> map_input;
    std::function<void(MenuController&, std::uint16_t pressed)> expert_panel_key;
    /// Reads and clears the flag.
    std::function<bool()> take_expert_settings;
    std::function<std::string(bool dirt)> arcade_expert_text;
    /// Element names and their texts.
    std::function<Pairs(const std::string& page, const std::string& entry)> arcade_parts;
    std::function<std::string(const std::string& entry)> arcade_image;
    std::function<Pairs(const std::string& entry)> arcade_specs;
    /// Handling, speed and acceleration, from 0 to 1.
    std::function<std::array<float, 3>(const std::string& entry)> arcade_gauges;
    /// Names and colours packed as 0x00BBGGRR.
    std::function<std::vector<std::pair<std::string, std::uint32_t>>(const std::string& entry)>
        arcade_colors;
    /// Not empty when the entry may not be chosen: the element that says why.
    std::function<std::string(const std::string& page, const std::string& course,
                              const std::string& entry)>
        arcade_disabled;
    std::function<std::optional<GameRequest>()> resume_request;
    std::function<void(GameRequest&)> arcade_prepare;
    /// The career's saves for the memory-card page; without it the career's load and save pages
    /// are not offered.
    std::function<std::vector<SavePage::File>(SavePage::Mode)> save_page_files;
    /// Carries out an operation of that page; the answer is a `SavePage::Result`.
    std::function<int(SavePage::Mode, SavePage::Op, const SavePage::File&, const std::string& name)>
        save_run;
    std::function<void()> save_closed;
};

void set_zv_mode_hooks(ZvModeHooks hooks);

/// Empty until installed.
ZvModeHooks& zv_mode_hooks();

}  // namespace trov::menu::flow
