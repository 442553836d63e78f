/*
 * Walks a replay with `tick` as the position of the next input.
 */
#include "race/replay/replay_player.h"

#include "race/replay/replay.h"
#include "race/replay/tick_record.h"

namespace trov::race {

sim::ControlInputs ReplayPlayer::next_inputs() {
    return replay && tick < replay->inputs.size() ? replay->inputs[tick++] : sim::ControlInputs{};
}

sim::ControlInputs ReplayPlayer::second_inputs() const {
    // `tick` has already moved past the tick handed out, hence the minus one; at 0 none has been.
    return replay && tick != 0 ? at_tick(replay->second_inputs, tick - 1) : sim::ControlInputs{};
}

int ReplayPlayer::driver_kind() const {
    return replay && tick != 0 ? at_tick(replay->driver_kinds, tick - 1) : 0;
}

}  // namespace trov::race
