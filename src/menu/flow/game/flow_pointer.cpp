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
    if (control_ == "memorycard" && save_.takes_pointer() && !theater_.theater_open) {
        std::vector<std::string> sounds;
        std::uint16_t pressed = 0;
        const bool used = save_.save_page.tap(controller_->page(), x, y, pressed, sounds);
        for (std::string& name : sounds) {
            sound(std::move(name));
        }
        if (used) {
            injected_pad |= pressed;
        }
        return used;
    }
    if (music_lists_.tap(x, y)) {
        return true;
    }
    if (zv_active() && zv_mode_hooks().tap) {
        if (const int taken = zv_mode_hooks().tap(*controller_, x, y); taken != 0) {
            if (taken == 2) {
                injected_pad = pad::kConfirm;
            }
            return true;
        }
    }
    if (!arcade_.arcade_expert_line().empty() && y >= 26 && y < 56 && x >= 40 && x < 600) {
        sound("ok");
        career_.expert_settings_request = true;
        return true;
    }
    if (options_.key_config_page()) {
        if (x >= 190 && x < 450 && y >= 171 && y < 209) {
            injected_pad = pad::kConfirm;
            return true;
        }
        return false;
    }
    if (controller_->tap(x, y)) {
        return true;
    }
    return arcade_.carousel_tap(x, y, injected_pad);
}

bool GameFlow::hover(float x, float y) {
    if (!takes_pointer()) {
        return false;
    }
    if (control_ == "memorycard" && save_.takes_pointer() && !theater_.theater_open) {
        std::vector<std::string> sounds;
        const bool used = save_.save_page.hover(controller_->page(), x, y, sounds);
        for (std::string& name : sounds) {
            sound(std::move(name));
        }
        return used;
    }
    if (music_lists_.hover(x, y)) {
        return true;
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

bool GameFlow::scroll(float x, float y, float amount) {
    return takes_pointer() && music_lists_.scroll(x, y, amount);
}

}  // namespace trov::menu::flow
