#include "menu/flow/game/game_flow.h"
#include "menu/flow/hooks/zv_mode_hooks.h"

// The pointer, in menu canvas units: the career's panels first, then the page.

namespace trov::menu::flow {

bool GameFlow::takes_pointer() const {
    return controller_ && countdown_ <= 0 && !in_game_ && !controller_->busy() &&
           !controller_->ignore_control();
}

bool GameFlow::tap(float x, float y) {
    if (!takes_pointer()) {
        return false;
    }
    if (zv_active() && zv_mode_hooks().tap) {
        if (const int taken = zv_mode_hooks().tap(*controller_, x, y); taken != 0) {
            if (taken == 2) {
                injected_pad = pad::kConfirm;
            }
            return true;
        }
    }
    return controller_->tap(x, y);
}

bool GameFlow::hover(float x, float y) {
    if (!takes_pointer()) {
        return false;
    }
    if (zv_active() && zv_mode_hooks().hover) {
        if (const int taken = zv_mode_hooks().hover(*controller_, x, y); taken != 0) {
            if (taken == 2) {
                sound("select");
            }
            return true;
        }
    }
    return controller_->hover(x, y);
}

bool GameFlow::scroll(float, float, float) {
    return false;
}

}  // namespace trov::menu::flow
