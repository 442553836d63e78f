#pragma once

#include "menu/flow/game_request.h"

// What a Vexlin race or licence test does to the career once it ends: the place or medal is
// recorded, the presents it earns are granted and announced, and the progress is saved. The race
// screen asks beforehand for a notice of the same presents. Main thread only.

namespace trov::game {

/// Records a result of the running Vexlin career, queues the presentations of what it earned
/// and saves. A result of another event only forgets the presents noticed so far.
void vexlin_on_result(const menu::flow::GameResult& result);
/// Queues the notice of the presents a result is about to earn, each present once until a result
/// is applied; true when a notice was queued. The career itself is not changed.
bool queue_vexlin_notice(const menu::flow::GameResult& result);

}  // namespace trov::game
