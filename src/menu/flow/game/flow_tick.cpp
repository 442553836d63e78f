#include "menu/flow/game/game_flow.h"
#include "menu/flow/page_media/page_media.h"

// One menu frame: the countdown, the pages that run themselves, the modes' work on the pad, the
// controller, the modes' frames, and the events it reports, which go to the open control's
// handler.

namespace trov::menu::flow {

void GameFlow::tick(std::uint16_t first, std::uint16_t second) {
    if (in_game_) {
        return;
    }
    const std::uint16_t injected = std::exchange(injected_pad_, 0);
    if (run_countdown() || !controller_) {
        return;
    }
    pad_ = first | injected;
    const std::string typed = std::exchange(typed_text_, {});
    if (memory_card_.frame(pad_, typed)) {
        return;
    }
    mode_keys();
    pad_ = vexlin_.vexlin_map_input(pad_);
    career_pad_.name_entry(*controller_, pad_, typed);
    controller_->tick(pad_);
    music_lists_.frame();
    options_.split_sliders();
    if (attract_.frame(pad_, on_title_page())) {
        return;
    }
    career_pad_.tick_hooks(*controller_, zv_active());
    if (!two_player_.page_frame(pad_, second)) {
        arcade_.carousel_step();
    }
    vexlin_.vexlin_tick();
    run_events();
}

/// The modes' own keys: the career's map cursor, then of the keys newly pressed the expert
/// panel's on the career's pages and Select on the arcade's expert line.
void GameFlow::mode_keys() {
    career_pad_.map_input(*controller_, control_, pad_);
    const std::uint16_t pressed = pad_ & ~std::exchange(prev_pad_, pad_);
    if (zv_active() && !controller_->levels().empty() && pressed) {
        career_pad_.expert_keys(*controller_, pressed);
    }
    arcade_.expert_line_keys(pressed);
}

/// True while the transition runs, and on the frame it ends.
bool GameFlow::run_countdown() {
    switch (transition_.step()) {
    case FlowTransition::Step::idle:
        return false;
    case FlowTransition::Step::running:
        break;
    case FlowTransition::Step::page:
        sets_.take_prepared();
        open_control(transition_.pending());
        break;
    case FlowTransition::Step::game:
        enter_game();
        break;
    }
    return true;
}

void GameFlow::enter_game() {
    outputs.hand_over(transition_.take_request());
    in_game_ = true;
    outputs.stop_music_and_movie();
    controller_.reset();
    control_.clear();
    set_ = nullptr;
}

/// An event that opens a page drops the rest of the frame's.
void GameFlow::run_events() {
    const std::vector<MenuEvent> events = controller_->outbox().take_events();
    const int opened = open_count_;
    for (const MenuEvent& event : events) {
        handle(event);
        if (transition_.countdown() >= 1 || !controller_ || open_count_ != opened) {
            break;
        }
    }
}

/// A presentation is asked about before the set it lies in, so that one shown on a page of the
/// career's own set still ends and hands over to what follows it.
void GameFlow::handle(const MenuEvent& event) {
    play_page_media(event, *controller_, control_, outputs);
    if (presentations_.presenting()) {
        career_.hook_event(event);
        if (event.kind == MenuEvent::Kind::finished || event.kind == MenuEvent::Kind::exited) {
            after_game();
        }
    } else if (control_ == "zv_mode") {
        career_.handle_title(event);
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

}  // namespace trov::menu::flow
