/*
 * Decides at a pick whether the script shot under way stays, starts again or gives way to another
 * shot or the on-board view. pick() takes the pending news and hands over to one of the helpers,
 * most of which end in choose(). That looks for a shot at the car's lap distance, then in another
 * lap variant, and falls back on the on-board view. The script must be loaded, since it is used
 * without a check.
 */
#include <algorithm>

#include "race/camera/director/replay_director.h"

// How the traditional, broadcast and CRS directions choose and leave shots.
namespace trov::race {
namespace {

constexpr float kMostDissolve = 4;

}  // namespace

/// Returns whether the shot was renewed.
bool ReplayDirector::pick(int e, float distance, float lap_distance) {
    // Both the re-pick and the news are used up here, even when a branch below returns early.
    const bool was_repick = std::exchange(repick_, false);
    const FollowedCar::News news = followed_.take_news();

    // Must come before record(), which needs a shot number.
    if (current_.number() < 0) {
        return pick_first(e, distance, lap_distance);
    }

    const ZvrcRecord& current = record();
    bool invalid = false;
    if (was_repick || news.target_changed) {
        invalid = on_board_.on() || current.cut_point() || lap_distance < current.start ||
                  lap_distance > current.end;
        if (news.change_asked) {
            if (invalid || off_view(target_.point())) {
                return choose(e, distance, lap_distance, false);
            }
            // The shot still suits the new target, so a new one isn't forced; a re-pick still goes
            // on to pick_again().
            invalid = false;
        }
    } else if (news.change_asked && off_view(target_.point())) {
        return choose(e, distance, lap_distance, false);
    }
    if (news.car_changed) {
        return choose(e, distance, lap_distance, false);
    }
    if (invalid || was_repick) {
        return pick_again(e, distance, lap_distance);
    }
    return pick_next(e, distance, lap_distance);
}

bool ReplayDirector::pick_first(int e, float distance, float lap_distance) {
    if (const int found = script_->record_at(lap_distance, 1); found >= 0) {
        return cut_to(found, -1, e);
    }
    if (const auto other = script_->other_variant(e, distance)) {
        return cut_to(other->first, other->second, e);
    }
    turn_on_board();
    // The last shot only lends its number, so that later picks have a record to read while the
    // camera is on board.
    current_.stand_in(static_cast<int>(script_->shots.size()) - 1, e);
    cut_count_ += 2;
    return true;
}

bool ReplayDirector::pick_again(int e, float distance, float lap_distance) {
    const ZvrcRecord& current = record();
    rearm(e, distance, lap_distance);
    // Judged after rearm(), which has just placed the progress where the car now is.
    if (current_.runs_out()) {
        if (const int found = script_->record_at(lap_distance, 1); found >= 0) {
            return cut_to(found, -1, e);
        }
        turn_on_board();
        ++cut_count_;
        return true;
    }
    const bool may_leave = (view_mode_ == avant_garde || view_mode_ == broadcast) &&
                           current.cut_point() && current_.past_cut_point() && cue_.may_leave();
    return may_leave ? choose(e, distance, lap_distance, true) : true;
}

bool ReplayDirector::pick_next(int e, float distance, float lap_distance) {
    const ZvrcRecord& current = record();
    const bool on_board_shot = on_board_.on() || current.on_board();
    // A hold keeps on-board views and shots without a cut point; a shot with one may still be
    // left.
    if (hold_.holds() && (on_board_shot || !current.cut_point())) {
        return false;
    }
    if (view_mode_ == avant_garde || view_mode_ == broadcast) {
        bool leave = current_.runs_out();
        if (current.cut_point() && !on_board_shot) {
            // At its end a cut-point shot is left whatever the cue says; between the cut point and
            // the end it also needs the cue's consent.
            if (current_.runs_out()) {
                return choose(e, distance, lap_distance, true);
            }
            leave = current_.past_cut_point();
        }
        if (leave && cue_.may_leave()) {
            return choose(e, distance, lap_distance, true);
        }
        return false;
    }
    return current_.runs_out() ? choose(e, distance, lap_distance, true) : false;
}

bool ReplayDirector::choose(int e, float distance, float lap_distance, bool restricted) {
    const bool interested = followed_.interested();
    // A shot may normally be joined only in its first 60 per cent; while the followed car is of
    // interest, anywhere in its range.
    const int found = script_->record_at(lap_distance, interested ? 1.0f : 0.6f);
    // A restricted choice, made to leave the current shot, must not land on it again unless
    // interest is running.
    if (found < 0 || (restricted && !interested && found == current_.number())) {
        const auto other = script_->other_variant(e, distance);
        if (other && other->first != current_.number()) {
            dissolve_out();
            cut_to(other->first, other->second, e);
        } else {
            // An on-board view already started is kept when restricted, with no new dissolve, but
            // the cut is still counted.
            if (!(restricted && on_board_.started())) {
                dissolve_out();
                turn_on_board();
            }
            ++cut_count_;
        }
        // Must follow cut_to(), whose start_shot() releases the hold.
        hold_.hold();
        return true;
    }
    // Comes before the cut because the dissolve belongs to the outgoing shot, which record() no
    // longer gives afterwards.
    dissolve_out();
    return cut_to(found, -1, e);
}

bool ReplayDirector::cut_to(int to, int variant, int e) {
    current_.cut_to(to, variant, e);
    start_shot();
    ++cut_count_;
    return true;
}

void ReplayDirector::rearm(int e, float distance, float lap_distance) {
    if (on_board_.on()) {
        ++cut_count_;
    }
    current_.rearm(*script_, record(), e, distance, lap_distance);
    start_shot();
}

void ReplayDirector::start_shot() {
    on_board_.leave();
    hold_.release();
    aim_.begin_shot();
    followed_.restart_clock();
}

void ReplayDirector::dissolve_out() {
    const float seconds = on_board_now() ? 1.0f : record().dissolve;
    // Zero leaves an earlier request standing; a dissolve of 6 seconds is cut to 4.
    if (seconds > 0) {
        dissolve_request_ = std::min(seconds, kMostDissolve);
    }
}

void ReplayDirector::turn_on_board() {
    on_board_.turn_on(false);
    followed_.restart_clock();
}

}  // namespace trov::race
