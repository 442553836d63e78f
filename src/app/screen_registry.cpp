/*
 * Keeps one table of screens, filled by registrations before the program's main work, and answers
 * lookups by id and sorted listings from it.
 */
#include "app/screen_registry.h"

#include <algorithm>

namespace trov {

std::vector<ScreenEntry>& screen_registry() {
    // A function-local static is built on first use, so registrations in other source files may
    // run in whatever order.
    static std::vector<ScreenEntry> entries;
    return entries;
}

const ScreenEntry* find_screen(std::string_view id) {
    const auto entry = std::ranges::find(screen_registry(), id, &ScreenEntry::id);
    return entry != screen_registry().end() ? &*entry : nullptr;
}

std::vector<const ScreenEntry*> listed_screens(bool home) {
    std::vector<const ScreenEntry*> listed;
    for (const ScreenEntry& entry : screen_registry()) {
        if (entry.on_home_menu == home) {
            listed.push_back(&entry);
        }
    }
    // Stable, so entries of equal order keep the order they were registered in.
    std::ranges::stable_sort(listed, {}, &ScreenEntry::order);
    return listed;
}

}  // namespace trov
