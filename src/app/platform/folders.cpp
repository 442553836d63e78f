/*
 * Runs one folder dialog at a time and turns folders into file URLs for the system to open.
 * Starting a pick makes a shared record, the dialog's callback fills it in, and the main thread
 * polls until it can take the answer, which makes room for the next pick.
 */
#include "app/platform/folders.h"

#include <SDL3/SDL_dialog.h>
#include <SDL3/SDL_misc.h>

#include <memory>
#include <mutex>
#include <utility>

#include "app/platform/disc_paths.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "platform/windowless.h"

namespace trov::platform {
namespace {

/// Shared with the dialog, which may answer on another thread and after the program stopped asking.
struct Pick {
    std::mutex mutex;
    std::optional<FolderPick> answer;
};

// Set from the opening of the dialog until its answer is taken, which is what bars a second
// dialog.
std::shared_ptr<Pick> pending_pick;

FolderPick answer_from(const char* const* files) {
    // SDL passes a null list for an error and an empty list when the user cancelled.
    if (!files) {
        return {FolderPick::Status::failed};
    }
    if (!files[0]) {
        return {FolderPick::Status::cancelled};
    }
    return {FolderPick::Status::chosen, files[0]};
}

void SDLCALL on_folder(void* reference, const char* const* files, int) {
    // Frees the heap-allocated share made for this call. Declared before the lock, so the mutex is
    // released before the record can go.
    const std::unique_ptr<std::shared_ptr<Pick>> pick(
        static_cast<std::shared_ptr<Pick>*>(reference));
    const std::lock_guard lock((*pick)->mutex);
    (*pick)->answer = answer_from(files);
}

}  // namespace

bool start_folder_pick(SDL_Window* window, const std::string& start, FolderUse) {
    if (pending_pick || windowless()) {
        return false;
    }
    pending_pick = std::make_shared<Pick>();
    SDL_ShowOpenFolderDialog(on_folder, new std::shared_ptr<Pick>(pending_pick), window,
                             start.empty() ? nullptr : start.c_str(), false);
    return true;
}

std::optional<FolderPick> take_folder_pick() {
    // This copy keeps the record and its locked mutex alive when pending_pick is reset below.
    const std::shared_ptr<Pick> pick = pending_pick;
    if (!pick) {
        return std::nullopt;
    }
    const std::lock_guard lock(pick->mutex);
    if (pick->answer) {
        pending_pick.reset();
    }
    return std::exchange(pick->answer, std::nullopt);
}

std::string folder_url(std::string_view folder) {
    std::string url = folder.starts_with('/') ? "file://" : "file:///";
    for (const char c : replace_all(folder, "\\", "/")) {
        if (is_alnum(c) || contains("/:-._~", {&c, 1})) {
            url += c;
        } else {
            url += strprintf("%%%02X", static_cast<unsigned char>(c));
        }
    }
    return url;
}

bool open_user_folder(const std::string& folder, const std::string&) {
    if (windowless()) {
        log_message(LogLevel::info, "Windowless run: not opening %s", folder.c_str());
        return true;
    }
    return SDL_OpenURL(folder_url(folder).c_str());
}

std::string picked_file_name(std::string_view path) {
    return disc_file_name(path);
}

}  // namespace trov::platform
