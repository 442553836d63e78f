/*
 * Hands the download and notes addresses to the system browser through one function, which reports
 * false for an empty address or when SDL fails.
 */
#include <SDL3/SDL_error.h>
#include <SDL3/SDL_misc.h>

#include "app/updates/updates.h"
#include "core/log/log.h"
#include "platform/windowless.h"

namespace trov {

bool Updates::open_download() {
    return open_url(links().download);
}

bool Updates::open_notes() {
    return open_url(links().notes);
}

bool Updates::open_url(const std::string& address) {
    if (address.empty()) {
        return false;
    }
    // Comes before the SDL call, so that a scripted run without a window starts no browser.
    if (platform::windowless()) {
        log_message(LogLevel::info, "Windowless run: not opening %s", address.c_str());
        return true;
    }
    if (!SDL_OpenURL(address.c_str())) {
        log_message(LogLevel::warning, "Could not open %s: %s", address.c_str(), SDL_GetError());
        return false;
    }
    log_message(LogLevel::info, "Opened %s", address.c_str());
    return true;
}

}  // namespace trov
