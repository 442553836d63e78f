#pragma once

#include <cstdint>

#include "menu/flow/modes/flow_core.h"

namespace trov::menu::flow {

/// The career's own work on each tick's menu pad, before the controller sees it: the map page's
/// cursor, the expert panel's keys, the name entry's Back and Start, and the hooks that run
/// every tick. Handed the flow's core; main thread only.
class CareerPad {
public:
    explicit CareerPad(FlowCore& core) : core_(core) {}

    /// The career's map page moves its own cursor; the page never sees the directions.
    void map_input();
    /// The keys newly pressed on a page of the career.
    void expert_keys(std::uint16_t pressed);
    /// Back erases and Start jumps to the end key; the page itself never sees either.
    void name_entry();
    /// The career's hooks of every tick and of every frame the page is at rest, with the sounds
    /// they ask for.
    void tick_hooks(bool career_active);

private:
    FlowCore& core_;
    std::uint16_t name_prev_pad_ = 0;
};

}  // namespace trov::menu::flow
