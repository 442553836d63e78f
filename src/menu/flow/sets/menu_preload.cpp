/*
 * Runs one read ahead at a time. `missing_scenes` picks the scene numbers on the caller's thread,
 * `start` reads them in a task that holds its own copies, and `adopt` goes through `take` and
 * `adopt_into` to move the results into the set. A failed read ends as an absent result or a null
 * scene, since the set can still load the scene itself.
 */
#include "menu/flow/sets/menu_preload.h"

#include <algorithm>
#include <system_error>

#include "menu/files/by_name.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {
namespace {

MenuPreload::Prepared load_scenes(const ReadFn& read, const std::string& language,
                                  std::string control, const std::vector<int>& numbers) {
    MenuPreload::Prepared prepared{.control = std::move(control)};
    for (const int number : numbers) {
        const std::string path = MenuSet::pmb_path(language, prepared.control, number);
        prepared.scenes.emplace_back(number, MenuSet::load_scene(read, path));
    }
    return prepared;
}

}  // namespace

std::vector<int> MenuPreload::missing_scenes(const MenuSet& set, const std::string& page) {
    std::vector<int> numbers = {MenuSet::page_pmb(set.mbl(), page)};
    if (const MblPage* flow = find_by_name(set.mbl().pages, page);
        flow && !flow->backdrop.empty()) {
        const int backdrop = MenuSet::page_pmb(set.mbl(), flow->backdrop);
        // A backdrop in the page's own file would otherwise be read twice.
        if (backdrop != numbers.front()) {
            numbers.push_back(backdrop);
        }
    }
    std::erase_if(numbers, [&](int number) { return set.has_scene(number); });
    return numbers;
}

void MenuPreload::start(ReadFn read, std::string language, std::string control,
                        std::vector<int> numbers) {
    try {
        // `std::launch::async` rules out a deferred task, which would read only when waited for.
        // Assigning over a task that still runs waits for it and drops its scenes, so they have to
        // be taken first.
        prepared_ = std::async(std::launch::async,
                               [read = std::move(read), language = std::move(language),
                                control = std::move(control), numbers = std::move(numbers)] {
                                   return load_scenes(read, language, control, numbers);
                               });
    } catch (const std::system_error&) {
        prepared_ = {};
    }
}

std::optional<MenuPreload::Prepared> MenuPreload::take() {
    if (!prepared_.valid()) {
        return std::nullopt;
    }
    try {
        // The member is emptied before the wait, so `running` is false afterwards even when the
        // task's exception comes out of `get`.
        return std::exchange(prepared_, {}).get();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void MenuPreload::adopt_into(const MenuSet* set, Prepared& prepared) {
    if (!set) {
        return;
    }
    try {
        for (auto& [number, scene] : prepared.scenes) {
            // A scene the task could not read is left for the set to try when it is drawn.
            if (scene) {
                set->adopt(number, std::move(scene));
            }
        }
    } catch (const std::exception&) {
        // The scenes not handed over are dropped; the set loads them when they are drawn.
    }
}

}  // namespace trov::menu::flow
