/*
 * Forwards what the lobby asks for to the application or to shared services. The calls that test
 * app_ do nothing, or return null, false or empty text, until attach has set it; the update text,
 * the update dialog and the Discord join do not use it.
 */
#include "net/screens/battle/app_link.h"

#include "app/app.h"
#include "app/presence/presence.h"
#include "app/updates/updates.h"
#include "core/config/online_keys.h"
#include "core/documents/ini.h"
#include "net/version/update_rules.h"

namespace trov {

// Dereferences app_ untested, since a reference has no empty value to return: attach must come
// first.
IniDocument& AppLink::config() {
    return app_->config;
}

void AppLink::save_config() {
    if (app_) {
        app_->save_config();
    }
}

SDL_Window* AppLink::window() {
    return app_ ? app_->window : nullptr;
}

bool AppLink::game_keyboard() {
    return app_ && use_game_keyboard(*app_, false);
}

void AppLink::leave_screen() {
    if (app_) {
        app_->pop();
    }
}

std::string AppLink::update_text() {
    std::string text = "Update required to play online";
    const net::GameVersion& latest = updates().latest;
    // A default-built version counts as not known, and the text then ends without a number.
    if (latest != net::GameVersion{}) {
        text += ": version " + latest.number();
    }
    return text;
}

void AppLink::open_update_dialog() {
    updates().open_dialog(net::UpdatePrompt::required);
}

void AppLink::note_update_required(const net::UpdateRequired& notice) {
    if (app_) {
        updates().note_required(*app_, notice);
    }
}

std::string AppLink::default_server() {
    return app_ ? app_->config.get_or(config::online::server) : std::string();
}

std::optional<std::string> AppLink::take_discord_join() {
    return discord_status().client().take_join();
}

}  // namespace trov
