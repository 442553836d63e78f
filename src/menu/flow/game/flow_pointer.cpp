#include "menu/flow/game/game_flow.h"
#include "menu/flow/pad_bits.h"

// The pointer, in menu canvas units: the pages that take it themselves, the music lists, the
// career's panels and the expert line first, then the page and its carousel. And Back from
// outside the pads.

namespace trov::menu::flow {

bool GameFlow::takes_pointer() const {
    return controller_ && transition_.countdown() <= 0 && !in_game_ && !controller_->busy() &&
           !controller_->ignore_control();
}

bool GameFlow::tap(float x, float y) {
    if (!takes_pointer()) {
        return false;
    }
    if (memory_card_.takes_pointer()) {
        return memory_card_.tap(x, y, injected_pad_);
    }
    if (music_lists_.tap(x, y)) {
        return true;
    }
    if ((zv_active() && career_.tap(x, y, injected_pad_)) || arcade_.expert_line_tap(x, y)) {
        return true;
    }
    if (options_.key_config_page()) {
        return options_.key_config_tap(x, y, injected_pad_);
    }
    return controller_->tap(x, y) || arcade_.carousel_tap(x, y, injected_pad_);
}

void GameFlow::press_back() {
    if (controller_ && transition_.countdown() < 1 && !in_game_) {
        injected_pad_ |= pad::kCancel;
    }
}

bool GameFlow::hover(float x, float y) {
    if (!takes_pointer()) {
        return false;
    }
    if (memory_card_.takes_pointer()) {
        return memory_card_.hover(x, y);
    }
    if (music_lists_.hover(x, y)) {
        return true;
    }
    return (zv_active() && career_.hover(x, y)) || controller_->hover(x, y);
}

bool GameFlow::scroll(float x, float y, float amount) {
    return takes_pointer() && music_lists_.scroll(x, y, amount);
}

}  // namespace trov::menu::flow
