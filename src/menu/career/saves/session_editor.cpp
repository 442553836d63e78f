/*
 * Keeps edits of a save in step with the running career and prepares the session for the records
 * and setting screens. An edit starts from `editable_save` and returns through
 * `store_edited_save`; both check whether the path is the session's own save, so that file and
 * live state do not drift apart. The screen functions leave their starting values in the session
 * for the pages to pick up.
 */
#include "menu/career/saves/session_editor.h"

#include "game/data/zv_data.h"
#include "game/folders/save_files.h"
#include "game/folders/save_folder.h"
#include "game/vexlin/vexlin_cars.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/vexlin/vexlin_session.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"

namespace trov::game {
namespace {

// False without a session, so callers may use the pointer once this is true.
bool plays(const ZvModeSession* session, const std::string& path) {
    return session && same_save_file(path, session->save_path);
}

}  // namespace

std::optional<GameState> editable_save(const std::string& path, std::string* error) {
    const ZvModeSession* session = zv_mode_session();
    // The live state can be ahead of its file; an edit begun from the file would wipe that
    // progress when stored.
    if (plays(session, path)) {
        return session->mode.state;
    }
    return read_save(path, error);
}

bool store_edited_save(const std::string& path, const GameState& state, std::string* error) {
    // The file comes first: a failed write leaves the session unedited too. With saving off only
    // the session can take the edit, and for any other path this is true with nothing stored.
    if (zv_menu::saving_enabled() && !write_save(path, state, error)) {
        return false;
    }
    if (ZvModeSession* session = zv_mode_session(); plays(session, path)) {
        session->mode.state = state;
    }
    return true;
}

bool begin_records(const std::string& key) {
    ZvModeSession* session = zv_mode_session();
    if (!session) {
        return false;
    }
    session->records_key = key;
    session->records_row = 0;
    return true;
}

bool begin_setting(const std::string& argument) {
    ZvModeSession* session = zv_mode_session();
    if (!session) {
        return false;
    }
    const GameState& state = session->mode.state;
    // A ride must point into the garage: with two cars, 0 and 1 pass, while 2 or a negative number
    // fails.
    if (state.ride < 0 || static_cast<std::size_t>(state.ride) >= state.garage.size()) {
        return false;
    }
    session->setting_car = state.garage[static_cast<std::size_t>(state.ride)];
    session->setting_arg = argument;
    // Clears what an earlier visit to the setting screens left behind.
    session->setting_marks.clear();
    session->setting_changed = false;
    session->setting_dirt = false;
    // The Vexlin edition tunes for the course its last race ran on.
    const std::optional<menu::flow::GameRequest>& last = career_menu_state().last_request;
    if (vexlin_active() && last && !last->course.empty()) {
        session->setting_dirt = session->mode.arcade.arcade_course_dirt(last->course);
    }
    return true;
}

std::string setting_start_page() {
    const ZvModeSession* session = zv_mode_session();
    if (!session) {
        return menu::page::kSettingsRoot;
    }
    const GameState& state = session->mode.state;
    const bool ridden =
        state.ride >= 0 && static_cast<std::size_t>(state.ride) < state.garage.size();
    const bool vexlin =
        session->mode.data->game_kind == static_cast<std::int32_t>(GameKind::vexlin);
    // `ridden` has to be tested first, as it guards the garage index used further on.
    if (ridden && vexlin &&
        !vexlin_car_normal(session->mode, state.garage[static_cast<std::size_t>(state.ride)])) {
        return menu::page::kCustomSettings;
    }
    return menu::page::kSettingsRoot;
}

}  // namespace trov::game
