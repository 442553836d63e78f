/*
 * Names replay kinds and rounds inputs to what a stored tick can hold.
 */
#include "race/replay/replay.h"

#include "race/replay/tick_record.h"

namespace trov::race {

const char* replay_kind_name(ReplayKind kind) {
    constexpr const char* kNames[] = {"-",       "Time Trial", "Arcade",   "2P Battle",
                                      "VI Vedu", "License",    "Practice", "Online"};
    const auto index = static_cast<std::size_t>(kind);
    return kNames[index < std::size(kNames) ? index : 0];
}

sim::ControlInputs quantize(const sim::ControlInputs& inputs) {
    // Going through the file's own record type keeps this rounding equal to a playback's;
    // `steer_kind` is carried over from the original.
    sim::ControlInputs rounded = TickRecord::of(inputs).inputs();
    rounded.steer_kind = inputs.steer_kind;
    return rounded;
}

}  // namespace trov::race
