#pragma once

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/files/read_fn.h"
#include "menu/pages/menu_scene.h"

namespace trov::menu::flow {

class MenuSet;

/// Reads the next page's scenes on a thread of its own while the transition to it runs. The task
/// owns copies of all it uses and touches nothing of the flow. Main thread only; destroying the
/// preload waits for a running task.
class MenuPreload {
public:
    struct Prepared {
        std::string control;
        /// Null where a scene could not be loaded.
        std::vector<std::pair<int, std::unique_ptr<MenuScene>>> scenes;
    };

    /// The scenes that a page of `set` needs and that the set has not loaded yet.
    static std::vector<int> missing_scenes(const MenuSet& set, const std::string& page);

    /// Starts reading. When no thread can be started, nothing is read: the set loads the scenes
    /// when they are first drawn.
    void start(ReadFn read, std::string language, std::string control, std::vector<int> numbers);

    /// Waits for a started task, if any, and hands its scenes to `set_of(control)`, which may
    /// answer null. A failed task is dropped quietly.
    template <typename SetOf>
    void adopt(SetOf&& set_of) {
        if (std::optional<Prepared> prepared = take()) {
            adopt_into(set_of(prepared->control), *prepared);
        }
    }

    bool running() const { return prepared_.valid(); }

private:
    std::optional<Prepared> take();
    static void adopt_into(const MenuSet* set, Prepared& prepared);

    std::future<Prepared> prepared_;
};

}  // namespace trov::menu::flow
