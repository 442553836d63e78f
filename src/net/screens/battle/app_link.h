#pragma once

#include <optional>
#include <string>

#include "net/screens/lobby/parts/hooks/lobby_host.h"

namespace trov {

class App;

/// The online screen's way to the application, for the lobby and the screen's parts: the
/// configuration, the window, leaving the screen, the update check, the relay server setting and
/// the chat application's join. It knows no application before the screen's first frame; the
/// configuration must not be asked for before then. Main thread only.
class AppLink final : public lobby::LobbyHost {
public:
    void attach(App& app) { app_ = &app; }
    /// The application; null before the first frame.
    App* app() const { return app_; }

    IniDocument& config() override;
    void save_config() override;
    SDL_Window* window() override;
    bool game_keyboard() override;
    void leave_screen() override;
    std::string update_text() override;
    void open_update_dialog() override;
    void note_update_required(const net::UpdateRequired& notice) override;
    /// `[online] server`: none is built in.
    std::string default_server() override;
    std::optional<std::string> take_discord_join() override;

private:
    App* app_ = nullptr;
};

}  // namespace trov
