#pragma once

#include <cstdint>
#include <string>

#include "app/ui/input/gesture.h"
#include "core/maths/ui_rect.h"
#include "net/version/update_rules.h"
#include "net/version/version_check.h"
#include "net/wire/game_version.h"

union SDL_Event;

namespace trov {

class App;
class Ui;

namespace net {
struct UpdateRequired;
}

/// The update check: asks the relay server which releases it announces, keeps what it learned in
/// config.ini for the next start, tells the title bars and the settings what there is, and opens
/// the release page in the browser. It never downloads or installs anything. There is no built-in
/// server: without `[online] server` it asks nothing and says so.
///
/// What the server says is advice: an update it calls required is shown, never a rule that keeps
/// the player from playing, and a download link is accepted only on the host the player configured
/// (`[online] release_host`, else the relay server's), so that neither the server's answer nor a
/// datagram spoofed from its address can put another site in front of the player.
///
/// It also owns the update dialog, a modal panel that the application draws over whatever screen
/// is on top and that takes all input while it is open (update_dialog.cpp). Neither is a screen.
/// One for the process (`updates()`); main thread only. The check's own thread belongs to
/// `net::VersionCheck`; destroying this object abandons a check still running.
class Updates {
public:
    enum class CheckState : std::uint8_t { none, checking, done, failed };

    // The check (updates.cpp).

    /// Reads what earlier runs learned, and starts a check when `auto_start` and the player allow.
    void startup(App& app, bool auto_start);
    bool enabled(const App& app) const;
    /// Only stores the choice; it starts or stops nothing.
    void set_enabled(App& app, bool on);
    void start(App& app);
    /// The same, whether or not automatic checks are on.
    void check_now(App& app) { start(app); }
    /// Takes a finished check's answer. Every frame; on a fixed clock it first waits for a check
    /// still running, so that scripted runs take the answer on the same frame every time.
    void poll(App& app);
    /// What `poll` does with the answer of a finished check.
    void take_answer(App& app, const net::VersionCheck::Result& result);
    void store(App& app);
    void update_due();
    /// What the relay server said when it refused this version for online play; for this run.
    void note_required(App& app, const net::UpdateRequired& notice);

    bool required() const;
    bool available() const;
    net::UpdatePrompt prompt() const;
    net::UpdateLinks links() const;
    std::string status_text() const;
    /// For the title bars: empty when there is nothing to tell.
    std::string badge_text() const;

    // Pages in the browser (update_pages.cpp).

    bool open_download();
    bool open_notes();
    /// Logs what it does; a windowless run opens nothing and counts that as done.
    bool open_url(const std::string& address);

    // The dialog (update_dialog.cpp, update_dialog_render.cpp).

    /// For `prompt()`; nothing when there is no prompt.
    void open_dialog();
    /// Kind 1 is not shown under a launcher.
    void open_dialog(net::UpdatePrompt kind);
    /// Opens the dialog by itself when it is due and the top screen `allowed` it. Every frame.
    void frame(App& app, bool allowed);
    void close_dialog(App& app, bool dismiss);
    /// 0 download, 1 later (or OK), 2 release notes.
    void activate(App& app, int button);
    void dialog_update(App& app);
    void dialog_event(App& app, const SDL_Event& event);
    void dialog_render(Ui& ui);
    bool dialog_clickable(float x, float y) const;
    /// The dialog is open, or has just closed and keeps the input until its buttons are let go.
    bool dialog_active() const { return dialog_open || wait_release; }
    /// There is a link to download from, and no launcher that updates the program itself.
    bool download_button() const;
    bool notes_button() const;

    net::VersionCheck check;
    net::GameVersion latest;
    net::GameVersion min_online;
    net::GameVersion dismissed;
    net::GameVersion shown;  ///< what the dialog was last opened for in this run
    std::string url;         ///< empty, or a web address
    std::string checked;     ///< when the server last told anything, in UTC
    std::string error;
    CheckState state = CheckState::none;
    bool due = false;  ///< the dialog opens at the next frame that allows it
    bool launcher = false;
    bool server_set = true;  ///< false once a check found no server to ask

    bool dialog_open = false;
    bool wait_release = false;
    net::UpdatePrompt prompt_kind = net::UpdatePrompt::none;
    std::int32_t focus = 0;     ///< 0 download, 1 later or OK, 2 release notes
    std::int32_t pressed = -1;  ///< the button a pointer went down on
    UiRect download_rect;
    UiRect later_rect;
    UiRect notes_rect;
    Gesture gesture;

private:
    void open_for(net::UpdatePrompt kind);
    void close_after_download(App& app);
    int button_at(float x, float y) const;
    void follow_pointer(App& app, Gesture::Result result);
};

Updates& updates();

}  // namespace trov
