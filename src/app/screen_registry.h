#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen.h"

namespace trov {

/// A screen that can be opened by id: from the command line, the hub or another screen.
struct ScreenEntry {
    const char* id = "";
    const char* title = "";
    const char* description = "";
    int order = 0;  ///< within its list, smaller first
    std::function<std::unique_ptr<Screen>()> factory;
    bool needs_disc = true;
    bool on_home_menu = false;  ///< otherwise it is listed under the developer options
    /// Optional: opens the screen at a place within it. The asset browser takes a path in the
    /// volume, the settings the number of a tab.
    std::function<std::unique_ptr<Screen>(const std::string& place)> factory_at;
};

/// Filled during static initialisation and only read afterwards.
std::vector<ScreenEntry>& screen_registry();

/// A screen's file defines one of these at namespace scope, and is linked with `trov_plugin`.
struct ScreenRegistration {
    explicit ScreenRegistration(ScreenEntry entry) {
        screen_registry().push_back(std::move(entry));
    }
};

/// Null when no screen has this id.
const ScreenEntry* find_screen(std::string_view id);

/// The entries of the home menu or of the developer options, as they are listed.
std::vector<const ScreenEntry*> listed_screens(bool home);

}  // namespace trov
