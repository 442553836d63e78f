#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace trov {

struct IniDocument;

namespace net {
struct UpdateRequired;
}

namespace lobby {

/// What the lobby needs of the program around it: the configuration it keeps its choices in, the
/// window text input starts on, leaving the screen, the update check, the relay server to offer
/// and a chat application's join. The screen over the lobby supplies one that outlives the
/// lobby. Main thread only.
class LobbyHost {
public:
    virtual ~LobbyHost() = default;

    virtual IniDocument& config() = 0;
    virtual void save_config() = 0;
    virtual SDL_Window* window() = 0;
    /// Text edits open the on-screen keyboard.
    virtual bool game_keyboard() = 0;
    virtual void leave_screen() = 0;

    /// The status line when the relay server says this version needs an update to play online.
    virtual std::string update_text() { return "Update required to play online"; }
    virtual void open_update_dialog() {}
    /// A notice of the relay server the player set, for the update check.
    virtual void note_update_required(const net::UpdateRequired&) {}

    /// The relay server before the player names one.
    virtual std::string default_server() { return {}; }
    /// Fills the relay server field when its edit begins while it is empty.
    virtual std::string suggested_server() { return {}; }
    /// A join secret the chat application handed over, taken; none when nothing waits.
    virtual std::optional<std::string> take_discord_join() { return std::nullopt; }
};

}  // namespace lobby
}  // namespace trov
