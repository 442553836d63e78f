#pragma once

#include <string>

#include "game/state/game_state.h"
#include "menu/flow/game_request.h"

// What the race screen saves of a run before the career menus see its result, and the career
// that the disc's save page writes after a race.

namespace trov::game {

/// A finished race outside a championship, in its place, on a copy of the career; the copy is
/// written at once and again in every later save until the menus book the result. An arcade
/// single race is saved so too, by the `course` it was raced on. A finished championship round
/// is held pending, not saved, so that a retry of it that ends worse, or is left, books the run
/// shown.
void save_race_run(const menu::flow::GameResult& result, const std::string& course);

/// A licence medal (at most bronze) in the same way. Runs without a medal write nothing.
void save_license_run(const std::string& code, int medal, double time);

/// The career after the race, for the save page: wear, dirt and a championship round on a copy.
/// False when no session runs.
bool begin_race_game_save(const menu::flow::GameResult& result);
void end_race_game_save();
void begin_snapshot_save(GameState state);
/// The pending career of the save page, or null.
const GameState* snapshot_save();

}  // namespace trov::game
