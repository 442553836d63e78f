#pragma once

#include <cstdint>
#include <string>

#include "app/platform/presence/discord_presence.h"

namespace trov {

class App;
struct PresenceText;

/// Rich presence: shows in the chat application what the player does, from the screens' own
/// presence texts, and turns a friend's join request into the online screen's join. It starts and
/// stops the presence client as the settings say; there is no built-in application id, so without
/// `[discord] app_id` it stays off. One for the process (`discord_status()`); main thread only.
class Presence {
public:
    bool enabled(const App& app) const;
    void set_enabled(App& app, bool on);
    /// Whether the state line shows the online session's code.
    bool show_join_code(const App& app) const;
    void set_show_join_code(App& app, bool on);
    /// The configured application id; empty when none is set.
    std::string app_id(const App& app) const;

    /// `allowed` is false in scripted runs that did not ask for presence.
    void startup(App& app, bool allowed);
    /// Starts or stops the client as the settings now say.
    void apply(App& app);
    /// Once a frame: a join request when the top screen is `at_rest`, and at most once a second a
    /// new activity.
    void frame(App& app, bool at_rest);
    void shutdown();

    /// One line for the settings screen.
    std::string status_text() const;

    platform::DiscordPresence& client() { return client_; }

private:
    void take_join(App& app);
    platform::DiscordActivity activity_of(const PresenceText& text) const;

    platform::DiscordPresence client_;
    bool available_ = false;
    bool missing_id_ = false;  ///< presence is on, but no application id is set
    bool missing_id_logged_ = false;
    double next_send_ = 0;  ///< seconds of SDL's clock; 0 has the next frame send
    std::string shown_disc_key_;
    std::int64_t start_time_ = 0;  ///< when the shown time began, in seconds since 1970
};

Presence& discord_status();

/// Adds the session's code, as players read it, to the state line.
void add_join_code(PresenceText& text, const std::string& code);

}  // namespace trov
