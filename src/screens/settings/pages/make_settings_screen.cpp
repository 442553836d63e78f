/*
 * Creates the settings screen with its eight pages and decides which tab it opens on. The caller's
 * tab is clamped first, then TROV_SETTINGS_TAB may replace it, and a camera editor request
 * overrides both. That request is also handed to the Cameras page.
 */
#include "screens/settings/pages/make_settings_screen.h"

#include <algorithm>

#include "core/process/environment.h"
#include "screens/settings/pages/audio_page.h"
#include "screens/settings/pages/cameras_page.h"
#include "screens/settings/pages/controls_page.h"
#include "screens/settings/pages/disc_page.h"
#include "screens/settings/pages/display_page.h"
#include "screens/settings/pages/feedback_page.h"
#include "screens/settings/pages/general_page.h"
#include "screens/settings/pages/touch_page.h"
#include "screens/settings/settings_screen.h"

namespace trov {
namespace {

using settings::SettingsScreen;

/// The tab of the player's cameras, which `TROV_CAMERA_EDITOR` opens.
constexpr int kCamerasTab = 4;

// The array position is the tab number, so the order here must agree with kCamerasTab and with the
// tab numbers that callers pass.
SettingsScreen::Pages make_pages(std::string editor_request) {
    SettingsScreen::Pages pages;
    pages[0] = std::make_unique<settings::GeneralPage>();
    pages[1] = std::make_unique<settings::DisplayPage>();
    pages[2] = std::make_unique<settings::AudioPage>();
    pages[3] = std::make_unique<settings::ControlsPage>();
    pages[4] = std::make_unique<settings::CamerasPage>(std::move(editor_request));
    pages[5] = std::make_unique<settings::FeedbackPage>();
    pages[6] = std::make_unique<settings::TouchPage>();
    pages[7] = std::make_unique<settings::DiscPage>();
    return pages;
}

int chosen_tab(int tab) {
    tab = std::clamp(tab, 0, settings::kTabCount - 1);
    // A variable that is set but empty counts as unset. The forced number is clamped as well, so
    // 12 opens the last tab, 7.
    if (const auto forced = env("TROV_SETTINGS_TAB"); forced && !forced->empty()) {
        tab = std::clamp(env_int("TROV_SETTINGS_TAB", tab), 0, settings::kTabCount - 1);
    }
    return tab;
}

}  // namespace

std::unique_ptr<Screen> make_settings_screen(int tab, bool from_game, int focus) {
    tab = chosen_tab(tab);
    std::string editor_request = env("TROV_CAMERA_EDITOR").value_or("");
    // Tested before the string is moved into the pages below, after which its content can no
    // longer be relied on.
    if (!editor_request.empty()) {
        tab = kCamerasTab;
    }
    return std::make_unique<SettingsScreen>(make_pages(std::move(editor_request)), tab, from_game,
                                            focus);
}

}  // namespace trov
