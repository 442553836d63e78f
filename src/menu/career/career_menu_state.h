#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/read_fn.h"
#include "game/folders/save_library.h"
#include "game/state/game_state.h"
#include "menu/career/show.h"
#include "menu/flow/game_request.h"
#include "menu/models/menu_career.h"

namespace trov::game {

struct ZvData;
class ZvModeSession;

namespace zv_menu {

/// The middle of the "map" page, where its pad cursor starts.
inline constexpr float kMapCentreX = 320;
inline constexpr float kMapCentreY = 224;

/// A menu sound due after `frames` more ticks.
struct SoundTimer {
    std::int32_t frames = 0;
    std::string sound;
};

}  // namespace zv_menu

/// What the career menus keep between two hook calls while a disc is open: how to read the disc,
/// its career data (loaded once), the one running session, the last race asked for, the queue of
/// presentations, the menu sounds waiting to be played, the map page's pad cursor, the lists'
/// scroll and drag positions, the car wash and oil change, the save library of the disc and the
/// key it was made for, and the career a save page writes after a race. One function-local
/// instance; main thread only.
struct CareerMenuState {
    ReadFn read_file;             ///< reads the disc's files, for the career data, saves and region
    std::string language = "US";  ///< the menu language; picks the name entry's characters
    std::shared_ptr<const ZvData> data;
    std::unique_ptr<ZvModeSession> session;
    /// The last race request the career completed: the next championship round is made from it,
    /// and the Vexlin edition's settings pages go back to its course.
    std::optional<menu::flow::GameRequest> last_request;
    std::string free_run_course;   ///< the item of the last "go_free_run"
    bool next_round = false;       ///< a championship round is still to run
    bool expert_changed = false;   ///< the expert panel changed the expert settings
    std::int64_t demo_cursor = 0;  ///< the disc demo the attract mode ran last

    std::vector<zv_menu::Show> shows;   ///< waiting, oldest first
    std::optional<zv_menu::Show> show;  ///< on screen now
    std::int32_t show_frame = 0;
    std::int32_t show_count = 0;  ///< presentations started

    std::vector<std::string> frame_sounds;  ///< played one a frame, oldest first
    std::vector<std::string> event_sounds;  ///< handed to the flow after a career event
    std::string setting_popup;        ///< shown once the setting pages open, e.g. "load_warning"
    std::vector<std::string> movies;  ///< to play after a game, in order

    // The pad cursor of the career's "map" page, on the 640 by 448 page.
    bool cursor_on = false;
    float cursor_x = zv_menu::kMapCentreX;
    float cursor_y = zv_menu::kMapCentreY;
    std::int32_t cursor_item = -1;
    bool cursor_moving = false;
    std::uint16_t cursor_pad = 0;

    // The wheel lists and the garage and shop lists: the scroll remembered for one page, and a
    // drag.
    std::string wheel_drag_page;
    std::int32_t wheel_drag_row = -1;
    float wheel_drag_scroll = 0;
    std::string wheel_scroll_page;
    float wheel_scroll = 0;
    std::string list_scroll_page;
    float list_scroll = 0;
    std::string list_drag_page;
    std::int32_t list_drag_row = -1;
    float list_drag_scroll = 0;

    std::int32_t tick_frame = 0;  ///< the controller's tick count at the last `on_tick`
    bool oil_on = false;
    std::int32_t oil_start = 0;
    float oil_age = 0;  ///< the ridden car's oil wear before the change
    std::int32_t oil_sounds = 0;
    bool wash_on = false;
    std::int32_t wash_start = 0;
    float wash_dirt = 0;  ///< the ridden car's dirt before the wash
    bool wash_sound_done = false;
    menu::models::CarWashSpin wash_spin;
    /// The wash or the oil change has just begun, and the page's input must wait for it; the flow
    /// takes this and locks its controller.
    bool input_lock_wanted = false;
    std::vector<zv_menu::SoundTimer> timed_sounds;

    std::optional<SaveLibrary> library;
    std::string library_key;
    std::optional<GameState> race_snapshot;  ///< the career with a finished race, for the save page
};

CareerMenuState& career_menu_state();

}  // namespace trov::game

namespace trov::game::zv_menu {

using MenuState = CareerMenuState;

/// The one career menu state.
MenuState& menu_state();

/// Off while TROV_ZVMODE_NOSAVE holds anything but "" or a value starting with "0".
bool saving_enabled();

}  // namespace trov::game::zv_menu
