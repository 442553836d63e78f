/*
 * Turns the state of a race into a short list of music actions, mostly by comparing the cues with
 * what earlier decisions remembered. A menu is looked at first, then the pause, the countdown, the
 * finish and last any silence to fill; an open menu or a pause ends the decision before the later
 * steps. `holding` links those steps: a start's or a finish's piece sets it to keep songs out, and
 * it is cleared when the start's piece gives way, the finish is undone or the menu changes.
 */
#include "audio/race_music/music_director.h"

#include <algorithm>
#include <utility>

namespace trov::race {
namespace {

using Kind = MusicAction::Kind;
using Mode = MusicCues::Mode;

constexpr double kPlacePieceDelay = 37.0 / 60;
constexpr double kSkipRepeat = 0.3;

MusicAction play(int piece) {
    return {.piece = piece};
}

MusicAction race_song(const MusicCues& cues) {
    return {.piece = piece::kRaceSong, .level = cues.song_level()};
}

bool has_songs(const MusicCues& cues) {
    return cues.songs && cues.mode != Mode::placed && cues.mode != Mode::no_songs;
}

/// A menu's change, a pause, a start's piece or the song after it, a finish's piece and a
/// place's, and a song in the silence: a decision takes fewer.
constexpr std::size_t kMostActions = 6;

}  // namespace

MusicDirector::MusicDirector() {
    decided.reserve(kMostActions);
}

const std::vector<MusicAction>& MusicDirector::decide(const MusicCues& cues, bool playing) {
    const bool beginning = !std::exchange(started, true);
    if (beginning) {
        take_stock(cues);
        // Undoes part of the stock just taken, so that a race that begins paused still gives a
        // pause action.
        was_paused = replay_piece_on = false;
    }
    Actions& actions = decided;
    actions.clear();
    if (cues.menu != menu_state || (beginning && cues.menu != 0)) {
        actions.push_back(change_menu(cues));
        // A menu that closes into a countdown goes on, so that the start's piece follows the stop
        // in the same decision.
        if (!cues.counting_down) {
            return actions;
        }
    }
    if (cues.menu != 0) {
        return actions;
    }
    if (std::exchange(was_paused, cues.paused) != cues.paused) {
        actions.push_back({cues.paused ? Kind::pause : Kind::resume});
    }
    if (cues.paused) {
        return actions;
    }
    // `playing` was measured before these actions, so a song asked for here must count, or the
    // silence would be filled with a second one.
    playing |= follow_countdown(cues, actions);
    follow_finish(cues, actions);
    if (!playing && !holding && !cues.counting_down) {
        fill_silence(cues, actions);
    }
    return actions;
}

bool MusicDirector::wants_song(const MusicCues& cues) const {
    return started && cues.menu == 0 && !holding && !cues.counting_down &&
           cues.mode != Mode::replay && has_songs(cues);
}

void MusicDirector::take_stock(const MusicCues& cues) {
    was_paused = cues.paused;
    // A finish that came before or during the menu is not announced once it closes, whereas a
    // countdown still running counts as new.
    was_finished = cues.finished;
    holding = was_counting = start_piece_on = place_piece_on = false;
}

MusicAction MusicDirector::change_menu(const MusicCues& cues) {
    menu_state = cues.menu;
    take_stock(cues);
    if (cues.menu == 0 || !cues.menu_music_on) {
        return {Kind::stop};
    }
    return {Kind::play_if_different, cues.menu == 2 ? piece::kSecondMenu : piece::kFirstMenu, true,
            0.8f};
}

/// True when it starts a song.
bool MusicDirector::follow_countdown(const MusicCues& cues, Actions& actions) {
    if (std::exchange(was_counting, cues.counting_down) == cues.counting_down) {
        return false;
    }
    if (!cues.counting_down && start_piece_on) {
        holding = start_piece_on = false;
        // The start's piece ends with the countdown even when there is no song to replace it.
        actions.push_back(has_songs(cues) ? race_song(cues) : MusicAction{Kind::stop});
        return has_songs(cues);
    }
    if (cues.counting_down && cues.mode != Mode::replay &&
        (cues.start_piece == 1 || cues.start_piece == 2)) {
        actions.push_back(play(cues.start_piece == 1 ? piece::kFirstStart : piece::kSecondStart));
        holding = start_piece_on = true;
    }
    return false;
}

void MusicDirector::follow_finish(const MusicCues& cues, Actions& actions) {
    const bool changed = std::exchange(was_finished, cues.finished) != cues.finished;
    place_piece_on &= !changed;
    if (changed && !cues.finished) {
        holding = false;
    } else if (changed) {
        // The finish's music has taken over, so a countdown that ends later must not replace it
        // with a song.
        start_piece_on = false;
        const bool quiet = cues.mode == Mode::placed || cues.mode == Mode::replay ||
                           (cues.mode == Mode::optional_finish && cues.finish_piece_on != 1);
        if (cues.special_finish || !quiet) {
            actions.push_back(play(cues.special_finish ? piece::kSpecialFinish : piece::kFinish));
        }
        holding |= cues.special_finish || !quiet || cues.mode == Mode::placed;
    }

    // The flag is tested last, so it is set only when the piece is really due. A place not yet
    // known just waits. Places 0, 1 and 2 give pieces 29, 30 and 31, and fifth place also gives
    // 31.
    if (cues.mode == Mode::placed && cues.finished && !cues.special_finish && cues.place >= 0 &&
        cues.since_finish >= kPlacePieceDelay && !std::exchange(place_piece_on, true)) {
        actions.push_back(play(piece::kFirstPlace + std::min(cues.place, 2)));
    }
}

// The replay's piece is asked for once until a restart, but a song is asked for at each decision
// while the silence lasts.
void MusicDirector::fill_silence(const MusicCues& cues, Actions& actions) {
    if (cues.mode == Mode::replay) {
        if (!std::exchange(replay_piece_on, true)) {
            actions.push_back(play(piece::kReplay));
        }
    } else if (has_songs(cues)) {
        actions.push_back(race_song(cues));
    }
}

// Compares the same car in the old and new flags, so changing to a car that finished earlier
// raises no cue. A number outside the list counts as not finished.
bool FinishCue::update(const std::vector<bool>& finished, int car) {
    const auto has_finished = [car](const std::vector<bool>& flags) {
        return car >= 0 && car < std::ssize(flags) && flags[car];
    };
    cue |= has_finished(finished) && !has_finished(seen);
    seen = finished;
    return cue;
}

int SongSkipHold::update(int pressed, int held, double dt) {
    if (pressed != 0 || held != direction || direction == 0) {
        direction = pressed;
        held_for = 0.0;
        return pressed;
    }
    held_for += dt;
    // At 0.35 s one skip is given and 0.05 s is carried over, which keeps the pace even. From 0.6
    // s on, the rest is dropped.
    if (held_for < kSkipRepeat) {
        return 0;
    }
    // A stall must not be followed by a burst.
    held_for = held_for < 2 * kSkipRepeat ? held_for - kSkipRepeat : 0.0;
    return direction;
}

}  // namespace trov::race
