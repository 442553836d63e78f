/*
 * Answers questions about the running Vexlin session and writes its progress. The functions that
 * need the career find it through `vexlin_session` and answer null, false or an empty string
 * without one. The two functions that save a run ahead of its result hand it to the session's
 * `hold_run` first and then call `save_progress`, because the session's save records the held runs
 * on the state it writes.
 */
#include "menu/career/vexlin/vexlin_session.h"

#include <algorithm>
#include <array>

#include "core/files/host_files.h"
#include "core/log/log.h"
#include "game/data/zv_data.h"
#include "game/folders/save_files.h"
#include "game/vexlin/vexlin_progress.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/game_request.h"

namespace trov::game {
namespace {

constexpr std::size_t kGradeAt = 467;
constexpr std::array<const char*, 4> kTrophies = {"easy", "normal", "hard", "special"};
constexpr int kWorstMedal = 2;

ZvModeSession* vexlin_session() {
    ZvModeSession* session = career_menu_state().session.get();
    // Callers follow `mode.data` without a test of their own, since a non-null answer has checked
    // it.
    return session && session->mode.data && session->mode.data->game_kind == 1 ? session : nullptr;
}

}  // namespace

bool vexlin_active() {
    return vexlin_session() != nullptr;
}

const VexlinRules* vexlin_rules_now() {
    const ZvModeSession* session = vexlin_session();
    return session ? &session->mode.data->vexlin_rules : nullptr;
}

std::set<std::string>& vexlin_noticed_presents() {
    static std::set<std::string> noticed;
    return noticed;
}

std::string& vexlin_last_present() {
    static std::string last;
    return last;
}

void save_progress(ZvModeSession& session, const GameState* state) {
    const std::string& path = session.save_path;
    const std::size_t slash = path.rfind('/');
    // A path without a slash, or with its last one at the front, names no folder to make.
    if (slash != std::string::npos && slash > 0) {
        host_make_dir(path.substr(0, slash));
    }
    std::string error;
    // A given state is written as it stands; the session's own save adds the runs still pending.
    const bool saved = state ? write_save(path, *state, &error) : session.save(&error);
    if (!saved) {
        log_message(LogLevel::warning, "vexlin: save failed: %s", error.c_str());
    }
}

bool vexlin_save_license_run(const std::string& code, int medal, double seconds) {
    ZvModeSession* session = vexlin_session();
    if (!session) {
        return false;
    }
    const VexlinRun run = vexlin_run(session->mode.data->vexlin_rules, code, "");
    if (medal >= 0 && run.level == 0 && zv_menu::saving_enabled()) {
        // A medal of 3 or more is held as 2, the worst one.
        session->hold_run({.kind = PendingRun::license,
                           .code = code,
                           .medal = std::min(medal, kWorstMedal),
                           .time = seconds});
        save_progress(*session);
    }
    return true;
}

bool vexlin_save_race_run(const menu::flow::GameResult& result, const std::string& course) {
    ZvModeSession* session = vexlin_session();
    if (!session) {
        return false;
    }
    const VexlinRun run = vexlin_run(session->mode.data->vexlin_rules, result.code, course);
    const bool placed = result.started && result.finished && result.position >= 1;
    if (result.action == "single_race" && run.level >= 1 && placed && zv_menu::saving_enabled()) {
        const bool held = session->hold_run({.kind = PendingRun::single_race,
                                             .code = result.code,
                                             .course = course,
                                             .place = result.position - 1});
        // `hold_run` answers false when a run at least as good is pending on this course; there is
        // then nothing new to write.
        if (held) {
            save_progress(*session);
        }
    }
    return true;
}

std::string vexlin_trophy_model(const std::string& code) {
    const ZvModeSession* session = vexlin_session();
    const data::Event* event = session ? session->mode.data->event(code) : nullptr;
    // The record must have at least 468 entries for the grade at index 467 to exist.
    if (!event || event->record.size() <= kGradeAt) {
        return {};
    }
    const std::uint8_t grade = event->record[kGradeAt];
    if (grade < 1 || grade > kTrophies.size()) {
        return {};
    }
    // Grades count from 1 and the table from 0: grade 2 gives "race/a_normal_gold.prm".
    return std::string("race/a_") + kTrophies[grade - 1] + "_gold.prm";
}

}  // namespace trov::game
