/*
 * Keeps the running career together with its save file and the runs saved before their booking.
 * `hold_run` collects such runs, `saved_state` records them on a copy when `save` writes, and
 * `take_pending_runs` removes them once the menus book the result. The constructor starts a new
 * game without touching the file; `load` replaces it with the saved one, or tries to get an
 * unreadable file out of the way of later saves.
 */
#include "menu/career/zv_mode_session.h"

#include <algorithm>
#include <iterator>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "game/folders/save_files.h"
#include "game/folders/save_folder.h"
#include "game/vexlin/vexlin_progress.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/session_start.h"

namespace trov::game {
namespace {

constexpr std::size_t kNameLimit = 15;
constexpr std::int32_t kVexlinGame = 1;

void record_run(ZvMode& copy, const PendingRun& run) {
    if (copy.data->game_kind == kVexlinGame) {
        record_vexlin_run(copy.data->vexlin_rules, copy.state.vexlin, run);
        return;
    }
    switch (run.kind) {
    case PendingRun::race:
        copy.results.record_race(run.code, run.place);
        break;
    case PendingRun::license:
        copy.licenses.record_license_medal(run.code, run.medal, run.time);
        break;
    case PendingRun::single_race:
        copy.arcade.arcade_single_race(run.code, run.course, run.place);
        break;
    case PendingRun::round:
        break;
    }
}

}  // namespace

ZvModeSession::ZvModeSession(std::shared_ptr<const ZvData> data, std::string path)
    : mode(std::move(data)), save_path(std::move(path)) {
    mode.new_game();
    name_box.limit = kNameLimit;
}

GameState ZvModeSession::saved_state() const {
    if (pending_runs_.empty()) {
        return mode.state;
    }
    // The recorders belong to a mode, so a second `ZvMode` over the same data takes the runs; the
    // live state keeps its old results, and the runs stay pending for the next save.
    ZvMode copy(mode.data);
    copy.state = mode.state;
    for (const PendingRun& run : pending_runs_) {
        record_run(copy, run);
    }
    return copy.state;
}

void record_vexlin_run(const VexlinRules& rules, VexlinState& state, const PendingRun& run) {
    const VexlinRun course = vexlin_run(rules, run.code, run.course);
    // Kind and level have to agree, or the run is dropped. The level goes down by one but the
    // place does not, since a pending run already counts places from 0.
    if (run.kind == PendingRun::license && course.level == 0) {
        state.record_license(course.index, run.medal, run.time);
    } else if (run.kind == PendingRun::single_race && course.level >= 1) {
        state.record_place(course.level - 1, course.index, run.place);
    }
}

std::optional<PendingRun> better_pending_run(const std::vector<PendingRun>& runs,
                                             std::int32_t booked, std::int32_t PendingRun::*score) {
    std::optional<PendingRun> best;
    for (const PendingRun& run : runs) {
        // The booked score is the one to beat until a run is taken, then that run's. With 2 booked
        // and runs of 1, -1, 1 and 0, the first 1 is taken, -1 and the tie are passed over, and 0
        // wins. A negative booked score loses to a run of 0 or more.
        const std::int32_t to_beat = best ? (*best).*score : booked;
        if (run.*score >= 0 && (to_beat < 0 || run.*score < to_beat)) {
            best = run;
        }
    }
    return best;
}

RoundRun round_to_book(const std::vector<PendingRun>& runs, const std::string& code,
                       RoundRun posted) {
    std::vector<PendingRun> rounds;
    std::ranges::copy_if(runs, std::back_inserter(rounds), [&](const PendingRun& run) {
        return run.kind == PendingRun::round && run.code == code;
    });
    if (const std::optional<PendingRun> better =
            better_pending_run(rounds, posted.place, &PendingRun::place)) {
        // Place and order come from the same run, so that the points match the place.
        return {better->place, better->order};
    }
    return posted;
}

bool ZvModeSession::hold_run(PendingRun run) {
    // Licence runs skip the comparison and pile up; other kinds keep one run for each kind, code
    // and course.
    if (run.kind != PendingRun::license) {
        const auto held = std::ranges::find_if(pending_runs_, [&](const PendingRun& other) {
            return other.kind == run.kind && other.code == run.code && other.course == run.course;
        });
        if (held != pending_runs_.end()) {
            // A tie is dropped too: with place 2 held, 1 replaces it while 2 and 3 answer false.
            if (run.place >= held->place) {
                return false;
            }
            *held = std::move(run);
            return true;
        }
    }
    pending_runs_.push_back(std::move(run));
    return true;
}

std::vector<PendingRun> ZvModeSession::take_pending_runs(PendingRun::Kind kind,
                                                         const std::string& code) {
    std::vector<PendingRun> taken;
    std::vector<PendingRun> others;
    for (PendingRun& run : pending_runs_) {
        (run.kind == kind && run.code == code ? taken : others).push_back(std::move(run));
    }
    pending_runs_ = std::move(others);
    return taken;
}

bool ZvModeSession::save(std::string* error) {
    // A new career's library folder may not exist yet.
    host_make_dir(std::string(path_parent(save_path)));
    if (!write_save(save_path, saved_state(), error)) {
        return false;
    }
    // A failed write has returned by now, so the mark waits for the next save that succeeds.
    if (mark_current_) {
        if (SaveLibrary* library = save_library()) {
            library->set_current(save_path);
        }
        mark_current_ = false;
    }
    return true;
}

bool ZvModeSession::autosave(std::vector<std::string>* messages) {
    if (!zv_menu::saving_enabled()) {
        return true;
    }
    std::string error;
    if (save(&error)) {
        return true;
    }
    log_message(LogLevel::warning, "vi vedu: save failed: %s", error.c_str());
    if (messages) {
        messages->push_back("save failed: " + error);
    }
    return false;
}

bool ZvModeSession::load(std::string* error) {
    std::string read_error;
    std::optional<GameState> state = read_save(save_path, &read_error);
    if (state) {
        mode.dealer.own_stock_goods(*state);
        mode.state = std::move(*state);
        return true;
    }
    if (error) {
        *error = read_error;
    }
    // A missing file also ends up here, but there is nothing to set aside then; with saving off
    // nothing is moved either.
    if (zv_menu::saving_enabled() && host_path_exists(save_path)) {
        std::string aside_error;
        const std::string aside = set_aside_save(save_path, &aside_error);
        if (!aside.empty()) {
            log_message(LogLevel::warning, "vi vedu: cannot read %s (%s); kept as %s",
                        save_path.c_str(), read_error.c_str(), aside.c_str());
        } else {
            leave_unreadable_file(read_error, aside_error);
        }
    }
    return false;
}

void ZvModeSession::leave_unreadable_file(const std::string& read_error,
                                          const std::string& aside_error) {
    log_message(LogLevel::warning, "vi vedu: cannot read %s (%s) nor keep it: %s",
                save_path.c_str(), read_error.c_str(), aside_error.c_str());
    // The file stays where it is, so the new career must not take its place.
    const SaveLibrary folder(std::string(path_parent(save_path)), false);
    const std::string stem(path_stem(save_path));
    const std::string free_path = folder.path_for(stem, {});
    // The answer is tested against the old path, because taking the same file would overwrite what
    // could not be read.
    if (!free_path.empty() && !same_save_file(free_path, save_path)) {
        save_path = free_path;
        mark_current_ = true;
    } else {
        // With no other path to use, an empty one keeps later saves off the unreadable file.
        save_path.clear();
    }
}

}  // namespace trov::game
