#pragma once

#include <string>

namespace trov::menu::flow {

class FlowOutputs;
class MenuController;
struct MenuEvent;

/// As a page opens at the top of its set, the host is asked for its music and its background
/// movie where they differ from what plays.
void play_page_media(const MenuEvent& event, const MenuController& controller,
                     const std::string& control, FlowOutputs& outputs);

}  // namespace trov::menu::flow
