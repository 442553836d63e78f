// The menus over a paused race: the pause page, the "more options" list above it and the replay
// options panel above both, with the song skips, the menu sounds and the pointer.

#include "race/screen/menus/pause_stack.h"

#include <utility>

#include "app/ui/input/menu_input.h"
#include "audio/mixer/voice_mixer.h"
#include "core/time/tick.h"
#include "disc/vfs.h"
#include "race/screen/menus/menu_frame.h"

namespace trov::race_screen {

void PauseStack::open(const Vfs* vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
                      const std::string& language, const PauseRun& run) {
    more_options.close();
    song_hold_ = {};
    // The flag is set only when there is a disc to read, so an opening without one leaves the load
    // to a later opening.
    if (!page_loaded_ && vfs) {
        page_loaded_ = true;
        page.load(*vfs, renderer, fonts, language);
    }
    page.retry_enabled = !retry_locked_;
    page.open(pause_kind(run));
}

// Only the topmost menu takes the frame: the replay options panel, then the list, then the page.
// The song step is worked out before the early returns so that songs can be skipped under the list
// too.
PauseStep PauseStack::update(const PauseFacts& facts, double dt) {
    PauseStep step;
    step.song_step = song_step(facts, dt);
    if (replay_options_open_) {
        step_replay_options(facts, dt, step);
        return step;
    }
    const PauseRun& paused = facts.run;
    if (more_options.is_open()) {
        step.command = more_options.update(*facts.input, paused);
        return step;
    }
    // Mirrors the condition in pause_hint, which advertises this button.
    const bool listed = !paused.demo_playing && !paused.logger_run &&
                        !(paused.from_theater && !paused.replay_playing);
    if (listed && facts.input->was_pressed(PadButton::Select)) {
        more_options.open();
        // Returning here keeps the frame that opened the list from also stepping the page beneath
        // it.
        return step;
    }
    // Has to come before play_sounds, which stays silent until the sounds are loaded.
    load_sounds(facts);
    const race::PauseMenu::Result result = page.update(facts.keys, dt);
    play_sounds(facts, page.take_sounds());
    step.command = pause_result(result, paused);
    return step;
}

std::int32_t PauseStack::song_step(const PauseFacts& facts, double dt) {
    // Clearing the hold here makes a button held through this time start its hold afresh
    // afterwards.
    if (replay_options_open_ || !facts.song_shown) {
        song_hold_ = {};
        return 0;
    }
    const MenuInput& input = *facts.input;
    int press = 0;
    // R1 wins when both are held, but a fresh press overrides the hold: pressing L1 while R1 is
    // down gives -1 for this frame.
    int hold = input.is_held(PadButton::R1) ? 1 : input.is_held(PadButton::L1) ? -1 : 0;
    if (input.was_pressed(PadButton::R1)) {
        press = hold = 1;
    } else if (input.was_pressed(PadButton::L1)) {
        press = hold = -1;
    }
    return song_hold_.update(press, hold, dt);
}

// Runs the panel in fixed ticks whatever the frame rate. A frame worth 2.5 ticks, starting from
// zero, does two steps and carries half a tick over; a very short frame may do none. Just the
// first step of a frame gets its keys through first_step, and after_frame is told the number of
// steps, zero included.
void PauseStack::step_replay_options(const PauseFacts& facts, double dt, PauseStep& step) {
    replay_options_step_time_ += dt;
    int steps = 0;
    while (replay_options_open_ && replay_options_step_time_ >= kTickSeconds) {
        replay_options_step_time_ -= kTickSeconds;
        ++steps;
        const bool stays = replay_options.tick(
            steps == 1 ? replay_options_unstepped_.first_step(facts.keys) : facts.keys);
        play_sounds(facts, replay_options.take_sounds());
        // The flag is cleared and the settings are copied on each tick, so two changes within one
        // frame both reach the replay, in order.
        if (replay_options.changed) {
            replay_options.changed = false;
            step.replay_settings.push_back(replay_options.settings);
        }
        if (!stays) {
            // Also ends the loop, so ticks still owed are not run on a closed panel; the next
            // opening sets the time back to zero.
            replay_options_open_ = false;
            page.set_cursor(2);
            // The back press that closed the panel must not resume the race as well.
            page.block_held_keys();
        }
    }
    replay_options_unstepped_.after_frame(facts.keys, steps);
}

void PauseStack::open_replay_options(const Vfs* vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
                                     const std::string& language,
                                     const race::ReplaySettings& settings, bool split_screen) {
    if (!replay_options_loaded_ && vfs) {
        replay_options_loaded_ = true;
        replay_options.load(*vfs, renderer, fonts, language);
    }
    replay_options.open(settings, split_screen);
    replay_options_open_ = true;
    replay_options_step_time_ = 0;
    replay_options_unstepped_.clear();
}

void PauseStack::draw_page(SDL_Renderer* renderer, const SDL_FRect& frame) {
    page.draw(renderer, frame);
    rect_ = frame;
}

void PauseStack::draw_replay_options(const SDL_FRect& frame, bool wide) {
    replay_options.draw(frame, wide);
    rect_ = frame;
}

void PauseStack::load_sounds(const PauseFacts& facts) {
    if (sounds_loaded_ || !facts.vfs) {
        return;
    }
    sounds_loaded_ = true;
    sounds_.load(*facts.vfs);
    sounds_.set_enabled(facts.sounds_enabled);
}

void PauseStack::play_sounds(const PauseFacts& facts, const std::vector<std::string>& names) {
    if (!facts.mixer || !sounds_loaded_) {
        return;
    }
    for (const std::string& name : names) {
        sounds_.play(*facts.mixer, name);
    }
}

// With no menu up, waiting actions and a half-made gesture are thrown away, so input made during
// the race can't act on a menu that opens later.
void PauseStack::take_pointer_event(const SDL_Event& event, bool menu_up) {
    if (menu_up) {
        pointer_.event(event);
        return;
    }
    pointer_.actions.clear();
    pointer_.gesture = {};
}

// The actions keep their canvas coordinates; callers convert them as needed. The rectangle is
// empty until a page has been drawn, and the size check keeps page_point from dividing by zero.
// The exchange empties the queue, so actions dropped here are gone for good.
std::vector<PointerInput::Action> PauseStack::take_pointer_actions() {
    using Action = PointerInput::Action;
    std::vector<Action> kept;
    for (const Action& action : std::exchange(pointer_.actions, {})) {
        const bool tap = action.kind == Action::Kind::tap;
        if ((tap || action.kind == Action::Kind::hover) && rect_.w > 0 && rect_.h > 0) {
            kept.push_back(action);
        }
    }
    return kept;
}

// With a canvas of 1280 by 720 the frame is 960 wide from x = 160, so the canvas point (640, 360)
// becomes (320, 224).
SDL_FPoint PauseStack::page_point(float x, float y) const {
    return race_screen::page_point(rect_, x, y);
}

// Follows the same order of menus as update. The list lies on the canvas and takes the raw point,
// while the panel and the page take the converted one.
bool PauseStack::pointer(const PauseFacts& facts, const PointerInput::Action& action,
                         PauseStep& step) {
    const bool tap = action.kind == PointerInput::Action::Kind::tap;
    const SDL_FPoint at = page_point(action.x, action.y);
    if (replay_options_open_) {
        if (tap) {
            replay_options.tap(at.x, at.y, facts.wide);
        } else {
            replay_options.hover(at.x, at.y, facts.wide);
        }
        return false;
    }
    if (more_options.is_open()) {
        const std::optional<PauseCommand> chosen =
            more_options.pointer(facts.canvas_width, action.x, action.y, tap, facts.run);
        if (chosen) {
            step.command = *chosen;
        }
        // A chosen row counts even if its command is none, as with "Resume replay" at the end of a
        // replay: the frame's remaining actions are still dropped.
        return chosen.has_value();
    }
    if (!tap) {
        page.hover(at.x, at.y);
        return false;
    }
    const race::PauseMenu::Result result = page.tap(at.x, at.y);
    if (result == race::PauseMenu::Result::none) {
        return false;
    }
    play_sounds(facts, page.take_sounds());
    step.command = pause_result(result, facts.run);
    return true;
}

}  // namespace trov::race_screen
