/*
 * Runs the data logger's page: the pad moves a cursor over five items, and confirming one opens
 * the theater for a track, leaves the page or requests a race that plays the chosen replays. The
 * theater's choice comes back through track_chosen, which fills the track that no_tracks and
 * confirm later look at. The cursor and frame count also feed the drawing.
 */
#include "menu/flow/memory_card/logger_flow.h"

#include <algorithm>

#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::menu::flow {
namespace {

// These values are cursor positions and also index the item names used for drawing, so both lists
// and the clamp in logger_tick must change together.
enum Item { kReplay = 0, kGraph = 1, kTrackA = 2, kTrackB = 3, kExit = 4 };

std::string info_of(const LoggerTrack& track, std::string_view key) {
    for (const auto& [name, text] : track.info) {
        if (name == key) {
            return text;
        }
    }
    return {};
}

}  // namespace

// Only the cursor is reset; tracks chosen earlier stay loaded.
void LoggerFlow::open() {
    cursor_ = 0;
    core_.switch_control("logger", page::kLoggerTop, -1);
}

void LoggerFlow::track_chosen(TheaterFrom from, const TheaterEntry& entry) {
    // An origin other than logger_a fills track B.
    LoggerTrack& track = tracks_[from == TheaterFrom::logger_a ? 0 : 1];
    track.replay = entry.path;
    track.info = entry.info;
}

bool LoggerFlow::no_tracks() const {
    return tracks_[0].replay.empty() && tracks_[1].replay.empty();
}

void LoggerFlow::logger_tick(std::uint16_t pad) {
    // The controller is ticked with no buttons, because the pad is read here instead.
    core_.controller()->tick(0);
    ++frames_;
    // Keeps only buttons that went down this frame: held 0b01 and pad 0b11 give 0b10. A held
    // button therefore acts once.
    const std::uint16_t pressed = pad & ~std::exchange(held_, pad);
    if (pressed & (pad::kLeft | pad::kRight)) {
        // The cursor stops at both ends, silently, rather than wrapping. Right wins if both
        // directions are pressed.
        const int moved = std::clamp(cursor_ + (pressed & pad::kRight ? 1 : -1), 0, 4);
        if (moved != cursor_) {
            cursor_ = moved;
            core_.sound("cursor");
        }
    } else if (pressed & pad::kCancel) {
        core_.sound("cancel");
        leave();
    } else if (pressed & pad::kConfirm) {
        confirm();
    }
}

void LoggerFlow::leave() {
    const FlowTarget target = theater_.theater_target(2);
    core_.switch_control(target.control, target.page, target.focus);
}

void LoggerFlow::confirm() {
    if (cursor_ == kExit) {
        core_.sound("ok");
        leave();
        return;
    }
    if (cursor_ == kTrackA || cursor_ == kTrackB) {
        core_.sound("ok");
        if (open_theater_) {
            open_theater_(TheaterPage::Mode::tracks,
                          cursor_ == kTrackA ? TheaterFrom::logger_a : TheaterFrom::logger_b);
        }
        return;
    }
    if (no_tracks()) {
        core_.sound("disable");
        return;
    }
    core_.sound("ok");
    const LoggerTrack& a = tracks_[0];
    const LoggerTrack& b = tracks_[1];
    GameRequest request;
    request.action = "logger";
    request.page = page::kLoggerTop;
    request.graph = cursor_ == kGraph ? 1 : 0;
    // A lone track becomes the main replay whichever side it is on: with only B loaded, B's path
    // goes here and there is no second replay.
    request.replay_path = a.replay.empty() ? b.replay : a.replay;
    // Two replays run together only on the same course. If the course ids differ, A plays alone.
    if (!a.replay.empty() && !b.replay.empty() &&
        info_of(a, "course_id") == info_of(b, "course_id")) {
        request.second_replay = b.replay;
    }
    core_.request_race(std::move(request), {"logger", page::kLoggerTop, -1},
                       FlowCore::Return::at_once);
}

}  // namespace trov::menu::flow
