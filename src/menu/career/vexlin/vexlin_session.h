#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "game/data/vexlin_rules.h"
#include "game/state/game_state.h"

// The Vexlin edition's side of the running career session: whether it plays, its rules, the
// presents already announced and the last one granted, and saving its progress at once. Main
// thread only.

namespace trov::menu::flow {
struct GameResult;
}

namespace trov::game {

class ZvModeSession;

/// A career session runs on a Vexlin disc.
bool vexlin_active();
/// The running session's rules; null unless `vexlin_active`.
const VexlinRules* vexlin_rules_now();

/// The presents the race screen's notice announced since the last result was applied.
std::set<std::string>& vexlin_noticed_presents();
/// The name of the last present of the latest result, handed out once by the menus.
std::string& vexlin_last_present();

/// Writes `state`, or without one the session's own career, to the session's save path, making
/// its folder first. A failure is logged; the career in memory keeps the result.
void save_progress(ZvModeSession& session, const GameState* state = nullptr);
/// A licence run saved before its result is posted; true in every Vexlin case, so that the
/// career's own licence save stands aside.
bool vexlin_save_license_run(const std::string& code, int medal, double seconds);
/// A single race placed on `course`, saved in the same way before its result is posted, so that
/// a retry takes back no place shown; true in every Vexlin case.
bool vexlin_save_race_run(const menu::flow::GameResult& result, const std::string& course);
/// The trophy model of an arcade event's difficulty; empty for other events.
std::string vexlin_trophy_model(const std::string& code);

}  // namespace trov::game
