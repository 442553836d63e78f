/*
 * Chooses the music and background movie for a page that has just opened as the only level of its
 * set, and passes them to the outputs.
 */
#include "menu/flow/page_media/page_media.h"

#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/modes/flow_outputs.h"
#include "menu/flow/page_media/page_music.h"

namespace trov::menu::flow {

void play_page_media(const MenuEvent& event, const MenuController& controller,
                     const std::string& control, FlowOutputs& outputs) {
    if (event.kind != MenuEvent::Kind::page_opened || controller.levels().size() != 1) {
        return;
    }
    if (std::string music = page_music(control, event.page); music != kKeepMusic) {
        outputs.play_music(std::move(music));
    }
    // The "vexlin" set also takes the current movie into account; other sets go by control and
    // page alone.
    outputs.show_movie(control == "vexlin" ? vexlin_movie(event.page, outputs.movie())
                                           : page_movie(control, event.page));
}

}  // namespace trov::menu::flow
