/*
 * Stages games, and when one has ended passes its result to the attract run, the arcade hook or
 * the career hook, the first that applies. after_game then starts at most one follow-up per call
 * and opens return_target_ once none is left.
 */
#include "menu/flow/game/game_flow.h"
#include "menu/flow/hooks/zv_mode_hooks.h"

// The road from the menus to a game and back: a request waits out the transition, the host takes
// it, and when the game has ended its result goes to the career and the menus go on.

namespace trov::menu::flow {

void GameFlow::stage_game(GameRequest request) {
    transition_.to_game(std::move(request));
}

void GameFlow::game_finished() {
    if (!in_game_) {
        return;
    }
    in_game_ = false;
    // Taken ahead of the branches, so the resume path collects it too, though it goes unused
    // there.
    const std::optional<GameResult> result = take_game_result();
    if (resume_return_) {
        resume_return_ = false;
        open_control(return_target_);
        return;
    }
    if (attract_.running()) {
        attract_.step_finished(result);
        return;
    }
    const ZvModeHooks& hooks = zv_mode_hooks();
    const bool arcade = return_target_.control == "arcade" || return_target_.control == "vexlin";
    if (arcade && result && hooks.on_arcade_result) {
        // A copy, because the missing course is filled in from the arcade's choice; a course the
        // result already names is kept.
        GameResult booked = *result;
        if (booked.course.empty()) {
            booked.course = arcade_.choices().arcade_course;
        }
        hooks.on_arcade_result(booked);
        after_game();
        return;
    }
    if (return_target_.control == "zv_mode") {
        if (result && hooks.on_result) {
            for (const std::string& line : hooks.on_result(*result)) {
                log(line);
            }
        }
        after_game();
        return;
    }
    open_control(return_target_);
}

// Presentations go first, then a movie, then a next game, and each early return leaves the rest
// for a later call. handle() comes back here when a presentation finishes or exits, so two waiting
// ones are shown in turn.
void GameFlow::after_game() {
    outputs.stop_game_music();
    if (presentations_.show_next() || presentations_.finish()) {
        return;
    }
    const ZvModeHooks& hooks = zv_mode_hooks();
    if (hooks.take_movie) {
        if (std::string movie = hooks.take_movie(); !movie.empty()) {
            stage_game(movie_request(std::move(movie)));
            return;
        }
    }
    if (hooks.next_request) {
        if (std::optional<GameRequest> next = hooks.next_request()) {
            stage_game(std::move(*next));
            return;
        }
    }
    open_control(return_target_);
}

void GameFlow::start_save_game() {
    close_request_ = false;
    memory_card_.start_save_game();
}

bool GameFlow::start_presentations() {
    close_request_ = false;
    return presentations_.start_all();
}

}  // namespace trov::menu::flow
