/*
 * Runs one folder window from request to answer. start asks the platform for the window and opened
 * records it; take then polls until the platform has an answer, which goes through answer. While
 * the window is open the controllers' background hold is on, and either answer or the destructor
 * releases it.
 */
#include "screens/settings/folder_pick.h"

#include "app/app.h"
#include "input/input_manager.h"
#include "screens/settings/notice.h"

namespace trov::settings {
namespace {

using Status = platform::FolderPick::Status;

constexpr const char* kNoPicker = "Could not show a folder picker";

// Null means that no notice is due. Any status without a case of its own counts as a picker that
// failed.
const char* saves_message(Status status) {
    switch (status) {
    case Status::chosen:
    case Status::cancelled:
        return nullptr;
    case Status::access_not_persisted:
        return "That folder's app doesn't let the game keep using it: choose another";
    default:
        return kNoPicker;
    }
}

// Here the default is silence, the reverse of saves_message: a cancelled pick lands there and
// shows nothing.
const char* music_message(Status status) {
    switch (status) {
    case Status::music_access_refused:
        return "Music access not allowed: Allow music access opens Android's settings";
    case Status::not_on_device:
        return "Choose a folder on this device or its memory card (not in a cloud drive)";
    case Status::access_not_persisted:
    case Status::failed:
        return kNoPicker;
    default:
        return nullptr;
    }
}

}  // namespace

FolderPick::~FolderPick() {
    // answer clears holder_, so the hold is released here only if no answer came. The App has to
    // outlive this object until then.
    if (folder_pick && holder_ && holder_->input) {
        holder_->input->devices.hold_background(false);
    }
}

bool FolderPick::start(App& app, bool for_saves, const std::string& start_folder, Notice& notice) {
    if (folder_pick) {
        return false;
    }
    const auto use = for_saves ? platform::FolderUse::other : platform::FolderUse::music;
    if (!platform::start_folder_pick(app.window, start_folder, use)) {
        notice.show(kNoPicker, kShortNotice);
        return false;
    }
    // Reached only once the platform has accepted the request, so a refused one leaves neither the
    // flag nor the hold set.
    opened(app, for_saves);
    return true;
}

void FolderPick::opened(App& app, bool for_saves) {
    folder_pick = true;
    folder_for_saves = for_saves;
    holder_ = &app;
    if (app.input) {
        app.input->devices.hold_background(true);
    }
}

std::optional<FolderAnswer> FolderPick::take(App& app, Notice& notice) {
    std::optional<platform::FolderPick> pick = platform::take_folder_pick();
    if (!pick) {
        return std::nullopt;
    }
    return answer(app, notice, std::move(*pick));
}

std::optional<FolderAnswer> FolderPick::answer(App& app, Notice& notice,
                                               platform::FolderPick pick) {
    if (!folder_pick) {
        return std::nullopt;
    }
    folder_pick = false;
    holder_ = nullptr;
    if (app.input) {
        app.input->devices.hold_background(false);
    }
    // The pick is moved into the answer, so from here on its status and path must be read there.
    // For a save folder only a notice is shown; the caller gets the path back and acts on it.
    const FolderAnswer answer{folder_for_saves, std::move(pick)};
    const Status status = answer.pick.status;
    if (answer.for_saves) {
        if (const char* message = saves_message(status)) {
            notice.show(message, kLongNotice);
        }
    } else if (status == Status::chosen) {
        app.folders.set_music_folder(answer.pick.path);
    } else {
        if (const char* message = music_message(status)) {
            notice.show(message, kLongNotice);
        }
        // Runs for every status other than chosen, including a cancel that shows no message.
        app.folders.follow_music_folder(false);
    }
    return answer;
}

}  // namespace trov::settings
