#include "menu/flow/game/game_flow.h"
#include "menu/flow/game/page_music.h"
#include "menu/flow/hooks/zv_mode_hooks.h"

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
    career_map_input();
    const std::uint16_t previous = std::exchange(prev_pad_, pad);
    if (zv_active() && !controller_->levels().empty() && (pad & ~previous)) {
        career_expert_keys(pad & ~previous);
    }
    if ((pad & ~previous & pad::kSelect) && !controller_->busy() &&
        !arcade_.arcade_expert_line().empty()) {
        sound("ok");
        career_.expert_settings_request = true;
    }
    if (control_ == "vexlin" || control_ == "setting") {
        pad = vexlin_.vexlin_map_input(pad);
    }
    career_name_entry();
    controller_->tick(pad);
    music_lists_.frame();
    options_.split_sliders();
    if (attract_trigger()) {
        return;
    }
    career_tick_hooks();
    if (two_player_.two_player_page) {
        if (!controller_->busy()) {
            two_player_.two_player_frame(pad, second_pad_bits);
        }
    } else if (!arcade_.carousel.entries.empty()) {
        arcade_.carousel_step(carousel_tap_);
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
    request_ = std::exchange(staged_request_, std::nullopt);
    in_game_ = true;
    music_.clear();
    music_request_ = "";
    movie_.clear();
    movie_request_ = "";
    controller_.reset();
    control_.clear();
    set_ = nullptr;
}

/// The career's map page moves its own cursor.
void GameFlow::career_map_input() {
    const ZvModeHooks& hooks = zv_mode_hooks();
    if (control_ != "zv_mode" || controller_->levels().size() != 1 ||
        controller_->page_name() != "map" || !hooks.map_input) {
        return;
    }
    if (!controller_->busy()) {
        hooks.map_input(*controller_, pad);
    }
    pad &= ~pad::kDirections;
}

void GameFlow::career_expert_keys(std::uint16_t pressed) {
    if (zv_mode_hooks().expert_panel_key) {
        zv_mode_hooks().expert_panel_key(*controller_, pressed);
    }
}

/// Back erases and start jumps to the end key; the page itself never sees either.
void GameFlow::career_name_entry() {
    if (controller_->levels().empty() || controller_->page_name() != "name_entry") {
        return;
    }
    const std::uint16_t pressed = pad & ~std::exchange(name_prev_pad_, pad);
    if (!controller_->busy()) {
        if ((pressed & pad::kCancel) && zv_mode_hooks().name_backspace &&
            zv_mode_hooks().name_backspace()) {
            sound("cursor");
        }
        if (pressed & pad::kStart) {
            controller_->set_focus(std::string_view("free_command"));
        }
    }
    pad &= ~(pad::kCancel | pad::kStart);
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

void GameFlow::career_tick_hooks() {
    const ZvModeHooks& hooks = zv_mode_hooks();
    if (!zv_active()) {
        return;
    }
    if (hooks.on_tick) {
        if (std::string name = hooks.on_tick(*controller_); !name.empty()) {
            sound(std::move(name));
        }
    }
    if (hooks.on_frame && !controller_->busy()) {
        if (std::string name = hooks.on_frame(*controller_); !name.empty()) {
            sound(std::move(name));
        }
    }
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
        zv_hook_event(event);
        if (event.kind == MenuEvent::Kind::finished || event.kind == MenuEvent::Kind::exited) {
            after_game();
        }
    } else if (control_ == "zv_mode") {
        if (zv_hook_event(event) && event.kind == MenuEvent::Kind::finished) {
            open_control("zv_mode", event.page, event.value);
        } else {
            career_.handle_zv(event);
        }
    } else if (control_ == "setting" || control_ == "records") {
        handle_career_pages(event);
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
    if (std::string music = page_music(control_, event.page);
        music != kKeepMusic && music != music_) {
        music_ = music;
        music_request_ = std::move(music);
    }
    std::string movie =
        control_ == "vexlin" ? vexlin_movie(event.page, movie_) : page_movie(control_, event.page);
    if (movie != movie_) {
        movie_ = movie;
        movie_request_ = std::move(movie);
    }
}

bool GameFlow::zv_hook_event(const MenuEvent& event) {
    const ZvModeHooks& hooks = zv_mode_hooks();
    if (!hooks.on_event) {
        return false;
    }
    std::vector<std::string> lines;
    const bool handled = hooks.on_event(event, lines);
    for (const std::string& line : lines) {
        log(line);
    }
    if (hooks.take_sounds) {
        for (std::string& name : hooks.take_sounds()) {
            sound(std::move(name));
        }
    }
    if (hooks.take_input_lock && hooks.take_input_lock() && controller_) {
        controller_->set_ignore_control(true);
    }
    return handled;
}

/// The career's settings and records pages, which the career's hooks run.
void GameFlow::handle_career_pages(const MenuEvent& event) {
    const bool files = event.action == "go_load" || event.action == "go_save";
    if (control_ == "setting" && event.kind == MenuEvent::Kind::finished && files &&
        zv_mode_hooks().save_page_files) {
        const Target here = {"setting", event.page, event.value};
        open_save_page(
            event.action == "go_load" ? SavePage::Mode::load_setting : SavePage::Mode::save_setting,
            here, here, true, {});
        return;
    }
    const bool handled = zv_hook_event(event);
    if (event.kind == MenuEvent::Kind::exited) {
        close_request = true;
        return;
    }
    if (event.kind != MenuEvent::Kind::finished) {
        return;
    }
    if (control_ == "setting" && event.action.empty()) {
        close_request = true;
        return;
    }
    if (!handled) {
        log("not implemented: " + event.action + " (page " + event.page + ")");
    }
    const std::string control = control_;
    open_control(control, event.page, event.value);
    if (handled && zv_mode_hooks().take_popup && controller_) {
        if (const std::string popup = zv_mode_hooks().take_popup(); !popup.empty()) {
            controller_->popup(popup);
        }
    }
}

}  // namespace trov::menu::flow
