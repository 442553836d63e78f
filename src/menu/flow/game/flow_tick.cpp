#include "menu/flow/game/game_flow.h"
#include "menu/flow/page_media/page_music.h"

// One menu frame: the countdown, the career's per-frame work, the controller, and the events it
// reports, which go to the open control's handler.

namespace trov::menu::flow {

void GameFlow::tick(std::uint16_t bits) {
    if (in_game_) {
        return;
    }
    const std::uint16_t injected = std::exchange(injected_pad, 0);
    if (run_countdown() || !controller_) {
        return;
    }
    pad = bits | injected;
    if (memory_card_frame()) {
        return;
    }
    career_pad_.map_input();
    const std::uint16_t previous = std::exchange(prev_pad_, pad);
    if (zv_active() && !controller_->levels().empty() && (pad & ~previous)) {
        career_pad_.expert_keys(pad & ~previous);
    }
    if ((pad & ~previous & pad::kSelect) && !controller_->busy() &&
        !arcade_.arcade_expert_line().empty()) {
        sound("ok");
        career_.expert_settings_request = true;
    }
    if (control_ == "vexlin" || control_ == "setting") {
        pad = vexlin_.vexlin_map_input(pad);
    }
    career_pad_.name_entry();
    controller_->tick(pad);
    music_lists_.frame();
    options_.split_sliders();
    if (attract_trigger()) {
        return;
    }
    career_pad_.tick_hooks(zv_active());
    if (two_player_.two_player_page) {
        if (!controller_->busy()) {
            two_player_.two_player_frame(pad, second_pad_bits);
        }
    } else if (!arcade_.carousel.entries.empty()) {
        arcade_.carousel_step();
    }
    if (control_ == "vexlin") {
        vexlin_.vexlin_tick();
    }
    run_events();
}

/// The memory card's pages and the logger run their pages themselves.
bool GameFlow::memory_card_frame() {
    if (control_ == "memorycard" && theater_.theater_open) {
        theater_.theater_tick(pad);
    } else if (control_ == "logger") {
        logger_.logger_tick(pad);
    } else if (control_ == "memorycard") {
        save_.frame(pad);
    } else {
        return false;
    }
    // These pages take their input themselves; what their controller reports is not needed.
    if (controller_) {
        controller_->events.clear();
    }
    return true;
}

/// True while the transition runs, and on the frame it ends.
bool GameFlow::run_countdown() {
    if (countdown_ <= 0) {
        return false;
    }
    if (--countdown_ > 0) {
        return true;
    }
    if (staged_request_) {
        enter_game();
    } else {
        take_prepared();
        open_control(pending_);
    }
    return true;
}

void GameFlow::enter_game() {
    outputs.hand_over(std::exchange(staged_request_, std::nullopt));
    in_game_ = true;
    outputs.stop_music_and_movie();
    controller_.reset();
    control_.clear();
    set_ = nullptr;
}

bool GameFlow::attract_trigger() {
    if (control_ == "zv_mode" && controller_->levels().size() == 1 &&
        controller_->page_name() == "root" && !controller_->busy()) {
        return attract_.count_title_frame(pad);
    }
    if (control_ == "vexlin" && on_title_page() && controller_->levels().size() == 1) {
        return attract_.count_vexlin_frame(pad);
    }
    attract_.idle_frames = 0;
    return false;
}

/// An event that opens a page drops the rest of the frame's.
void GameFlow::run_events() {
    const std::vector<MenuEvent> events = std::exchange(controller_->events, {});
    const int opened = open_count_;
    for (const MenuEvent& event : events) {
        handle(event);
        if (countdown_ >= 1 || !controller_ || open_count_ != opened) {
            break;
        }
    }
}

/// A presentation is asked about before the set it lies in, so that one shown on a page of the
/// career's own set still ends and hands over to what follows it.
void GameFlow::handle(const MenuEvent& event) {
    page_media(event);
    if (presenting_) {
        career_.hook_event(event);
        if (event.kind == MenuEvent::Kind::finished || event.kind == MenuEvent::Kind::exited) {
            after_game();
        }
    } else if (control_ == "zv_mode") {
        if (career_.hook_event(event) && event.kind == MenuEvent::Kind::finished) {
            open_control("zv_mode", event.page, event.value);
        } else {
            career_.handle_zv(event);
        }
    } else if (control_ == "setting" || control_ == "records") {
        career_.handle_pages(event);
    } else if (control_ == "arcade") {
        arcade_.handle_arcade(event);
    } else if (control_ == "vexlin") {
        vexlin_.handle_vexlin(event);
    } else if (control_ == "option") {
        options_.handle_option(event);
    } else if (control_ == "language") {
        options_.handle_language(event);
    }
}

void GameFlow::page_media(const MenuEvent& event) {
    if (event.kind != MenuEvent::Kind::page_opened || controller_->levels().size() != 1) {
        return;
    }
    if (std::string music = page_music(control_, event.page); music != kKeepMusic) {
        outputs.play_music(std::move(music));
    }
    outputs.show_movie(control_ == "vexlin" ? vexlin_movie(event.page, outputs.movie())
                                            : page_movie(control_, event.page));
}

}  // namespace trov::menu::flow
