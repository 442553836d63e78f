/*
 * Applies the outcome of a run to the Vexlin career and queues the screens for what it earned.
 * Both entry points resolve the event with `vexlin_run` and let `run_counts` decide whether the
 * result matters. `vexlin_on_result` then records into the live state, books the runs held ahead
 * of the result, runs the prize pass, queues the shows and saves. `queue_vexlin_notice` records
 * the result on a copy and runs the pass on that; the two share the set of noticed presents.
 */
#include "menu/career/vexlin/vexlin_results.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "game/data/zv_data.h"
#include "game/vexlin/vexlin_cars.h"
#include "game/vexlin/vexlin_presents.h"
#include "game/vexlin/vexlin_progress.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/vexlin/vexlin_menu.h"
#include "menu/career/vexlin/vexlin_session.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"

namespace trov::game {
namespace {

using menu::flow::GameResult;

constexpr int kHardestLevel = 3;
constexpr int kLastCarLayer = 3;
constexpr int kWorstMedal = 2;
constexpr char kSecondSuffix[] = "_S";

ZvModeSession* vexlin_session() {
    return vexlin_active() ? career_menu_state().session.get() : nullptr;
}

/// A licence test, or a single race at one of the three difficulties.
bool run_counts(const VexlinRun& run, const GameResult& result) {
    if (run.level == 0) {
        return true;
    }
    return run.level >= 1 && run.level <= kHardestLevel && result.action == "single_race";
}

// Results count from 1 and the record from 0: a win (position 1) at level 2 is stored as place 0
// under level index 1. An unfinished or unplaced race, or a licence run with a medal outside 0 to
// 2, leaves the record as it was.
void record_result(VexlinState& state, const VexlinRun& run, const GameResult& result) {
    if (run.level == 0) {
        if (result.medal >= 0 && result.medal <= kWorstMedal) {
            state.record_license(run.index, result.medal, result.time);
        }
        return;
    }
    if (result.finished && result.started && result.position > 0) {
        state.record_place(run.level - 1, run.index, result.position - 1);
    }
}

/// The runs of the result's event that were saved ahead of it: the posted result is only the
/// last run's, and a retry that ended worse, or was left, takes back nothing shown before.
void record_pending_runs(ZvModeSession& session, const GameResult& result) {
    // Runs are matched by event code alone, so those held for other courses of the event come out
    // too; each goes to its own course, because `record_vexlin_run` looks it up from the run.
    // Taking them off the session also stops later saves from recording them again.
    for (const PendingRun::Kind kind : {PendingRun::single_race, PendingRun::license}) {
        for (const PendingRun& pending : session.take_pending_runs(kind, result.code)) {
            record_vexlin_run(session.mode.data->vexlin_rules, session.mode.state.vexlin, pending);
        }
    }
}

bool granted(const std::vector<VexlinGrant>& grants, const std::string& name) {
    return std::ranges::any_of(grants, [&](const VexlinGrant& each) { return each.name == name; });
}

/// A second present of a key is not shown when the same pass grants the key itself.
bool shown_with_its_first(const VexlinRules::Key& key, const std::vector<VexlinGrant>& grants) {
    const std::size_t cut = std::string(kSecondSuffix).size();
    if (!key.second || key.code.size() < cut) {
        return false;
    }
    // "ABC_S" is cut to "ABC", and the second present is passed over if "ABC" is among the grants.
    return granted(grants, key.code.substr(0, key.code.size() - cut));
}

std::string clear_layer(const VexlinRules::Key& key) {
    switch (key.kind) {
    case 'L':
        return key.level == 1 ? "gold_record" : "bronze_record";
    case 'H':
        return "pro_clear";
    default:
        return "normal_clear";
    }
}

zv_menu::Show car_show(const ZvData& data, const VexlinRules::Key& key,
                       const ZvData::ArcadeCar& car, int counter) {
    zv_menu::Show show;
    show.control = show.page = menu::page::kVexlinCarGet;
    // The first four cars get layers car0 to car3; a fifth, with counter 4, is held at car3 as
    // well.
    show.layers = {clear_layer(key), "car" + std::to_string(std::min(counter, kLastCarLayer))};
    show.item = key.code;
    const data::CarVariant* variant = vexlin_variant(data, car.label);
    // An unknown label leaves the car empty, and `vexlin_car_for_widget` then declines to give the
    // 3D view a car.
    show.car_label = variant ? variant->car : std::string();
    show.car_paint = 0;
    return show;
}

void queue_car_shows(const ZvData& data, const std::vector<VexlinGrant>& grants) {
    CareerMenuState& menus = career_menu_state();
    int counter = 0;
    for (const VexlinGrant& grant : grants) {
        const VexlinRules::Key* key =
            grant.kind == VexlinGrant::key ? data.vexlin_rules.key(grant.name) : nullptr;
        if (!key || shown_with_its_first(*key, grants)) {
            continue;
        }
        if (const ZvData::ArcadeCar* car = vexlin_key_car(data, *key)) {
            menus.shows.push_back(car_show(data, *key, *car, counter));
            // Counted here and not per grant, so that skipped grants leave no gap in the car
            // layers.
            ++counter;
        }
    }
}

zv_menu::Show status_show(const std::string& control) {
    zv_menu::Show show;
    show.control = show.page = control;
    show.layers = {"delay"};
    return show;
}

void queue_status_shows(const std::vector<VexlinGrant>& grants) {
    CareerMenuState& menus = career_menu_state();
    // The checks are independent, so one result can queue several of these screens, in this order
    // whatever the order of the grants.
    if (granted(grants, "MOVIE0")) {
        menus.shows.push_back(status_show(menu::page::kVexlinMovieA));
    }
    if (granted(grants, "MOVIE1")) {
        menus.shows.push_back(status_show(menu::page::kVexlinAce));
        menus.movies.push_back(movie_row(2));
    }
    if (granted(grants, "PODRACE")) {
        menus.shows.push_back(status_show(menu::page::kVexlinPod));
    }
    if (granted(grants, "TRANSFER")) {
        menus.shows.push_back(status_show(menu::page::kVexlinBillion));
    }
}

std::vector<VexlinGrant> grant_presents(const ZvData& data, VexlinState& state,
                                        const VexlinRun& run) {
    const std::vector<VexlinGrant> grants = vexlin_prize_pass(data.vexlin_rules, state, run);
    for (const VexlinGrant& grant : grants) {
        log_message(LogLevel::info, "vexlin: %s granted", grant.name.c_str());
    }
    if (!grants.empty()) {
        vexlin_last_present() = grants.back().name;
    }
    return grants;
}

}  // namespace

void vexlin_on_result(const GameResult& result) {
    ZvModeSession* session = vexlin_session();
    if (!session) {
        return;
    }
    const ZvData& data = *session->mode.data;
    const VexlinRun run = vexlin_run(data.vexlin_rules, result.code, result.course);
    if (!run_counts(run, result)) {
        vexlin_noticed_presents().clear();
        // Such an event books nothing, but a record set in it is still saved. Runs held for a
        // later booking stay pending.
        if (result.record_set && zv_menu::saving_enabled()) {
            save_progress(*session);
        }
        return;
    }
    log_message(LogLevel::info, "vexlin: %s on course %d: place %d, medal %d", result.code.c_str(),
                run.index, result.position, result.medal);
    VexlinState& state = session->mode.state.vexlin;
    record_result(state, run, result);
    // Has to come before the prize pass, so that a better run held earlier counts towards the
    // presents, and before the save, which would otherwise record the runs on its copy once more.
    record_pending_runs(*session, result);
    vexlin_noticed_presents().clear();
    const std::vector<VexlinGrant> grants = grant_presents(data, state, run);
    queue_car_shows(data, grants);
    queue_status_shows(grants);
    vexlin_set_presents(state, grants);
    if (zv_menu::saving_enabled()) {
        save_progress(*session);
    }
}

bool queue_vexlin_notice(const GameResult& result) {
    const ZvModeSession* session = vexlin_session();
    if (!session) {
        return false;
    }
    const ZvData& data = *session->mode.data;
    const VexlinRun run = vexlin_run(data.vexlin_rules, result.code, result.course);
    if (!run_counts(run, result)) {
        return false;
    }
    // A copy, where `vexlin_on_result` takes a reference: the run is recorded on it just to see
    // what the pass would grant.
    VexlinState state = session->mode.state.vexlin;
    record_result(state, run, result);
    std::set<std::string>& noticed = vexlin_noticed_presents();
    bool fresh = false;
    for (const VexlinGrant& grant : vexlin_prize_pass(data.vexlin_rules, state, run)) {
        // The insert stands first because `||` would skip it once `fresh` is true, and later
        // grants would then be announced again. With A noticed and both A and B granted, B alone
        // makes it fresh.
        fresh = noticed.insert(grant.name).second || fresh;
    }
    if (!fresh) {
        return false;
    }
    zv_menu::Show notice;
    notice.control = "notice_present";
    notice.page = menu::page::kTitle;
    career_menu_state().shows.push_back(std::move(notice));
    return true;
}

}  // namespace trov::game
