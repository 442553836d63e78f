#pragma once

#include <string>
#include <utility>
#include <vector>

#include "menu/flow/controller/menu_event.h"

namespace trov::menu::flow {

/// What a page controller has to tell since it was last asked: its pages' events and the names of
/// the sounds to play (for MenuSounds), each in the order they came. The controller and its input
/// add to it; whoever carries them out takes them, which empties the queue. Main thread only.
class MenuOutbox {
public:
    void sound(std::string name) { sounds_.push_back(std::move(name)); }
    void emit(MenuEvent event) { events_.push_back(std::move(event)); }

    std::vector<MenuEvent> take_events() { return std::exchange(events_, {}); }
    std::vector<std::string> take_sounds() { return std::exchange(sounds_, {}); }

private:
    std::vector<MenuEvent> events_;
    std::vector<std::string> sounds_;
};

}  // namespace trov::menu::flow
