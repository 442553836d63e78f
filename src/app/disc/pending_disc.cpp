/*
 * Holds one disc path between whoever picks it and the frame that opens it. `set` and `take` share
 * the path under a mutex, and a newer path replaces one still waiting.
 */
#include "app/disc/pending_disc.h"

#include <SDL3/SDL_dialog.h>

#include "app/platform/native.h"
#include "core/log/log.h"

namespace trov {
namespace {

constexpr SDL_DialogFileFilter kDiscFilters[] = {{"PS2 disc images", "iso;chd"},
                                                 {"All files", "*"}};

/// May run on another thread.
void SDLCALL on_dialog(void* pending, const char* const* files, int) {
    // SDL passes null after an error and an empty list when the user cancels; both leave the
    // waiting path alone.
    if (files && files[0]) {
        static_cast<PendingDisc*>(pending)->set(files[0]);
    }
}

}  // namespace

void PendingDisc::attach(SDL_Window* window, bool windowless) {
    window_ = window;
    windowless_ = windowless;
}

void PendingDisc::show_open_dialog() {
    if (windowless_) {
        log_message(LogLevel::info, "Windowless run: no file dialog");
        return;
    }
    const auto on_picked = [this](std::string path) {
        if (!path.empty()) {
            set(std::move(path));
        }
    };
    const int count = std::size(kDiscFilters);
    // SDL's dialog is the fallback when the platform has no picker of its own. The answer may come
    // after this returns, so this object and the filters must still exist then.
    if (!platform::show_document_picker(window_, kDiscFilters, count, on_picked)) {
        SDL_ShowOpenFileDialog(on_dialog, this, window_, kDiscFilters, count, nullptr, false);
    }
}

void PendingDisc::set(std::string path) {
    const std::lock_guard lock(mutex_);
    path_ = std::move(path);
}

std::string PendingDisc::take() {
    std::string path;
    const std::lock_guard lock(mutex_);
    // The swap empties `path_`, so a path is handed out once.
    path.swap(path_);
    return path;
}

}  // namespace trov
