/*
 * Keeps the screens as a stack with the top one at the back. Pushes and pops are only noted at
 * first; `apply_screen_changes` carries them out together, so the stack stays as it is until then.
 */
#include "app/app.h"
#include "app/screen_list.h"
#include "app/screen_registry.h"
#include "disc/vfs.h"

namespace trov {
namespace {

// The screen leaves the list before its destructor runs, so the list never shows a half-destroyed
// screen. The list must not be empty.
void destroy_last(std::vector<std::unique_ptr<Screen>>& list) {
    const std::unique_ptr<Screen> last = std::move(list.back());
    list.pop_back();
}

}  // namespace

void destroy_screens(std::vector<std::unique_ptr<Screen>>& list) {
    while (!list.empty()) {
        destroy_last(list);
    }
}

void App::push(std::unique_ptr<Screen> screen) {
    pending_pushes.push_back(std::move(screen));
}

void App::push_screen(std::string_view id, const std::string& place) {
    // An unknown id pushes nothing. A place is ignored when the entry has no `factory_at`.
    if (const ScreenEntry* entry = find_screen(id)) {
        push(!place.empty() && entry->factory_at ? entry->factory_at(place) : entry->factory());
    }
}

void App::push_game_start(bool boot) {
    if (vfs && vfs->region().languages().size() >= 2 && !disc_language.chosen()) {
        push_screen("language");
    } else {
        // Without the opening movie's screen the menus start at once.
        push_screen(boot && find_screen("boot") ? "boot" : "zv3menu");
    }
}

void App::apply_screen_changes() {
    // Pops come before pushes: with A and B on the stack, one pop and a push of C leave A and C.
    // Pops beyond the bottom are dropped.
    for (; pending_pops > 0 && !screens.empty(); --pending_pops) {
        destroy_last(screens);
    }
    pending_pops = 0;
    for (std::unique_ptr<Screen>& screen : pending_pushes) {
        screens.push_back(std::move(screen));
    }
    pending_pushes.clear();
}

Screen* App::top_screen() const {
    return screens.empty() ? nullptr : screens.back().get();
}

bool App::screen_presence(PresenceText& text) {
    // Searched from the top down, so the uppermost screen with something to report wins.
    for (auto screen = screens.rbegin(); screen != screens.rend(); ++screen) {
        if ((*screen)->presence(*this, text)) {
            return true;
        }
    }
    return false;
}

}  // namespace trov
