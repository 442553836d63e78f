/*
 * Runs a platform file window across frames. `open` starts it and sets the waiting flag, `poll` is
 * called each frame until an answer ends the wait, and `render` draws the box meanwhile. The hooks
 * in `file_dialogs()` carry the request and the answer, and an empty answer stands for a window
 * closed without a file.
 */
#include "screens/event_creator/entry/dialog_wait.h"

#include <cmath>

#include "app/app.h"
#include "app/platform/folders.h"
#include "app/save_dialogs.h"
#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/ui.h"

namespace trov::event_creator {
namespace {

constexpr int kCancelHit = 5;

}  // namespace

bool DialogWait::open(App& app, Kind kind, const std::string& suggested) {
    install_save_dialogs(app);
    menu::flow::FileDialogs& dialogs = menu::flow::file_dialogs();
    // Both hooks are needed: without `take` the answer could never be collected. Returning here
    // leaves `waiting_` unset.
    if (!dialogs.show || !dialogs.take) {
        return false;
    }
    (void)dialogs.take();  // an answer of an earlier window is not this one's
    waiting_ = true;
    kind_ = kind;
    dialogs.show(kind, suggested);
    return true;
}

std::optional<DialogWait::Answer> DialogWait::poll(App& app) {
    if (!waiting_) {
        return std::nullopt;
    }
    menu::flow::FileDialogs& dialogs = menu::flow::file_dialogs();
    // A missing `take` hook counts as an empty answer, so the wait ends instead of lasting
    // forever.
    const std::optional<std::string> answer =
        dialogs.take ? dialogs.take() : std::optional<std::string>(std::string());
    if (!answer) {
        return std::nullopt;
    }
    // Comes before the test for an empty path, so that a cancelled window closes the box too.
    stop_waiting(app);
    if (answer->empty()) {
        return std::nullopt;
    }
    const std::string name =
        dialogs.display_name ? dialogs.display_name(*answer) : platform::picked_file_name(*answer);
    return Answer{kind_, *answer, name};
}

void DialogWait::stop_waiting(App& app) {
    waiting_ = false;
    app.menu_input.swallow_press();
}

void DialogWait::render(Ui& ui, HitList& hits) const {
    // Drops the hits of the page underneath, which leaves Cancel as the only target.
    hits.clear();
    const float x = std::floor((ui.width - 300) / 2);
    const float y = std::floor((ui.height - 74) / 2);
    ui.fill_round(x - 2, y - 2, 304, 78, 6, colors::kOutline);
    ui.fill_round(x, y, 300, 74, 5, colors::kPanel);
    ui.text_center_in(x, 300, y + 12, "Waiting for the file dialog...", colors::kText);
    const float w = ui.touch ? 110 : 90;
    const float h = ui.touch ? 26 : 18;
    // Centred, 10 above the bottom edge. Without touch it is 90 by 18 and starts at x + 105, y +
    // 46.
    const UiRect button{std::floor(x + (300 - w) / 2), y + 74 - 10 - h, w, h};
    ui.button(button, "Cancel", true, false, false);
    hits.add(button, kCancelHit, 0);
}

}  // namespace trov::event_creator
