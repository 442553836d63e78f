#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/read_fn.h"
#include "game/folders/save_library.h"
#include "game/state/game_state.h"
#include "menu/flow/game_request.h"

namespace trov::game {

struct ZvData;
class ZvModeSession;

/// What the career menus keep while a disc is open: how to read the disc, its career data (loaded
/// once), the one running session, the save library of the disc and the key it was made for, the
/// career a save page writes after a race, and the notice the setting pages show on their return.
/// One function-local instance; main thread only.
struct CareerMenuState {
    ReadFn reader;
    std::shared_ptr<const ZvData> data;
    std::unique_ptr<ZvModeSession> session;
    std::optional<SaveLibrary> library;
    std::string library_key;
    std::optional<GameState> pending_save;
    /// The last race request the Vexlin edition prepared, for its settings pages to go back to.
    std::optional<menu::flow::GameRequest> last_request;
    std::string setting_notice;
};

CareerMenuState& career_menu_state();

}  // namespace trov::game

namespace trov::game::zv_menu {

/// Off while TROV_ZVMODE_NOSAVE holds anything but "" or a value starting with "0".
bool saving_enabled();

}  // namespace trov::game::zv_menu
