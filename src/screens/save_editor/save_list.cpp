/*
 * Lists the saves of the save library as rows and copies a chosen one into the editor.
 * refresh_saves fills saves, summaries and live_path together; build_saves and open_save only read
 * them, so a refresh has to come first. An index means the same save in saves, in summaries and in
 * the callback of a row, and it holds only until the next refresh.
 */
#include "screens/save_editor/save_list.h"

#include "game/folders/save_folder.h"
#include "menu/career/saves/session_editor.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "screens/save_editor/pages/career_page.h"
#include "screens/save_editor/pages/career_texts.h"
#include "screens/save_editor/pages/notice.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/open_save.h"

namespace trov::save_editor {
namespace {

// Counted in bytes, as std::string::size does.
constexpr std::size_t kSummaryLimit = 159;

}  // namespace

std::string save_summary(const game::GameState& state, const CareerTexts& texts) {
    // The completion text comes from the records of a mode, not from the state, so a temporary
    // mode is built around a copy of the state.
    game::ZvMode mode(texts.career_data);
    mode.state = state;
    const std::size_t cars = state.garage.size();
    std::string text = "Day " + std::to_string(state.day) + "   " + credits(state.credits) + "   " +
                       std::to_string(cars) + " car" + (cars == 1 ? "" : "s") + "   " +
                       mode.records.completion_text();
    if (text.size() > kSummaryLimit) {
        text.resize(kSummaryLimit);
    }
    return text;
}

void SaveList::refresh_saves(const CareerTexts& texts) {
    const game::SaveLibrary* library = game::save_library();
    saves = library ? library->list() : std::vector<game::SaveInfo>{};
    const game::ZvModeSession* session = game::zv_mode_session();
    live_path = session ? session->save_path : std::string{};
    summaries.clear();
    for (const game::SaveInfo& info : saves) {
        // An unreadable save, or missing career data, still adds an empty string; skipping it
        // would shift every later summary to the wrong save.
        summaries.push_back(info.state && texts.career_data ? save_summary(*info.state, texts)
                                                            : std::string{});
    }
}

void SaveList::build_saves(EditorRows& rows, std::function<void(std::size_t)> open) const {
    rows.heading("VI Vedu saves");
    if (saves.empty()) {
        rows.info("No saves yet", {},
                  "VI Vedu saves its game here once it has been played (title menu: VI Vedu).");
        return;
    }
    for (std::size_t i = 0; i < saves.size(); ++i) {
        const game::SaveInfo& info = saves[i];
        if (!info.state) {
            rows.info(info.name, "Cannot be read",
                      "This save cannot be read (" + info.error + "); it is left as it is.")
                .enabled = false;
            continue;
        }
        const bool playing = game::same_save_file(info.path, live_path);
        const std::string help =
            playing ? "The game being played: the game takes the changes when they are saved."
                    : "Edit this save.";
        // The callback captures the index and `open` by value because it runs after this loop and
        // this call have ended.
        Row& row = rows.action(playing ? info.name + "  (playing)" : info.name, help,
                               i < summaries.size() ? summaries[i] : std::string{},
                               [open, i] { open(i); });
        row.accent = playing;
    }
}

bool SaveList::open_save(std::size_t i, OpenSave& save, const CareerTexts& texts,
                         Notice& notice) const {
    if (i >= saves.size()) {
        return false;
    }
    std::string error;
    // Read before anything in `save` is written, so a file that fails to read leaves the save that
    // was open before untouched.
    std::optional<game::GameState> copy = game::editable_save(saves[i].path, &error);
    if (!copy) {
        notice.show("This save cannot be read: " + error);
        return false;
    }
    auto mode = std::make_unique<game::ZvMode>(texts.career_data);
    mode->state = std::move(*copy);
    save.mode = std::move(mode);
    // Counts up on each successful opening, so the number differs even when the same file is
    // opened twice.
    ++save.revision;
    save.path = saves[i].path;
    save.name = saves[i].name;
    save.dirty = false;
    return true;
}

}  // namespace trov::save_editor
