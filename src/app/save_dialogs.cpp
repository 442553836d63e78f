/*
 * Shows file windows for the menus and hands the chosen path back, whatever thread it arrives on.
 * `show` opens a numbered request in `g_answer`, then either answers it at once (scripted or
 * windowless) or holds the pads and raises the platform's sheet, with SDL's dialog as the
 * fallback. The main thread polls `take`, which releases the hold and remembers the folder of a
 * save. No value means still waiting, while an empty path means cancelled or failed; answers
 * bearing an old number are dropped.
 */
#include "app/save_dialogs.h"

#include <SDL3/SDL_dialog.h>
#include <SDL3/SDL_error.h>
#include <SDL3/SDL_filesystem.h>

#include <span>

#include "app/app.h"
#include "app/platform/folders.h"
#include "app/platform/native.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "input/input_manager.h"
#include "platform/windowless.h"

namespace trov {
namespace {

using Kind = menu::flow::FileDialogs::Kind;

constexpr std::string_view kDocumentScheme = "content://";
/// Answers every window at once, for tests: a path, or "-" for a cancelled window.
constexpr const char* kScriptedAnswer = "TROV_FILE_DIALOG";
constexpr std::string_view kScriptedCancel = "-";

// SDL does not copy the filters and needs them until its callback has run, so these arrays must
// keep static lifetime.
constexpr SDL_DialogFileFilter kOpenFilters[] = {{"Saves (Trovale, PS2)", "sav;psu;ps2;mcd;raw"},
                                                 {"All files", "*"}};
constexpr SDL_DialogFileFilter kCameraFilters[] = {{"Camera settings", "ini"}, {"All files", "*"}};
constexpr SDL_DialogFileFilter kPictureFilters[] = {{"Pictures (PNG)", "png"}};

DialogAnswer g_answer;
/// A window of ours is up, and the pads are held for it. Main thread only.
bool g_dialog_open = false;
/// Ends in a separator. Main thread only.
std::string g_last_save_folder;

std::span<const SDL_DialogFileFilter> filters_for(Kind kind) {
    switch (kind) {
    case Kind::open_save:
        return kOpenFilters;
    case Kind::open_camera:
        return kCameraFilters;
    case Kind::open_picture:
        return kPictureFilters;
    default:
        return {};
    }
}

/// SDL's answer, on whatever thread it comes.
void SDLCALL on_dialog(void* generation, const char* const* files, int) {
    std::string answer;
    // A null list is an error and a list without a first entry a cancelled window; both deliver an
    // empty path, so that the wait ends.
    if (!files) {
        log_message(LogLevel::warning, "file dialog: %s", SDL_GetError());
    } else if (files[0]) {
        answer = files[0];
    }
    g_answer.deliver(reinterpret_cast<std::uintptr_t>(generation), std::move(answer));
}

std::string documents_folder() {
    const char* folder = SDL_GetUserFolder(SDL_FOLDER_DOCUMENTS);
    return folder ? folder : "";
}

void release_hold(SDL_Window* window, InputManager* input) {
    // Scripted and windowless answers leave this false, so there is nothing to release for them,
    // and a second release does nothing.
    if (!g_dialog_open) {
        return;
    }
    g_dialog_open = false;
    if (input) {
        input->devices.hold_background(false);
    }
    platform::refocus_after_dialog(window);
}

void remember_folder(const std::string& answer) {
    if (answer.empty() || answer.starts_with(kDocumentScheme)) {
        return;
    }
    // `/saves/a.psu` leaves `/saves/`. Both kinds of separator are looked for, and a bare name
    // changes nothing.
    const auto separator = answer.find_last_of("/\\");
    if (separator != std::string::npos) {
        g_last_save_folder = answer.substr(0, separator + 1);
    }
}

void show_native(SDL_Window* window, Kind kind, const std::string& text, std::uint64_t generation) {
    const bool save = menu::flow::FileDialogs::writes(kind);
    // Only a save suggests a folder: the last one saved to, else the user's documents. It goes to
    // the platform's sheet; SDL's save dialog gets just `text`.
    const std::string folder = !save                        ? std::string()
                               : g_last_save_folder.empty() ? documents_folder()
                                                            : g_last_save_folder;
    const auto answered = [generation](std::string path) {
        g_answer.deliver(generation, std::move(path));
    };
    if (platform::show_file_sheet(window, save, folder, text, answered)) {
        return;
    }
    // The request's number travels as the pointer value itself, so nothing has to be allocated or
    // freed for the callback.
    void* tag = reinterpret_cast<void*>(static_cast<std::uintptr_t>(generation));
    if (save) {
        SDL_ShowSaveFileDialog(on_dialog, tag, window, nullptr, 0, text.c_str());
        return;
    }
    const auto filters = filters_for(kind);
    SDL_ShowOpenFileDialog(on_dialog, tag, window, filters.data(), static_cast<int>(filters.size()),
                           nullptr, false);
}

void show(SDL_Window* window, InputManager* input, Kind kind, const std::string& text) {
    // Opened before anything can deliver, so even an immediate answer bears the current number.
    const std::uint64_t generation = g_answer.open(menu::flow::FileDialogs::writes(kind));
    if (const auto scripted = env(kScriptedAnswer); scripted && !scripted->empty()) {
        g_answer.deliver(generation, *scripted == kScriptedCancel ? std::string() : *scripted);
        return;
    }
    if (platform::windowless()) {
        g_answer.deliver(generation, {});
        return;
    }
    g_dialog_open = true;
    if (input) {
        input->devices.hold_background(true);
    }
    show_native(window, kind, text, generation);
}

std::optional<std::string> take(SDL_Window* window, InputManager* input) {
    std::optional<std::string> answer = g_answer.take();
    if (!answer) {
        return std::nullopt;
    }
    release_hold(window, input);
    if (g_answer.save_kind()) {
        remember_folder(*answer);
    }
    return answer;
}

void cancel(SDL_Window* window, InputManager* input) {
    // Outdates the request before its sheet is closed, so whatever the closing window still
    // reports is dropped.
    g_answer.cancel();
    platform::cancel_window_sheet(window);
    release_hold(window, input);
}

}  // namespace

std::uint64_t DialogAnswer::open(bool save_kind) {
    const std::lock_guard lock(mutex_);
    answer_.reset();
    save_kind_ = save_kind;
    return ++generation_;
}

void DialogAnswer::deliver(std::uint64_t generation, std::string answer) {
    const std::lock_guard lock(mutex_);
    // If `open` gave 5 and `cancel` moved on to 6, a late answer for 5 fails here, and the next
    // window gets 7.
    if (generation == generation_) {
        answer_ = std::move(answer);
    }
}

std::optional<std::string> DialogAnswer::take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(answer_, std::nullopt);
}

void DialogAnswer::cancel() {
    const std::lock_guard lock(mutex_);
    ++generation_;
    answer_.reset();
}

bool DialogAnswer::save_kind() const {
    const std::lock_guard lock(mutex_);
    return save_kind_;
}

// The callbacks keep both raw pointers, so the window and input manager must outlive them; with a
// null `input` the pads are simply not held.
menu::flow::FileDialogs make_save_dialogs(SDL_Window* window, InputManager* input) {
    return {
        .show = [window, input](Kind kind,
                                const std::string& text) { show(window, input, kind, text); },
        .take = [window, input] { return take(window, input); },
        .cancel = [window, input] { cancel(window, input); },
        .display_name = [](const std::string& path) { return platform::picked_file_name(path); },
    };
}

void install_save_dialogs(App& app) {
    menu::flow::set_file_dialogs(make_save_dialogs(app.window, app.input.get()));
}

// Empty until a save with a folder in its path has been taken. The reference follows later saves,
// so a caller that needs a fixed value must copy it.
const std::string& save_dialog_folder() {
    return g_last_save_folder;
}

}  // namespace trov
