#pragma once

#include <cstdint>

namespace trov::race_screen {

struct DirectedRun;
struct RaceParts;

/// The developer preset's replay view and target over what plays, where it names them: the
/// cameras take them on `run`, and the race clock starts again. Main thread only.
void take_preset_replay_views(RaceParts& parts, const DirectedRun& run);

/// What the preset sets over what plays once the race has loaded: the replay's items, and the
/// view of the player's car that the replay is filmed from. Gives how many rows of the replay
/// options it steps down once they open, -1 where they stay shut. Main thread only.
std::int32_t take_preset_start_views(RaceParts& parts);

}  // namespace trov::race_screen
